#pragma once
// The check box the extended grid lays over the current cell of a check-box column. It changes
// state only while the grid's selected column is bound to a writable field, and its mouse
// handlers are public so that the grid can pass on a press and release it received itself.

#include "TZelCheckBox.h"
#include "TickrowExport.h"

namespace zelDBGrid {

class TZelDBGrid;

class TICKROW_API TGridCheckBox : public zelCheckRadio::TZelCheckBox {
public:
    using Inherited = zelCheckRadio::TZelCheckBox;

    explicit TGridCheckBox(TComponent* AOwner);

    // The grid served; set by the grid right after creating the box, never owned.
    TZelDBGrid* Grid() const { return FGrid; }
    void SetGrid(TZelDBGrid* Value) { FGrid = Value; }

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

protected:
    void Toggle() override;

private:
    TZelDBGrid* FGrid = nullptr;
};

} // namespace zelDBGrid
