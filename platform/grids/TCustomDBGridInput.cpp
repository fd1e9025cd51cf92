// Mouse, keyboard, scroll bar and wheel: the current record moves through the data set, the
// current column through MoveCol, and the selected-record list follows the rules below.

#include "TCustomDBGrid.h"

#include "ScopeGuard.h"
#include "TClipboard.h"
#include "TDataSet.h"
#include "TField.h"
#include "THost.h"
#include "TInplaceEdit.h"
#include "WinApi.h"

#include <algorithm>

// ---- mouse ----------------------------------------------------------------------------------

void TCustomDBGrid::ApplyPressSelection(TShiftState Shift)
{
    // Both branches below act on the data set's current row, so MouseDown calls this after it has
    // moved to the pressed record. Called earlier, it would mark the record being left.
    if (!FOptions.Contains(dgMultiSelect))
        return;
    // Forgetting the anchor makes the next Shift move start its range at the record that is
    // current then, not at the start of an older range.
    FSelectionAnchor = {};
    // With Ctrl the row is toggled and the rest of the list stays. Without it the list shrinks to
    // the pressed row, so after rows 2, 3 and 5 a plain press on 4 leaves just 4.
    if (Shift.Contains(ssCtrl)) {
        FBookmarks->ToggleCurrentRow();
    } else {
        FBookmarks->Clear();
        FBookmarks->SetCurrentRowSelected(true);
    }
}

// Sorts the press out by place: outside the cells, title, below the last record, or a record. For
// a record the order is data set move, column move, inherited handling, selection, because the
// later steps depend on where the earlier ones left the grid.
void TCustomDBGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Reset before the early returns, so a press that ends in one of them leaves MouseUp no cell
    // to report as clicked.
    FCellPress = {-1, -1};
    if (!FDataLink->Active() || Button != mbLeft) {
        Inherited::MouseDown(Button, Shift, X, Y);
        return;
    }
    // The second press of a double click: the double-click event (which the control raises
    // itself when it has click events) is all it does.
    if (Shift.Contains(ssDouble)) {
        if (!ControlStyle().Contains(csClickEvents))
            DblClick();
        return;
    }
    const TGridCoord cell = MouseCoord(X, Y);
    if (cell.X < 0 || cell.Y < 0) {
        Inherited::MouseDown(Button, Shift, X, Y);
        return;
    }
    if (cell.Y < FTitleOffset) {
        // Sizing, moving and clicking titles: no record moves, no selection changes.
        if (FOptions.Contains(dgColumnResize) || (FOptions.Contains(dgTitleClick) && cell.X >= FIndicatorOffset)) {
            Inherited::MouseDown(Button, Shift, X, Y);
            return;
        }
        if (CanFocus() && !Focused())
            SetFocus();
        ApplyPressSelection(Shift);
        return;
    }
    if (CanFocus() && !Focused())
        SetFocus();
    // Row numbers count the title row, record numbers do not: with FTitleOffset 1, a press on grid
    // row 3 means record 2 of the link's buffer.
    const int record = cell.Y - FTitleOffset;
    if (record >= FDataLink->RecordCount()) {
        Inherited::MouseDown(Button, Shift, X, Y);
        return;
    }
    // MoveBy takes a distance, not a target: with record 2 active, a press on record 5 moves by 3.
    // Pressing the active record moves nothing, so an untouched new record survives a click on its
    // own row.
    if (record != FDataLink->ActiveRecord()) {
        CancelUnchangedInsert();
        FDataLink->MoveBy(record - FDataLink->ActiveRecord());
    }
    // A press on the indicator column changes the record but leaves the current column alone.
    if (cell.X >= FIndicatorOffset && cell.X != Col())
        MoveCol(cell.X, 0);
    Inherited::MouseDown(Button, Shift, X, Y);
    ApplyPressSelection(Shift);
    // Noted last, and just for data columns, so indicator presses raise no CellClick on release.
    if (cell.X >= FIndicatorOffset)
        FCellPress = cell;
}

void TCustomDBGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The press is copied and cleared before the inherited call, so it counts for one release at
    // most, even if that call throws or leads back here.
    const TGridCoord press = FCellPress;
    FCellPress = {-1, -1};
    Inherited::MouseUp(Button, Shift, X, Y);
    // A click needs the left button released over the cell it went down on. Dragging from one cell
    // to another gives none, and the -1 left by MouseDown's early returns fails the first test.
    if (press.X >= 0 && Button == mbLeft && MouseCoord(X, Y) == press) {
        if (TColumn* column = ColumnOf(press.X))
            CellClick(column);
    }
}

// ---- keyboard -------------------------------------------------------------------------------

bool TCustomDBGrid::CancelUnchangedInsert()
{
    TDataSet* set = LinkedDataSet();
    // Modified tells an inserted record still untouched from one with entered data; the latter is
    // left for the user to post or cancel. The answer is true just when a record was really
    // dropped, which the Up and Down keys rely on.
    if (!set || set->State() != dsInsert || set->Modified())
        return false;
    set->Cancel();
    return true;
}

// Moves one record and keeps the listed rows equal to the range between anchor and current record.
// With the anchor at 5 and the current record at 7, a step up unlists 7, moves to 6 and lists 6,
// which was listed already. From 5 itself a step up goes to 4 and adds it, while 5 stays.
void TCustomDBGrid::ExtendSelectionStep(int Direction)
{
    TDataSet* set = FDataLink->DataSet();
    // A negative result is taken as the current record standing before the anchor, a positive one
    // as standing after it. At the anchor it is 0, so the anchor's own row is not unlisted.
    const int toAnchor = set->CompareBookmarks(set->GetBookmark(), FSelectionAnchor);
    const bool backTowardAnchor = (Direction > 0 && toAnchor < 0) || (Direction < 0 && toAnchor > 0);
    if (backTowardAnchor)
        FBookmarks->SetCurrentRowSelected(false);
    // The row had to be unlisted while it was still current. If the move then goes nowhere, it is
    // listed again, so a failed step leaves the selection as it was.
    if (FDataLink->MoveBy(Direction) == 0) {
        if (backTowardAnchor)
            FBookmarks->SetCurrentRowSelected(true);
        return;
    }
    FBookmarks->SetCurrentRowSelected(true);
}

// Moves by a signed distance, for arrows and page keys. An extending move is split into single
// steps, so that each record passed is listed or unlisted on the way: -3 becomes three calls of
// ExtendSelectionStep(-1).
void TCustomDBGrid::MoveRecordBy(int Distance, bool Extend)
{
    TDataSet* set = FDataLink->DataSet();
    // A plain move drops the anchor but leaves the selected-record list untouched.
    if (!Extend || !FOptions.Contains(dgMultiSelect) || set->IsEmpty()) {
        FSelectionAnchor = {};
        FDataLink->MoveBy(Distance);
        return;
    }
    // The first extending move fixes the anchor and lists its row. An anchor whose record no
    // longer exists is replaced the same way, since the comparisons with it would have no meaning.
    if (FSelectionAnchor.IsEmpty() || !set->BookmarkValid(FSelectionAnchor)) {
        FSelectionAnchor = set->GetBookmark();
        FBookmarks->SetCurrentRowSelected(true);
    }
    const int direction = Distance < 0 ? -1 : 1;
    for (int i = 0; i < std::abs(Distance); ++i)
        ExtendSelectionStep(direction);
}

void TCustomDBGrid::MoveRecordTo(bool Last, bool Extend)
{
    TDataSet* set = FDataLink->DataSet();
    if (!Extend || !FOptions.Contains(dgMultiSelect) || set->IsEmpty()) {
        FSelectionAnchor = {};
        if (Last)
            set->Last();
        else
            set->First();
        return;
    }
    if (FSelectionAnchor.IsEmpty() || !set->BookmarkValid(FSelectionAnchor)) {
        FSelectionAnchor = set->GetBookmark();
        FBookmarks->SetCurrentRowSelected(true);
    }
    // Walks record by record with the controls quiet; they catch up once at the end.
    set->DisableControls();
    TScopeGuard enable([set] { set->EnableControls(); });
    const int direction = Last ? 1 : -1;
    while (!(Last ? set->EOF() : set->BOF())) {
        // Comparing bookmarks catches a step that moved nowhere without the data set reporting its
        // end; without this break the loop would not finish.
        const TBookmark before = set->GetBookmark();
        ExtendSelectionStep(direction);
        if (set->GetBookmark() == before)
            break;
    }
}

void TCustomDBGrid::SelectAll()
{
    TDataSet* set = LinkedDataSet();
    if (!set || !FOptions.Contains(dgMultiSelect))
        return;
    // Remembered before the walk, which ends at the end of the set. The guard below goes back to
    // it if the bookmark is still valid.
    const TBookmark current = set->GetBookmark();
    set->DisableControls();
    // Two steps: going back can fail too (a record that cannot be posted), and the controls
    // come back on whatever happens.
    TScopeGuard enable([set] { set->EnableControls(); });
    TScopeGuard back([set, current] {
        if (!current.IsEmpty() && set->BookmarkValid(current))
            set->GotoBookmark(current);
    });
    // The list is emptied first and then filled in data set order. Guards run in reverse order of
    // their creation, so the return to the old record happens while the controls are still
    // disabled.
    FBookmarks->Clear();
    set->First();
    while (!set->EOF()) {
        FBookmarks->SetCurrentRowSelected(true);
        set->Next();
    }
}

bool TCustomDBGrid::CanDeleteRecords() const
{
    TDataSet* set = LinkedDataSet();
    // Both the grid's own read-only flag and the data set can forbid deletion, and an empty set
    // has nothing to delete. The null test comes first because the later tests use the set.
    return set && !FReadOnly && !set->IsEmpty() && set->CanModify();
}

String TCustomDBGrid::DeletionQuestion(int Selected) const
{
    // Counts 0 and 1 share the singular question: with nothing listed, DeleteRecords removes the
    // current record.
    return Selected > 1 ? String(u"Delete all selected records?") : String(u"Delete record?");
}

bool TCustomDBGrid::DeletesBeforeKeyEvent() const
{
    // With false, HandleDataKey deletes after the key's event, so a handler can still use the key
    // up. With true it would ask and delete first, and a confirmed deletion would swallow the key
    // without an event.
    return false;
}

void TCustomDBGrid::KeyHandled()
{
}

// Answers false when the question was not confirmed, true after a deletion. The data set is used
// without a null test, so callers check CanDeleteRecords first, as HandleDataKey does.
bool TCustomDBGrid::DeleteRecords()
{
    TDataSet* set = LinkedDataSet();
    const int selected = FBookmarks->Count();
    if (FOptions.Contains(dgConfirmDelete)) {
        const String question = DeletionQuestion(selected);
        // Without a way to ask, nothing is deleted.
        THost* host = InstalledHost();
        if (!host || !host->Confirm(question))
            return false;
    }
    HideEditor();
    // Listed records take precedence: if any are listed, those go, and the current record is
    // deleted just when none is.
    if (selected > 0)
        FBookmarks->Delete();
    else
        set->Delete();
    return true;
}

void TCustomDBGrid::PostEdit()
{
    TDataSet* set = FDataLink->DataSet();
    // The editor's text is handed over before Post; the other way round, the record would be
    // posted without what was typed last.
    if (EditorMode())
        UpdateText();
    if (set->State() == dsEdit || set->State() == dsInsert)
        set->Post();
    if (!FOptions.Contains(dgAlwaysShowEditor))
        HideEditor();
}

void TCustomDBGrid::CancelEdit()
{
    TDataSet* set = FDataLink->DataSet();
    // The typed text goes nowhere, not even into the field that the cancel reverts.
    if (TInplaceEdit* editor = InplaceEditor()) {
        // The text is replaced and marked unmodified before HideEditor, so that hiding finds no
        // change to write back.
        editor->SetText(GetEditText(Col(), Row()));
        editor->SetModified(false);
    }
    if (!FOptions.Contains(dgAlwaysShowEditor))
        HideEditor();
    if (set->State() == dsEdit || set->State() == dsInsert)
        set->Cancel();
    // Needed after the cancel, because the text given to the editor above was read before the
    // fields were reverted.
    InvalidateEditor();
}

void TCustomDBGrid::KeyDown(WORD& Key, TShiftState Shift)
{
    if (!FDataLink->Active() || !CanGridAcceptKey(Key, Shift)) {
        Inherited::KeyDown(Key, Shift);
        return;
    }
    // HandleDataKey answers false in one case, when a deletion took the place of the key. For that
    // key KeyHandled is not called.
    if (HandleDataKey(Key, Shift))
        KeyHandled();
}

bool TCustomDBGrid::HandleDataKey(WORD& Key, TShiftState Shift)
{
    TDataSet* set = FDataLink->DataSet();
    const bool ctrl = Shift.Contains(ssCtrl);
    const bool shift = Shift.Contains(ssShift);
    const bool multi = FOptions.Contains(dgMultiSelect);
    // Editing needs the grid's option, the grid, the data set and the link to agree. This gates
    // both the Insert key and the appending of a record by Down.
    const bool canEdit = FOptions.Contains(dgEditing) && !FReadOnly && set->CanModify() && !FDataLink->ReadOnly();
    const bool horizontalMove = (Key == VK_LEFT || Key == VK_RIGHT || (Key == VK_TAB && FOptions.Contains(dgTabs) && !ctrl)
                                 || ((Key == VK_HOME || Key == VK_END) && !ctrl));
    // Ctrl+Del asks once: here, before the key's event, for a grid that deletes in place of
    // the key (a cancelled question leaves an ordinary key), else after the event below.
    const bool deletion = Key == VK_DELETE && ctrl && CanDeleteRecords();
    if (deletion && DeletesBeforeKeyEvent() && DeleteRecords()) {
        Key = 0;
        return false;
    }
    bool ours = horizontalMove || Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT
        || ((Key == VK_HOME || Key == VK_END) && ctrl) || Key == VK_ESCAPE || Key == VK_RETURN
        || (Key == VK_INSERT && !ctrl && !shift && canEdit) || deletion
        || (multi && Key == VK_SPACE && (ctrl || !EditorMode())) || (multi && ctrl && Key == 'A')
        || (FClipboardCopy && ctrl && !shift && (Key == 'C' || Key == VK_INSERT));
    // Keys the data grid has no use for get the inherited handling, which includes their event.
    // Keys it does use raise the event through TWinControl instead, so the base grid's own cursor
    // movement does not run as well.
    if (!ours) {
        Inherited::KeyDown(Key, Shift);
        return true;
    }
    // The key's own event first, as for every key; a handler may use it up.
    TWinControl::KeyDown(Key, Shift);
    if (Key == 0)
        return true;
    // The code is kept in a local because Key is zeroed before the work starts; the caller then
    // sees the key as used even if a step below throws.
    const WORD key = Key;
    Key = 0;
    switch (key) {
    case VK_UP:
    case VK_DOWN: {
        // On an untouched new record the arrow just cancels it and does not move further. The page
        // keys and Ctrl+Home or Ctrl+End cancel too, but then go on with their move.
        if (FOptions.Contains(dgCancelOnExit) && CancelUnchangedInsert())
            break;
        if (EditorMode())
            UpdateText();
        const int direction = key == VK_UP ? -1 : 1;
        // Down at the end of the set starts a new record. It takes browse state, so a record being
        // edited or inserted is not followed by another, and Shift is excluded because it extends
        // the selection.
        if (direction > 0 && FDataLink->EOF() && canEdit && set->State() == dsBrowse && !shift) {
            set->Append();
            break;
        }
        MoveRecordBy(direction, shift);
        break;
    }
    case VK_PRIOR:
    case VK_NEXT:
        if (FOptions.Contains(dgCancelOnExit))
            CancelUnchangedInsert();
        if (EditorMode())
            UpdateText();
        // At least one record, even if no row fits. With 10 visible rows Page Up moves by -10.
        MoveRecordBy((key == VK_PRIOR ? -1 : 1) * std::max(1, ComputeVisibleRows()), shift);
        break;
    case VK_HOME:
    case VK_END:
        if (ctrl) {
            if (FOptions.Contains(dgCancelOnExit))
                CancelUnchangedInsert();
            MoveRecordTo(key == VK_END, shift);
        } else {
            // The second argument points inward from the edge: Home starts at the first data
            // column and goes right, End starts at the last and goes left.
            MoveCol(key == VK_HOME ? FIndicatorOffset : ColCount() - 1, key == VK_HOME ? 1 : -1);
        }
        break;
    case VK_LEFT:
        MoveCol(Col() - 1, -1);
        break;
    case VK_RIGHT:
        MoveCol(Col() + 1, 1);
        break;
    case VK_TAB:
        // At either end of a row, Tab goes on to the neighbouring record.
        if (!shift) {
            // The column wraps just when the record really changed, so Tab in the last cell of the
            // last record stays put.
            if (Col() >= ColCount() - 1) {
                if (FDataLink->MoveBy(1) != 0)
                    MoveCol(FIndicatorOffset, 1);
            } else {
                MoveCol(Col() + 1, 1);
            }
        } else {
            if (Col() <= FIndicatorOffset) {
                if (FDataLink->MoveBy(-1) != 0)
                    MoveCol(ColCount() - 1, -1);
            } else {
                MoveCol(Col() - 1, -1);
            }
        }
        break;
    case VK_ESCAPE:
        CancelEdit();
        break;
    case VK_RETURN:
        PostEdit();
        break;
    case VK_INSERT:
        // Ctrl+Insert is the second copy key. It gets here just with FClipboardCopy set, while
        // plain Insert needed canEdit.
        if (ctrl)
            Clipboard()->SetAsText(RecordsAsText());
        else
            set->Insert();
        break;
    case 'C':
        Clipboard()->SetAsText(RecordsAsText());
        break;
    case VK_DELETE:
        // When deletion comes before the event, the question was already asked and declined by the
        // time the key gets here. Asking again would put it to the user twice.
        if (!DeletesBeforeKeyEvent())
            DeleteRecords();
        break;
    case VK_SPACE:
        FBookmarks->ToggleCurrentRow();
        // The same key stroke still sends a character after this; KeyPress uses the flag to drop
        // that space.
        FSwallowSpace = true;
        break;
    case 'A':
        SelectAll();
        break;
    default:
        break;
    }
    return true;
}

void TCustomDBGrid::KeyPress(char16_t& Key)
{
    // The space that toggled the selection opens no editor.
    if (FSwallowSpace && Key == u' ') {
        FSwallowSpace = false;
        Key = 0;
        return;
    }
    // Any other character ends the wait, so a stale flag cannot swallow a space typed later.
    FSwallowSpace = false;
    Inherited::KeyPress(Key);
}

void TCustomDBGrid::DoExit()
{
    if (FOptions.Contains(dgCancelOnExit) && FDataLink->Active())
        CancelUnchangedInsert();
    Inherited::DoExit();
}

// ---- scroll bar and wheel -------------------------------------------------------------------

void TCustomDBGrid::UpdateVertScrollBar()
{
    UpdateScrollBar();
}

void TCustomDBGrid::UpdateScrollRange()
{
    Inherited::UpdateScrollRange();
    // A horizontal bar that came or went changes how many rows fit.
    if (FDataLink->Active() && !FUpdatingRows && ComputeVisibleRows() != FDataLink->BufferCount()) {
        UpdateRowCount();
        UpdateActive();
    }
}

void TCustomDBGrid::UpdateScrollBar()
{
    if (!FDataLink->Active() || !HandleAllocated())
        return;
    if (ScrollBars() != gsbVertical && ScrollBars() != gsbBoth)
        return;
    TDataSet* set = FDataLink->DataSet();
    // The present settings are read first, to skip the update below when nothing differs, and to
    // keep the old position where no new one is set.
    SCROLLINFO old;
    old.fMask = SIF_ALL;
    GetScrollInfo(Handle(), SB_VERT, &old);
    SCROLLINFO info = old;
    info.fMask = SIF_ALL;
    if (set->IsSequenced()) {
        // The thumb is one page long and stands at the current record's number.
        const int page = std::max(1, ComputeVisibleRows());
        // Windows lets the thumb go up to nMax - nPage + 1, so the page is added to the range.
        // With 100 records and 10 rows nMax is 109, and the furthest position is 100, the last
        // record's number.
        info.nMin = 1;
        info.nPage = static_cast<UINT>(page);
        info.nMax = static_cast<int>(std::max<long long>(1, set->RecordCount()) + page - 1);
        // While a record is being inserted the thumb keeps its old position.
        if (set->State() < dsInsert)
            info.nPos = static_cast<int>(std::max<long long>(1, set->RecNo()));
    } else {
        // Without record numbers the bar has three resting places: 0 at the start, 4 at the end, 2
        // in between. The places 1 and 3 are left for the user to drag to, and WMVScroll reads
        // them as a page up or down.
        info.nMin = 0;
        info.nMax = 4;
        info.nPage = 0;
        info.nPos = FDataLink->BOF() ? 0 : FDataLink->EOF() ? 4 : 2;
    }
    if (info.nMin == old.nMin && info.nMax == old.nMax && info.nPage == old.nPage && info.nPos == old.nPos)
        return;
    SetScrollInfo(Handle(), SB_VERT, &info, true);
}

void TCustomDBGrid::WMVScroll(TWMScroll& Message)
{
    if (!FDataLink->Active())
        return;
    if (CanFocus() && !Focused())
        SetFocus();
    TDataSet* set = FDataLink->DataSet();
    const int page = std::max(1, ComputeVisibleRows());
    FSelectionAnchor = {};
    switch (Message.ScrollCode()) {
    case SB_LINEUP: FDataLink->MoveBy(-1); break;
    case SB_LINEDOWN: FDataLink->MoveBy(1); break;
    case SB_PAGEUP: FDataLink->MoveBy(-page); break;
    case SB_PAGEDOWN: FDataLink->MoveBy(page); break;
    case SB_TOP: set->First(); break;
    case SB_BOTTOM: set->Last(); break;
    // SB_THUMBTRACK has no case here, so the data set moves when the thumb is let go, not while it
    // is dragged. The position comes from GetScrollInfo because the message itself carries just 16
    // bits of it.
    case SB_THUMBPOSITION:
        if (set->IsSequenced()) {
            SCROLLINFO info;
            info.fMask = SIF_ALL;
            GetScrollInfo(Handle(), SB_VERT, &info);
            const long long pos = info.nTrackPos;
            // The ends go through First and Last, which also covers positions outside the record
            // numbers.
            if (pos <= 1)
                set->First();
            else if (pos >= set->RecordCount())
                set->Last();
            else
                set->SetRecNo(pos);
        } else {
            switch (Message.Pos()) {
            case 0: set->First(); break;
            case 1: FDataLink->MoveBy(-page); break;
            case 3: FDataLink->MoveBy(page); break;
            case 4: set->Last(); break;
            default: break;
            }
        }
        break;
    default:
        break;
    }
}

bool TCustomDBGrid::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    if (!FDataLink->Active())
        return Inherited::DoMouseWheel(Shift, WheelDelta, MousePos);
    bool handled = false;
    if (OnMouseWheel)
        OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    if (handled)
        return true;
    // Small deltas add up until they make a full notch of 120. Three deltas of 50 give 50, 100 and
    // 150: the third makes one step up and leaves 30 for the next message.
    FWheelRest += WheelDelta;
    bool any = false;
    while (FWheelRest >= WHEEL_DELTA || FWheelRest <= -WHEEL_DELTA) {
        const bool down = FWheelRest < 0;
        FWheelRest += down ? WHEEL_DELTA : -WHEEL_DELTA;
        // The step stands before the || any, so it still runs after an earlier one has succeeded.
        any = (down ? DoMouseWheelDown(Shift, MousePos) : DoMouseWheelUp(Shift, MousePos)) || any;
    }
    // Part of a notch is taken as used.
    return any || FWheelRest != 0;
}

bool TCustomDBGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    // The event first (the control's own step); the base grid's row scrolling is not ours.
    if (TControl::DoMouseWheelDown(Shift, MousePos) || !FDataLink->Active())
        return true;
    FSelectionAnchor = {};
    // False when the data set could not move, as at the last record; DoMouseWheel passes that on
    // unless part of a notch remains.
    return FDataLink->MoveBy(1) != 0;
}

bool TCustomDBGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    // The event first (the control's own step); the base grid's row scrolling is not ours.
    if (TControl::DoMouseWheelUp(Shift, MousePos) || !FDataLink->Active())
        return true;
    FSelectionAnchor = {};
    return FDataLink->MoveBy(-1) != 0;
}
