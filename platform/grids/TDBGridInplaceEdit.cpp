/*
 * Lets a lookup field be edited by choosing a record from a list of its lookup data set.
 * UpdateContents makes that list the active one, DropDown fills it from the current column's
 * field, and CloseUp writes the chosen key back. Each step compares ActiveList() with FDataList,
 * or sets it, so other kinds of list keep the base class's behaviour. The lookup source is
 * connected to a data set only from drop-down to close-up.
 */
#include "TDBGridInplaceEdit.h"

#include "TCustomDBGrid.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TField.h"
#include "TPopupDataList.h"

TDBGridInplaceEdit::TDBGridInplaceEdit(TComponent* AOwner) : Inherited(AOwner)
{
    FLookupSource = new TDataSource(this);
}

TDBGridInplaceEdit::~TDBGridInplaceEdit() = default;

void TDBGridInplaceEdit::UpdateContents()
{
    Inherited::UpdateContents();
    auto* grid = dynamic_cast<TCustomDBGrid*>(Grid());
    if (!grid || !grid->LookupListWanted())
        return;
    if (!FDataList) {
        FDataList = new TPopupDataList(this);
        FDataList->SetVisible(false);
        FDataList->SetParent(this);
        FDataList->OnMouseUp = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
            ListMouseUp(Sender, Button, Shift, X, Y);
        };
    }
    SetActiveList(FDataList);
}

void TDBGridInplaceEdit::DropDown()
{
    auto* grid = dynamic_cast<TCustomDBGrid*>(Grid());
    if (!ListVisible() && grid && FDataList && ActiveList() == FDataList) {
        TColumn* column = grid->Columns()->Items(grid->SelectedIndex());
        TField* field = column->Field();
        FDataList->SetColor(Color());
        FDataList->SetFont(Font());
        FDataList->SetRowCount(column->DropDownRows());
        FLookupSource->SetDataSet(field->LookupDataSet());
        FDataList->SetKeyField(field->LookupKeyFields());
        FDataList->SetListField(field->LookupResultField());
        FDataList->SetListSource(FLookupSource);
        // Comes last because SetKeyValue locates the record at once, which needs the active source
        // and the key field name set above.
        FDataList->SetKeyValue(field->DataSet()->FieldByName(field->KeyFields())->AsVariant());
    }
    Inherited::DropDown();
}

void TDBGridInplaceEdit::CloseUp(bool Accept)
{
    if (!ListVisible() || !FDataList || ActiveList() != FDataList) {
        Inherited::CloseUp(Accept);
        return;
    }
    const TVariant value = FDataList->KeyValue();
    // False even for an accepted choice: what gets written is the key taken above, into the key
    // field, not the shown text into the lookup field.
    Inherited::CloseUp(false);
    FDataList->SetListSource(nullptr);
    // The lookup data set is let go on cancel too, before the early returns.
    FLookupSource->SetDataSet(nullptr);
    auto* grid = dynamic_cast<TCustomDBGrid*>(Grid());
    if (!Accept || !grid || grid->SelectedIndex() < 0)
        return;
    TField* field = grid->Columns()->Items(grid->SelectedIndex())->Field();
    if (!field)
        return;
    TField* key = field->DataSet()->FieldByName(field->KeyFields());
    // Edit() is asked only when the key field can change; if either refuses, the choice is dropped
    // silently.
    if (key->CanModify() && grid->DataLink()->Edit())
        key->SetAsVariant(value);
}

void TDBGridInplaceEdit::KeyDown(WORD& Key, TShiftState Shift)
{
    // Enter and Escape end the edit in the grid's way: post, or cancel the record.
    auto* grid = dynamic_cast<TCustomDBGrid*>(Grid());
    // Ctrl+Enter stays the ellipsis button's key.
    const bool plainReturn = Key == VK_RETURN && !Shift.Contains(ssCtrl);
    if (grid && !ListVisible() && (plainReturn || Key == VK_ESCAPE) && !Shift.Contains(ssAlt)) {
        const WORD key = Key;
        // Cleared before the grid acts, so the key counts as handled here; the grid gets the copy.
        // While a list is open, both keys go to the base class instead.
        Key = 0;
        grid->EditorKeyDown(key, Shift);
        return;
    }
    Inherited::KeyDown(Key, Shift);
}
