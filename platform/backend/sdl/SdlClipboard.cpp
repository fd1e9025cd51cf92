// The system clipboard in real windows: what the program copies can be pasted elsewhere on
// the desktop, and the other way round. Line breaks are kept as the program wrote them.

#include "TSdlBackend.h"

#include "UnicodeString.h"

#include <SDL.h>

#include <memory>

bool TSdlBackend::HasClipboardText()
{
    return SDL_HasClipboardText() == SDL_TRUE;
}

String TSdlBackend::ClipboardText()
{
    // SDL answers an empty text, never null, when the clipboard holds none.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? UTF8ToString(text.get()) : String();
}

void TSdlBackend::SetClipboardText(const String& Text)
{
    SDL_SetClipboardText(StringToUTF8(Text).c_str());
}
