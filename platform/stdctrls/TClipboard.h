#pragma once
// The clipboard of the application: text that edit controls cut, copy and paste. It lives in
// the process; the backends have no system clipboard to hand it to.

#include "UnicodeString.h"

class TClipboard {
public:
    bool HasText() const { return FHasText; }
    const String& AsText() const { return FText; }
    void SetAsText(const String& Value);
    void Clear();

private:
    String FText;
    bool FHasText = false;
};

// The one clipboard of the process.
TClipboard* Clipboard();
