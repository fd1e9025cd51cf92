// The control cells by keyboard: what a click on the current cell's overlay does, Space and
// Return do, so that every cell works without the mouse. While the grid selects several
// records, Space stays the key that ticks the current record, and only Return presses.

#include "TZelDBGrid.h"

#include "TGridCheckBox.h"
#include "TZelInplaceButton.h"

namespace zelDBGrid {

bool TZelDBGrid::PressCurrentCell(WORD Key, TShiftState Shift)
{
    if ((Key != VK_SPACE && Key != VK_RETURN) || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt) || Shift.Contains(ssShift))
        return false;
    const TZelColumn* column = SelectedColumn();
    if (!column || column->ControlStyle() == csNone || (Key == VK_RETURN && column->ControlStyle() != csButton) ||
        (Key == VK_SPACE && Options().Contains(dgMultiSelect)))
        return false;
    // The overlay follows the current cell as after a click there.
    SelectCell(Col(), Row());
    if (column->ControlStyle() == csCheckBox && CheckBox()->Visible())
        CheckBox()->Click();
    else if (column->ControlStyle() == csButton && PushButton()->Visible())
        PushButton()->Click();
    else
        return false;
    return true;
}

} // namespace zelDBGrid
