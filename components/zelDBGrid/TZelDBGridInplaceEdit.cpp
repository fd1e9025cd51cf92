/*
 * An in-place editor that serves two drop-down lists, the inherited pick list and a lookup list of
 * its own, and decides by comparing ActiveList() with each of them what to fill and what to write.
 * The grid sets FUseDataList before a cell's contents are loaded. FLookupSource points at a lookup
 * data set only from DropDown until CloseUp. CloseUp takes the chosen value first, hides and
 * detaches the list, and only then writes, so an error from the data set finds the list already
 * closed.
 */
#include "TZelDBGridInplaceEdit.h"

#include "TDataSet.h"
#include "TDataSource.h"
#include "TField.h"
#include "TPopupDataList.h"
#include "TZelDBGrid.h"

namespace zelDBGrid {

TZelDBGridInplaceEdit::TZelDBGridInplaceEdit(TComponent* Owner) : Inherited(Owner)
{
    FLookupSource = new TDataSource(this);
    FWordWrap = false;
}

TZelDBGridInplaceEdit::~TZelDBGridInplaceEdit() = default;

TDBLookupListBox* TZelDBGridInplaceEdit::DataList() const { return FDataList; }

TZelDBGrid* TZelDBGridInplaceEdit::ZelGrid() const { return dynamic_cast<TZelDBGrid*>(Grid()); }

void TZelDBGridInplaceEdit::SetWordWrap(bool Value)
{
    if (Value == FWordWrap)
        return;
    FWordWrap = Value;
    RecreateWnd();
}

void TZelDBGridInplaceEdit::CreateParams(TCreateParams& Params)
{
    Inherited::CreateParams(Params);
    // A multi-line edit control breaks lines at its right edge only without this style, which is
    // read when the window is created.
    if (FWordWrap)
        Params.Style &= ~static_cast<DWORD>(ES_AUTOHSCROLL);
}

void TZelDBGridInplaceEdit::UpdateContents()
{
    Inherited::UpdateContents();
    if (FUseDataList) {
        // Built once and then kept, so a non-null FDataList does not mean the current cell is a
        // lookup; ActiveList() must be compared too.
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
    // A list already showing is not refilled, which keeps the user's highlight.
    if (!ListVisible() && grid && grid->SelectedIndex() >= 0) {
        const TZelColumn* column = grid->SelectedColumn();
        if (FDataList && ActiveList() == FDataList) {
            TField* field = column->Field();
            FDataList->SetColor(Color());
            FDataList->SetFont(Font());
            FDataList->SetRowCount(column->DropDownRows());
            FLookupSource->SetDataSet(field->LookupDataSet());
            FDataList->SetKeyField(field->LookupKeyFields());
            FDataList->SetListField(field->LookupResultField());
            FDataList->SetListSource(FLookupSource);
            // The current key comes from the key field of the grid's record, not from the lookup
            // field, which only displays the result.
            FDataList->SetKeyValue(field->DataSet()->FieldByName(field->KeyFields())->AsVariant());
        } else if (ActiveList() && ActiveList() == PickList()) {
            PickList()->Items()->Assign(*column->PickList());
            SetDropDownRows(column->DropDownRows());
        }
    }
    Inherited::DropDown();
}

template <typename F>
void TZelDBGridInplaceEdit::WriteGuarded(TDataSet* DataSet, F Write)
{
    // Taken before Write, which may itself start the edit: dsBrowse, then dsEdit, then an error
    // leads to Cancel. If the record was already in dsEdit, the user's earlier changes stay.
    const bool browsing = DataSet->State() == dsBrowse;
    try {
        Write();
    } catch (...) {
        // The field took nothing; an edit begun only for this write would leave the record
        // marked as changed.
        if (browsing && DataSet->State() == dsEdit)
            DataSet->Cancel();
        throw;
    }
}

void TZelDBGridInplaceEdit::CloseUp(bool Accept)
{
    if (!ListVisible())
        return;
    const bool lookup = FDataList && ActiveList() == FDataList;
    TVariant key = TVariant::Null();
    bool haveText = false;
    String text;
    if (lookup) {
        key = FDataList->KeyValue();
    } else if (ActiveList() == PickList() && PickList()->ItemIndex() != -1) {
        text = PickList()->Items()->Strings(PickList()->ItemIndex());
        // A separate flag lets an empty item be written, while no highlighted item writes nothing.
        haveText = true;
    }
    // Releases the capture and hides the list, writing nothing.
    Inherited::CloseUp(false);
    if (FDataList)
        FDataList->SetListSource(nullptr);
    FLookupSource->SetDataSet(nullptr);
    Invalidate();
    TZelDBGrid* grid = ZelGrid();
    if (!Accept || !grid || grid->SelectedIndex() < 0)
        return;
    TField* field = grid->SelectedColumn()->Field();
    if (!field || !field->DataSet())
        return;
    if (lookup) {
        TField* keyField = field->DataSet()->FieldByName(field->KeyFields());
        WriteGuarded(field->DataSet(), [&] {
            // CanModify comes first, so a key field that refuses changes starts no edit.
            if (keyField->CanModify() && grid->DataLink()->Edit())
                keyField->SetAsVariant(key);
        });
    } else if (haveText) {
        WriteGuarded(field->DataSet(), [&] {
            if (EditCanModify())
                field->SetText(text);
        });
    }
}

void TZelDBGridInplaceEdit::DoEditButtonClick()
{
    if (TZelDBGrid* grid = ZelGrid())
        grid->EditButtonClick();
}

} // namespace zelDBGrid
