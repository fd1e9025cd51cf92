// In-place editing: when the editor may show, when the field may change, what the editor
// shows and offers, and where its text goes.

#include "TCustomDBGrid.h"

#include "TDataSet.h"
#include "TField.h"
#include "TDBGridInplaceEdit.h"
#include "TDBGridPopupEdit.h"

// Decides when the in-place editor may appear, what it shows and whether its text may reach the
// record. A grid column leads to its field through ColumnOf, and a column without a field reads as
// empty text and refuses changes. Showing and changing are separate questions: CanEditShow only
// looks at options and state, while CanEditModify ends by asking the data link to start an edit.
// GetEditStyle picks the button and leaves FLookupListWanted behind as a second result.
void TCustomDBGrid::EditorKeyDown(WORD Key, TShiftState Shift)
{
    if (!FDataLink->Active())
        return;
    KeyDown(Key, Shift);
}

bool TCustomDBGrid::CanEditShow()
{
    if (LayoutLocked() || !Inherited::CanEditShow())
        return false;
    return FOptions.Contains(dgEditing) && !FOptions.Contains(dgRowSelect) && FDataLink->Active() && !FReadOnly
        && SelectedIndex() >= 0;
}

bool TCustomDBGrid::CanEditModify()
{
    if (FReadOnly || !FDataLink->Active() || FDataLink->ReadOnly())
        return false;
    TColumn* column = ColumnOf(Col());
    TField* field = column ? column->Field() : nullptr;
    if (!field || column->ReadOnly())
        return false;
    // The value of a lookup field follows from its key field, so it is the key that must accept a
    // change.
    if (field->FieldKind() == fkLookup) {
        TField* key = field->DataSet()->FindField(field->KeyFields());
        if (!key || !key->CanModify())
            return false;
    } else if (!field->CanModify()) {
        return false;
    }
    // Edit can change the state of the data set, so it comes after all the refusals; a read-only
    // column never starts an edit.
    return FDataLink->Edit();
}

TInplaceEdit* TCustomDBGrid::CreateEditor()
{
    auto* editor = new TDBGridInplaceEdit(this);
    editor->OnEditButtonClick = [this](TObject*) { EditButtonClick(); };
    editor->OnGetPickListItems = [this](int ACol, int ARow, TStrings* Items) { GetPickListItems(ACol, ARow, Items); };
    return editor;
}

String TCustomDBGrid::GetEditText(int ACol, int)
{
    TColumn* column = ColumnOf(ACol);
    TField* field = column ? column->Field() : nullptr;
    return field ? field->Text() : String();
}

void TCustomDBGrid::SetEditText(int ACol, int, const String& Value)
{
    TColumn* column = ColumnOf(ACol);
    TField* field = column ? column->Field() : nullptr;
    // Equal text returns before Edit is called, so leaving a cell as it was does not put the
    // record into edit state.
    if (!field || field->Text() == Value)
        return;
    if (!FDataLink->Editing() && !FDataLink->Edit())
        return;
    // A text the field refuses raises here; the record keeps its old value.
    field->SetText(Value);
}

int TCustomDBGrid::GetEditLimit()
{
    TField* field = SelectedField();
    // Only these four text types give their Size as a limit; other types and a missing field
    // answer 0.
    if (field && (field->DataType() == ftString || field->DataType() == ftWideString || field->DataType() == ftFixedChar
                  || field->DataType() == ftFixedWideChar))
        return field->Size();
    return 0;
}

TEditStyle TCustomDBGrid::GetEditStyle(int ACol, int)
{
    // Cleared on every call, so the answer for a lookup column does not carry over to the next
    // column asked about.
    FLookupListWanted = false;
    TColumn* column = ColumnOf(ACol);
    if (!column)
        return esSimple;
    switch (column->ButtonStyle()) {
    case cbsEllipsis:
        return esEllipsis;
    case cbsNone:
        return esSimple;
    case cbsAuto:
        break;
    }
    TField* field = column->Field();
    if (!field)
        return esSimple;
    if (field->FieldKind() == fkLookup) {
        // Only an editable lookup field drops down the lookup data set's values. A key that
        // is missing, or made of several fields, offers no list (and is not editable).
        TField* key = field->DataSet()->FindField(field->KeyFields());
        // A ReadOnly that was not assigned on the column itself is ignored here; the field's own
        // flag is tested separately below.
        const bool columnReadOnly = column->AssignedValues().Contains(cvReadOnly) && column->ReadOnly();
        if (key && key->CanModify() && !columnReadOnly && !field->ReadOnly() && FDataLink->Active()
            && !FDataLink->ReadOnly()) {
            FLookupListWanted = true;
            return esPickList;
        }
        return esSimple;
    }
    if (column->HasPickList() && !column->ReadOnly())
        return esPickList;
    return esSimple;
}

void TCustomDBGrid::EditButtonClick()
{
    // An installed handler replaces the popup editor altogether.
    if (OnEditButtonClick) {
        Inherited::EditButtonClick();
        return;
    }
    TColumn* column = ColumnOf(Col());
    if (!column || !column->Field())
        return;
    // Created on the first click and used again for later ones.
    if (!FPopupEdit)
        FPopupEdit = new TDBGridPopupEdit(this);
    FPopupEdit->Open(column, CellRect(Col(), Row()));
}

void TCustomDBGrid::GetPickListItems(int ACol, int ARow, TStrings* Items)
{
    TColumn* column = ColumnOf(ACol);
    if (column && column->HasPickList())
        Items->Assign(*column->PickList());
    Inherited::GetPickListItems(ACol, ARow, Items);
}
