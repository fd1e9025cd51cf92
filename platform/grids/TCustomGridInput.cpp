// TCustomGrid input: mouse (select, size, move, press fixed cells, hot tracking), keys,
// the wheel, the standard scroll bars and focus.
//
//   MouseDown: focus -> sizing edge? (gsColSizing / gsRowSizing) -> fixed cell? (gsColMoving /
//              gsRowMoving / pressed) -> data cell: editor on the current cell, else move
//              (gsSelecting); the window manager holds the capture until the release
//   MouseMove: follows the state; in gsNormal it tracks the hot fixed cell
//   MouseUp:   finishes the state (moves the column, fires FixedCellClick), back to gsNormal

#include "TCustomGrid.h"

#include "ScopeGuard.h"
#include "TInplaceEditList.h"

#include <algorithm>

namespace {
// Pixels on either side of a separator line that still grab it for sizing.
constexpr int SizingSlack = 3;
// Narrowest a column or row can be sized to by the mouse.
constexpr int MinMouseSize = 1;
} // namespace

// ---- hit tests -----------------------------------------------------------------------------

int TCustomGrid::SizingEdge(TGridState Axis, int X, int Y) const
{
    // Gives the index of the column or row whose trailing separator lies under the point, or -1.
    // Columns are grabbed only within the height of the fixed rows, rows only within the width of
    // the fixed columns, so a press among the data cells never starts sizing.
    const bool cols = Axis == gsColSizing;
    const int across = cols ? Y : X;
    if (!FOptions.Contains(cols ? goColSizing : goRowSizing) || across < 0 || across >= (cols ? FixedHeight() : FixedWidth()))
        return -1;
    const TAxisView view = cols ? HorzView() : VertView();
    const int p = cols ? X : Y;
    const int i = view.Locate(p);
    // The separator after cell i, or the one before it (after the previous visible cell).
    auto edgeOf = [&](int Index) -> long long {
        // A cell without a place in view has a negative start; it is passed on as -1 so that the
        // callers can skip it.
        const long long start = view.Start(Index);
        return start < 0 ? -1 : start + view.Sizes->Size(Index);
    };
    if (i >= 0) {
        // With a cell starting at 100, 50 wide and a line of 1, the edge is 150 and the points 147
        // to 153 grab it; those past the line belong to the next cell and are caught by the look
        // at the previous one below.
        const long long e = edgeOf(i);
        if (p >= e - SizingSlack && p < e + view.LineWidth + SizingSlack)
            return i;
        // The first scrolled cell stands right after the last fixed one on screen. With one fixed
        // column and First at 5, the neighbour of column 5 is 0, not 4; without fixed cells it is
        // -1 and there is none.
        const int prev = i == view.First && i >= view.FixedCount ? view.FixedCount - 1 : i - 1;
        if (prev >= 0) {
            const long long pe = edgeOf(prev);
            if (pe >= 0 && p < pe + view.LineWidth + SizingSlack)
                return prev;
        }
    } else if (cols) {
        // Just right of the last column (rows are not sized from below the last one).
        for (int last = view.Count() - 1; last >= 0; --last) {
            // Columns out of view are passed over; the last one that has a place decides alone.
            const long long e = edgeOf(last);
            if (e >= 0)
                return p < e + view.LineWidth + SizingSlack ? last : -1;
        }
    }
    return -1;
}

// The cell {-1, -1} stands for none. Only the cell left and the cell entered are repainted, and
// moves within one cell repaint nothing.
void TCustomGrid::SetHotTrackCell(TGridCoord Cell)
{
    if (Cell == FHotTrackCell)
        return;
    const TGridCoord old = FHotTrackCell;
    FHotTrackCell = Cell;
    if (old.X >= 0)
        InvalidateCell(old.X, old.Y);
    if (Cell.X >= 0)
        InvalidateCell(Cell.X, Cell.Y);
}

// A pressed cell is kept apart from FGridState, which stays gsNormal meanwhile; MouseUp therefore
// checks FPressedCell whatever the state was.
void TCustomGrid::SetPressedCell(TGridCoord Cell)
{
    if (Cell == FPressedCell)
        return;
    const TGridCoord old = FPressedCell;
    FPressedCell = Cell;
    if (old.X >= 0)
        InvalidateCell(old.X, old.Y);
    if (Cell.X >= 0)
        InvalidateCell(Cell.X, Cell.Y);
}

// The three column drag hooks let a derived grid refuse a move by answering false, or redirect it:
// the indexes are passed by reference, and the callers go on with the destination that comes back.
bool TCustomGrid::BeginColumnDrag(int&, int&, const TPoint&) { return true; }
bool TCustomGrid::CheckColumnDrag(int&, int&, const TPoint&) { return true; }
bool TCustomGrid::EndColumnDrag(int&, int&, const TPoint&) { return true; }

// ---- mouse ---------------------------------------------------------------------------------

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // A press anywhere in the grid closes a dropped-down list without taking its value.
    if (auto* list = dynamic_cast<TInplaceEditList*>(FInplaceEdit); list && list->ListVisible())
        list->CloseUp(false);
    // Focus is taken before anything else, so that whatever the focus change sets off has run
    // before the cell under the mouse is worked out.
    if (!ComponentState().Contains(csDesigning) && CanFocus() && !IsActiveControl()) {
        SetFocus();
        // A focus handler may have hidden or disabled the grid.
        if (!IsActiveControl()) {
            // The press is still reported, but no sizing, moving or selecting begins in a grid
            // that did not get the focus.
            Inherited::MouseDown(Button, Shift, X, Y);
            return;
        }
    }
    // A press that arrives while another action is under way starts nothing new.
    if (Button == mbLeft && FGridState == gsNormal) {
        const TPoint pt{X, Y};
        if (const int c = SizingEdge(gsColSizing, X, Y); c >= 0) {
            // HideEditor comes before the state changes here and in the branches below: it throws
            // when the cell's text is refused, and the grid then stays in gsNormal.
            HideEditor();
            FGridState = gsColSizing;
            FSizingIndex = c;
            // Keeps the distance from the pointer to the edge, so that the edge does not jump at
            // the first move. A column from 100, 50 wide, pressed at 148 gives 2; with the pointer
            // at 170 MouseMove makes it 170 + 2 - 100 = 72 wide.
            FSizingOffset = static_cast<int>(HorzView().Start(c)) + FColWidths.Size(c) - X;
        } else if (const int r = SizingEdge(gsRowSizing, X, Y); r >= 0) {
            HideEditor();
            FGridState = gsRowSizing;
            FSizingIndex = r;
            FSizingOffset = static_cast<int>(VertView().Start(r)) + FRowHeights.Size(r) - Y;
        } else {
            const TGridCoord cell = MouseCoord(X, Y);
            if (cell.X >= 0) {
                const bool fixed = cell.X < FFixedCols || cell.Y < FFixedRows;
                if (fixed) {
                    // Both start as the pressed column; BeginColumnDrag may change either before
                    // they are stored.
                    int origin = cell.X;
                    int dest = cell.X;
                    // The corner, fixed both ways, is neither moved nor pressed. When
                    // BeginColumnDrag refuses, the title can still be pressed as a button further
                    // down.
                    if (FOptions.Contains(goColMoving) && cell.Y < FFixedRows && cell.X >= FFixedCols
                        && BeginColumnDrag(origin, dest, pt)) {
                        HideEditor();
                        FGridState = gsColMoving;
                        FMoveIndex = origin;
                        FMovePos = dest;
                    } else if (FOptions.Contains(goRowMoving) && cell.X < FFixedCols && cell.Y >= FFixedRows) {
                        HideEditor();
                        FGridState = gsRowMoving;
                        FMoveIndex = cell.Y;
                        FMovePos = cell.Y;
                    } else if ((FOptions.Contains(goFixedColClick) && cell.Y < FFixedRows && cell.X >= FFixedCols)
                               || (FOptions.Contains(goFixedRowClick) && cell.X < FFixedCols && cell.Y >= FFixedRows)) {
                        // The click itself waits for MouseUp, which fires it only over this same
                        // cell.
                        SetPressedCell(cell);
                    }
                } else if (FOptions.Contains(goEditing) && cell == FCurrent && !Shift.Contains(ssShift)
                           && !Shift.Contains(ssCtrl) && !FOptions.Contains(goRowSelect)) {
                    // A press on the current cell opens its editor.
                    ShowEditor();
                } else {
                    // Shift or Ctrl on the current cell also leads here and not to the editor.
                    // Only Shift together with goRangeSelect extends the selection.
                    FGridState = gsSelecting;
                    const bool extend = Shift.Contains(ssShift) && FOptions.Contains(goRangeSelect);
                    MoveColRow(cell.X, cell.Y, !extend, true);
                }
            }
        }
    }
    Inherited::MouseDown(Button, Shift, X, Y);
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y)
{
    switch (FGridState) {
    case gsSelecting: {
        const TGridCoord cell = MouseCoord(X, Y);
        // Fixed cells and points outside any cell leave the selection as it is, and a move within
        // the current cell is not repeated.
        if (cell.X >= FFixedCols && cell.Y >= FFixedRows && cell != FCurrent)
            MoveColRow(cell.X, cell.Y, !FOptions.Contains(goRangeSelect), true);
        break;
    }
    case gsColSizing: {
        const long long start = HorzView().Start(FSizingIndex);
        // A column without a place in view keeps its width. A pointer dragged left of the column's
        // start would give a negative width, which the minimum turns into 1.
        if (start >= 0)
            SetColWidths(FSizingIndex, std::max(MinMouseSize, X + FSizingOffset - static_cast<int>(start)));
        break;
    }
    case gsRowSizing: {
        const long long start = VertView().Start(FSizingIndex);
        if (start >= 0)
            SetRowHeights(FSizingIndex, std::max(MinMouseSize, Y + FSizingOffset - static_cast<int>(start)));
        break;
    }
    case gsColMoving: {
        // The pointer is held inside the scrolling part, so that dragging over the fixed columns
        // or out of the window aims at the nearest column in view. The inner max keeps the bounds
        // in order when the fixed columns fill the client area.
        int c = HorzView().Locate(std::clamp(X, FixedWidth(), std::max(FixedWidth(), ClientWidth() - 1)));
        // The check gets a copy of the origin, so only its change to the destination counts.
        int origin = FMoveIndex;
        // Where no column is found or the check refuses, the last accepted destination stays.
        if (c >= FFixedCols && c != FMovePos && CheckColumnDrag(origin, c, {X, Y})) {
            FMovePos = c;
            InvalidateGrid();
        }
        break;
    }
    case gsRowMoving: {
        // Rows follow the pointer in the same way as columns, but without a hook to refuse or
        // redirect them.
        const int r = VertView().Locate(std::clamp(Y, FixedHeight(), std::max(FixedHeight(), ClientHeight() - 1)));
        if (r >= FFixedRows && r != FMovePos) {
            FMovePos = r;
            InvalidateGrid();
        }
        break;
    }
    case gsNormal: {
        const TGridCoord cell = MouseCoord(X, Y);
        const bool fixed = cell.X >= 0 && (cell.X < FFixedCols || cell.Y < FFixedRows);
        // Data cells are never hot; moving onto one clears the hot cell.
        SetHotTrackCell(fixed ? cell : TGridCoord{-1, -1});
        if (SizingEdge(gsColSizing, X, Y) >= 0)
            SetCursor(crHSplit);
        else if (SizingEdge(gsRowSizing, X, Y) >= 0)
            SetCursor(crVSplit);
        else
            SetCursor(crDefault);
        break;
    }
    }
    Inherited::MouseMove(Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        const TGridState state = FGridState;
        // The state and the indexes are reset before any of the work below, so that event handlers
        // find the grid at rest and an exception cannot leave it dragging.
        FGridState = gsNormal;
        if (state == gsColMoving) {
            int origin = FMoveIndex;
            int dest = FMovePos;
            FMoveIndex = FMovePos = -1;
            // EndColumnDrag is asked only when the column would really move, and may still change
            // both indexes for MoveColumn.
            if (origin != dest && EndColumnDrag(origin, dest, {X, Y})) {
                MoveColumn(origin, dest);
            } else if (origin == dest && FOptions.Contains(goFixedColClick)) {
                // A title pressed and released in place moved nothing: it was clicked.
                const TGridCoord cell = MouseCoord(X, Y);
                // The release must still be over the title of the same column, since FMovePos also
                // stays put when the pointer strays where no other destination is accepted.
                if (cell.X == origin && cell.Y >= 0 && cell.Y < FFixedRows)
                    FixedCellClick(cell.X, cell.Y);
            }
            InvalidateGrid();
        } else if (state == gsRowMoving) {
            const int origin = FMoveIndex;
            const int dest = FMovePos;
            FMoveIndex = FMovePos = -1;
            if (origin != dest)
                MoveRow(origin, dest);
            InvalidateGrid();
        } else if (state == gsColSizing || state == gsRowSizing) {
            FSizingIndex = -1;
        }
        if (FPressedCell.X >= 0) {
            // The cell is copied and cleared first, so it is already drawn released when the click
            // handler runs.
            const TGridCoord pressed = FPressedCell;
            SetPressedCell({-1, -1});
            if (MouseCoord(X, Y) == pressed)
                FixedCellClick(pressed.X, pressed.Y);
        }
        // The editor is brought up once at the end of the selection and not for each cell the
        // mouse passed.
        if (state == gsSelecting && FOptions.Contains(goAlwaysShowEditor) && FOptions.Contains(goEditing))
            ShowEditor();
    }
    Inherited::MouseUp(Button, Shift, X, Y);
}

// Drops the action under way: a column or row being moved stays where it was, and no pressed cell
// is clicked. A size dragged so far remains, because MouseMove has already applied it.
void TCustomGrid::WMCancelMode(TMessage& Message)
{
    Inherited::WMCancelMode(Message);
    // Has to look at the state before it is reset below.
    if (FGridState == gsColMoving || FGridState == gsRowMoving)
        InvalidateGrid();
    FGridState = gsNormal;
    FMoveIndex = FMovePos = FSizingIndex = -1;
    SetPressedCell({-1, -1});
}

void TCustomGrid::CMMouseLeave(TMessage& Message)
{
    Inherited::CMMouseLeave(Message);
    SetHotTrackCell({-1, -1});
}

// The wheel moves the current cell by one row and not just the view. An inherited handler that
// answers true goes first; at the last row the turn still counts as handled.
bool TCustomGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    if (Inherited::DoMouseWheelDown(Shift, MousePos))
        return true;
    if (FCurrent.Y < RowCount() - 1)
        MoveColRow(FCurrent.X, FCurrent.Y + 1, true, true);
    return true;
}

bool TCustomGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    if (Inherited::DoMouseWheelUp(Shift, MousePos))
        return true;
    // The first row below the fixed ones is the upper limit.
    if (FCurrent.Y > FFixedRows)
        MoveColRow(FCurrent.X, FCurrent.Y - 1, true, true);
    return true;
}

// ---- keys ----------------------------------------------------------------------------------

bool TCustomGrid::CanGridAcceptKey(WORD, TShiftState) { return true; }

void TCustomGrid::KeyDown(WORD& Key, TShiftState Shift)
{
    // The inherited call comes first, so that a key it sets to 0 has no further effect here.
    Inherited::KeyDown(Key, Shift);
    if (Key == 0)
        return;
    if (!CanGridAcceptKey(Key, Shift)) {
        // A key the grid refuses is swallowed, not passed on.
        Key = 0;
        return;
    }
    const bool ctrl = Shift.Contains(ssCtrl);
    const bool rowSelect = FOptions.Contains(goRowSelect);
    const int lastCol = ColCount() - 1;
    const int lastRow = RowCount() - 1;
    // The keys below change only this copy, which may run out of range until it is clamped after
    // the switch.
    TGridCoord cell = FCurrent;
    int newTop = -1;
    switch (Key) {
    case VK_UP: cell.Y -= 1; break;
    case VK_DOWN: cell.Y += 1; break;
    case VK_LEFT:
        // With whole rows selected there is no column to move to, so the view scrolls sideways and
        // the cell stays.
        if (rowSelect)
            SetLeftCol(LeftCol() - 1);
        else
            cell.X -= 1;
        break;
    case VK_RIGHT:
        if (rowSelect)
            SetLeftCol(LeftCol() + 1);
        else
            cell.X += 1;
        break;
    case VK_PRIOR: {
        // Counts as one row at least, so that the key still moves when no row fits in view.
        const int page = std::max(1, VisibleRowCount());
        cell.Y -= page;
        // The top row moves by as much as the cell. With a page of 10, top 21 and current 25
        // become 11 and 15.
        newTop = TopRow() - page;
        break;
    }
    case VK_NEXT: {
        const int page = std::max(1, VisibleRowCount());
        cell.Y += page;
        newTop = TopRow() + page;
        break;
    }
    case VK_HOME:
        if (ctrl)
            cell = {FFixedCols, FFixedRows};
        else if (rowSelect)
            cell.Y = FFixedRows;
        else
            cell.X = FFixedCols;
        break;
    case VK_END:
        if (ctrl)
            cell = {lastCol, lastRow};
        else if (rowSelect)
            cell.Y = lastRow;
        else
            cell.X = lastCol;
        break;
    case VK_TAB:
        // Returns with Key unchanged, so the grid leaves such a Tab unhandled.
        if (!FOptions.Contains(goTabs) || Shift.Contains(ssAlt) || ctrl)
            return;
        if (Shift.Contains(ssShift)) {
            // Shift+Tab goes from the first data column to the last column of the row above, and
            // stays put in the very first cell. With goRowSelect it steps by rows and keeps the
            // column.
            if (cell.X > FFixedCols && !rowSelect)
                cell.X -= 1;
            else if (cell.Y > FFixedRows)
                cell = {rowSelect ? cell.X : lastCol, cell.Y - 1};
        } else {
            // With one fixed column and 4 as the last, Tab in column 4 of row 2 goes to column 1
            // of row 3.
            if (cell.X < lastCol && !rowSelect)
                cell.X += 1;
            else if (cell.Y < lastRow)
                cell = {rowSelect ? cell.X : FFixedCols, cell.Y + 1};
        }
        // Cleared because Shift only gave the direction here and must not extend the selection.
        Shift = {};
        break;
    case VK_F2:
        if (FOptions.Contains(goEditing) && !rowSelect) {
            ShowEditor();
            // Opening the editor on a new cell selects its whole text; F2 takes that selection
            // off, so that typing does not replace the text.
            if (FInplaceEdit && FEditorMode)
                FInplaceEdit->Deselect();
        }
        Key = 0;
        return;
    case VK_RETURN:
        // In the editor Enter keeps what was typed; on the grid it opens the editor.
        if (FEditorMode && FInplaceEdit) {
            ContinueEditing(true);
            Key = 0;
        } else if (Shift.Empty() && FOptions.Contains(goEditing) && !rowSelect) {
            ShowEditor();
            Key = 0;
        }
        // When neither branch applied, Key is still set and Enter stays unhandled.
        return;
    case VK_ESCAPE:
        if (FEditorMode && FInplaceEdit) {
            CancelEdit();
            Key = 0;
        }
        return;
    default:
        return;
    }
    cell.X = std::clamp(cell.X, FFixedCols, lastCol);
    // With 100 rows and a page of 10, Page Down in row 95 gives 105 and ends in row 99.
    cell.Y = std::clamp(cell.Y, FFixedRows, lastRow);
    const bool extend = Shift.Contains(ssShift) && FOptions.Contains(goRangeSelect) && Key != VK_TAB;
    if (Key == VK_PRIOR || Key == VK_NEXT) {
        // A page keeps the current cell at the same place in view when it can.
        if (cell != FCurrent && MoveColRow(cell.X, cell.Y, !extend, false)) {
            SetTopRow(newTop);
            ClampInView(FCurrent);
        }
    } else if (cell != FCurrent) {
        MoveColRow(cell.X, cell.Y, !extend, true);
    }
    // A movement key is used up even where the cell could not move, as at the edge of the grid.
    Key = 0;
}

void TCustomGrid::KeyPress(char16_t& Key)
{
    Inherited::KeyPress(Key);
    if (Key == 0 || !FOptions.Contains(goEditing) || FOptions.Contains(goRowSelect))
        return;
    // Leaves out control characters such as Enter, Escape and Backspace, and 127, which
    // Ctrl+Backspace sends.
    if (Key >= 32 && Key != 127 && CanEditAcceptKey(Key)) {
        ShowEditorChar(Key);
        // The editor has received the character already, so it must not be handled a second time.
        Key = 0;
    }
}

void TCustomGrid::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_IME_STARTCOMPOSITION: WMImeStartComposition(Message); return;
    }
    Inherited::WndProc(Message);
}

void TCustomGrid::WMImeStartComposition(TMessage& Message)
{
    Message.Result = 0;
    // The text to be composed is not known yet, so a Hangul syllable stands in for it: a cell that
    // takes only digits refuses it and no editor opens. An editor already open is left alone.
    if (!FOptions.Contains(goEditing) || FOptions.Contains(goRowSelect) || FEditorMode || !CanEditAcceptKey(u'\uAC00'))
        return;
    ShowEditor();
    // What is committed replaces the cell's text, as a typed key does.
    if (FInplaceEdit && FEditorMode && FInplaceEdit->Visible())
        FInplaceEdit->SelectAll();
}

void TCustomGrid::WMGetDlgCode(TMessage& Message)
{
    // Without these flags a dialog would use arrows and Tab for its own navigation. While editing
    // is allowed all keys are claimed, so that Enter and Escape reach KeyDown too.
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (FOptions.Contains(goTabs))
        Message.Result |= DLGC_WANTTAB;
    if (FOptions.Contains(goEditing))
        Message.Result |= DLGC_WANTALLKEYS;
}

// ---- focus ---------------------------------------------------------------------------------

void TCustomGrid::WMSetFocus(TWMSetFocus& Message)
{
    // Focus that comes from the editor itself is not sent back to it, or the grid could never take
    // the focus over from a visible editor.
    Inherited::WMSetFocus(Message);
    // While editing, the focus belongs to the editor.
    if (FInplaceEdit && FEditorMode && FInplaceEdit->Visible() && FInplaceEdit->HandleAllocated()
        && Message.FocusedWnd() != FInplaceEdit->Handle())
        FInplaceEdit->SetFocus();
    InvalidateCell(FCurrent.X, FCurrent.Y);
    if (FOptions.Contains(goRowSelect) || !FOptions.Contains(goDrawFocusSelected))
        InvalidateRow(FCurrent.Y);
}

void TCustomGrid::WMKillFocus(TWMKillFocus& Message)
{
    Inherited::WMKillFocus(Message);
    // The whole row is repainted, whichever options are set.
    InvalidateRow(FCurrent.Y);
}

// ---- window and scroll bars ----------------------------------------------------------------

void TCustomGrid::CreateParams(TCreateParams& Params)
{
    Inherited::CreateParams(Params);
    Params.Style |= WS_TABSTOP;
    if (FScrollBars == gsbVertical || FScrollBars == gsbBoth)
        Params.Style |= WS_VSCROLL;
    if (FScrollBars == gsbHorizontal || FScrollBars == gsbBoth)
        Params.Style |= WS_HSCROLL;
    // Without this class style Windows sends no double-click messages.
    Params.WindowClassStyle |= CS_DBLCLKS;
}

void TCustomGrid::CreateWnd()
{
    Inherited::CreateWnd();
    // Both steps need the window handle: UpdateScrollRange returns without one, and CanEditShow
    // refuses the editor.
    UpdateScrollRange();
    if (FOptions.Contains(goAlwaysShowEditor) && FOptions.Contains(goEditing))
        ShowEditor();
}

void TCustomGrid::WMSize(TWMSize& Message)
{
    Inherited::WMSize(Message);
    // A larger window fits more cells, so the greatest top-left falls: if MaxTopRow drops from 15
    // to 8, a top row of 12 becomes 8. The scroll bars are set afterwards, from the corrected
    // position.
    FTopLeft.X = std::clamp(FTopLeft.X, FFixedCols, std::max(FFixedCols, MaxLeftCol()));
    FTopLeft.Y = std::clamp(FTopLeft.Y, FFixedRows, std::max(FFixedRows, MaxTopRow()));
    UpdateScrollRange();
    // The current cell may have come into view or left it, so the editor is placed again or
    // hidden.
    if (FEditorMode && FInplaceEdit)
        UpdateEdit();
    InvalidateGrid();
}

void TCustomGrid::CMFontChanged(TMessage& Message)
{
    Inherited::CMFontChanged(Message);
    if (FInplaceEdit)
        FInplaceEdit->SetFont(Font());
    InvalidateGrid();
}

void TCustomGrid::UpdateScrollRange()
{
    if (!HandleAllocated() || FUpdatingScrollBars)
        return;
    // Showing or hiding a bar changes the client size, which comes back here through WM_SIZE.
    FUpdatingScrollBars = true;
    // The guard clears the flag even when an update throws; left set, it would stop every later
    // update.
    TScopeGuard reset([this] { FUpdatingScrollBars = false; });
    UpdateVertScrollBar();
    UpdateHorzScrollBar();
}

void TCustomGrid::UpdateVertScrollBar()
{
    if (!HandleAllocated() || !(FScrollBars == gsbVertical || FScrollBars == gsbBoth))
        return;
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The bar counts only the scrolling rows, from 0: 101 rows with one fixed give 0 to 99, and
    // top row 1 is position 0. ModifyScrollBar adds the fixed rows back.
    info.nMax = std::max(0, RowCount() - FFixedRows - 1);
    info.nPage = static_cast<UINT>(std::max(0, VisibleRowCount()));
    if (MaxTopRow() <= FFixedRows && TopRow() == FFixedRows)
        info.nPage = static_cast<UINT>(info.nMax + 1); // all rows fit: no bar
    info.nPos = TopRow() - FFixedRows;
    SetScrollInfo(Handle(), SB_VERT, &info, true);
}

void TCustomGrid::UpdateHorzScrollBar()
{
    if (!HandleAllocated() || !(FScrollBars == gsbHorizontal || FScrollBars == gsbBoth))
        return;
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = std::max(0, ColCount() - FFixedCols - 1);
    info.nPage = static_cast<UINT>(std::max(0, VisibleColCount()));
    // A page as long as the whole range makes Windows hide the bar.
    if (MaxLeftCol() <= FFixedCols && LeftCol() == FFixedCols)
        info.nPage = static_cast<UINT>(info.nMax + 1);
    info.nPos = LeftCol() - FFixedCols;
    SetScrollInfo(Handle(), SB_HORZ, &info, true);
}

void TCustomGrid::ModifyScrollBar(int ScrollBar, int ScrollCode, int Pos)
{
    const bool vert = ScrollBar == SB_VERT;
    const int first = vert ? FFixedRows : FFixedCols;
    const int current = vert ? TopRow() : LeftCol();
    const int page = std::max(1, vert ? VisibleRowCount() : VisibleColCount());
    // The greatest top row or left column, not the last cell, is the lower end of scrolling.
    const int last = vert ? MaxTopRow() : MaxLeftCol();
    int target = current;
    switch (ScrollCode) {
    case SB_LINEUP: target = current - 1; break;
    case SB_LINEDOWN: target = current + 1; break;
    case SB_PAGEUP: target = current - page; break;
    case SB_PAGEDOWN: target = current + page; break;
    case SB_THUMBTRACK:
        // Without goThumbTracking the view waits for SB_THUMBPOSITION, sent when the thumb is let
        // go.
        if (!FOptions.Contains(goThumbTracking))
            return;
        [[fallthrough]];
    case SB_THUMBPOSITION: {
        // The 16-bit position of the message is cut short for long grids: the bar knows better.
        SCROLLINFO info;
        info.fMask = SIF_TRACKPOS;
        if (HandleAllocated() && GetScrollInfo(Handle(), ScrollBar, &info))
            Pos = info.nTrackPos;
        // With one fixed row, thumb position 40 means top row 41.
        target = first + Pos;
        break;
    }
    case SB_TOP: target = first; break;
    case SB_BOTTOM: target = last; break;
    // Other codes, such as SB_ENDSCROLL, move nothing.
    default: return;
    }
    // The inner max keeps the bounds in order when the greatest position lies before the first.
    target = std::clamp(target, first, std::max(first, last));
    if (vert)
        SetTopRow(target);
    else
        SetLeftCol(target);
}

void TCustomGrid::WMVScroll(TWMScroll& Message)
{
    ModifyScrollBar(SB_VERT, Message.ScrollCode(), Message.Pos());
    Message.Result = 0;
}

void TCustomGrid::WMHScroll(TWMScroll& Message)
{
    ModifyScrollBar(SB_HORZ, Message.ScrollCode(), Message.Pos());
    Message.Result = 0;
}
