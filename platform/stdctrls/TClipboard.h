#pragma once
// The clipboard: text that edit controls cut, copy and paste and grids copy. It is the
// desktop's, through the installed backend (the system clipboard in real windows); without a
// backend it lives in the process.

#include "TickrowExport.h"
#include "UnicodeString.h"

class TICKROW_API TClipboard {
public:
    bool HasText() const;
    String AsText() const;
    void SetAsText(const String& Value);
    // Leaves no text on the clipboard (an empty one, on the system's).
    void Clear();

private:
    String FText;
    bool FHasText = false;
};

// The one clipboard of the process.
TICKROW_API TClipboard* Clipboard();
