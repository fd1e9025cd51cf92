// SDL's text input. The input method's preedit arrives as SDL_TEXTEDITING (or, past 32 bytes,
// SDL_TEXTEDITING_EXT), its commits as SDL_TEXTINPUT. A key the input method passes on
// (Return, an arrow) reaches us before the commit it caused, so the window manager commits the
// syllable itself and resets the input method; the commit that follows is then the same text
// again and is dropped. A new preedit means the input method has moved on: nothing is dropped
// after it.

#include "SdlTextInput.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

TSdlTextInput::TSdlTextInput()
{
    // The whole preedit in one event, not in 32-byte pieces.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // The program draws the composition itself.
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "0");
}

bool TSdlTextInput::Translate(const SDL_Event& E, std::deque<TRawEvent>& Out)
{
    TRawEvent r;
    switch (E.type) {
    case SDL_TEXTINPUT: {
        const String text = UTF8ToString(E.text.text);
        if (!FDropCommit.empty()) {
            const bool late = text == FDropCommit;
            FDropCommit.clear();
            if (late)
                return true;
        }
        r.Kind = TRawEventKind::Text;
        r.Text = text;
        Out.push_back(r);
        return true;
    }
    case SDL_TEXTEDITING:
    case SDL_TEXTEDITING_EXT: {
        const bool ext = E.type == SDL_TEXTEDITING_EXT;
        r.Kind = TRawEventKind::Composition;
        r.Text = UTF8ToString(ext ? E.editExt.text : E.edit.text);
        const int start = ext ? E.editExt.start : E.edit.start;
        const int length = ext ? E.editExt.length : E.edit.length;
        if (ext)
            SDL_free(E.editExt.text);
        if (!r.Text.empty())
            FDropCommit.clear();
        // SDL counts code points; a composition of Hangul syllables is one unit each.
        const int units = static_cast<int>(r.Text.size());
        r.CompositionCursor = start >= 0 && start <= units ? start : units;
        r.CompositionSelLength = std::max(0, length);
        Out.push_back(r);
        return true;
    }
    }
    return false;
}

void TSdlTextInput::SetRect(const TRect& Screen)
{
    SDL_Window* window = SDL_GetKeyboardFocus();
    if (!window)
        return;
    int x = 0, y = 0, w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    // Our pixels are the window's pixels; SDL's rectangle is in window units, which differ
    // from pixels on a screen with a density scale.
    const double sx = pw > 0 ? static_cast<double>(w) / pw : 1.0;
    const double sy = ph > 0 ? static_cast<double>(h) / ph : 1.0;
    SDL_Rect r;
    r.x = static_cast<int>((Screen.Left - x) * sx);
    r.y = static_cast<int>((Screen.Top - y) * sy);
    r.w = std::max(1, static_cast<int>(Screen.Width() * sx));
    r.h = std::max(1, static_cast<int>(Screen.Height() * sy));
    SDL_SetTextInputRect(&r);
}

void TSdlTextInput::Reset(const String& Text)
{
    FDropCommit = Text;
    SDL_ClearComposition();
}
