// The selection rules as a user meets them: presses in the indicator column, releases on the
// header cell, the header box's three states, and the options that switch the rules off.

#include "TickrowFixture.h"

#include "Gdi.h"

#include <algorithm>
#include <functional>
#include <set>

namespace {

constexpr unsigned Unchecked = DFCS_BUTTONCHECK;
constexpr unsigned Checked = DFCS_BUTTONCHECK | DFCS_CHECKED;
// Grayed contains the DFCS_CHECKED bit as well, so the tests compare the whole flag word; a test
// of that bit alone would take Grayed for Checked.
constexpr unsigned Grayed = DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE;

// The EmpNos of the sample table in record order. Count must lie in 0..42, because the range is
// copied with no check against the array's end. Data row n shows entry n while the grid is
// scrolled to the top: row 3 is EmpNo 8, row 9 is EmpNo 20.
std::vector<int> FirstEmpNos(int Count)
{
    static const int all[] = {2, 4, 5, 8, 9, 11, 12, 14, 15, 20, 24, 28, 29, 34, 36, 37, 44, 45, 46, 52, 61, 65, 71,
                              72, 83, 85, 94, 105, 107, 109, 110, 113, 114, 118, 121, 127, 134, 136, 138, 141, 144, 145};
    return std::vector<int>(all, all + Count);
}

} // namespace

using TickrowSelection = TickrowOnDesktop;

TEST_F(TickrowSelection, PressingIndicatorBoxesTogglesOneRecordAndKeepsTheOthers)
{
    Desktop.Click(*Grid, IndicatorBox(3));
    Desktop.Click(*Grid, IndicatorBox(5));
    EXPECT_EQ(TickedEmpNos(), (std::vector{8, 11}));
    EXPECT_EQ(CurrentEmpNo(), 11);

    // Moves the clock on so that the second press on this box is a click of its own and not the
    // end of a double click, which toggles a box only once.
    Desktop.AdvanceClock(600);
    Desktop.Click(*Grid, IndicatorBox(3));
    EXPECT_EQ(TickedEmpNos(), (std::vector{11}));
    // Unticking a record still makes it the current one: 8 has left the list, yet the cursor
    // stands on it.
    EXPECT_EQ(CurrentEmpNo(), 8);

    Repaint();
    EXPECT_EQ(LastBoxFlags(CellRect(0, GridRow(3))), Unchecked);
    EXPECT_EQ(LastBoxFlags(CellRect(0, GridRow(5))), Checked);
}

TEST_F(TickrowSelection, PressingADataCellSelectsThatRecordAloneAndCtrlTogglesIt)
{
    Desktop.Click(*Grid, IndicatorBox(1));
    Desktop.Click(*Grid, IndicatorBox(2));
    Desktop.Click(*Grid, DataCell(4, 2));
    EXPECT_EQ(TickedEmpNos(), (std::vector{9}));

    Desktop.AdvanceClock(600);
    Desktop.Click(*Grid, DataCell(0, 3), mbLeft, {ssCtrl});
    // The list is in record order, not in the order of the clicks: 2 was ticked after 9 but comes
    // first.
    EXPECT_EQ(TickedEmpNos(), (std::vector{2, 9}));
    Desktop.AdvanceClock(600);
    Desktop.Click(*Grid, DataCell(0, 3), mbLeft, {ssCtrl});
    EXPECT_EQ(TickedEmpNos(), (std::vector{9}));
}

// The number of ticked records at the release decides what happens. With none or one ticked, all
// get ticked and the cursor goes to the first record; with more than one, only the current record
// stays.
TEST_F(TickrowSelection, HeaderReleasesAlternateBetweenAllRecordsAndTheCurrentOne)
{
    Desktop.Click(*Grid, DataCell(6));
    Desktop.Click(*Grid, HeaderBox());
    EXPECT_EQ(TickedEmpNos().size(), 42u);
    EXPECT_EQ(CurrentEmpNo(), 2);
    Repaint();
    EXPECT_EQ(LastBoxFlags(HeaderRect()), Checked);

    Desktop.AdvanceClock(600);
    Desktop.Click(*Grid, DataCell(4));
    Desktop.Click(*Grid, IndicatorBox(5));
    Desktop.Click(*Grid, IndicatorBox(6));
    ASSERT_EQ(TickedEmpNos(), (std::vector{9, 11, 12}));
    Desktop.AdvanceClock(600);
    // Three records are ticked and row 6 was clicked last, so the release keeps EmpNo 12 alone.
    Desktop.Click(*Grid, HeaderBox());
    EXPECT_EQ(TickedEmpNos(), (std::vector{12}));
    // Read without a Repaint: the earlier one left Checked in the trace, so Unchecked can only
    // come from drawing that the clicks caused.
    EXPECT_EQ(LastBoxFlags(HeaderRect()), Unchecked);
}

TEST_F(TickrowSelection, HeaderBoxShowsNoneSomeOrAllByCount)
{
    struct Case {
        const char* Name;
        int Ticked;
        unsigned Flags;
    };
    // The box compares the ticked count with the record count: 0 and 1 give Unchecked, 2 to 41
    // give Grayed, 42 gives Checked. A single tick therefore looks the same as none.
    const Case cases[] = {{"none", 0, Unchecked}, {"one of many", 1, Unchecked}, {"two", 2, Grayed},
                          {"all but one", 41, Grayed}, {"all", 42, Checked}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->SelectedRows()->Clear();
        Data->First();
        for (int i = 0; i < c.Ticked; ++i, Data->Next())
            Grid->SelectedRows()->SetCurrentRowSelected(true);
        Repaint();
        EXPECT_EQ(LastBoxFlags(HeaderRect()), c.Flags);
    }
}

TEST_F(TickrowSelection, ARecordDeletedAfterSelectAllLeavesAllTicked)
{
    struct Case {
        const char* Name;
        std::function<void()> DeleteOne;
    };
    const Case cases[] = {
        {"from code", [&] { Data->Delete(); }},
        {"from code, controls disabled", [&] {
             // With the controls disabled the grid hears nothing of the deletion itself and has to
             // catch up when they are enabled again.
             Data->DisableControls();
             Data->Delete();
             Data->EnableControls();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Read anew for each case, since the cases share one table: the first starts with 42
        // records, the second with 41.
        const long long records = Data->RecordCount();
        Grid->SelectedRows()->Clear();
        Desktop.Click(*Grid, HeaderBox());
        ASSERT_EQ(Grid->SelectedRows()->Count(), records);
        // RecNo counts from 1, so this is the fifth record: EmpNo 9 in the first case and, with 9
        // gone, EmpNo 11 in the second.
        Data->SetRecNo(5);
        const int gone = CurrentEmpNo();
        c.DeleteOne();
        Desktop.PumpUntilIdle();
        ASSERT_EQ(Data->RecordCount(), records - 1);
        // A bookmark left behind for the deleted record would make the count 42 against 41
        // records.
        EXPECT_EQ(Grid->SelectedRows()->Count(), records - 1);
        const std::vector<int> ticked = TickedEmpNos();
        EXPECT_EQ(std::count(ticked.begin(), ticked.end(), gone), 0);
        Repaint();
        EXPECT_EQ(LastBoxFlags(HeaderRect()), Checked);
        Desktop.AdvanceClock(600);
    }
}

TEST_F(TickrowSelection, AClickOnAnotherRowsBoxPaintsThatRowTheRowLeftAndTheHeaderBox)
{
    Desktop.Click(*Grid, IndicatorBox(2));
    Desktop.AdvanceClock(600);
    Trace.Clear();
    Desktop.Click(*Grid, IndicatorBox(9));
    Desktop.PumpUntilIdle();
    ASSERT_EQ(TickedEmpNos(), (std::vector{5, 20}));
    // The rows that cells were drawn in, by the row that holds the top of each call; grid
    // lines run the grid's height and the scroll bars lie outside the cells, clipped both.
    std::set<int> rows;
    for (const TDrawCall& call : Trace.Calls()) {
        if (call.Owner != Grid || call.Rect.IsEmpty() || call.Rect.Left >= Grid->ClientWidth() ||
            call.Rect.Height() > Grid->RowHeights(1) + 1)
            continue;
        for (int row = 0; row < Grid->RowCount(); ++row) {
            const TRect cell = CellRect(0, row);
            // A top equal to cell.Bottom, just under the row, still counts for that row: a cell
            // from 20 to 40 takes tops 20 to 40. The break keeps such a call from being counted
            // for the next row too.
            if (call.Rect.Top >= cell.Top && call.Rect.Top < cell.Bottom + 1) {
                rows.insert(row);
                break;
            }
        }
    }
    // The title row shifts data rows by one, so the expected set is 0 for the header, 3 for the
    // row left and 10 for the row clicked.
    EXPECT_EQ(rows, (std::set<int>{0, GridRow(2), GridRow(9)}));
}

// One record is ticked beforehand, so the press brings the count to two and the header box from
// Unchecked to Grayed. The flags are read while the button is still down, which keeps the release
// out of the result.
TEST_F(TickrowSelection, ThePressRepaintsTheHeaderBoxAtOnce)
{
    Desktop.Click(*Grid, IndicatorBox(0));
    Trace.Clear();
    Desktop.Press(*Grid, IndicatorBox(1));
    // Drawn by the press itself, before any repaint of the cell.
    EXPECT_EQ(Trace.Calls().front().Name, "DrawFrameControl");
    EXPECT_EQ(LastBoxFlags(HeaderRect()), Grayed);
    Desktop.Release(*Grid, IndicatorBox(1));
}

TEST_F(TickrowSelection, AKeyThatChangesTheSelectionRepaintsTheHeaderBoxAtOnce)
{
    // Each key changes the list only where the current row is; the header cell is not
    // invalidated, so only the key rule brings its box up to date.
    struct Case {
        const char* Name;
        WORD Key;
        TShiftState Shift;
        unsigned Flags;
    };
    // Each case starts with rows 0 and 1 ticked and row 1 current: Space leaves one ticked,
    // Shift+Down makes three, Ctrl+A makes 42.
    const Case cases[] = {{"Space unticks one of two", VK_SPACE, {}, Unchecked},
                          {"Shift+Down ticks a third", VK_DOWN, {ssShift}, Grayed},
                          {"Ctrl+A ticks all", 'A', {ssCtrl}, Checked}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->SelectedRows()->Clear();
        Desktop.AdvanceClock(600);
        Desktop.Click(*Grid, IndicatorBox(0));
        Desktop.Click(*Grid, IndicatorBox(1));
        Desktop.PumpUntilIdle();
        // Paints still pending were finished just before, so the flags read below come from the
        // key alone. Shift+Down needs this: the box is Grayed both before and after it, and an
        // older drawing would pass for the new one.
        Trace.Clear();
        Desktop.PressKey(c.Key, c.Shift);
        EXPECT_EQ(LastBoxFlags(HeaderRect()), c.Flags);
    }
}

TEST_F(TickrowSelection, AClosedDataSetLeavesTheIndicatorCellsBareAndTheRulesIdle)
{
    Data->SetActive(false);
    Repaint();
    EXPECT_EQ(LastBoxFlags(HeaderRect()), Unchecked);
    EXPECT_FALSE(Trace.Any("DrawFrameControl", Rect(0, Grid->RowHeights(0), Grid->ColWidths(0), Grid->ClientHeight())));
    Desktop.Click(*Grid, IndicatorBox(1));
    Desktop.Click(*Grid, HeaderBox());
    EXPECT_EQ(Grid->SelectedRows()->Count(), 0);
    EXPECT_FALSE(Grid->IsRowSelected());
}

TEST_F(TickrowSelection, ADoubleClickOnAnIndicatorBoxTogglesOnce)
{
    Desktop.DoubleClick(*Grid, IndicatorBox(2));
    EXPECT_EQ(TickedEmpNos(), (std::vector{5}));
}

// The first release ticks all 42 and moves to the first record; the second finds more than one
// ticked and keeps the current record, EmpNo 2.
TEST_F(TickrowSelection, ADoubleClickOnTheHeaderTogglesTwice)
{
    Desktop.DoubleClick(*Grid, HeaderBox());
    EXPECT_EQ(TickedEmpNos(), (std::vector{2}));
}

TEST_F(TickrowSelection, ARightButtonReleaseOnTheHeaderToggles)
{
    Desktop.Click(*Grid, HeaderBox(), mbRight);
    EXPECT_EQ(TickedEmpNos().size(), 42u);
}

// Starts on row 9 to show that the walk covers the records before the cursor too, and that it does
// not return to where it began.
TEST_F(TickrowSelection, SelectAllWalksInRecordOrderAndReturnsToTheFirstRecord)
{
    Desktop.Click(*Grid, DataCell(9));
    Grid->SelectAllRecords();
    EXPECT_EQ(TickedEmpNos(), FirstEmpNos(42));
    EXPECT_EQ(CurrentEmpNo(), 2);
    EXPECT_FALSE(Data->ControlsDisabled());
}

TEST_F(TickrowSelection, AFailedWalkKeepsWhatItSelectedAndReturnsToTheFirstRecord)
{
    Desktop.Click(*Grid, DataCell(9));
    // Positions count from 0, so records 0 to 9 still give bookmarks and the walk fails at the
    // eleventh, with ten ticked.
    Data->RefusedFrom = 10;
    EXPECT_THROW(Grid->SelectAllRecords(), EDatabaseError);
    // Bookmarks must work again before the checks, since TickedEmpNos takes one itself.
    Data->RefusedFrom = std::numeric_limits<long long>::max();
    EXPECT_FALSE(Data->ControlsDisabled());
    EXPECT_EQ(CurrentEmpNo(), 2);
    EXPECT_EQ(TickedEmpNos(), FirstEmpNos(10));
}

// The grid has a data source but no parent. Toggling must tick all records without creating a
// window just to repaint the header box.
TEST_F(TickrowSelection, AToggleFromCodeWorksOnAGridWithoutAWindow)
{
    Tickrow::TDBGrid unparented(nullptr);
    unparented.SetOptions(DemoGridOptions);
    unparented.SetDataSource(Source);
    unparented.ToggleHeaderCheck();
    EXPECT_EQ(unparented.SelectedRows()->Count(), 42);
    EXPECT_FALSE(unparented.HandleAllocated());
}

// Covers both ways to lack a data set: a grid with no source, and a grid whose source has lost its
// data set.
TEST_F(TickrowSelection, SelectAllWithoutADataSetIsRefused)
{
    Tickrow::TDBGrid unbound(nullptr);
    EXPECT_THROW(unbound.SelectAllRecords(), EInvalidOperation);
    Desktop.Click(*Grid, DataCell(2));
    Source->SetDataSet(nullptr);
    EXPECT_THROW(Grid->SelectAllRecords(), EInvalidOperation);
}

// Zero ticked equals zero records, so the box shows Checked although nothing is ticked. A closed
// data set differs: its header box shows Unchecked.
TEST_F(TickrowSelection, AnEmptyDataSetShowsAllAndTheToggleChangesNothing)
{
    while (!Data->IsEmpty())
        Data->Delete();
    Repaint();
    EXPECT_EQ(LastBoxFlags(HeaderRect()), Checked);
    Desktop.Click(*Grid, HeaderBox());
    EXPECT_EQ(Grid->SelectedRows()->Count(), 0);
}

TEST_F(TickrowSelection, MultiSelectCheckboxOffLeavesThePlainMultiSelectAndTheRowBoxes)
{
    Grid->SetMultiSelectCheckbox(false);
    Desktop.Click(*Grid, IndicatorBox(1));
    Desktop.Click(*Grid, IndicatorBox(3));
    // Without the check-box rules a plain press in the indicator column selects its row alone, so
    // the tick on row 1 is lost.
    EXPECT_EQ(TickedEmpNos(), (std::vector{8}));
    Desktop.AdvanceClock(600);
    Desktop.Click(*Grid, HeaderBox());
    EXPECT_EQ(TickedEmpNos(), (std::vector{8}));

    Repaint();
    EXPECT_FALSE(Trace.Any("DrawFrameControl", HeaderRect()));
    EXPECT_EQ(LastBoxFlags(CellRect(0, GridRow(3))), Checked);
}

TEST_F(TickrowSelection, WithoutMultiSelectNothingIsTickedAndTheHeaderStaysEmpty)
{
    Grid->SetOptions(DemoGridOptions - TDBGridOptions{dgMultiSelect});
    Desktop.Click(*Grid, IndicatorBox(2));
    Desktop.Click(*Grid, HeaderBox());
    EXPECT_EQ(Grid->SelectedRows()->Count(), 0);
    Repaint();
    EXPECT_EQ(LastBoxFlags(CellRect(0, GridRow(2))), Unchecked);
    EXPECT_EQ(LastBoxFlags(HeaderRect()), Unchecked);
}

TEST_F(TickrowSelection, WithoutTheIndicatorTheFirstDataColumnCarriesTheRules)
{
    Grid->SetOptions(DemoGridOptions - TDBGridOptions{dgIndicator});
    // CellCenter takes grid rows here, titles included: grid rows 2 and 4 are data rows 1 and 3,
    // EmpNos 4 and 8.
    Desktop.Click(*Grid, Grid->CellCenter(0, 2));
    Desktop.Click(*Grid, Grid->CellCenter(0, 4));
    EXPECT_EQ(TickedEmpNos(), (std::vector{4, 8}));
    Desktop.AdvanceClock(600);
    Desktop.Click(*Grid, Grid->CellCenter(0, 0));
    EXPECT_EQ(TickedEmpNos(), (std::vector{8}));
    EXPECT_FALSE(Trace.Any("DrawFrameControl", CellRect(0, 3)));
}

TEST_F(TickrowSelection, WithoutColumnResizeAHeaderPressTogglesTheCurrentRecordFirst)
{
    Grid->SetOptions(DemoGridOptions - TDBGridOptions{dgColumnResize});
    // The press ticks the current record (one selected), so the release selects all.
    Desktop.Click(*Grid, HeaderBox());
    EXPECT_EQ(TickedEmpNos().size(), 42u);
    // Now the press unticks the current record (41 selected): the release keeps it alone.
    Desktop.AdvanceClock(600);
    Desktop.Click(*Grid, HeaderBox());
    // The press had just unticked EmpNo 2, so the release does not merely drop the other ticks; it
    // ticks the current record again.
    EXPECT_EQ(TickedEmpNos(), (std::vector{2}));
}

TEST_F(TickrowSelection, TheIndicatorColumnIs24PixelsAfterEveryLayout)
{
    EXPECT_EQ(Grid->ColWidths(0), 24);
    Grid->Font()->SetHeight(-16);
    Grid->SetOptions(DemoGridOptions - TDBGridOptions{dgTitles});
    Desktop.PumpUntilIdle();
    EXPECT_EQ(Grid->ColWidths(0), 24);
}

TEST_F(TickrowSelection, AssigningTheSameMultiSelectCheckboxStillRepaints)
{
    Desktop.PumpUntilIdle();
    Trace.Clear();
    Grid->SetMultiSelectCheckbox(true);
    Desktop.PumpUntilIdle();
    EXPECT_GT(Trace.Count("DrawFrameControl"), 0);
    // A new grid starts with the setting on, which makes the assignment above one of an unchanged
    // value.
    EXPECT_TRUE(Tickrow::TDBGrid(nullptr).MultiSelectCheckbox());
}
