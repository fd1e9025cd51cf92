#pragma once
// The extended grid as readers see it: the check-box grid's table, whose data cells are what
// the grid draws in them. A check-box column's cells are check boxes, checked, unchecked or
// half-ticked as the field's value maps, whose action clicks the box the grid lays over the
// cell (the value is written and posted); a button column's cells are push buttons named by
// their caption, whose action clicks the grid's button over that record (OnButtonClick); the
// other cells read as their displayed text, display mask included.
//
// A cell's action first makes its record and column current, as the mouse would, so the
// grid's own overlay does the work. The values of the current record's control cells are
// kept as readers last heard them: a change raises a notice per changed cell.

#include "TCheckBoxGridAccessible.h"
#include "TZelCheckBoxState.h"
#include "TickrowExport.h"

#include <optional>
#include <vector>

namespace zelDBGrid {

class TZelColumn;
class TZelDBGrid;

class TICKROW_API TZelDBGridAccessible : public Tickrow::TCheckBoxGridAccessible {
public:
    using Inherited = Tickrow::TCheckBoxGridAccessible;

    explicit TZelDBGridAccessible(TZelDBGrid* Grid);

    TZelDBGrid* ZelGrid() const;

    TAccessibleRole CellRole(long long Row, int Column) const override;
    String CellName(long long Row, int Column) const override;
    TAccessibleStates CellStates(long long Row, int Column, TAccessibleStates States) const override;
    int CellActionCount(long long Row, int Column) const override;
    String CellActionName(long long Row, int Column, int Index) const override;
    bool DoCellAction(long long Row, int Column, int Index) override;
    String RecordName(long long Row) const override;
    String CellText(long long Row, int Column) const override;
    // The cursor is on the current cell: the record's box only while that column is current.
    std::optional<std::pair<long long, int>> CursorCell() const override;
    bool IsCursorColumn(int Column) const override { return Column >= 0 && Column < ColumnCount(); }

protected:
    void CellsMayHaveChanged(bool Flush) override;

private:
    // The column of table column Column when it is a data column; nullptr otherwise.
    TZelColumn* ColumnAt(int Column) const;
    // The control style of a data cell of table column Column (csNone outside the columns).
    bool IsCheckBoxCell(long long Row, int Column) const;
    bool IsButtonCell(long long Row, int Column) const;
    zelCheckRadio::TZelCheckBoxState CheckState(long long Row, const TZelColumn* Column) const;
    String ButtonCaption(long long Row, const TZelColumn* Column) const;
    // Makes record Row and table column Column current, with the grid's overlay over it.
    bool MakeCurrent(long long Row, int Column);

    // What readers last heard of the control cells of one record, by table column.
    struct TCellValues {
        TBookmark Record;
        long long Row = -1;
        std::vector<std::pair<int, zelCheckRadio::TZelCheckBoxState>> States;
        std::vector<std::pair<int, String>> Captions;
    };
    std::optional<TCellValues> TakeValues(long long Row) const;
    void CompareValues(const TCellValues& Heard);
    std::optional<TCellValues> FHeardValues;
};

} // namespace zelDBGrid
