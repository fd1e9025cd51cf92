/*
 * Passes cursor and capture requests straight to the platform functions and keeps no state; Mouse
 * points to one static object.
 */
#include "TMouse.h"

#include "WinApi.h"

namespace {
TMouse MouseObject;
} // namespace

TMouse* Mouse = &MouseObject;

TPoint TMouse::CursorPos() const
{
    TPoint p;
    GetCursorPos(&p);
    return p;
}

void TMouse::SetCursorPos(TPoint Value)
{
    ::SetCursorPos(Value.X, Value.Y);
}

TControl* TMouse::Capture() const
{
    return GetCaptureControl();
}

void TMouse::SetCapture(TControl* Value)
{
    SetCaptureControl(Value);
}
