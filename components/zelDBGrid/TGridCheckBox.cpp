/*
 * Lets the inherited check box change state only when a grid is set and its selected column has a
 * writable field.
 */
#include "TGridCheckBox.h"

#include "Db.h"
#include "TZelDBGrid.h"

namespace zelDBGrid {

TGridCheckBox::TGridCheckBox(TComponent* AOwner) : Inherited(AOwner)
{
    FControlStyle << csNoDesignVisible;
    FGrid = nullptr;
}

void TGridCheckBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    Inherited::MouseDown(Button, Shift, X, Y);
}

void TGridCheckBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    Inherited::MouseUp(Button, Shift, X, Y);
}

void TGridCheckBox::Toggle()
{
    // A grid without columns has no selected column: nothing to toggle for.
    if (!FGrid || FGrid->Columns()->Count() == 0 || FGrid->SelectedIndex() < 0)
        return;
    // The guard above has to run first: SelectedColumn indexes the column list by SelectedIndex
    // and raises an error for a missing column.
    TField* field = FGrid->SelectedColumn()->Field();
    if (field && !field->ReadOnly())
        Inherited::Toggle();
}

} // namespace zelDBGrid
