/*
 * Each operation asks afresh whether a backend is installed and uses either its clipboard or the
 * text and flag kept here; nothing is carried from one to the other.
 */
#include "TClipboard.h"

#include "Backend.h"

bool TClipboard::HasText() const
{
    return BackendInstalled() ? CurrentBackend().HasClipboardText() : FHasText;
}

String TClipboard::AsText() const
{
    return BackendInstalled() ? CurrentBackend().ClipboardText() : FText;
}

void TClipboard::SetAsText(const String& Value)
{
    if (BackendInstalled()) {
        CurrentBackend().SetClipboardText(Value);
        return;
    }
    FText = Value;
    // An empty Value counts as text too.
    FHasText = true;
}

void TClipboard::Clear()
{
    if (BackendInstalled()) {
        CurrentBackend().SetClipboardText(String());
        return;
    }
    FText.clear();
    FHasText = false;
}

TClipboard* Clipboard()
{
    static TClipboard instance;
    return &instance;
}
