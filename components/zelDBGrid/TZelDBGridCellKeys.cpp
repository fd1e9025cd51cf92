// The control cells by keyboard: what a click on the current cell's overlay does, Space and
// Return do, so that every cell works without the mouse. Space on a check-box cell toggles the
// box the user is on; on a button cell, while the grid selects several records, Space stays
// the key that ticks the current record, and only Return presses.

#include "TZelDBGrid.h"

#include "TGridCheckBox.h"
#include "TZelInplaceButton.h"

namespace zelDBGrid {

bool TZelDBGrid::CurrentCellTakesKey(WORD Key, TShiftState Shift) const
{
    if ((Key != VK_SPACE && Key != VK_RETURN) || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt) || Shift.Contains(ssShift))
        return false;
    const TZelColumn* column = SelectedColumn();
    if (!column)
        return false;
    if (column->ControlStyle() == csCheckBox)
        return Key == VK_SPACE;
    return column->ControlStyle() == csButton && (Key == VK_RETURN || !Options().Contains(dgMultiSelect));
}

bool TZelDBGrid::PressCurrentCell(WORD Key, TShiftState Shift)
{
    if (!CurrentCellTakesKey(Key, Shift))
        return false;
    // The overlay follows the current cell as after a click there.
    SelectCell(Col(), Row());
    if (SelectedColumn()->ControlStyle() == csCheckBox && CheckBox()->Visible())
        CheckBox()->Click();
    else if (SelectedColumn()->ControlStyle() == csButton && PushButton()->Visible())
        PushButton()->Click();
    else
        return false;
    return true;
}

} // namespace zelDBGrid
