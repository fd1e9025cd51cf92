/*
 * Turns mouse, keyboard and focus messages into clicks and draws the button to match. The handlers
 * change FPress, FSpaceDown or FHot and then call Invalidate; Paint later reads that state through
 * Pressed() and Active(), so the input handlers draw nothing themselves. A mouse release over the
 * button, a Space release, Enter and the dialog keys all end in Click(), which sends ModalResult
 * up the parents before the inherited click. Active() depends on where the focus is in the whole
 * window, so a focus change repaints the window's other buttons too.
 */
#include "TButton.h"

#include "Gdi.h"
#include "ScopeGuard.h"
#include "TStyleManager.h"
#include "WinApi.h"

TButton::TButton(TComponent* AOwner) : Inherited(AOwner), FCanvas(std::make_unique<TControlCanvas>(this))
{
    // The button decides itself when a press and release make a click.
    FControlStyle = TControlStyle{csSetCaption, csDoubleClicks, csOpaque};
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clBtnFace);
}

TButton::~TButton() = default;

void TButton::SetDefault(bool Value)
{
    if (FDefault == Value)
        return;
    FDefault = Value;
    Invalidate();
}

bool TButton::Active() const
{
    // The focus is looked up at every call and not stored, so the answer can change without any
    // setter of this button running. With the Default button A and a second button B in one
    // window, A is active while an edit has the focus and inactive while B has it.
    TWinControl* focused = FindControl(GetFocus());
    if (focused == this)
        return true;
    // Another button of the same window takes Enter while it has the focus; buttons of other
    // windows (a dialog in front) do not matter here.
    if (dynamic_cast<TButton*>(focused) && focused->TopLevelControl() == const_cast<TButton*>(this)->TopLevelControl())
        return false;
    return FDefault;
}

void TButton::Click()
{
    // The result is sent before the inherited click, so a click handler that changes ModalResult
    // affects the next click, not this one. With mrNone no parent is asked at all.
    if (FModalResult != mrNone)
        for (TWinControl* p = Parent(); p; p = p->Parent())
            if (p->Perform(CM_MODALRESULT, static_cast<WPARAM>(FModalResult), 0) != 0)
                break;
    Inherited::Click();
}

void TButton::CreateParams(TCreateParams& Params)
{
    Inherited::CreateParams(Params);
    Params.Style |= FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    // Windows sends double-click messages only to windows whose class has this style.
    Params.WindowClassStyle |= CS_DBLCLKS;
}

void TButton::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case CM_FOCUSCHANGED: CMFocusChanged(Message); return;
    }
    Inherited::WndProc(Message);
}

void TButton::PaintWindow(HDC DC)
{
    FCanvas->BeginPaint(DC);
    // The guard ends the canvas's paint on every way out, also when Paint throws.
    TScopeGuard end([&] { FCanvas->EndPaint(); });
    Paint();
}

void TButton::Paint()
{
    TCanvas& canvas = *FCanvas;
    canvas.SetFont(Font());
    HDC dc = canvas.Handle();
    TRect r = ClientRect();
    const bool enabled = Enabled();
    const bool pressed = Pressed();
    const bool focused = Focused();
    const TCustomStyleServices& style = StyleServices();

    if (style.Enabled()) {
        // The order of the tests is the priority: disabled hides every other state, pressed beats
        // hot, and hot beats the default look.
        TThemedButton part = tbPushButtonNormal;
        if (!enabled)
            part = tbPushButtonDisabled;
        else if (pressed)
            part = tbPushButtonPressed;
        else if (FHot)
            part = tbPushButtonHot;
        else if (Active())
            part = tbPushButtonDefaulted;
        const TThemedElementDetails details = style.GetElementDetails(part);
        ::FillRect(dc, r, Color());
        style.DrawElement(dc, details, r);
        TRect text = style.GetElementContentRect(details, r);
        SetBkMode(dc, TRANSPARENT);
        style.DrawText(dc, details, Caption(), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    } else {
        // Classic: a black frame marks the button that takes Enter.
        if (Active() && enabled) {
            FrameRect(dc, r, clWindowFrame);
            // The frame takes one pixel on each side, so the edge and the text below are laid out
            // inside it. With a client area of 75 by 25 the edge gets 73 by 23, and the text 69 by
            // 19 after its own two pixels.
            InflateRect(r, -1, -1);
        }
        unsigned state = DFCS_BUTTONPUSH;
        if (pressed)
            state |= DFCS_PUSHED;
        if (!enabled)
            state |= DFCS_INACTIVE;
        if (pressed && Active()) {
            // A pushed default button shows a flat shadow frame instead of a sunken edge.
            FrameRect(dc, r, clBtnShadow);
            TRect inner = r;
            InflateRect(inner, -1, -1);
            ::FillRect(dc, inner, clBtnFace);
        } else {
            DrawFrameControl(dc, r, DFC_BUTTON, state);
        }
        TRect text = r;
        InflateRect(text, -2, -2);
        // The caption moves with the face, one pixel right and down, so that the button seems to
        // sink.
        if (pressed)
            OffsetRect(text, 1, 1);
        SetBkMode(dc, TRANSPARENT);
        if (enabled) {
            SetTextColor(dc, clBtnText);
            DrawTextW(dc, Caption(), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        } else {
            // Disabled text is embossed: a highlight copy one pixel down and right.
            TRect shade = text;
            OffsetRect(shade, 1, 1);
            SetTextColor(dc, clBtnHighlight);
            DrawTextW(dc, Caption(), shade, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            // The grey copy must come second, so that it lies on top of the highlight.
            SetTextColor(dc, clGrayText);
            DrawTextW(dc, Caption(), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    }
    if (focused) {
        // This starts again from the client area because r may have been shrunk above. A button 8
        // pixels wide or less leaves nothing after 4 pixels on each side, and then no focus
        // rectangle is drawn.
        TRect f = ClientRect();
        InflateRect(f, -4, -4);
        if (!f.IsEmpty())
            DrawFocusRect(dc, f);
    }
}

void TButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && Enabled()) {
        if (CanFocus() && !Focused())
            SetFocus();
        FPress.Press();
        // With the capture, moves and the release reach this button even when the pointer has left
        // it, so a press can still be ended outside.
        SetMouseCapture(true);
        Invalidate();
    }
    Inherited::MouseDown(Button, Shift, X, Y);
}

void TButton::MouseMove(TShiftState Shift, int X, int Y)
{
    // Repaints only when the tracker reports a change, not for each mouse move.
    if (FPress.Move(ClientRect(), {X, Y}))
        Invalidate();
    Inherited::MouseMove(Shift, X, Y);
}

void TButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Only the left button's release ends the press that it began.
    bool click = false;
    if (Button == mbLeft && FPress.Dragging()) {
        click = FPress.Release(ClientRect(), {X, Y});
        SetMouseCapture(false);
        Invalidate();
    }
    Inherited::MouseUp(Button, Shift, X, Y);
    // The click runs last, after the capture is given up and the inherited handling is done, so a
    // handler that opens another window does not start with the mouse still captured.
    if (click)
        Click();
}

void TButton::KeyDown(WORD& Key, TShiftState Shift)
{
    // Key is passed by reference, so the tests below see what the inherited handling left in it; a
    // key set to 0 there does nothing here.
    Inherited::KeyDown(Key, Shift);
    // Held keys repeat, and FSpaceDown lets only the first Space count. A Space during a mouse
    // press is ignored, so that one action does not also start the other.
    if (Key == VK_SPACE && !FSpaceDown && !FPress.Dragging()) {
        FSpaceDown = true;
        Invalidate();
    } else if (Key == VK_RETURN && Shift.Empty()) {
        // Enter reaches a focused button here when no parent took it as a dialog key.
        Key = 0;
        Click();
    }
}

void TButton::KeyUp(WORD& Key, TShiftState Shift)
{
    Inherited::KeyUp(Key, Shift);
    // Only a Space that went down here clicks. One pressed elsewhere, or before the focus was
    // lost, finds FSpaceDown false.
    if (Key == VK_SPACE && FSpaceDown) {
        FSpaceDown = false;
        Invalidate();
        Click();
    }
}

void TButton::CMDialogKey(TWMKey& Message)
{
    const WORD key = Message.CharCode();
    // The mouse buttons are taken out of the shift state, so Enter still works while one is held;
    // Ctrl+Enter or Shift+Enter leaves the set non-empty and goes on to the inherited handling.
    const TShiftState shift = KeyboardStateToShiftState() - TShiftState{ssLeft, ssRight, ssMiddle};
    if (((key == VK_RETURN && Active()) || (key == VK_ESCAPE && FCancel)) && shift.Empty() && CanFocus()) {
        Click();
        Message.Result = 1;
        return;
    }
    Inherited::CMDialogKey(Message);
}

void TButton::WMGetDlgCode(TMessage& Message)
{
    Message.Result = DLGC_BUTTON | (Active() ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

namespace {

// Which button of a form takes Enter depends on where the focus is: repaint them all.
void InvalidateButtons(TWinControl* Container)
{
    for (int i = 0; i < Container->ControlCount(); ++i) {
        if (auto* button = dynamic_cast<TButton*>(Container->Controls(i)))
            button->Invalidate();
        // Buttons can sit in nested containers, so the walk goes down through every child that is
        // a TWinControl.
        if (auto* child = dynamic_cast<TWinControl*>(Container->Controls(i)))
            InvalidateButtons(child);
    }
}

} // namespace

void TButton::WMKillFocus(TWMKillFocus& Message)
{
    Inherited::WMKillFocus(Message);
    // The release of Space will go to another control, so the held state must end here, or the
    // button would stay drawn as pushed.
    FSpaceDown = false;
    if (auto* top = dynamic_cast<TWinControl*>(TopLevelControl()))
        InvalidateButtons(top);
    Invalidate();
}

void TButton::WMSetFocus(TWMSetFocus& Message)
{
    Inherited::WMSetFocus(Message);
    if (auto* top = dynamic_cast<TWinControl*>(TopLevelControl()))
        InvalidateButtons(top);
    Invalidate();
}

void TButton::WMCancelMode(TMessage& Message)
{
    if (FPress.Dragging()) {
        // The press ends without a call to Click().
        FPress.Cancel();
        SetMouseCapture(false);
        Invalidate();
    }
    Inherited::WMCancelMode(Message);
}

void TButton::CMEnabledChanged(TMessage& Message)
{
    Inherited::CMEnabledChanged(Message);
    if (!Enabled()) {
        // Drops a press in progress, so that a button enabled again later neither looks pushed nor
        // clicks on a Space release left over from before.
        FPress.Cancel();
        FSpaceDown = FHot = false;
    }
    Invalidate();
}

void TButton::CMTextChanged(TMessage& Message)
{
    Inherited::CMTextChanged(Message);
    Invalidate();
}

void TButton::CMFontChanged(TMessage& Message)
{
    Inherited::CMFontChanged(Message);
    Invalidate();
}

void TButton::CMMouseEnter(TMessage& Message)
{
    Inherited::CMMouseEnter(Message);
    FHot = true;
    Invalidate();
}

void TButton::CMMouseLeave(TMessage& Message)
{
    Inherited::CMMouseLeave(Message);
    FHot = false;
    Invalidate();
}

void TButton::CMFocusChanged(TMessage& Message)
{
    // Another control took the focus: whether this button takes Enter may have changed.
    Invalidate();
    Inherited::WndProc(Message);
}
