#pragma once
// A small push button drawn on its parent's surface with the system's frame-control pictures:
// a push button with a centred caption, a combo-box drop arrow or a caption-bar restore button.
// It tracks the left button itself (pushed while held over it, a click on a release over it);
// in manual mode its owner alone sets Down. The mouse handlers are public so that an owner
// (the extended grid) can pass its own input on.

#include "TGraphicControl.h"
#include "TPressTracker.h"
#include "TickrowExport.h"

#include <cstdint>

namespace zelInplaceButton {

enum TZelButtonType : std::uint8_t { btNone, btCombo, btPopup };

class TICKROW_API TZelInplaceButton : public TGraphicControl {
public:
    using Inherited = TGraphicControl;

    explicit TZelInplaceButton(TComponent* AOwner);
    ~TZelInplaceButton() override;

    TZelButtonType ButtonType() const { return FButtonType; }
    void SetButtonType(TZelButtonType Value);
    // Manual mode: presses and releases raise their events but neither track nor click.
    bool ManualDown() const { return FManualDown; }
    void SetManualDown(bool Value) { FManualDown = Value; }
    // Drawn pressed. A change is painted before the setter returns, while the button shows.
    bool Down() const { return FDown; }
    void SetDown(bool Value);

    // The rectangle the caption of a btNone button is drawn in (2 pixels lower right while Down).
    TRect CaptionRect() const;

    // The inherited click (OnClick); the only source of clicks besides a release inside.
    void Click() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

protected:
    // Readers see a push button named by its caption (or by what its picture means), pressed
    // while Down, whose action clicks it.
    std::shared_ptr<TControlAccessible> CreateAccessible() override;
    void Paint() override;
    void WMCancelMode(TMessage& Message) override;

private:
    // Paints at once where that can reach the screen; otherwise the next paint shows it.
    void PaintNow();

    TPressTracker FPress;     // the press being tracked and whether the cursor is in
    bool FDown = false;
    TZelButtonType FButtonType = btNone;
    bool FManualDown = false;
};

} // namespace zelInplaceButton
