// The extended grid's keyboard, wheel and scroll bar.
//
// Call flow
//   key:    KeyDown -> inherited KeyDown (Ctrl+Del: the allow tests, this grid's question,
//           delete, done; else navigation, editing, OnKeyDown) -> KeyHandled -> DrawHeaderCheck
//   wheel:  WMMouseWheel -> MoveBy(+-1) -> the selection becomes the current record (with
//           dgMultiSelect) ->
//           at either end the message goes on to the platform control's wheel handling
//   bar:    Scroll / data changes -> UpdateScrollBar (record numbers, one page a thumb);
//           WMVScroll -> a thumb drop moves to a record number, the rest goes to the platform

#include "TZelDBGrid.h"

#include "Db.h"
#include "ScopeGuard.h"

#include <algorithm>
#include <limits>

namespace zelDBGrid {

namespace {

int ClampToInt(long long Value)
{
    return static_cast<int>(std::clamp<long long>(Value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

void TZelDBGrid::KeyDown(WORD& Key, TShiftState Shift)
{
    // Without data, or for a key the grid does not take, the key goes nowhere (no OnKeyDown).
    if (!DataLink()->Active() || !CanGridAcceptKey(Key, Shift))
        return;
    if (PressCurrentCell(Key, Shift))
        return;
    Inherited::KeyDown(Key, Shift);
}

void TZelDBGrid::KeyHandled()
{
    Inherited::KeyHandled();
    if (FMultiSelectCheckbox)
        DrawHeaderCheck();
}

String TZelDBGrid::DeletionQuestion(int Selected) const
{
    return Selected < 2 ? String(u"삭제하시겠습니까?") : String(u"선택된 모든 레코드를 삭제하시겠습니까?");
}

void TZelDBGrid::WMMouseWheel(TWMMouseWheel& Message)
{
    TDataSet* set = DataSource() ? DataSource()->DataSet() : nullptr;
    if (!set || !set->Active())
        return;
    set->MoveBy(Message.WheelDelta() <= 0 ? 1 : -1);
    // A grid that shows one record at a time keeps no list of records.
    if (Options().Contains(dgMultiSelect)) {
        SelectedRows()->Clear();
        SelectedRows()->SetCurrentRowSelected(true);
    }
    if (set->EOF() || set->BOF())
        Inherited::WMMouseWheel(Message);
}

void TZelDBGrid::UpdateScrollBar()
{
    if (!DataLink()->Active() || !HandleAllocated())
        return;
    TDataSet* set = DataLink()->DataSet();
    SCROLLINFO old;
    old.fMask = SIF_ALL;
    GetScrollInfo(Handle(), SB_VERT, &old);
    SCROLLINFO info = old;
    info.fMask = SIF_ALL;
    if (set->IsSequenced()) {
        info.nMin = 1;
        info.nPage = static_cast<UINT>(std::max(0, VisibleRowCount()));
        info.nMax = ClampToInt(set->RecordCount());
        if (set->State() < dsInsert) {
            // The record number of the top visible row, not of the current one.
            const int previous = DataLink()->ActiveRecord();
            TScopeGuard restore([this, previous] { DataLink()->SetActiveRecord(previous); });
            DataLink()->SetActiveRecord(0);
            info.nPos = ClampToInt(set->RecNo());
        }
    } else {
        info.nMin = 0;
        info.nPage = 0;
        info.nMax = 4;
        info.nPos = DataLink()->BOF() ? 0 : DataLink()->EOF() ? 4 : 2;
    }
    if (info.nMin == old.nMin && info.nMax == old.nMax && info.nPage == old.nPage && info.nPos == old.nPos)
        return;
    SetScrollInfo(Handle(), SB_VERT, &info, true);
}

void TZelDBGrid::WMVScroll(TWMScroll& Message)
{
    if (CanFocus() && !ComponentState().Contains(csDesigning)) {
        SetFocus();
        const bool focused = Focused() || (InplaceEditor() && InplaceEditor()->Focused());
        if (!focused)
            return;
    }
    if (!DataLink()->Active())
        return;
    TDataSet* set = DataLink()->DataSet();
    if (Message.ScrollCode() != SB_THUMBPOSITION || !set->IsSequenced()) {
        Inherited::WMVScroll(Message);
        return;
    }
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    GetScrollInfo(Handle(), SB_VERT, &info);
    const int drop = info.nTrackPos;
    const long long page = info.nPage; // unsigned: never negative here
    if (drop <= 1)
        set->First();
    else if (drop < set->RecordCount() - page + 1)
        set->SetRecNo(page / 2 + drop);
    else
        set->Last();
}

} // namespace zelDBGrid
