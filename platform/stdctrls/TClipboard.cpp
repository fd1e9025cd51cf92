/*
 * Holds the application's copied text; even an empty string counts as text until Clear().
 */
#include "TClipboard.h"

void TClipboard::SetAsText(const String& Value)
{
    FText = Value;
    FHasText = true;
}

void TClipboard::Clear()
{
    FText.clear();
    FHasText = false;
}

TClipboard* Clipboard()
{
    static TClipboard instance;
    return &instance;
}
