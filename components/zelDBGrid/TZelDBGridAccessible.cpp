/*
 * Answers a screen reader's questions about the extended grid's cells and keeps track of what it
 * has been told. Rows count from 0 while the data set's record numbers count from 1, and most
 * methods take a table column that ColumnAt turns into a data column; CellText takes the data
 * column directly. Role, name, states and actions first ask whether the cell is a check box or a
 * button and otherwise fall back on the inherited table. Values are read through ReadRecord, so
 * that asking about another record does not move the current one. CellsMayHaveChanged compares the
 * remembered values with fresh ones and raises the notices.
 */
#include "TZelDBGridAccessible.h"

#include "Db.h"
#include "TZelDBGrid.h"

#include <algorithm>

namespace zelDBGrid {

using namespace zelCheckRadio;

namespace {

// Runs Read while the fields read record Row: the current record as it is being edited, any
// other as stored.
template <typename F>
void ReadRecord(TDataSet* Set, long long Row, F Read)
{
    // Row 4 is record 5. Reading the current record directly lets Read see values typed but not
    // yet posted.
    if (Set->RecNo() == Row + 1)
        Read();
    else
        Set->ReadRecordAt(Row + 1, Read);
}

} // namespace

std::shared_ptr<TControlAccessible> TZelDBGrid::CreateAccessible()
{
    return std::make_shared<TZelDBGridAccessible>(this);
}

TZelDBGridAccessible::TZelDBGridAccessible(TZelDBGrid* Grid) : Inherited(Grid) {}

TZelDBGrid* TZelDBGridAccessible::ZelGrid() const
{
    // The cast holds because the only constructor takes a TZelDBGrid.
    return static_cast<TZelDBGrid*>(Control());
}

TZelColumn* TZelDBGridAccessible::ColumnAt(int Column) const
{
    // A table column outside the data columns gives an index that is negative or too large, which
    // must be refused before Items is asked. The cast below relies on the grid's CreateColumns,
    // which makes every column a TZelColumn.
    const int index = DataColumnOf(Column);
    if (!Grid() || index < 0 || index >= Grid()->Columns()->Count())
        return nullptr;
    return static_cast<TZelColumn*>(Grid()->Columns()->Items(index));
}

bool TZelDBGridAccessible::IsCheckBoxCell(long long Row, int Column) const
{
    // A negative row is no record, so it has no control cell whatever the column's style; callers
    // may therefore use ColumnAt without a null check once this has answered True.
    const TZelColumn* column = Row >= 0 ? ColumnAt(Column) : nullptr;
    return column && column->ControlStyle() == csCheckBox;
}

bool TZelDBGridAccessible::IsButtonCell(long long Row, int Column) const
{
    const TZelColumn* column = Row >= 0 ? ColumnAt(Column) : nullptr;
    return column && column->ControlStyle() == csButton;
}

TZelCheckBoxState TZelDBGridAccessible::CheckState(long long Row, const TZelColumn* Column) const
{
    TDataSet* set = DataSet();
    // The column's default stands when the row is out of range, the same answer GetFieldCheckState
    // gives for a null value.
    TZelCheckBoxState state = Column->ValueCheckedDefault();
    if (set && Row >= 0 && Row < set->RecordCount())
        ReadRecord(set, Row, [&] { state = ZelGrid()->GetFieldCheckState(Column); });
    return state;
}

String TZelDBGridAccessible::ButtonCaption(long long Row, const TZelColumn* Column) const
{
    TDataSet* set = DataSet();
    String caption;
    if (TField* field = Column->Field(); field && set && Row >= 0 && Row < set->RecordCount())
        ReadRecord(set, Row, [&] { caption = field->DisplayText(); });
    // A button without a field (or without text) is still named: by its column.
    return caption.empty() ? Column->Title()->Caption() : caption;
}

String TZelDBGridAccessible::CellText(long long Row, int Column) const
{
    // Column is a data column here (-1: the record's name).
    if (Column < 0)
        return RecordName(Row);
    TDataSet* set = DataSet();
    if (!set || Row < 0 || Row >= set->RecordCount() || Column >= Grid()->Columns()->Count())
        return {};
    // Column is already a data column here, so it must not go through ColumnAt, which would
    // convert it a second time.
    const auto* column = static_cast<const TZelColumn*>(Grid()->Columns()->Items(Column));
    if (column->ControlStyle() == csCheckBox)
        return {};
    if (column->ControlStyle() == csButton)
        return ButtonCaption(Row, column);
    String text;
    // The grid's CellText reads whichever record the fields stand at, hence the call inside
    // ReadRecord.
    ReadRecord(set, Row, [&] { text = ZelGrid()->CellText(column); });
    return text;
}

String TZelDBGridAccessible::RecordName(long long Row) const
{
    // The first text column that shows text, else the first column that shows any.
    TDBGridColumns* columns = Grid() ? Grid()->Columns() : nullptr;
    int named = -1;
    for (int i = 0; columns && i < columns->Count(); ++i) {
        const auto* column = static_cast<const TZelColumn*>(columns->Items(i));
        // Control columns cannot name a record: a check box has no text, and a button's caption
        // may be just its column title.
        if (column->ControlStyle() != csNone || !column->Field())
            continue;
        if (dynamic_cast<TStringField*>(column->Field())) {
            named = i;
            break;
        }
        if (named < 0)
            named = i;
    }
    // The index passed on is never negative, so CellText does not come back here and the two
    // methods cannot call each other endlessly.
    return named < 0 ? String{} : CellText(Row, named);
}

std::optional<std::pair<long long, int>> TZelDBGridAccessible::CursorCell() const
{
    TDataSet* set = DataSet();
    if (!set || set->RecordCount() == 0 || set->RecNo() < 1 || ColumnCount() == 0)
        return std::nullopt;
    // The grid's column is held within the table: with 5 columns, a Col of 7 gives 4.
    return std::pair{set->RecNo() - 1, std::clamp(Grid()->Col(), 0, ColumnCount() - 1)};
}

TAccessibleRole TZelDBGridAccessible::CellRole(long long Row, int Column) const
{
    if (IsCheckBoxCell(Row, Column))
        return TAccessibleRole::CheckBox;
    if (IsButtonCell(Row, Column))
        return TAccessibleRole::PushButton;
    return Inherited::CellRole(Row, Column);
}

String TZelDBGridAccessible::CellName(long long Row, int Column) const
{
    // A box has no text of its own: its column and its record say which it is.
    if (IsCheckBoxCell(Row, Column)) {
        const String title = ColumnAt(Column)->Title()->Caption();
        const String record = RecordName(Row);
        return record.empty() ? title : title + u", " + record;
    }
    // A button's caption alone would not say what pressing it does: the column names the
    // command, the caption the record ("Card, Brennan").
    if (IsButtonCell(Row, Column)) {
        const String title = ColumnAt(Column)->Title()->Caption();
        const String caption = ButtonCaption(Row, ColumnAt(Column));
        // ButtonCaption falls back on the column title, so a button without text would otherwise
        // be read as its title twice.
        return caption.empty() || caption == title ? title : title + u", " + caption;
    }
    return Inherited::CellName(Row, Column);
}

TAccessibleStates TZelDBGridAccessible::CellStates(long long Row, int Column, TAccessibleStates States) const
{
    if (!IsCheckBoxCell(Row, Column))
        return Inherited::CellStates(Row, Column, States);
    States << TAccessibleState::Checkable;
    const TZelCheckBoxState state = CheckState(Row, ColumnAt(Column));
    if (state == cbChecked)
        States << TAccessibleState::Checked;
    if (state == cbGrayed)
        States << TAccessibleState::Indeterminate;
    return States;
}

// A control cell has the single action 0. This count, CellActionName and DoCellAction must agree
// on that.
int TZelDBGridAccessible::CellActionCount(long long Row, int Column) const
{
    if (IsCheckBoxCell(Row, Column) || IsButtonCell(Row, Column))
        return 1;
    return Inherited::CellActionCount(Row, Column);
}

String TZelDBGridAccessible::CellActionName(long long Row, int Column, int Index) const
{
    if (IsCheckBoxCell(Row, Column))
        return Index == 0 ? u"toggle" : String{};
    if (IsButtonCell(Row, Column))
        return Index == 0 ? u"click" : String{};
    return Inherited::CellActionName(Row, Column, Index);
}

bool TZelDBGridAccessible::MakeCurrent(long long Row, int Column)
{
    TZelDBGrid* grid = ZelGrid();
    TDataSet* set = DataSet();
    if (!set || !grid->Enabled() || Row < 0 || Row >= set->RecordCount())
        return false;
    // The bookmark is taken by record number, again one more than the row. A record that is
    // already current is not moved to again.
    if (set->RecNo() != Row + 1)
        set->GotoBookmark(set->BookmarkAt(Row + 1));
    if (grid->SelectedIndex() != DataColumnOf(Column))
        grid->SetSelectedIndex(DataColumnOf(Column));
    // The overlay follows the current cell as after a click there, also when the move
    // changed neither the row nor the column.
    grid->SelectCell(grid->Col(), grid->Row());
    return true;
}

bool TZelDBGridAccessible::DoCellAction(long long Row, int Column, int Index)
{
    const bool box = IsCheckBoxCell(Row, Column);
    if (!box && !IsButtonCell(Row, Column))
        return Inherited::DoCellAction(Row, Column, Index);
    if (Index != 0)
        return false;
    if (box) {
        // A box whose click would change nothing refuses, so that readers are told.
        const TZelColumn* column = ColumnAt(Column);
        TDataSet* set = DataSet();
        if (ZelGrid()->ReadOnly() || !set || !set->CanModify() || column->ReadOnly() || !column->Field() ||
            column->Field()->ReadOnly())
            return false;
    }
    // The grid has one box and one button for all its cells, so the move must come before the
    // click, which would otherwise act on the cell that was current before. A disabled grid is
    // refused here too.
    if (!MakeCurrent(Row, Column))
        return false;
    if (box)
        ZelGrid()->CheckBox()->Click();
    else
        ZelGrid()->PushButton()->Click();
    return true;
}

// ---- notices

std::optional<TZelDBGridAccessible::TCellValues> TZelDBGridAccessible::TakeValues(long long Row) const
{
    TDataSet* set = DataSet();
    if (!set || Row < 0 || Row >= set->RecordCount())
        return std::nullopt;
    TCellValues values;
    for (int column = 0; column < ColumnCount(); ++column) {
        if (IsCheckBoxCell(Row, column))
            values.States.emplace_back(column, CheckState(Row, ColumnAt(column)));
        else if (IsButtonCell(Row, column))
            values.Captions.emplace_back(column, ButtonCaption(Row, ColumnAt(column)));
    }
    // With no control cells there is nothing to compare later, so nothing is remembered.
    if (values.States.empty() && values.Captions.empty())
        return std::nullopt;
    // The bookmark finds the record again even if its row number has changed by then.
    values.Record = set->BookmarkAt(Row + 1);
    values.Row = Row;
    return values;
}

void TZelDBGridAccessible::CompareValues(const TCellValues& Heard)
{
    TDataSet* set = DataSet();
    // A record that is gone has no cell left to report on.
    if (!set || !set->BookmarkValid(Heard.Record))
        return;
    const long long row = set->RecNoOf(Heard.Record) - 1;
    const std::optional<TCellValues> now = TakeValues(row);
    if (!now)
        return;
    // Values are matched by column number, not by position, because the set of control columns may
    // have changed since; a column found on one side only is passed over.
    for (const auto& [column, before] : Heard.States)
        for (const auto& [nowColumn, state] : now->States)
            if (nowColumn == column && state != before) {
                // One change can raise two notices: from checked to grayed, Checked goes off and
                // Indeterminate comes on. From unchecked to grayed only the second is raised.
                if ((before == cbChecked) != (state == cbChecked))
                    NotifyPart(TAccessiblePart::Cell, row, column, TAccessibleState::Checked, state == cbChecked);
                if ((before == cbGrayed) != (state == cbGrayed))
                    NotifyPart(TAccessiblePart::Cell, row, column, TAccessibleState::Indeterminate, state == cbGrayed);
            }
    for (const auto& [column, before] : Heard.Captions)
        for (const auto& [nowColumn, caption] : now->Captions)
            if (nowColumn == column && caption != before)
                RaiseAccessibleEvent({TAccessibleEventKind::NameChanged,
                                      {Serial(), TAccessiblePart::Cell, static_cast<int>(row), column},
                                      TAccessibleState::Enabled, false});
}

void TZelDBGridAccessible::CellsMayHaveChanged(bool Flush)
{
    // Only the current record's values can change by this grid's hand (a click, an action, an
    // edit); the record is noted when it becomes current, before anything is written.
    TDataSet* set = DataSet();
    // Without a current record this is -1, for which TakeValues returns nothing, so the remembered
    // values are cleared.
    const long long current = set && set->RecordCount() > 0 && set->RecNo() > 0 ? set->RecNo() - 1 : -1;
    const bool same = FHeardValues && current >= 0 && set->BookmarkValid(FHeardValues->Record) &&
                      set->RecNoOf(FHeardValues->Record) == current + 1;
    if (same && !Flush)
        return;
    // The old record is compared before its values are replaced. On a move from one record to
    // another, this is the last chance to report a change made to the one being left.
    if (FHeardValues)
        CompareValues(*FHeardValues);
    FHeardValues = TakeValues(current);
}

} // namespace zelDBGrid
