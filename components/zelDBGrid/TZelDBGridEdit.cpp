// Editing rules of the extended grid: the in-place text editor shows only over an editable
// plain column (never over a check box or button), a handler may veto it, and a column that is
// not Editable lets no value change. The editor is the grid's own, and the edit style follows
// the field's type.

#include "TZelDBGrid.h"

#include "TField.h"
#include "TZelDBGridInplaceEdit.h"

namespace zelDBGrid {

TInplaceEdit* TZelDBGrid::CreateEditor()
{
    auto* editor = new TZelDBGridInplaceEdit(this);
    editor->OnGetPickListItems = [this](int ACol, int ARow, TStrings* Items) { GetPickListItems(ACol, ARow, Items); };
    if (SelectedIndex() >= 0)
        editor->SetWordWrap(SelectedColumn()->MultiLine());
    return editor;
}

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

TEditStyle TZelDBGrid::GetEditStyle(int ACol, int ARow)
{
    const TEditStyle style = Inherited::GetEditStyle(ACol, ARow);
    const int index = ACol - IndicatorOffset();
    if (index < 0 || index >= Columns()->Count())
        return style;
    const TField* field = Columns()->Items(index)->Field();
    if (!field)
        return style;
    switch (field->DataType()) {
    case ftDate:
    case ftDateTime:
        return esPickList;
    case ftMemo:
        return esEllipsis;
    default:
        return style;
    }
}

} // namespace zelDBGrid
