// Presses on the data grid: which record becomes current and what the selected-record list
// holds afterwards.

#include "DBGridTestFixture.h"

namespace {

// Where the press lands. IndicatorTitle is the corner cell at column 0, row 0, above the
// indicators.
enum class TTarget { DataCell, Indicator, Title, IndicatorTitle };

// One press and its outcome. DataRow counts from 0 below the titles while record numbers count
// from 1, so with the grid at the top, row 4 is record 5.
struct TPressCase {
    const char* Name;
    std::vector<int> Before;   // selected record numbers before the press
    TTarget Target;
    int DataRow;               // for data cells and indicators
    TShiftState Shift;
    bool ColumnResize;
    std::vector<int> After;    // selected record numbers afterwards, in list order
    int Current;               // record number current afterwards
};

} // namespace

class DBGridPressTest : public DBGridTest {
protected:
    // Adds to the selection without clearing it, so a caller that needs an exact list clears
    // first. Ends on record 1, which is therefore current before every press that follows.
    void Select(const std::vector<int>& RecNos)
    {
        for (int n : RecNos) {
            Data->SetRecNo(n);
            Grid->SelectedRows()->SetCurrentRowSelected(true);
        }
        Data->First();
        Desktop.PumpUntilIdle();
    }
    // Turns record numbers into the employee numbers that Selected() is compared with, keeping
    // their order.
    std::vector<long long> EmpNos(const std::vector<int>& RecNos) const
    {
        std::vector<long long> result;
        for (int n : RecNos)
            result.push_back(EmpNoAt(n));
        return result;
    }
};

TEST_F(DBGridPressTest, PressRulesOfTheMultiSelectGrid)
{
    // After Before, record 1 is current. That is why the title presses without column resize act
    // on record 1: a plain one gives {1}, and a Ctrl one adds it to {2, 3}. The list stays in
    // record order, so the result is {1, 2, 3} and not {2, 3, 1}.
    const TPressCase cases[] = {
        {"plain press on a data cell selects that record alone", {1, 3}, TTarget::DataCell, 4, {}, true, {5}, 5},
        {"Ctrl press adds the record", {1, 3}, TTarget::DataCell, 4, {ssCtrl}, true, {1, 3, 5}, 5},
        {"Ctrl press on a selected record removes it", {1, 3}, TTarget::DataCell, 2, {ssCtrl}, true, {1}, 3},
        {"Shift press without Ctrl selects alone", {1, 3}, TTarget::DataCell, 6, {ssShift}, true, {7}, 7},
        {"indicator press moves the record and selects it alone", {1}, TTarget::Indicator, 3, {}, true, {4}, 4},
        {"title press while columns resize changes nothing", {1, 3}, TTarget::Title, 0, {}, true, {1, 3}, 1},
        {"indicator title press while columns resize changes nothing", {2, 3}, TTarget::IndicatorTitle, 0, {ssCtrl}, true, {2, 3}, 1},
        {"without column resize a title press selects the current record alone", {2, 3}, TTarget::Title, 0, {}, false, {1}, 1},
        {"without column resize a Ctrl title press toggles the current record", {2, 3}, TTarget::IndicatorTitle, 0, {ssCtrl}, false, {1, 2, 3}, 1},
    };
    for (const TPressCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDBGridOptions options = DefaultDBGridOptions + dgMultiSelect;
        if (!c.ColumnResize)
            options = options - dgColumnResize;
        Grid->SetOptions(options);
        Grid->SelectedRows()->Clear();
        Select(c.Before);
        TPoint at;
        switch (c.Target) {
        // Cell takes a data column and a data row, both from 0; CellCenter below takes grid
        // coordinates, where row 0 is the titles.
        case TTarget::DataCell: at = Cell(1, c.DataRow); break;
        case TTarget::Indicator: at = Indicator(c.DataRow); break;
        case TTarget::Title: at = Grid->CellCenter(2, 0); break;
        case TTarget::IndicatorTitle: at = Grid->CellCenter(0, 0); break;
        }
        Desktop.Click(*Grid, at, mbLeft, c.Shift);
        // Moves the clock on so that the next case's press is not taken for the second half of a
        // double click.
        Desktop.AdvanceClock(1000);
        EXPECT_EQ(Data->RecNo(), c.Current);
        EXPECT_EQ(Selected(), EmpNos(c.After));
    }
}

TEST_F(DBGridPressTest, SecondPressOfADoubleClickOnlyFiresTheEvent)
{
    Grid->SetOptions(DefaultDBGridOptions + dgMultiSelect);
    Desktop.DoubleClick(*Grid, Indicator(3), mbLeft, {ssCtrl});
    EXPECT_EQ(Grid->DblClicks, 1);
    EXPECT_EQ(Data->RecNo(), 4);
    // Ctrl makes a press toggle. The first press adds record 4; had the second one counted as
    // well, it would have removed it again.
    EXPECT_EQ(Selected(), EmpNos({4}));
}

TEST_F(DBGridPressTest, WithoutMultiSelectPressesOnlyMoveTheRecord)
{
    Desktop.Click(*Grid, Cell(2, 5), mbLeft, {ssCtrl});
    EXPECT_EQ(Data->RecNo(), 6);
    // Data column 2 counted from 0 is grid column 3, after the indicator column.
    EXPECT_EQ(Grid->Col(), 3);
    EXPECT_EQ(Grid->SelectedRows()->Count(), 0);
}

TEST_F(DBGridPressTest, PressBelowTheLastRecordMovesNothing)
{
    Grid->SetBounds(0, 0, 594, 402);
    Data->Last();
    Desktop.PumpUntilIdle();
    const int rows = Grid->DataLink()->RecordCount();
    ASSERT_GT(rows, 1);
    Desktop.Click(*Grid, Cell(0, 0));
    // With the last record at the bottom, the top row shows record 42 - rows + 1; for 20 rows that
    // is record 23.
    EXPECT_EQ(Data->RecNo(), 42 - rows + 1);
}

TEST_F(DBGridPressTest, TwoGridsShareTheRecordButNotTheSelection)
{
    TTestDBGrid* other = NewGrid({0, 0, 594, 402});
    other->SetOptions(DefaultDBGridOptions + dgMultiSelect);
    Grid->SetOptions(DefaultDBGridOptions + dgMultiSelect);
    // Both grids start at the same corner, so the second one is sent back to let the clicks reach
    // Grid.
    other->SendToBack();
    Desktop.PumpUntilIdle();
    Desktop.Click(*Grid, Cell(1, 3));
    EXPECT_EQ(Data->RecNo(), 4);
    // The other grid follows the shared data set: record 4 is in row 4, below the title row. Its
    // selection list is its own and stays empty.
    EXPECT_EQ(other->Row(), 4);
    EXPECT_EQ(Selected(), EmpNos({4}));
    EXPECT_EQ(other->SelectedRows()->Count(), 0);
}

TEST_F(DBGridPressTest, DraggingTitlesSizesAndMovesColumnsWithoutTouchingTheSelection)
{
    Grid->SetOptions(DefaultDBGridOptions + dgMultiSelect);
    Select({2, 3});
    const TRect title = Grid->CellRect(2, 0);   // LastName
    const int before = Grid->Columns()->Items(1)->Width();
    // The right border of the title, halfway down, is where a column is gripped for sizing.
    const TPoint edge{title.Right, title.Top + title.Height() / 2};
    Desktop.Press(*Grid, edge);
    Desktop.MoveTo(*Grid, {edge.X + 30, edge.Y}, {ssLeft});
    Desktop.Release(*Grid, {edge.X + 30, edge.Y});
    EXPECT_EQ(Grid->Columns()->Items(1)->Width(), before + 30);
    // Dragging stores the width as an assigned value of the column, and the grid's own width for
    // column 2 has to match it.
    EXPECT_TRUE(Grid->Columns()->Items(1)->AssignedValues().Contains(cvWidth));
    EXPECT_EQ(Grid->ColWidths(2), before + 30);

    // Keeps the next press from counting as a double click with the one before.
    Desktop.AdvanceClock(1000);
    const TPoint from = Grid->CellCenter(1, 0);   // EmpNo
    const TPoint to = Grid->CellCenter(3, 0);
    Desktop.Press(*Grid, from);
    // A short move within the title comes first to get the drag going, and the next one carries
    // the column to its target.
    Desktop.MoveTo(*Grid, {from.X + 10, from.Y}, {ssLeft});
    Desktop.MoveTo(*Grid, to, {ssLeft});
    Desktop.Release(*Grid, to);
    // EmpNo goes from index 0 to index 2, and LastName moves up to index 0.
    EXPECT_EQ(Grid->Columns()->Items(2)->FieldName(), u"EmpNo");
    EXPECT_EQ(Grid->Columns()->Items(0)->FieldName(), u"LastName");
    EXPECT_EQ(Grid->Columns()->State(), csCustomized);
    // Neither drag counts as a press on a record, so both the current record and the selection
    // stay.
    EXPECT_EQ(Data->RecNo(), 1);
    EXPECT_EQ(Selected(), EmpNos({2, 3}));
}

TEST_F(DBGridPressTest, ATitleClickRaisesOnTitleClickOnRelease)
{
    Grid->SetOptions(DefaultDBGridOptions - dgColumnResize + dgTitleClick);
    std::vector<String> clicked;
    Grid->OnTitleClick = [&](TColumn* Column) { clicked.push_back(Column->FieldName()); };
    Desktop.Press(*Grid, Grid->CellCenter(3, 0));
    // Pressing alone raises nothing; the event waits for the release over the same title.
    EXPECT_TRUE(clicked.empty());
    Desktop.Release(*Grid, Grid->CellCenter(3, 0));
    EXPECT_EQ(clicked, (std::vector<String>{u"FirstName"}));
    EXPECT_EQ(Data->RecNo(), 1);
}
