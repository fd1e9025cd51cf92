/*
 * Gives the keyboard a way to work a control that has no window. Keys reach the frame, since it
 * holds the focus: Space arms on the press and clicks on the release, while Enter clicks a button
 * at once. Both end in ClickFramed, which picks the click by the control's class. FSpaceDown ties
 * a press to its release, and Framed is looked up anew at each use, so the frame keeps no pointer
 * to its control.
 */
#include "TGalleryKeyFrame.h"

#include "PropertyTables.h"
#include "TControlAccessible.h"
#include "zelCheckRadio.h"
#include "zelInplaceButton.h"

namespace {

const TClassInfo& GalleryKeyFrameClass = RegisterClass<TGalleryKeyFrame, TWinControl>({});

} // namespace

TGalleryKeyFrame::TGalleryKeyFrame(TComponent* AOwner) : Inherited(AOwner)
{
    FControlStyle << csAcceptsControls;
    SetTabStop(true);
    SetBounds(Left(), Top(), 64, 25);
}

TControl* TGalleryKeyFrame::Framed() const
{
    return ControlCount() > 0 ? Controls(0) : nullptr;
}

void TGalleryKeyFrame::Paint()
{
    TCanvas& canvas = *Canvas();
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(ClientRect());
    if (Focused())
        canvas.DrawFocusRect(ClientRect());
}

bool TGalleryKeyFrame::ClickFramed()
{
    TControl* framed = Framed();
    if (!framed || !framed->Enabled())
        return false;
    // The state is read before and after the click, and a notice goes out just for what flipped:
    // cbChecked to cbGrayed raises both, cbUnchecked to cbChecked only Checked.
    if (auto* box = dynamic_cast<zelCheckRadio::TZelCheckBox*>(framed)) {
        const zelCheckRadio::TZelCheckBoxState before = box->State();
        box->Click();
        // Readers hear the frame, which has the focus, not the box inside it.
        if (const TControlAccessible* accessible = AccessibleIfMade()) {
            const zelCheckRadio::TZelCheckBoxState after = box->State();
            if ((before == zelCheckRadio::cbChecked) != (after == zelCheckRadio::cbChecked))
                accessible->NotifyState(TAccessibleState::Checked, after == zelCheckRadio::cbChecked);
            if ((before == zelCheckRadio::cbGrayed) != (after == zelCheckRadio::cbGrayed))
                accessible->NotifyState(TAccessibleState::Indeterminate, after == zelCheckRadio::cbGrayed);
        }
    } else if (auto* button = dynamic_cast<zelInplaceButton::TZelInplaceButton*>(framed))
        button->Click();
    else
        return false;
    return true;
}

void TGalleryKeyFrame::KeyDown(WORD& Key, TShiftState Shift)
{
    Inherited::KeyDown(Key, Shift);
    if (Key == VK_SPACE && Shift.Empty()) {
        // The click comes with the release, as a push button's does, so a held key clicks once.
        FSpaceDown = true;
        Key = 0;
    } else if (Key == VK_RETURN && Shift.Empty() && dynamic_cast<zelInplaceButton::TZelInplaceButton*>(Framed())) {
        Key = 0;
        ClickFramed();
    }
}

void TGalleryKeyFrame::KeyUp(WORD& Key, TShiftState Shift)
{
    Inherited::KeyUp(Key, Shift);
    if (Key == VK_SPACE && FSpaceDown) {
        // Cleared before the click, so the flag is already down for whatever the click sets off.
        FSpaceDown = false;
        Key = 0;
        ClickFramed();
    }
}

void TGalleryKeyFrame::WMSetFocus(TWMSetFocus& Message)
{
    Inherited::WMSetFocus(Message);
    Invalidate();
}

void TGalleryKeyFrame::WMKillFocus(TWMKillFocus& Message)
{
    Inherited::WMKillFocus(Message);
    // Without this, Space held while the focus leaves would stay armed, and a later release here
    // could click without its press.
    FSpaceDown = false;
    Invalidate();
}
