#pragma once
// The mouse: its screen position and the control that holds the capture.

#include "TickrowExport.h"
#include "Types.h"

class TControl;

class TICKROW_API TMouse {
public:
    TPoint CursorPos() const;
    void SetCursorPos(TPoint Value);
    TControl* Capture() const;
    void SetCapture(TControl* Value);
    bool WheelPresent() const { return true; }
    int WheelScrollLines() const { return 3; }
    // Pixels a press must move before a drag begins.
    int DragThreshold() const { return 5; }
};

TICKROW_API extern TMouse* Mouse;
