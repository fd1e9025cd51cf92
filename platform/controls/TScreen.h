#pragma once
// The screen: desktop size, the focused control, the screen cursor, and the forms' hook for
// the active form.

#include "ControlTypes.h"
#include "TComponent.h"

#include <functional>

class TWinControl;
class TControl;

class TScreen : public TComponent {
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
    int PixelsPerInch() const { return 96; }

    // The control with the keyboard focus (nullptr when none).
    TWinControl* ActiveControl() const;
    // The active top-level control; forms sets ActiveFormHook to answer its TForm.
    TWinControl* ActiveTopLevel() const;
    std::function<TWinControl*()> ActiveFormHook;

    // A cursor for the whole application (crDefault: each control's own).
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);

private:
    TCursor FCursor = crDefault;
};

extern TScreen* Screen;
