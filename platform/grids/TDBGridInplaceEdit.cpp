/*
 * Edits a data grid's cell in place and, for lookup fields, offers a drop-down list of the lookup
 * data set's records. UpdateContents makes the list active, DropDown binds it to the selected
 * column's field, and CloseUp unbinds it and writes the chosen key. Typed text goes through
 * WriteFieldText; both writes pass through WriteGuarded, which undoes an edit they began when the
 * write fails. Enter and Escape are handed to the grid.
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

TCustomDBGrid* TDBGridInplaceEdit::DBGrid() const { return dynamic_cast<TCustomDBGrid*>(Grid()); }

TColumn* TDBGridInplaceEdit::SelectedColumn() const
{
    TCustomDBGrid* grid = DBGrid();
    if (!grid || grid->SelectedIndex() < 0)
        return nullptr;
    return grid->Columns()->Items(grid->SelectedIndex());
}

void TDBGridInplaceEdit::UpdateContents()
{
    Inherited::UpdateContents();
    TCustomDBGrid* grid = DBGrid();
    if (!grid || !grid->LookupListWanted())
        return;
    // The list is created once and kept for later cells; DropDown sets it up anew for each column.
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
    TColumn* column = SelectedColumn();
    if (!ListVisible() && column && FDataList && ActiveList() == FDataList) {
        TField* field = column->Field();
        FDataList->SetColor(Color());
        FDataList->SetFont(Font());
        FDataList->SetRowCount(column->DropDownRows());
        FLookupSource->SetDataSet(field->LookupDataSet());
        FDataList->SetKeyField(field->LookupKeyFields());
        FDataList->SetListField(field->LookupResultField());
        FDataList->SetListSource(FLookupSource);
        // The list opens on the key the record holds now.
        FDataList->SetKeyValue(field->DataSet()->FieldByName(field->KeyFields())->AsVariant());
    }
    Inherited::DropDown();
}

template <typename F>
void TDBGridInplaceEdit::WriteGuarded(TDataSet* DataSet, F Write)
{
    // Remembered before the write: an edit that was already open is not cancelled, so its other
    // changes survive.
    const bool browsing = DataSet->State() == dsBrowse;
    try {
        Write();
    } catch (...) {
        // The field took nothing; an edit begun only for this write would keep the refused
        // value in the record, and the next move would post it.
        if (browsing && DataSet->State() == dsEdit)
            DataSet->Cancel();
        throw;
    }
}

void TDBGridInplaceEdit::CloseUp(bool Accept)
{
    if (!ListVisible() || !FDataList || ActiveList() != FDataList) {
        Inherited::CloseUp(Accept);
        return;
    }
    // Read before the list source is taken away below.
    const TVariant value = FDataList->KeyValue();
    // Closed as not accepted even when Accept is true, because the choice is written here, to the
    // key field and not as text.
    Inherited::CloseUp(false);
    FDataList->SetListSource(nullptr);
    FLookupSource->SetDataSet(nullptr);
    TColumn* column = SelectedColumn();
    TField* field = column ? column->Field() : nullptr;
    if (!Accept || !field || !field->DataSet())
        return;
    // The lookup field only shows the result; the choice is stored in the field named by
    // KeyFields.
    TField* key = field->DataSet()->FieldByName(field->KeyFields());
    TCustomDBGrid* grid = DBGrid();
    WriteGuarded(field->DataSet(), [&] {
        if (key->CanModify() && grid->DataLink()->Edit())
            key->SetAsVariant(value);
    });
}

void TDBGridInplaceEdit::WriteFieldText(const String& Text)
{
    TColumn* column = SelectedColumn();
    TField* field = column ? column->Field() : nullptr;
    if (!field || !field->DataSet())
        return;
    WriteGuarded(field->DataSet(), [&] {
        if (EditCanModify())
            field->SetText(Text);
    });
}

void TDBGridInplaceEdit::KeyDown(WORD& Key, TShiftState Shift)
{
    // Enter and Escape end the edit in the grid's way: post, or cancel the record.
    TCustomDBGrid* grid = DBGrid();
    // Ctrl+Enter stays the ellipsis button's key.
    const bool plainReturn = Key == VK_RETURN && !Shift.Contains(ssCtrl);
    if (grid && !ListVisible() && (plainReturn || Key == VK_ESCAPE) && !Shift.Contains(ssAlt)) {
        const WORD key = Key;
        // Cleared before the call, so the key counts as used even if posting throws; the grid
        // works on the copy.
        Key = 0;
        grid->EditorKeyDown(key, Shift);
        return;
    }
    Inherited::KeyDown(Key, Shift);
}
