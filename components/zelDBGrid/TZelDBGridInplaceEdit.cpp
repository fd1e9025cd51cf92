/*
 * Takes read-only state, font and input method from the grid's selected column at each contents
 * update, while the grid itself pushes word wrap in through SetWordWrap when it creates the editor
 * or selects a cell.
 */
#include "TZelDBGridInplaceEdit.h"

#include "TZelDBGrid.h"

namespace zelDBGrid {

TZelDBGridInplaceEdit::TZelDBGridInplaceEdit(TComponent* Owner) : Inherited(Owner) {}

TZelDBGridInplaceEdit::~TZelDBGridInplaceEdit() = default;

// Null when the grid is of another class, so callers test the result first.
TZelDBGrid* TZelDBGridInplaceEdit::ZelGrid() const { return dynamic_cast<TZelDBGrid*>(Grid()); }

void TZelDBGridInplaceEdit::SetWordWrap(bool Value)
{
    if (Value == FWordWrap)
        return;
    // Stored before the window is re-created, because CreateParams reads it to build the new
    // style.
    FWordWrap = Value;
    RecreateWnd();
}

void TZelDBGridInplaceEdit::CreateParams(TCreateParams& Params)
{
    Inherited::CreateParams(Params);
    if (FWordWrap)
        Params.Style &= ~static_cast<DWORD>(ES_AUTOHSCROLL);
}

void TZelDBGridInplaceEdit::UpdateContents()
{
    Inherited::UpdateContents();
    TZelDBGrid* grid = ZelGrid();
    if (!grid || grid->SelectedIndex() < 0)
        return;
    const TZelColumn* column = grid->SelectedColumn();
    SetReadOnly(column->ReadOnly());
    SetFont(column->Font());
    SetImeMode(column->ImeMode());
    SetImeName(column->ImeName());
}

void TZelDBGridInplaceEdit::DropDown()
{
    TZelDBGrid* grid = ZelGrid();
    // The row count must be in place before the inherited call drops the list; an active list
    // other than PickList() skips this.
    if (!ListVisible() && grid && grid->SelectedIndex() >= 0 && ActiveList() && ActiveList() == PickList())
        SetDropDownRows(grid->SelectedColumn()->DropDownRows());
    Inherited::DropDown();
}

void TZelDBGridInplaceEdit::AcceptPickedText(const String& Value)
{
    WriteFieldText(Value);
}

void TZelDBGridInplaceEdit::DoEditButtonClick()
{
    if (TZelDBGrid* grid = ZelGrid())
        grid->EditButtonClick();
}

} // namespace zelDBGrid
