#pragma once
// The owner-drawn three-state check box: it stores State, draws the system check-box glyph
// for it, and advances it on every click (unchecked, checked; with AllowGrayed unchecked,
// grayed, checked), unless ReadOnly.

#include "TZelCheckBoxState.h"
#include "TZelCustomCheckBox.h"
#include "TickrowExport.h"

namespace zelCheckRadio {

class TICKROW_API TZelCheckBox : public TZelCustomCheckBox {
public:
    using Inherited = TZelCustomCheckBox;

    explicit TZelCheckBox(TComponent* AOwner);
    ~TZelCheckBox() override;

    // cbGrayed reads as False; True sets cbChecked and False cbUnchecked.
    bool Checked() const override { return FState == cbChecked; }
    bool Indeterminate() const override { return FState == cbGrayed; }
    void SetChecked(bool Value) override;

    TZelCheckBoxState State() const { return FState; }
    // Repaints on a change; raises no event.
    void SetState(TZelCheckBoxState Value);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }

    // Toggle, then OnClick.
    void Click() override;

protected:
    void DrawGlyph(const TRect& Rect) override;
    // The next state of the click cycle; nothing while ReadOnly.
    virtual void Toggle();

private:
    TZelCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
};

} // namespace zelCheckRadio
