// TCustomGrid: the in-place editor's life.
//
//   ShowEditor -> EditorMode on -> UpdateEdit: CanEditShow? -> CreateEditor (once) ->
//   UpdateContents (the cell's text, each time) -> laid over CellRect(Col, Row), focused.
//   Leaving the cell, Enter or HideEditor hands a changed text to SetEditText; Escape restores
//   the cell's text and closes without a change.

#include "TCustomGrid.h"

#include "Exceptions.h"
#include "ScopeGuard.h"
#include "TInplaceEditList.h"

bool TCustomGrid::CanEditShow()
{
    return FOptions.Contains(goEditing) && !FOptions.Contains(goRowSelect) && FCurrent.X >= FFixedCols
           && FCurrent.Y >= FFixedRows && !ComponentState().Contains(csDesigning) && HandleAllocated();
}

bool TCustomGrid::CanEditModify() { return FOptions.Contains(goEditing); }

bool TCustomGrid::CanEditAcceptKey(char16_t) { return true; }

TInplaceEdit* TCustomGrid::CreateEditor()
{
    auto* editor = new TInplaceEditList(this);
    editor->OnEditButtonClick = [this](TObject*) { EditButtonClick(); };
    editor->OnGetPickListItems = [this](int ACol, int ARow, TStrings* Items) { GetPickListItems(ACol, ARow, Items); };
    return editor;
}

String TCustomGrid::GetEditText(int, int) { return String(); }
void TCustomGrid::SetEditText(int, int, const String&) {}
String TCustomGrid::GetEditMask(int, int) { return String(); }
int TCustomGrid::GetEditLimit() { return 0; }
TEditStyle TCustomGrid::GetEditStyle(int, int) { return esSimple; }

void TCustomGrid::EditButtonClick()
{
    if (OnEditButtonClick)
        OnEditButtonClick(this);
}

void TCustomGrid::GetPickListItems(int ACol, int ARow, TStrings* Items)
{
    if (OnGetPickListItems)
        OnGetPickListItems(ACol, ARow, Items);
}

void TCustomGrid::SetEditorMode(bool Value)
{
    if (Value)
        ShowEditor();
    else if (!FOptions.Contains(goAlwaysShowEditor))
        HideEditor();
    else
        UpdateText();
}

void TCustomGrid::ShowEditor()
{
    FEditorMode = true;
    UpdateEdit();
}

void TCustomGrid::HideEditor()
{
    // The text is handed over first: when the grid refuses it, the editor stays as it was.
    UpdateText();
    // Editing ends before the editor hides: hiding moves the focus, and what that sets off (an
    // unchanged insert cancelled as the editor is left) must not show the editor again.
    FEditorMode = false;
    HideEdit();
}

void TCustomGrid::ShowEditorChar(char16_t Ch)
{
    ShowEditor();
    if (!FInplaceEdit || !FEditorMode || !FInplaceEdit->Visible())
        return;
    // Typed into the editor as a key, so that its mask, limit and read-only state apply.
    FInplaceEdit->SelectAll();
    FInplaceEdit->Perform(WM_CHAR, static_cast<WPARAM>(Ch), 0);
}

void TCustomGrid::InvalidateEditor()
{
    FEditCell = {-1, -1};
    if (FEditorMode)
        UpdateEdit();
}

void TCustomGrid::UpdateEdit()
{
    if (FCreatingEditor || !FEditorMode)
        return;
    if (!CanEditShow()) {
        // A derived check may already have hidden it; leave nothing half shown.
        if (FEditorMode)
            HideEditor();
        return;
    }
    if (!FInplaceEdit) {
        FCreatingEditor = true;
        TScopeGuard done([this] { FCreatingEditor = false; });
        TInplaceEdit* editor = CreateEditor();
        if (!editor)
            throw EInvalidOperation(u"TCustomGrid::UpdateEdit: CreateEditor answered no editor");
        FInplaceEdit = editor;
        FInplaceEdit->SetGrid(this);
    }
    const bool hadFocus = IsActiveControl();
    const bool prepare = FEditCell != FCurrent;
    if (prepare) {
        FInplaceEdit->UpdateContents();
        FEditCell = FCurrent;
    }
    const TRect r = CellRect(FCurrent.X, FCurrent.Y);
    if (r.IsEmpty()) {
        // Scrolled out of view: the editor waits, with its text, until the cell shows again.
        const bool editorHadFocus = FInplaceEdit->HandleAllocated() && FInplaceEdit->Focused();
        FInplaceEdit->SetVisible(false);
        if (editorHadFocus && CanFocus())
            SetFocus();
        return;
    }
    FInplaceEdit->Move(r);
    if (hadFocus && !FInplaceEdit->Focused())
        FInplaceEdit->SetFocus();
    if (prepare)
        FInplaceEdit->SelectAll();
    InvalidateCell(FCurrent.X, FCurrent.Y);
}

void TCustomGrid::UpdateText()
{
    if (!FInplaceEdit || FEditCell.X < 0 || !FInplaceEdit->Modified() || FUpdatingText)
        return;
    FUpdatingText = true;
    TScopeGuard done([this] { FUpdatingText = false; });
    // A text that SetEditText refuses (it throws) stays in the editor, still changed, so that
    // nothing typed is lost and the cell does not move.
    try {
        SetEditText(FEditCell.X, FEditCell.Y, FInplaceEdit->Text());
    } catch (...) {
        FInplaceEdit->FRefused = true;
        throw;
    }
    FInplaceEdit->SetModified(false);
}

void TCustomGrid::HideEdit()
{
    if (!FInplaceEdit)
        return;
    UpdateText();
    FEditCell = {-1, -1};
    if (!FInplaceEdit->Visible())
        return;
    FInplaceEdit->Hide();
    InvalidateCell(FCurrent.X, FCurrent.Y);
}

void TCustomGrid::CancelEdit()
{
    if (!FInplaceEdit)
        return;
    FInplaceEdit->SetText(GetEditText(FCurrent.X, FCurrent.Y));
    FInplaceEdit->SetModified(false);
    if (FOptions.Contains(goAlwaysShowEditor))
        FInplaceEdit->SelectAll();
    else
        HideEditor();
}

void TCustomGrid::ContinueEditing(bool Commit)
{
    if (Commit)
        UpdateText();
    if (FOptions.Contains(goAlwaysShowEditor)) {
        if (FInplaceEdit)
            FInplaceEdit->SelectAll();
    } else {
        HideEditor();
    }
}
