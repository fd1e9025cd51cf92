#pragma once
// The screen: desktop size, the focused control, the active form and the screen cursor.

#include "ControlTypes.h"
#include "TComponent.h"
#include "TickrowExport.h"

class TWinControl;
class TControl;

class TICKROW_API TScreen : public TComponent {
public:
    using Inherited = TComponent;
    explicit TScreen(TComponent* AOwner) : Inherited(AOwner) {}

    int Width() const;
    int Height() const;
    int DesktopWidth() const { return Width(); }
    int DesktopHeight() const { return Height(); }
    int DesktopLeft() const { return 0; }
    int DesktopTop() const { return 0; }
    TRect DesktopRect() const { return {0, 0, Width(), Height()}; }
    TRect WorkAreaRect() const { return DesktopRect(); }
    // The work area of the display holding P (screen coordinates), else of the nearest one.
    TRect WorkAreaRectAt(TPoint P) const;
    // The desktop's density (DesktopDensity.h): 96 on the headless desktop unless TICKROW_SCALE
    // or its resources say otherwise.
    int PixelsPerInch() const;

    // The control with the keyboard focus (nullptr when none).
    TWinControl* ActiveControl() const;
    // The active top-level control: the host's active form (THost), else the active window's.
    TWinControl* ActiveTopLevel() const;

    // A cursor for the whole application (crDefault: each control's own).
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);

private:
    TCursor FCursor = crDefault;
};

TICKROW_API extern TScreen* Screen;
