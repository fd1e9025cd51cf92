#include "TZelInplaceButton.h"

#include "Exceptions.h"
#include "Gdi.h"
#include "PropertyTables.h"
#include "TControlAccessible.h"
#include "TWinControl.h"

namespace zelInplaceButton {

namespace {

const TClassInfo& InplaceButtonClass = RegisterClass<TZelInplaceButton, TControl>({
    StrProp<TZelInplaceButton>(u"Caption", &TZelInplaceButton::Caption, &TZelInplaceButton::SetCaption, u""),
    EnumProp<TZelInplaceButton>(u"ButtonType", u"TZelButtonType", &TZelInplaceButton::ButtonType, &TZelInplaceButton::SetButtonType,
                                {u"btNone", u"btCombo", u"btPopup"}, btNone),
    BoolProp<TZelInplaceButton>(u"ManualDown", &TZelInplaceButton::ManualDown, &TZelInplaceButton::SetManualDown, false),
    BoolProp<TZelInplaceButton>(u"Down", &TZelInplaceButton::Down, &TZelInplaceButton::SetDown, false)});

struct TPicture {
    unsigned Type;
    unsigned State;
};
constexpr TPicture Pictures[] = {
    {DFC_BUTTON, DFCS_BUTTONPUSH},
    {DFC_SCROLL, DFCS_SCROLLCOMBOBOX},
    {DFC_CAPTION, DFCS_CAPTIONRESTORE},
};

} // namespace

TZelInplaceButton::TZelInplaceButton(TComponent* AOwner) : Inherited(AOwner)
{
    // Clicks come from the release logic below (or a direct call), never from the platform.
    FControlStyle = FControlStyle - TControlStyle{csClickEvents};
    FControlStyle << csReplicatable;
    SetBounds(Left(), Top(), 17, 17);
}

TZelInplaceButton::~TZelInplaceButton() = default;

void TZelInplaceButton::SetButtonType(TZelButtonType Value)
{
    if (Value > btPopup)
        throw EInvalidOperation(ClassName() + u" '" + Name() + u"': " + IntToStr(Value) + u" is not a button type");
    if (FButtonType == Value)
        return;
    FButtonType = Value;
    Invalidate();
}

void TZelInplaceButton::SetDown(bool Value)
{
    if (FDown == Value)
        return;
    FDown = Value;
    if (TControlAccessible* accessible = AccessibleIfMade())
        accessible->NotifyState(TAccessibleState::Pressed, FDown);
    // The owner sets Down from its own mouse handling and expects the look at once.
    PaintNow();
}

void TZelInplaceButton::PaintNow()
{
    // NOTE: a button without a parent window, or hidden, has nowhere to paint; its next paint
    // shows the new look.
    if (!Parent() || !IsShowing() || !Parent()->HandleAllocated())
        return;
    Paint();
}

TRect TZelInplaceButton::CaptionRect() const
{
    TRect r{0, 0, Width(), Height()};
    InflateRect(r, -1, -1);
    if (FDown) {
        r.Left += 2;
        r.Top += 2;
    }
    return r;
}

void TZelInplaceButton::Paint()
{
    const TRect r{0, 0, Width(), Height()};
    const TPicture picture = Pictures[FButtonType];
    HDC dc = Canvas()->Handle();
    DrawFrameControl(dc, r, picture.Type, picture.State | (FDown ? DFCS_PUSHED : 0u));
    // The caption shows on a push button only, in the canvas's current font.
    const String caption = Caption();
    if (FButtonType != btNone || caption.empty())
        return;
    TRect text = CaptionRect();
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, caption.c_str(), -1, &text, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

void TZelInplaceButton::Click()
{
    Inherited::Click();
}

void TZelInplaceButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!FManualDown && Button == mbLeft && Enabled()) {
        FPress.Press();
        SetDown(true);
        PaintNow();
    }
    Inherited::MouseDown(Button, Shift, X, Y);
}

void TZelInplaceButton::MouseMove(TShiftState Shift, int X, int Y)
{
    if (!FManualDown && FPress.Dragging()) {
        const bool crossed = FPress.Move(ClientRect(), {X, Y});
        SetDown(FPress.CursorIn());
        if (crossed)
            Invalidate();
    }
    Inherited::MouseMove(Shift, X, Y);
}

void TZelInplaceButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Any button's release ends the press; the button is not examined.
    if (!FManualDown && FPress.Dragging()) {
        const bool click = FPress.Release(ClientRect(), {X, Y});
        SetDown(false);
        if (click)
            Click();
        PaintNow();
    }
    Inherited::MouseUp(Button, Shift, X, Y);
}

void TZelInplaceButton::WMCancelMode(TMessage& Message)
{
    // Disabled, hidden or robbed of the capture during a press: it springs back, no click.
    if (!FManualDown && FPress.Dragging()) {
        FPress.Cancel();
        SetDown(false);
    }
    Inherited::WMCancelMode(Message);
}

} // namespace zelInplaceButton
