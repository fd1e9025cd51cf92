// TInplaceEdit: the editor's side of in-place editing; the grid drives its life
// (TCustomGridEdit.cpp).

#include "TInplaceEdit.h"

// Starts hidden, so nothing appears until Move lays the editor over a cell.
TInplaceEdit::TInplaceEdit(TComponent* AOwner) : Inherited(AOwner)
{
    SetParentCtl3D(false);
    SetCtl3D(false);
    SetTabStop(false);
    SetBorderStyle(bsNone);
    SetVisible(false);
}

TInplaceEdit::~TInplaceEdit() = default;

// The grid also becomes the parent window, which is why the rectangles given to Move and UpdateLoc
// can be used directly as bounds in the grid's client area.
void TInplaceEdit::SetGrid(TCustomGrid* Value)
{
    FGrid = Value;
    SetParent(Value);
}

void TInplaceEdit::CreateParams(TCreateParams& Params)
{
    Inherited::CreateParams(Params);
    Params.Style = (Params.Style & ~WS_BORDER) | WS_CHILD | ES_MULTILINE | ES_AUTOHSCROLL;
    Params.ExStyle &= ~WS_EX_CLIENTEDGE;
}

// An empty Loc changes nothing: the editor keeps its place and is not hidden. A caller that wants
// it gone must call Hide.
void TInplaceEdit::InternalMove(const TRect& Loc, bool Redraw)
{
    if (Loc.IsEmpty())
        return;
    SetBounds(Loc.Left, Loc.Top, Loc.Width(), Loc.Height());
    if (Redraw) {
        SetVisible(true);
        Invalidate();
    }
}

void TInplaceEdit::Move(const TRect& Loc) { InternalMove(Loc, true); }

void TInplaceEdit::UpdateLoc(const TRect& Loc) { InternalMove(Loc, false); }

bool TInplaceEdit::PosEqual(const TRect& Loc) const { return BoundsRect() == Loc; }

void TInplaceEdit::Hide()
{
    if (!Visible())
        return;
    // Read before hiding, since a hidden window may no longer hold the focus and the grid would
    // then not get it back.
    const bool hadFocus = HandleAllocated() && Focused();
    SetVisible(false);
    if (hadFocus && FGrid && FGrid->CanFocus())
        FGrid->SetFocus();
}

void TInplaceEdit::Deselect()
{
    SetSelStart(static_cast<int>(Text().size()));
    SetSelLength(0);
}

void TInplaceEdit::SetFocus()
{
    if (FGrid && CanFocus())
        Inherited::SetFocus();
}

void TInplaceEdit::UpdateContents()
{
    if (!FGrid)
        return;
    const int col = FGrid->Col();
    const int row = FGrid->Row();
    // The old text is cleared first so that the new mask never meets the previous cell's text. The
    // mask is then in place before the new text arrives.
    SetText(String());
    SetEditMask(FGrid->GetEditMask(col, row));
    SetText(FGrid->GetEditText(col, row));
    SetMaxLength(FGrid->GetEditLimit());
    SetFont(FGrid->Font());
    // Comes last, because loading a cell does not count as a change by the user.
    SetModified(false);
}

bool TInplaceEdit::EditCanModify()
{
    return FGrid ? FGrid->CanEditModify() : false;
}

void TInplaceEdit::SendToGrid(WORD& Key, TShiftState Shift)
{
    if (!FGrid)
        return;
    // Through the grid's own key handling, so its key event fires and a derived grid may
    // take Enter and Escape (ending the edit) as it takes the moving keys.
    FGrid->KeyDown(Key, Shift);
    // Cleared whatever the grid did with the key, so it goes no further. The callers in KeyDown
    // return at once and the edit itself never acts on it.
    Key = 0;
}

void TInplaceEdit::KeyDown(WORD& Key, TShiftState Shift)
{
    if (!FGrid) {
        Inherited::KeyDown(Key, Shift);
        return;
    }
    const int length = static_cast<int>(Text().size());
    const bool nothingSelected = SelLength() == 0;
    const bool ctrl = Shift.Contains(ssCtrl);
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_ESCAPE:
    case VK_RETURN:
        SendToGrid(Key, Shift);
        return;
    case VK_TAB:
        // Tab moves between cells only if the grid has goTabs; with Ctrl or Alt held it takes the
        // ordinary path below.
        if (FGrid->Options().Contains(goTabs) && !Shift.Contains(ssAlt) && !ctrl) {
            SendToGrid(Key, Shift);
            return;
        }
        break;
    case VK_LEFT:
    case VK_HOME:
        // Past the start of the text the key moves the cell.
        if (!Shift.Contains(ssShift) && nothingSelected && SelStart() == 0) {
            SendToGrid(Key, Shift);
            return;
        }
        break;
    case VK_RIGHT:
    case VK_END:
        // With "abc" and nothing selected, Right at caret 3 goes to the grid, while at caret 2 it
        // moves within the text. Shift keeps the key here, so extending a selection never leaves
        // the cell.
        if (!Shift.Contains(ssShift) && nothingSelected && SelStart() == length) {
            SendToGrid(Key, Shift);
            return;
        }
        break;
    case VK_F2:
        Deselect();
        Key = 0;
        return;
    default:
        break;
    }
    Inherited::KeyDown(Key, Shift);
}

void TInplaceEdit::KeyPress(char16_t& Key)
{
    // Enter, Escape and Tab were dealt with as keys; as characters they would only beep or
    // break the line.
    if (Key == u'\r' || Key == u'\x1b' || Key == u'\t' || Key == u'\n') {
        Key = 0;
        return;
    }
    // The grid may refuse a character for the current cell; clearing Key drops it before the edit
    // sees it.
    if (FGrid && !FGrid->CanEditAcceptKey(Key)) {
        Key = 0;
        return;
    }
    Inherited::KeyPress(Key);
}

void TInplaceEdit::WMGetDlgCode(TMessage& Message)
{
    Inherited::WMGetDlgCode(Message);
    // Without these flags a dialog's keyboard handling could take the arrows, Enter or Escape
    // before KeyDown gets them.
    Message.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS;
    if (FGrid && FGrid->Options().Contains(goTabs))
        Message.Result |= DLGC_WANTTAB;
}

void TInplaceEdit::WMSetFocus(TWMSetFocus& Message)
{
    FRefused = false;
    Inherited::WMSetFocus(Message);
}

void TInplaceEdit::WMKillFocus(TWMKillFocus& Message)
{
    Inherited::WMKillFocus(Message);
    // The focus leaving for another control keeps what was typed.
    if (FGrid && !FRefused && FGrid->HandleAllocated() && Message.FocusedWnd() != FGrid->Handle())
        FGrid->UpdateText();
    if (FGrid)
        FGrid->InvalidateCell(FGrid->Col(), FGrid->Row());
}

void TInplaceEdit::Change()
{
    FRefused = false;
    Inherited::Change();
}

void TInplaceEdit::DblClick()
{
    Inherited::DblClick();
    // The editor covers the cell, so the grid would not receive this double click by itself.
    if (FGrid)
        FGrid->DblClick();
}
