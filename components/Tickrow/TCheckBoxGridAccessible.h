#pragma once
// A check-box grid as readers see it: a table whose children are the header row and then one
// row per record, each row a cell per column. The indicator cell of a record is a check box
// named by the record's first text column and checked while the record is ticked; ticks are
// the table's selection (the current record is the focus, not the selection). The header's
// indicator cell is the "Select all records" box, checked when all are ticked and half-ticked
// when some are. Rows and cells are made only when asked for. It serves every grid built on
// TCheckBoxDBGrid, Tickrow's and the extended grid alike.
//
// Notices are batched: the grid's selected-record list and the grid's change notice (the
// cursor moved, the records changed or were read anew) tell this object that what readers
// heard may be out of date, and one check after the messages queued so far compares what
// readers last heard with what is now, raising a notice per changed box only for a few boxes, else only the selection
// change, the header's states and, when the records were read again, a model change.
//
// The grid's cursor is the focus: while the grid has the keyboard focus, the cell the cursor
// is on (the current record's box) is focused, and a move of the cursor moves that focus
// (state-changed:focused on both cells, active-descendant-changed on the table), before the
// ticks of the same batch are told. The focused box's tick is always told on the box itself.
// A toggle of the header box (a click, its action) and any change that ticks several records
// at once (Ctrl+A, a range) are also told as a notice of how many records are ticked now: the
// grid's part Item 0, a notification named by the count.

#include "TAccessible.h"
#include "TBookmark.h"
#include "TCheckBoxDBGrid.h"
#include "TControlAccessible.h"
#include "TickrowExport.h"

#include <optional>

namespace Tickrow {

class TICKROW_API TCheckBoxGridAccessible : public TControlAccessible, public TAccessibleTable, public TAccessibleSelection {
public:
    // Changed boxes up to this many get a notice each; more make one selection notice.
    static constexpr int MaxBoxNotices = 8;

    explicit TCheckBoxGridAccessible(TCheckBoxDBGrid* Grid);

    TCheckBoxDBGrid* Grid() const { return static_cast<TCheckBoxDBGrid*>(Control()); }

    // Ticks or records may have changed (ModelChanged: the records were read again). The
    // comparison runs once, from the message loop.
    void SelectionMayHaveChanged(bool ModelChanged);
    // Runs the pending comparison now.
    void FlushNotices();
    // The grid's notice: the header box was toggled; the batch ends with the count's notice.
    void HeaderToggled();
    // "All 42 records ticked", "3 of 42 records ticked", "No records ticked".
    String TickedCountText() const;

    TAccessibleRole Role() const override { return TAccessibleRole::Table; }
    // The grid's hint when it has one, else the caption of its window (its component name only
    // when that has none).
    String Name() const override;
    TAccessibleStates States() const override;
    long long ChildCount() const override;
    TAccessiblePtr ChildAt(long long Index) const override;
    TAccessiblePtr FindPart(const TAccessibleId& Id) const override;
    TAccessibleTable* Table() override { return this; }
    TAccessibleSelection* Selection() override { return this; }

    // ---- table: rows are records (0-based), columns the indicator and the data columns
    long long RowCount() const override;
    int ColumnCount() const override;
    TAccessiblePtr CellAt(long long Row, int Column) const override;
    TAccessiblePtr ColumnHeader(int Column) const override;
    String ColumnName(int Column) const override;
    std::vector<long long> SelectedRows() const override;
    bool IsRowSelected(long long Row) const override;
    bool SelectRow(long long Row, bool Value) override;

    // ---- selection among the children (child 0 is the header row)
    long long SelectedCount() const override;
    TAccessiblePtr SelectedChild(long long Index) const override;
    bool IsChildSelected(long long Index) const override;
    bool SelectChild(long long Index, bool Value) override;
    bool SelectAll() override;
    bool ClearSelection() override;

    // ---- what a cell is (Row -1: the header row; Column 0: the indicator column when shown).
    // The indicator column holds the boxes; grids with cells of other kinds answer for those.
    virtual TAccessibleRole CellRole(long long Row, int Column) const;
    virtual String CellName(long long Row, int Column) const;
    virtual String CellDescription(long long Row, int Column) const;
    // States holds what every part has (enabled, visible, showing); the cell adds its own.
    virtual TAccessibleStates CellStates(long long Row, int Column, TAccessibleStates States) const;
    virtual int CellActionCount(long long Row, int Column) const;
    virtual String CellActionName(long long Row, int Column, int Index) const;
    virtual bool DoCellAction(long long Row, int Column, int Index);
    // What names record Row: its first text column.
    virtual String RecordName(long long Row) const;

    // ---- the cursor as the focus
    // The table cell (row, column) the cursor is on: the current record's box, or its current
    // cell when the grid shows no boxes; nullopt without a current record.
    virtual std::optional<std::pair<long long, int>> CursorCell() const;
    // Whether the cursor can stand in table column Column (its record cells are focusable).
    virtual bool IsCursorColumn(int Column) const;
    // The cursor's cell while the grid has the keyboard focus.
    bool IsFocusCell(long long Row, int Column) const;
    void FocusGained() override;
    void FocusLost() override;

    // ---- for the rows and cells
    bool Active() const;
    bool IsIndicatorBox(int Column) const;
    // Whether cell (Row, Column) is a box: the records' boxes, and the header's while
    // MultiSelectCheckbox shows it.
    bool IsBox(long long Row, int Column) const;
    // Whether the box of Row (-1: the header's) can be toggled now, by key or action.
    bool CanToggle(long long Row) const;
    // The data column (index into Columns) of table column Column.
    int DataColumnOf(int Column) const;
    TDataSet* DataSet() const;
    // The text of data column Column (-1: the first text column) of record Row.
    virtual String CellText(long long Row, int Column) const;
    String ColumnTitle(int Column) const;
    // The grid row showing record Row, or -1 when it is scrolled out of view.
    int GridRowOf(long long Row) const;
    TRect CellScreenRect(int GridCol, int GridRow) const;
    // Ticks or unticks record Row as a press on its box would (the record becomes current).
    bool ToggleRecord(long long Row);
    bool ToggleHeader();
    String HeaderDescription() const;

protected:
    // Called with every notice of the grid, at once (Flush false), and again by the batched
    // comparison (Flush true): a grid whose cells show values of their own compares those here.
    virtual void CellsMayHaveChanged(bool Flush) { (void)Flush; }
    void NotifyPart(TAccessiblePart Part, long long Row, int Column, TAccessibleState State, bool Value) const;

private:
    struct TSnapshot {
        bool Active = false;
        long long RecordCount = 0;
        std::vector<TBookmark> Ticked;   // in record order
        THeaderCheckState Header = THeaderCheckState::None;
    };
    TSnapshot Take() const;
    // Tells of a move of the focused cell since readers last heard of it.
    void NotifyFocusMoved();
    std::optional<TAccessibleId> CursorId() const;

    void TicksChanged(TBookmarkListChange Change);
    // The comparison, once, from the message loop.
    void Schedule();
    void GridChanged(TGridChange Change);

    TBookmarkList::TChangeNotice::TSubscription FTicks;
    TCustomGrid::TChangeNotice::TSubscription FGridChanges;
    // Records ticked one by one since the last comparison: several make a count notice.
    int FAddedInBatch = 0;
    TSnapshot FHeard;
    // The cell readers last heard had the focus.
    std::optional<TAccessibleId> FFocusHeard;
    bool FPending = false;
    bool FModelChanged = false;
    bool FCountNotice = false;
};

} // namespace Tickrow
