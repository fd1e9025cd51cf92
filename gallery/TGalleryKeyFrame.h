#pragma once
// A tab stop around one owner-drawn control of the family (a check box or an in-place button),
// which has no window and so cannot take the focus itself. The frame sits two pixels outside
// the control, draws the focus rectangle there while it has the focus, and Space (Enter too,
// for a button) clicks the control as a release of the mouse over it would.
//
// A mouse click on the control stays the control's own: it clicks without moving the focus.

#include "TCustomControl.h"

class TGalleryKeyFrame : public TCustomControl {
public:
    using Inherited = TCustomControl;

    explicit TGalleryKeyFrame(TComponent* AOwner);

    // The owner-drawn control inside; nullptr while the frame holds none.
    TControl* Framed() const;

protected:
    // Readers meet the framed control here, where the focus is.
    std::shared_ptr<TControlAccessible> CreateAccessible() override;
    void Paint() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;
    void WMSetFocus(TWMSetFocus& Message) override;
    void WMKillFocus(TWMKillFocus& Message) override;

private:
    // Clicks the framed control if it is enabled; true when there was one to click.
    bool ClickFramed();

    bool FSpaceDown = false;
};
