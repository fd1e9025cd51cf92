// TControl's message dispatcher and handlers: mouse messages into MouseDown / MouseMove /
// MouseUp / Click / DblClick, the wheel, and the component notifications.

#include "TControl.h"
#include "TControlAccessible.h"

#include "TWinControl.h"
#include "WinApi.h"

// Sorts each message to its virtual handler, so a derived control changes one reaction by
// overriding that handler alone. Handlers take the message by reference, and what they write to
// Result reaches the sender. Whatever has no case here ends in DefaultHandler.
void TControl::WndProc(TMessage& Message)
{
    // Without csDoubleClicks a second press is an ordinary press.
    if (!FControlStyle.Contains(csDoubleClicks)) {
        switch (Message.Msg) {
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
            // For all three buttons the double-click message lies the same distance above the
            // press, so one subtraction serves them: WM_RBUTTONDBLCLK, 0x0206, less 2 gives
            // WM_RBUTTONDOWN, 0x0204. The message itself is changed, so the switch below sees a
            // plain press.
            Message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
            break;
        }
    }
    // A view of the same storage and not a copy, which relies on both types having the same
    // layout. Only the mouse cases may read through it.
    auto& mouse = reinterpret_cast<TWMMouse&>(Message);
    switch (Message.Msg) {
    case WM_LBUTTONDOWN: WMMouseButton(mouse, mbLeft, true, false); return;
    case WM_LBUTTONDBLCLK: WMMouseButton(mouse, mbLeft, true, true); return;
    case WM_LBUTTONUP: WMMouseButton(mouse, mbLeft, false, false); return;
    case WM_RBUTTONDOWN: WMMouseButton(mouse, mbRight, true, false); return;
    case WM_RBUTTONDBLCLK: WMMouseButton(mouse, mbRight, true, true); return;
    case WM_RBUTTONUP: WMMouseButton(mouse, mbRight, false, false); return;
    case WM_MBUTTONDOWN: WMMouseButton(mouse, mbMiddle, true, false); return;
    case WM_MBUTTONDBLCLK: WMMouseButton(mouse, mbMiddle, true, true); return;
    case WM_MBUTTONUP: WMMouseButton(mouse, mbMiddle, false, false); return;
    case WM_MOUSEMOVE: WMMouseMove(mouse); return;
    case WM_MOUSEWHEEL: WMMouseWheel(reinterpret_cast<TWMMouseWheel&>(Message)); return;
    case WM_CANCELMODE: WMCancelMode(Message); return;
    case WM_SETTEXT: WMSetText(reinterpret_cast<TWMSetText&>(Message)); return;
    case CM_ENABLEDCHANGED: CMEnabledChanged(Message); return;
    case CM_VISIBLECHANGED: CMVisibleChanged(Message); return;
    case CM_TEXTCHANGED: CMTextChanged(Message); return;
    case CM_FONTCHANGED: CMFontChanged(Message); return;
    case CM_COLORCHANGED: CMColorChanged(Message); return;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(Message); return;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(Message); return;
    case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(Message); return;
    case CM_MOUSEENTER: CMMouseEnter(Message); return;
    case CM_MOUSELEAVE: CMMouseLeave(Message); return;
    case CM_HITTEST: CMHitTest(Message); return;
    }
    DefaultHandler(Message);
}

void TControl::DefaultHandler(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_GETTEXTLENGTH:
        Message.Result = GetTextLen();
        return;
    }
}

// ---- mouse ----------------------------------------------------------------------------------

void TControl::WMMouseButton(TWMMouse& Message, TMouseButton Button, bool Down, bool Double)
{
    TShiftState shift = KeysToShiftState(Message.Keys());
    int x = Message.XPos();
    int y = Message.YPos();
    if (Down) {
        // Captured before any handler runs, so that the release reaches this control even when the
        // mouse has left it by then.
        if (FControlStyle.Contains(csCaptureMouse))
            SetMouseCapture(true);
        if (Button == mbLeft) {
            // A double press does not set csClicked, so its release brings no further Click. Two
            // quick presses give Click on the first release, DblClick on the second press and only
            // MouseUp at the end. Without csDoubleClicks the second press arrives as a plain one
            // and Click comes twice.
            if (Double) {
                if (FControlStyle.Contains(csClickEvents))
                    DblClick();
            } else if (FControlStyle.Contains(csClickEvents)) {
                FControlState << csClicked;
            }
            FControlState << csLButtonDown;
        }
        // Added for every button, though DblClick is for the left one only. MouseDown comes after
        // DblClick and can tell the second press by ssDouble.
        if (Double)
            shift << ssDouble;
        if (!FControlStyle.Contains(csNoStdEvents))
            MouseDown(Button, shift, x, y);
        return;
    }
    if (FControlStyle.Contains(csCaptureMouse))
        SetMouseCapture(false);
    if (Button == mbLeft) {
        FControlState >> csLButtonDown;
        // Click needs both a press that began here and a release inside the client area: on a
        // control 80 wide, letting go at x = 95 gives MouseUp without Click. The flag is dropped
        // before Click runs, so a message handled during Click cannot use the same press again.
        if (FControlState.Contains(csClicked)) {
            FControlState >> csClicked;
            if (ClientRect().Contains({x, y}))
                Click();
        }
    }
    if (!FControlStyle.Contains(csNoStdEvents))
        MouseUp(Button, shift, x, y);
}

void TControl::WMMouseMove(TWMMouse& Message)
{
    if (!FControlStyle.Contains(csNoStdEvents))
        MouseMove(KeysToShiftState(Message.Keys()), Message.XPos(), Message.YPos());
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

// ---- wheel ----------------------------------------------------------------------------------

void TControl::WMMouseWheel(TWMMouseWheel& Message)
{
    TShiftState shift = KeysToShiftState(Message.Keys());
    if (DoMouseWheel(shift, Message.WheelDelta(), Message.Pos())) {
        Message.Result = 1;
        return;
    }
    DefaultHandler(Message);
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    bool handled = false;
    // A handler that takes the wheel here leaves the accumulator as it was, and the step events
    // are not called.
    if (OnMouseWheel)
        OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    if (handled)
        return true;
    // Fine wheels send less than WHEEL_DELTA (120) at a time, so the parts are summed across
    // messages. Three turns of 50 give 50, 100, then 150: one step up is called and, if nobody
    // handles it, 30 stays for the next message. The step is taken off before its handler is
    // called.
    FWheelAccumulator += WheelDelta;
    while (!handled && (FWheelAccumulator >= WHEEL_DELTA || FWheelAccumulator <= -WHEEL_DELTA)) {
        if (FWheelAccumulator < 0) {
            FWheelAccumulator += WHEEL_DELTA;
            handled = DoMouseWheelDown(Shift, MousePos);
        } else {
            FWheelAccumulator -= WHEEL_DELTA;
            handled = DoMouseWheelUp(Shift, MousePos);
        }
    }
    if (handled)
        FWheelAccumulator = 0;
    return handled;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    bool handled = false;
    if (OnMouseWheelDown)
        OnMouseWheelDown(this, Shift, MousePos, handled);
    return handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    bool handled = false;
    if (OnMouseWheelUp)
        OnMouseWheelUp(this, Shift, MousePos, handled);
    return handled;
}

// ---- notifications --------------------------------------------------------------------------

void TControl::WMCancelMode(TMessage& Message)
{
    // With csClicked gone, a release that still arrives cannot become a Click. The capture is
    // given up only if this control holds it, as a press may be tracked without it.
    FControlState >> csClicked >> csLButtonDown;
    if (MouseCapture())
        SetMouseCapture(false);
    DefaultHandler(Message);
}

void TControl::WMSetText(TWMSetText& Message)
{
    String text = Message.Text() ? String(Message.Text()) : String();
    // Setting the same text again succeeds without CM_TEXTCHANGED, so nobody is told of a change
    // that did not happen.
    if (text == GetText()) {
        Message.Result = 1;
        return;
    }
    // SetTextBuf stores without a notice, so CM_TEXTCHANGED is sent afterwards, when its handlers
    // already read the new text.
    SetTextBuf(text);
    Message.Result = 1;
    Perform(CM_TEXTCHANGED, 0, 0);
}

// To be called once FVisible or FEnabled holds its new value. The cancel goes out as a message, so
// that an override of WMCancelMode can end its own tracking as well.
void TControl::CancelPressIfUnreachable()
{
    // Hidden or disabled during a press, a control takes no more of it: no release, no click.
    // Also without the capture: a control may track a press passed on by another (a grid's
    // overlay), which holds the capture itself.
    if (!FVisible || !FEnabled)
        Perform(WM_CANCELMODE, 0, 0);
}

void TControl::CMEnabledChanged(TMessage&)
{
    CancelPressIfUnreachable();
    Invalidate();
    if (FAccessible)
        FAccessible->NotifyState(TAccessibleState::Enabled, FEnabled);
}

void TControl::CMVisibleChanged(TMessage&)
{
    CancelPressIfUnreachable();
    // True stands here even when the control has just been hidden: the area it leaves must be
    // painted again by what lies beneath.
    InvalidateControl(true, FControlStyle.Contains(csOpaque));
}

void TControl::CMTextChanged(TMessage& Message)
{
    DefaultHandler(Message);
    if (FAccessible)
        FAccessible->CaptionChanged();
}

void TControl::CMFontChanged(TMessage&)
{
    Invalidate();
}

void TControl::CMColorChanged(TMessage&)
{
    Invalidate();
}

void TControl::CMParentFontChanged(TMessage&)
{
    ApplyParentFont();
}

void TControl::CMParentColorChanged(TMessage&)
{
    ApplyParentColor();
}

void TControl::CMParentShowHintChanged(TMessage&)
{
    // Acts only while the control follows its parent and the value really differs. FShowHint is
    // written directly, which leaves FParentShowHint set, so the control goes on following later
    // changes.
    if (FParentShowHint && FParent && FParent->ShowHint() != FShowHint) {
        FShowHint = FParent->ShowHint();
        Perform(CM_SHOWHINTCHANGED, 0, 0);
    }
}

void TControl::CMMouseEnter(TMessage&)
{
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TControl::CMMouseLeave(TMessage&)
{
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TControl::CMHitTest(TMessage& Message)
{
    // Any point counts as a hit, whatever its position; a control with holes or another shape
    // overrides this.
    Message.Result = 1;
}

// ---- shift state helpers ------------------------------------------------------------------------

TShiftState KeysToShiftState(WORD Keys)
{
    TShiftState s;
    if (Keys & MK_SHIFT) s << ssShift;
    if (Keys & MK_CONTROL) s << ssCtrl;
    if (Keys & MK_LBUTTON) s << ssLeft;
    if (Keys & MK_RBUTTON) s << ssRight;
    if (Keys & MK_MBUTTON) s << ssMiddle;
    // The key word of a mouse message has no bit for Alt, so it is read from the keyboard state,
    // where a negative value means held down. Keys with MK_SHIFT and MK_LBUTTON gives ssShift and
    // ssLeft, plus ssAlt if Alt is down.
    if (GetKeyState(VK_MENU) < 0) s << ssAlt;
    return s;
}

// For use where no mouse message supplies the keys: everything, buttons included, comes from
// GetKeyState.
TShiftState KeyboardStateToShiftState()
{
    TShiftState s;
    if (GetKeyState(VK_SHIFT) < 0) s << ssShift;
    if (GetKeyState(VK_CONTROL) < 0) s << ssCtrl;
    if (GetKeyState(VK_MENU) < 0) s << ssAlt;
    if (GetKeyState(VK_LBUTTON) < 0) s << ssLeft;
    if (GetKeyState(VK_RBUTTON) < 0) s << ssRight;
    if (GetKeyState(VK_MBUTTON) < 0) s << ssMiddle;
    return s;
}

// The way back from KeysToShiftState, except that ssAlt and ssDouble have no bit and are lost:
// ssCtrl, ssRight and ssAlt give MK_CONTROL | MK_RBUTTON, 0x000A.
WORD ShiftStateToKeys(TShiftState Shift)
{
    WORD k = 0;
    if (Shift.Contains(ssShift)) k |= MK_SHIFT;
    if (Shift.Contains(ssCtrl)) k |= MK_CONTROL;
    if (Shift.Contains(ssLeft)) k |= MK_LBUTTON;
    if (Shift.Contains(ssRight)) k |= MK_RBUTTON;
    if (Shift.Contains(ssMiddle)) k |= MK_MBUTTON;
    return k;
}
