// Input of the extended grid: the check-box selection's press, release and key rules, with
// this grid's differences from Tickrow's (no header redraw after a press; a key redraws the
// header only when it reaches the platform's key handling).

#include "TZelDBGrid.h"

namespace zelDBGrid {

void TZelDBGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    Inherited::MouseDown(Button, PressRuleShift(Button, Shift, X, Y), X, Y);
}

void TZelDBGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    Inherited::MouseUp(Button, Shift, X, Y);
    ApplyReleaseRule(X, Y);
}

void TZelDBGrid::KeyDown(WORD& Key, TShiftState Shift)
{
    // Without data, or for a key the grid does not take, the key goes nowhere (no OnKeyDown).
    if (!DataLink()->Active() || !CanGridAcceptKey(Key, Shift))
        return;
    Inherited::KeyDown(Key, Shift);
    if (FMultiSelectCheckbox)
        DrawHeaderCheck();
}

} // namespace zelDBGrid
