// The cursor as the focus: which cell the cursor is on, whether it is focused, and the notices
// of its moves (the old cell loses the focus, the new one gains it, the table's active
// descendant changes). Moves are compared from the batched notices and at once when the grid
// takes or loses the keyboard focus.

#include "TCheckBoxGridAccessible.h"

#include "Db.h"

#include <algorithm>

namespace Tickrow {

std::optional<std::pair<long long, int>> TCheckBoxGridAccessible::CursorCell() const
{
    TDataSet* set = DataSet();
    if (!set || set->RecordCount() == 0 || set->RecNo() < 1 || ColumnCount() == 0)
        return std::nullopt;
    const int column = IsIndicatorBox(0) ? 0 : std::clamp(Grid()->Col(), 0, ColumnCount() - 1);
    return std::pair{set->RecNo() - 1, column};
}

bool TCheckBoxGridAccessible::IsCursorColumn(int Column) const
{
    return IsIndicatorBox(0) ? Column == 0 : true;
}

bool TCheckBoxGridAccessible::IsFocusCell(long long Row, int Column) const
{
    if (!Grid() || !Grid()->HandleAllocated() || !Grid()->Focused())
        return false;
    const auto cursor = CursorCell();
    return cursor && cursor->first == Row && cursor->second == Column;
}

std::optional<TAccessibleId> TCheckBoxGridAccessible::CursorId() const
{
    const auto cursor = CursorCell();
    if (!cursor)
        return std::nullopt;
    return TAccessibleId{Serial(), TAccessiblePart::Cell, static_cast<int>(cursor->first), cursor->second};
}

void TCheckBoxGridAccessible::FocusGained()
{
    FFocusHeard.reset();
    if (!CursorId()) {
        TControlAccessible::FocusGained();
        return;
    }
    // Only the cell is told: a reader that heard the table take the focus would go to its
    // first selected row (a ticked record) instead of the cursor's.
    NotifyFocusMoved();
}

void TCheckBoxGridAccessible::FocusLost()
{
    if (FFocusHeard && AccessibilityActive())
        RaiseAccessibleStateChanged(*FFocusHeard, TAccessibleState::Focused, false);
    FFocusHeard.reset();
    TControlAccessible::FocusLost();
}

void TCheckBoxGridAccessible::NotifyFocusMoved()
{
    if (!Grid() || !Grid()->HandleAllocated() || !Grid()->Focused() || !AccessibilityActive())
        return;
    const std::optional<TAccessibleId> now = CursorId();
    if (now == FFocusHeard)
        return;
    if (FFocusHeard)
        RaiseAccessibleStateChanged(*FFocusHeard, TAccessibleState::Focused, false);
    FFocusHeard = now;
    // Without a current record the table itself has the focus.
    if (!now) {
        NotifyState(TAccessibleState::Focused, true);
        return;
    }
    RaiseAccessibleStateChanged(*now, TAccessibleState::Focused, true);
    TAccessibleEvent moved{TAccessibleEventKind::ActiveDescendantChanged, Id()};
    moved.Child = *now;
    RaiseAccessibleEvent(moved);
}

} // namespace Tickrow
