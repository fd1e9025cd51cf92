/*
 * Presents a check-box grid to screen readers as a table and turns the grid's changes into batched
 * notices. Rows and cells are short-lived objects that hold coordinates and a shared pointer to
 * the grid's object, so their answers come from the grid as it is when asked. Changes to the ticks
 * or the grid set flags and post one call, in which FlushNotices compares the snapshot last told
 * with a new one and raises what differs. Actions go the other way, through CanToggle to the
 * grid's own selection list. Rows count from 0 and record numbers from 1, hence the many
 * conversions by one.
 */
#include "TCheckBoxGridAccessible.h"

#include "Db.h"
#include "Grids.h"
#include "MessagePump.h"
#include "ScopeGuard.h"
#include "SysUtils.h"

#include <algorithm>

namespace Tickrow {

namespace {

using TGridPtr = std::shared_ptr<const TCheckBoxGridAccessible>;

TAccessibleStates PartStates(const TCheckBoxGridAccessible& Grid, const TRect& Bounds)
{
    TAccessibleStates states{TAccessibleState::Enabled, TAccessibleState::Sensitive, TAccessibleState::Visible};
    // Readers may hold a part longer than the control lives. Defunct is then returned alone, and
    // the callers test for it before they add states of their own.
    if (!Grid.Grid())
        return TAccessibleStates{TAccessibleState::Defunct};
    if (!Grid.Grid()->Enabled())
        states = TAccessibleStates{TAccessibleState::Visible};
    // Empty bounds mean scrolled out, hidden or covered, so Visible stays and only Showing is
    // withheld.
    if (!Bounds.IsEmpty())
        states << TAccessibleState::Showing;
    return states;
}

// Row -1 is the header row; column 0 the indicator column. What a cell is and does, the grid's
// object says (a grid with cells of other kinds answers for them).
class TGridCell : public TAccessible, public TAccessibleTableCell {
public:
    TGridCell(TGridPtr Grid, long long Row, int Column) : FGrid(std::move(Grid)), FRow(Row), FColumn(Column) {}

    // The same serial, part, row and column that FindPart takes, so a cell that was let go can be
    // made again from its Id.
    TAccessibleId Id() const override { return {FGrid->Serial(), TAccessiblePart::Cell, static_cast<int>(FRow), FColumn}; }
    TAccessibleRole Role() const override { return FGrid->CellRole(FRow, FColumn); }
    String Name() const override { return FGrid->CellName(FRow, FColumn); }
    String Description() const override { return FGrid->CellDescription(FRow, FColumn); }

    TAccessibleStates States() const override
    {
        const TAccessibleStates states = PartStates(*FGrid, ScreenBounds());
        if (states.Contains(TAccessibleState::Defunct))
            return states;
        TAccessibleStates cell = FGrid->CellStates(FRow, FColumn, states);
        // Only record cells can take the focus; the header row, at -1, is left out even in a
        // column where the cursor can stand.
        if (FRow >= 0 && FGrid->IsCursorColumn(FColumn))
            cell << TAccessibleState::Focusable;
        if (FGrid->IsFocusCell(FRow, FColumn))
            cell << TAccessibleState::Focused;
        return cell;
    }

    // Child 0 of the table is the header row, so row -1 gives child 0 and record row 4 gives child
    // 5.
    TAccessiblePtr Parent() const override { return FGrid->ChildAt(FRow + 1); }
    long long IndexInParent() const override { return FColumn; }
    long long ChildCount() const override { return 0; }
    TAccessiblePtr ChildAt(long long) const override { return nullptr; }

    TRect ScreenBounds() const override
    {
        const int titles = FGrid->Grid() && FGrid->Grid()->Options().Contains(dgTitles) ? 1 : 0;
        // With titles shown the header is grid row 0; without them it has no place on screen and
        // gets -1, which ends as an empty rectangle. Record rows depend on what the data link has
        // in its buffer.
        const int gridRow = FRow < 0 ? (titles ? 0 : -1) : FGrid->GridRowOf(FRow);
        return gridRow < 0 ? TRect{} : FGrid->CellScreenRect(FColumn, gridRow);
    }

    int ActionCount() const override { return FGrid->CellActionCount(FRow, FColumn); }
    String ActionName(int Index) const override { return FGrid->CellActionName(FRow, FColumn, Index); }
    bool DoAction(int Index) override
    {
        // Cells keep the grid's object as const because their other members only ask; the action
        // is the one call here that alters the selection.
        return const_cast<TCheckBoxGridAccessible*>(FGrid.get())->DoCellAction(FRow, FColumn, Index);
    }

    TAccessibleTableCell* TableCell() override { return this; }
    // The object's own table facet (none) stays callable beside the cell's table.
    using TAccessible::Table;
    long long Row() const override { return FRow; }
    int Column() const override { return FColumn; }
    TAccessiblePtr Table() const override { return std::const_pointer_cast<TCheckBoxGridAccessible>(FGrid); }

private:
    TGridPtr FGrid;
    long long FRow;
    int FColumn;
};

class TGridRow : public TAccessible {
public:
    TGridRow(TGridPtr Grid, long long Row) : FGrid(std::move(Grid)), FRow(Row) {}

    TAccessibleId Id() const override { return {FGrid->Serial(), TAccessiblePart::Row, static_cast<int>(FRow), 0}; }
    TAccessibleRole Role() const override { return TAccessibleRole::TableRow; }
    String Name() const override { return FRow < 0 ? String{} : FGrid->RecordName(FRow); }
    TAccessibleStates States() const override
    {
        TAccessibleStates states = PartStates(*FGrid, ScreenBounds());
        if (FRow >= 0 && !states.Contains(TAccessibleState::Defunct)) {
            states << TAccessibleState::Selectable;
            if (FGrid->IsRowSelected(FRow))
                states << TAccessibleState::Selected;
        }
        return states;
    }
    TAccessiblePtr Parent() const override { return std::const_pointer_cast<TCheckBoxGridAccessible>(FGrid); }
    long long IndexInParent() const override { return FRow + 1; }
    long long ChildCount() const override { return FGrid->ColumnCount(); }
    TAccessiblePtr ChildAt(long long Index) const override
    {
        if (Index < 0 || Index >= ChildCount())
            return nullptr;
        return std::make_shared<TGridCell>(FGrid, FRow, static_cast<int>(Index));
    }
    TRect ScreenBounds() const override
    {
        const int count = FGrid->ColumnCount();
        if (count == 0)
            return {};
        // The two cells are made only for their bounds. When the first has none, as for a record
        // scrolled out of view, the whole row has none.
        TRect first = TGridCell(FGrid, FRow, 0).ScreenBounds();
        TRect last = TGridCell(FGrid, FRow, count - 1).ScreenBounds();
        return first.IsEmpty() ? TRect{} : UnionRect(first, last);
    }

private:
    TGridPtr FGrid;
    long long FRow;
};

// The count of ticks after a header toggle, told as a notification that shows. It is the
// grid's part but stands beside the table, under the grid's parent: a reader would take
// anything inside a table for a cell (and say it is not selected).
class TGridNotice : public TAccessible {
public:
    explicit TGridNotice(TGridPtr Grid) : FGrid(std::move(Grid)) {}

    TAccessibleId Id() const override { return {FGrid->Serial(), TAccessiblePart::Item, 0, 0}; }
    TAccessibleRole Role() const override { return TAccessibleRole::Notification; }
    String Name() const override { return FGrid->TickedCountText(); }
    TAccessibleStates States() const override
    {
        if (!FGrid->Grid())
            return TAccessibleStates{TAccessibleState::Defunct};
        // Nothing is painted for this part, yet it reports Showing while the grid exists: that is
        // the state FlushNotices announces for it, and a reader that looks it up must find it set.
        return TAccessibleStates{TAccessibleState::Enabled, TAccessibleState::Visible, TAccessibleState::Showing};
    }
    TAccessiblePtr Parent() const override { return FGrid->Parent(); }
    // It names the grid's parent as its own but is not among that parent's numbered children, so
    // it has no index.
    long long IndexInParent() const override { return -1; }
    long long ChildCount() const override { return 0; }
    TAccessiblePtr ChildAt(long long) const override { return nullptr; }
    TRect ScreenBounds() const override { return FGrid->ScreenBounds(); }

private:
    TGridPtr FGrid;
};

} // namespace

// The snapshot taken here is the baseline: records ticked before a reader asked for this object
// are not announced as changes. Members are initialised in the order the class declares them, so
// the base has its control before Take asks for the grid.
TCheckBoxGridAccessible::TCheckBoxGridAccessible(TCheckBoxDBGrid* Grid)
    : TControlAccessible(Grid),
      FTicks(Grid->SelectedRows()->Subscribe([this](TBookmarkListChange Change, const TBookmark&) { TicksChanged(Change); })),
      FGridChanges(Grid->SubscribeChanges([this](TGridChange Change) { GridChanged(Change); })),
      FHeard(Take())
{
}

void TCheckBoxGridAccessible::TicksChanged(TBookmarkListChange Change)
{
    // A tick changes no cell's value: only the comparison is due, once per batch however many
    // records a walk ticks.
    if (!AccessibilityActive())
        return;
    // Only additions are counted. Unticking or clearing still schedules the comparison, but does
    // not by itself bring the spoken count.
    if (Change == TBookmarkListChange::Added)
        ++FAddedInBatch;
    Schedule();
}

void TCheckBoxGridAccessible::GridChanged(TGridChange Change)
{
    // Every kind of grid change leads to a comparison, cursor moves included; only Reread forces a
    // model change to be reported.
    SelectionMayHaveChanged(Change == TGridChange::Reread);
}

bool TCheckBoxGridAccessible::Active() const
{
    // True guarantees a grid and a data link, so code that has tested Active, or got a non-null
    // DataSet, may use both without further checks.
    return Grid() && Grid()->DataLink() && Grid()->DataLink()->Active();
}

TDataSet* TCheckBoxGridAccessible::DataSet() const
{
    return Active() ? Grid()->DataLink()->DataSet() : nullptr;
}

String TCheckBoxGridAccessible::Name() const
{
    if (!Grid())
        return {};
    if (!Grid()->Hint().empty())
        return Grid()->Hint();
    // A person knows the grid by the window it is in, not by its component name.
    TControl* top = Grid();
    while (top->Parent())
        top = top->Parent();
    if (top != Grid() && !top->Caption().empty())
        return top->Caption();
    return Grid()->Name();
}

TAccessibleStates TCheckBoxGridAccessible::States() const
{
    TAccessibleStates states = TControlAccessible::States();
    if (Grid()) {
        states << TAccessibleState::ManagesDescendants;
        if (Grid()->Options().Contains(dgMultiSelect))
            states << TAccessibleState::MultiSelectable;
    }
    return states;
}

long long TCheckBoxGridAccessible::ChildCount() const
{
    // The header row exists as long as the grid does: with the data closed RowCount is 0 and the
    // table still has one child.
    return Grid() ? RowCount() + 1 : 0;
}

TAccessiblePtr TCheckBoxGridAccessible::ChildAt(long long Index) const
{
    if (Index < 0 || Index >= ChildCount())
        return nullptr;
    return std::make_shared<TGridRow>(std::static_pointer_cast<const TCheckBoxGridAccessible>(shared_from_this()), Index - 1);
}

TAccessiblePtr TCheckBoxGridAccessible::FindPart(const TAccessibleId& Id) const
{
    // This must come before the row check below. In a table without records, row 0 is out of range
    // there, and the notice that says nothing is ticked could not be found.
    if (Id.Part == TAccessiblePart::Item) {
        auto self = std::static_pointer_cast<const TCheckBoxGridAccessible>(shared_from_this());
        return Id.Row == 0 ? std::make_shared<TGridNotice>(std::move(self)) : nullptr;
    }
    if (Id.Row < -1 || Id.Row >= RowCount())
        return nullptr;
    if (Id.Part == TAccessiblePart::Row)
        return ChildAt(Id.Row + 1);
    if (Id.Part == TAccessiblePart::Cell && Id.Column >= 0 && Id.Column < ColumnCount())
        return std::make_shared<TGridCell>(std::static_pointer_cast<const TCheckBoxGridAccessible>(shared_from_this()),
                                           Id.Row, Id.Column);
    return nullptr;
}

long long TCheckBoxGridAccessible::RowCount() const
{
    return Active() ? DataSet()->RecordCount() : 0;
}

int TCheckBoxGridAccessible::ColumnCount() const
{
    // With the indicator shown and four data columns this gives 5; with it hidden 4, and column 0
    // is then the first data column.
    return Grid() ? Grid()->IndicatorOffset() + Grid()->Columns()->Count() : 0;
}

TAccessiblePtr TCheckBoxGridAccessible::CellAt(long long Row, int Column) const
{
    // The header row is refused here and reached only through ColumnHeader, which passes -1.
    // FindPart checks the upper row limit and the column for both.
    return Row >= 0 ? FindPart({Serial(), TAccessiblePart::Cell, static_cast<int>(Row), Column}) : nullptr;
}

TAccessiblePtr TCheckBoxGridAccessible::ColumnHeader(int Column) const
{
    return FindPart({Serial(), TAccessiblePart::Cell, -1, Column});
}

String TCheckBoxGridAccessible::ColumnName(int Column) const
{
    // Takes a table column, indicator included, whereas ColumnTitle takes an index into the data
    // columns. Going through the header cell also picks up whatever a derived grid answers in
    // CellName.
    TAccessiblePtr header = ColumnHeader(Column);
    return header ? header->Name() : String{};
}

String TCheckBoxGridAccessible::ColumnTitle(int Column) const
{
    if (!Grid() || Column < 0 || Column >= Grid()->Columns()->Count())
        return {};
    return Grid()->Columns()->Items(Column)->Title()->Caption();
}

String TCheckBoxGridAccessible::CellText(long long Row, int Column) const
{
    TDataSet* set = DataSet();
    if (!set || Row < 0 || Row >= set->RecordCount())
        return {};
    TDBGridColumns* columns = Grid()->Columns();
    TField* field = nullptr;
    // A negative column asks for the text that names the record. The first string field among the
    // columns wins; without one the first column's field is used, and if that column has no field
    // the text is empty.
    if (Column < 0) {
        for (int i = 0; i < columns->Count() && !field; ++i)
            if (TField* f = columns->Items(i)->Field(); f && dynamic_cast<TStringField*>(f))
                field = f;
        if (!field && columns->Count() > 0)
            field = columns->Items(0)->Field();
    } else if (Column < columns->Count()) {
        field = columns->Items(Column)->Field();
    }
    if (!field)
        return {};
    String text;
    // The field has no row of its own, so its text must be taken inside the callback, while the
    // data set stands on the wanted record. Row 4 reads record number 5.
    set->ReadRecordAt(Row + 1, [&] { text = field->DisplayText(); });
    return text;
}

int TCheckBoxGridAccessible::GridRowOf(long long Row) const
{
    if (!Active() || !Grid()->HandleAllocated())
        return -1;
    TGridDataLink* link = Grid()->DataLink();
    TDataSet* set = DataSet();
    const int titles = Grid()->Options().Contains(dgTitles) ? 1 : 0;
    const int previous = link->ActiveRecord();
    // The search below moves the link's active record to learn each buffered record's number. The
    // guard puts it back on every way out; otherwise a mere question about position would leave
    // the grid on another record.
    TScopeGuard restore([link, previous] { link->SetActiveRecord(previous); });
    for (int i = 0; i < link->RecordCount(); ++i) {
        link->SetActiveRecord(i);
        // With titles shown, a match at buffer position 2 is grid row 3. A record that is buffered
        // but falls beyond the grid's last row counts as out of view.
        if (set->RecNo() == Row + 1)
            return i + titles < Grid()->RowCount() ? i + titles : -1;
    }
    return -1;
}

TRect TCheckBoxGridAccessible::CellScreenRect(int GridCol, int GridRow) const
{
    if (!Grid() || !Grid()->IsShowing() || IsCovered())
        return {};
    // A cell partly scrolled out is cut to its visible piece and one wholly outside becomes empty.
    // This is done in client coordinates, before the move to the screen's.
    TRect r = IntersectRect(Grid()->CellRect(GridCol, GridRow), Grid()->ClientRect());
    if (r.IsEmpty())
        return {};
    const TPoint origin = Grid()->ClientToScreen(TPoint{0, 0});
    OffsetRect(r, origin.X, origin.Y);
    return r;
}

bool TCheckBoxGridAccessible::IsRowSelected(long long Row) const
{
    TDataSet* set = DataSet();
    // Without dgMultiSelect no record counts as selected, whatever the list holds.
    if (!set || Row < 0 || Row >= set->RecordCount() || !Grid()->Options().Contains(dgMultiSelect))
        return false;
    int index = 0;
    return Grid()->SelectedRows()->Find(set->BookmarkAt(Row + 1), index);
}

std::vector<long long> TCheckBoxGridAccessible::SelectedRows() const
{
    std::vector<long long> rows;
    TDataSet* set = DataSet();
    if (!set)
        return rows;
    TBookmarkList* list = Grid()->SelectedRows();
    rows.reserve(static_cast<std::size_t>(list->Count()));
    // Bookmarks that no longer give a record number are skipped, so the result can be shorter than
    // the list. Its order is the list's.
    for (int i = 0; i < list->Count(); ++i)
        if (const long long recNo = set->RecNoOf(list->Items(i)); recNo > 0)
            rows.push_back(recNo - 1);
    return rows;
}

bool TCheckBoxGridAccessible::ToggleRecord(long long Row)
{
    TDataSet* set = DataSet();
    if (!set || Row < 0 || Row >= set->RecordCount() || !CanToggle(Row))
        return false;
    // The list toggles the current record, so the data set has to move first. It stays on that
    // record afterwards, which makes it the cursor's record too.
    set->GotoBookmark(set->BookmarkAt(Row + 1));
    TBookmarkList* list = Grid()->SelectedRows();
    list->ToggleCurrentRow();
    // One tick can turn the header from none to some or from some to all, so its box is painted
    // again at once.
    Grid()->DrawHeaderCheck();
    SelectionMayHaveChanged(false);
    return true;
}

bool TCheckBoxGridAccessible::ToggleHeader()
{
    // Row -1 passes CanToggle only while MultiSelectCheckbox shows the header box, so a hidden box
    // cannot be toggled from here.
    if (!Active() || !CanToggle(-1))
        return false;
    Grid()->ToggleHeaderCheck();
    return true;
}

bool TCheckBoxGridAccessible::SelectRow(long long Row, bool Value)
{
    // A record already in the wanted state is a success without a toggle, which would reverse it.
    // The range test is needed because IsRowSelected is also False for rows that do not exist:
    // asking to untick row -1 must fail, not succeed.
    if (IsRowSelected(Row) == Value)
        return Active() && Row >= 0 && Row < RowCount();
    return ToggleRecord(Row);
}

String TCheckBoxGridAccessible::TickedCountText() const
{
    const long long total = RowCount();
    const long long ticked = static_cast<long long>(SelectedRows().size());
    // Zero is tested before the total, since in an empty table 0 equals 0 and would be told as all
    // ticked.
    if (ticked == 0)
        return u"No records ticked";
    if (ticked == total)
        return u"All " + IntToStr(total) + u" records ticked";
    return IntToStr(ticked) + u" of " + IntToStr(total) + (total == 1 ? u" record ticked" : u" records ticked");
}

String TCheckBoxGridAccessible::HeaderDescription() const
{
    const long long total = RowCount();
    const long long ticked = static_cast<long long>(SelectedRows().size());
    // The toggle's rule is fixed text here, so a change to what ToggleHeaderCheck does has to be
    // carried over by hand.
    return u"Ticks every record when fewer than two are ticked, otherwise leaves only the current record ticked. " +
           IntToStr(ticked) + u" of " + IntToStr(total) + u" records ticked.";
}

long long TCheckBoxGridAccessible::SelectedCount() const
{
    // Counts only ticks that still have a record, so it matches the indexes SelectedChild accepts;
    // the list's own count can be higher.
    return static_cast<long long>(SelectedRows().size());
}

TAccessiblePtr TCheckBoxGridAccessible::SelectedChild(long long Index) const
{
    const std::vector<long long> rows = SelectedRows();
    if (Index < 0 || Index >= static_cast<long long>(rows.size()))
        return nullptr;
    return ChildAt(rows[static_cast<std::size_t>(Index)] + 1);
}

bool TCheckBoxGridAccessible::IsChildSelected(long long Index) const
{
    // Child 0, the header row, becomes row -1 and is never selected.
    return IsRowSelected(Index - 1);
}

bool TCheckBoxGridAccessible::SelectChild(long long Index, bool Value)
{
    return SelectRow(Index - 1, Value);
}

bool TCheckBoxGridAccessible::SelectAll()
{
    // CanToggle is not used because selecting everything needs no box: it also works with the
    // indicator column hidden.
    if (!Active() || !Grid()->Options().Contains(dgMultiSelect) || !Grid()->Enabled())
        return false;
    Grid()->SelectAllRecords();
    Grid()->DrawHeaderCheck();
    return true;
}

bool TCheckBoxGridAccessible::ClearSelection()
{
    if (!Grid() || !Grid()->Enabled())
        return false;
    Grid()->SelectedRows()->Clear();
    Grid()->DrawHeaderCheck();
    SelectionMayHaveChanged(false);
    return true;
}

// ---- what the cells are: the indicator column's boxes, the titles, the records' texts

bool TCheckBoxGridAccessible::IsIndicatorBox(int Column) const
{
    // The offset has to be tested as well as the column: with the indicator hidden, column 0 holds
    // ordinary data.
    return Column == 0 && Grid() && Grid()->IndicatorOffset() == 1;
}

bool TCheckBoxGridAccessible::IsBox(long long Row, int Column) const
{
    // Without MultiSelectCheckbox the header cell shows no box: it is a plain title.
    return IsIndicatorBox(Column) && (Row >= 0 || Grid()->MultiSelectCheckbox());
}

bool TCheckBoxGridAccessible::CanToggle(long long Row) const
{
    // What Space does to the current record, and the header box where it is shown.
    return Grid() && Grid()->Enabled() && Grid()->Options().Contains(dgMultiSelect) && IsBox(Row, 0);
}

int TCheckBoxGridAccessible::DataColumnOf(int Column) const
{
    // With the indicator shown, table column 3 is data column 2 and column 0 becomes -1, which
    // CellText would take as a request for the record's name. Callers deal with the indicator
    // column first.
    return Column - (Grid() ? Grid()->IndicatorOffset() : 0);
}

TAccessibleRole TCheckBoxGridAccessible::CellRole(long long Row, int Column) const
{
    if (IsBox(Row, Column))
        return TAccessibleRole::CheckBox;
    return Row < 0 ? TAccessibleRole::ColumnHeader : TAccessibleRole::TableCell;
}

String TCheckBoxGridAccessible::CellName(long long Row, int Column) const
{
    if (IsBox(Row, Column))
        return Row < 0 ? String(u"Select all records") : RecordName(Row);
    // Reached only by the header cell over the indicator while it shows no box; it has no title to
    // give.
    if (IsIndicatorBox(Column))
        return String{};
    return Row < 0 ? ColumnTitle(DataColumnOf(Column)) : CellText(Row, DataColumnOf(Column));
}

String TCheckBoxGridAccessible::CellDescription(long long Row, int Column) const
{
    return IsBox(Row, Column) && Row < 0 ? HeaderDescription() : String{};
}

TAccessibleStates TCheckBoxGridAccessible::CellStates(long long Row, int Column, TAccessibleStates States) const
{
    if (!IsBox(Row, Column))
        return States;
    States << TAccessibleState::Checkable;
    if (Row < 0) {
        // All gives Checked, Some gives Indeterminate without Checked, and None gives neither.
        const THeaderCheckState header = Grid()->HeaderCheckState();
        if (header == THeaderCheckState::All)
            States << TAccessibleState::Checked;
        if (header == THeaderCheckState::Some)
            States << TAccessibleState::Indeterminate;
    } else if (IsRowSelected(Row)) {
        States << TAccessibleState::Checked;
    }
    return States;
}

// A box offers its toggle only where the toggle works: an action that succeeded and changed
// nothing would tell the user something false.
int TCheckBoxGridAccessible::CellActionCount(long long Row, int Column) const
{
    // CanToggle knows only the row, so the column is tested here; otherwise every cell of a record
    // would offer the toggle.
    return Column == 0 && CanToggle(Row) ? 1 : 0;
}

String TCheckBoxGridAccessible::CellActionName(long long Row, int Column, int Index) const
{
    return CellActionCount(Row, Column) > 0 && Index == 0 ? u"toggle" : String{};
}

bool TCheckBoxGridAccessible::DoCellAction(long long Row, int Column, int Index)
{
    // Asked again at the moment of the action: the grid may have been disabled since the reader
    // listed it.
    if (CellActionCount(Row, Column) == 0 || Index != 0)
        return false;
    return Row < 0 ? ToggleHeader() : ToggleRecord(Row);
}

String TCheckBoxGridAccessible::RecordName(long long Row) const
{
    return CellText(Row, -1);
}

// ---- notices

TCheckBoxGridAccessible::TSnapshot TCheckBoxGridAccessible::Take() const
{
    TSnapshot snapshot;
    // A closed data set gives the empty snapshot, so closing it compares as every tick gone and
    // opening it as every tick new.
    if (!Active())
        return snapshot;
    snapshot.Active = true;
    snapshot.RecordCount = DataSet()->RecordCount();
    TBookmarkList* list = Grid()->SelectedRows();
    // The list's order is kept, and the comparison relies on it: both its merge and its binary
    // search need the ticks in record order.
    snapshot.Ticked.reserve(static_cast<std::size_t>(list->Count()));
    // A deleted record's bookmark stays listed until the list is refreshed; it ticks no box.
    for (int i = 0; i < list->Count(); ++i)
        if (DataSet()->BookmarkValid(list->Items(i)))
            snapshot.Ticked.push_back(list->Items(i));
    snapshot.Header = Grid()->HeaderCheckState();
    return snapshot;
}

void TCheckBoxGridAccessible::SelectionMayHaveChanged(bool ModelChanged)
{
    if (!AccessibilityActive())
        return;
    // Derived grids hear of each change at once, before the batch, and again with True when the
    // batch is flushed.
    CellsMayHaveChanged(false);
    // Combined rather than assigned, so that a cursor move after a reread in the same batch does
    // not erase the model change.
    FModelChanged = FModelChanged || ModelChanged;
    Schedule();
}

void TCheckBoxGridAccessible::Schedule()
{
    // Further changes join the call already posted. The flag falls only in FlushNotices.
    if (FPending)
        return;
    FPending = true;
    // The queued call must not keep the object alive; if it is gone when the message arrives,
    // nothing happens.
    std::weak_ptr<TAccessible> self = weak_from_this();
    PostCall([self] {
        if (auto object = std::static_pointer_cast<TCheckBoxGridAccessible>(self.lock()))
            object->FlushNotices();
    });
}

void TCheckBoxGridAccessible::HeaderToggled()
{
    if (!AccessibilityActive())
        return;
    // Set only while accessibility is active, so a toggle nobody listened to is not announced
    // later. The comparison is scheduled even if no tick changed, because the count is to be heard
    // anyway.
    FCountNotice = true;
    SelectionMayHaveChanged(false);
}

void TCheckBoxGridAccessible::NotifyPart(TAccessiblePart Part, long long Row, int Column, TAccessibleState State,
                                         bool Value) const
{
    // The identity must equal the one the part itself returns from Id; rows therefore pass column
    // 0.
    RaiseAccessibleStateChanged({Serial(), Part, static_cast<int>(Row), Column}, State, Value);
}

void TCheckBoxGridAccessible::FlushNotices()
{
    // After a direct flush the posted call still arrives and finds nothing pending.
    if (!FPending)
        return;
    // Lowered before any notice is raised, so a change made while readers respond posts a new
    // batch instead of being lost in this one.
    FPending = false;
    const bool modelChanged = FModelChanged;
    FModelChanged = false;
    // Ticks of many records at once (Ctrl+A, a range) are heard as the count, like the header's.
    FCountNotice = FCountNotice || FAddedInBatch > 1;
    // Two additions are enough for the count, one is not. The reset comes before the early return
    // so that additions do not carry over into a later batch.
    FAddedInBatch = 0;
    if (!Grid() || !AccessibilityActive())
        return;
    NotifyFocusMoved();
    TSnapshot now = Take();
    const TSnapshot before = std::move(FHeard);
    // Replaced before the notices go out: a flush started from within one of them compares with
    // the state now being told, not the old one.
    FHeard = now;
    TDataSet* set = DataSet();

    const bool model = modelChanged || now.Active != before.Active || now.RecordCount != before.RecordCount;
    if (model)
        Notify(TAccessibleEventKind::ModelChanged);

    // The boxes whose tick changed, in record order; bookmarks of records that are gone
    // name no box any more.
    std::vector<std::pair<long long, bool>> changed;
    std::size_t changes = 0;
    // Needs an open data set, so it may be called only where set has been tested.
    auto less = [set](const TBookmark& A, const TBookmark& B) { return set->CompareBookmarks(A, B) < 0; };
    if (set) {
        auto a = before.Ticked.begin();
        auto b = now.Ticked.begin();
        auto note = [&](const TBookmark& Bookmark, bool Ticked) {
            // Every difference is counted, but record numbers are looked up only until nine are
            // stored, one more than the limit. Records that are gone count as changes and get no
            // entry.
            ++changes;
            if (changed.size() <= MaxBoxNotices)
                if (const long long recNo = set->RecNoOf(Bookmark); recNo > 0)
                    changed.emplace_back(recNo - 1, Ticked);
        };
        // Walks both ordered lists once. With 2 and 5 ticked before and 5 and 7 now, 2 is noted as
        // unticked, 5 matches and is passed over, and 7 is noted as ticked: two changes.
        while (a != before.Ticked.end() || b != now.Ticked.end()) {
            if (b == now.Ticked.end() || (a != before.Ticked.end() && less(*a, *b)))
                note(*a++, false);
            else if (a == before.Ticked.end() || less(*b, *a))
                note(*b++, true);
            else
                ++a, ++b;
        }
    } else {
        // With the data closed no bookmark can be resolved, so the former ticks are only counted,
        // which is enough for the selection notice below.
        changes = before.Ticked.size();
    }

    // After a model change readers read the rows again: a notice per box would say no more.
    if (!model && changes > 0 && changes <= MaxBoxNotices && changed.size() <= MaxBoxNotices) {
        std::sort(changed.begin(), changed.end());
        for (const auto& [row, ticked] : changed) {
            // A tick is both the box's check and the row's selection, so each is told on its own
            // part. Eight changes make sixteen notices; a ninth sends the batch to the branch
            // below.
            NotifyPart(TAccessiblePart::Cell, row, 0, TAccessibleState::Checked, ticked);
            NotifyPart(TAccessiblePart::Row, row, 0, TAccessibleState::Selected, ticked);
        }
    } else if (!model && changes > 0 && set && FFocusHeard && FFocusHeard->Column == 0 && IsIndicatorBox(0) &&
               FFocusHeard->Row < set->RecordCount()) {
        // Too many changes for a notice each, but the focused box's is what the user hears.
        const TBookmark focused = set->BookmarkAt(FFocusHeard->Row + 1);
        const bool was = std::binary_search(before.Ticked.begin(), before.Ticked.end(), focused, less);
        const bool is = std::binary_search(now.Ticked.begin(), now.Ticked.end(), focused, less);
        if (was != is) {
            NotifyPart(TAccessiblePart::Cell, FFocusHeard->Row, 0, TAccessibleState::Checked, is);
            NotifyPart(TAccessiblePart::Row, FFocusHeard->Row, 0, TAccessibleState::Selected, is);
        }
    }
    // One notice however many ticks changed, also after a model change, when the single boxes were
    // left out.
    if (changes > 0)
        Notify(TAccessibleEventKind::SelectionChanged);

    const bool wasAll = before.Active && before.Header == THeaderCheckState::All;
    const bool isAll = now.Active && now.Header == THeaderCheckState::All;
    const bool wasSome = before.Active && before.Header == THeaderCheckState::Some;
    const bool isSome = now.Active && now.Header == THeaderCheckState::Some;
    // The two header states are compared separately: going from some to all raises Checked on and
    // Indeterminate off, while going from none to all raises only the first.
    if (wasAll != isAll && IsBox(-1, 0))
        NotifyPart(TAccessiblePart::Cell, -1, 0, TAccessibleState::Checked, isAll);
    if (wasSome != isSome && IsBox(-1, 0))
        NotifyPart(TAccessiblePart::Cell, -1, 0, TAccessibleState::Indeterminate, isSome);
    // Only the part's identity is sent. The text is put together when the reader asks for the
    // name, from the ticks at that moment.
    if (FCountNotice && now.Active)
        RaiseAccessibleStateChanged({Serial(), TAccessiblePart::Item, 0, 0}, TAccessibleState::Showing, true);
    FCountNotice = false;
    // Comes last, so a derived grid's own cell notices follow the focus, the ticks and the count.
    CellsMayHaveChanged(true);
}

} // namespace Tickrow
