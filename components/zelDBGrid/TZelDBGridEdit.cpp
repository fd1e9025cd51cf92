// Editing rules of the extended grid: the in-place text editor shows only over an editable
// plain column (never over a check box or button), a handler may veto it, and a column that is
// not Editable lets no value change.

#include "TZelDBGrid.h"

namespace zelDBGrid {

bool TZelDBGrid::CanEditShow()
{
    bool canEdit = Inherited::CanEditShow();
    // Without a selected column there is nothing to edit.
    if (canEdit && SelectedIndex() < 0)
        canEdit = false;
    if (canEdit) {
        TZelColumn* column = SelectedColumn();
        canEdit = column->ControlStyle() == csNone && column->Editable();
        // Asked only when everything else allows editing: it can veto, never grant.
        if (canEdit && OnCanEditCell)
            OnCanEditCell(this, column, canEdit);
    }
    if (!canEdit)
        HideEditor();
    return canEdit;
}

bool TZelDBGrid::CanEditModify()
{
    if (!Inherited::CanEditModify())
        return false;
    return SelectedIndex() >= 0 && SelectedColumn()->Editable();
}

} // namespace zelDBGrid
