// The selection rules as a user meets them: presses in the indicator column, releases on the
// header cell, the header box's three states, and the options that switch the rules off.

#include "CheckBoxGridFixture.h"

#include "Gdi.h"

#include <set>

#include <functional>

#include <algorithm>

namespace {

// LastBoxFlags results are compared with these by equality, not bit by bit. Grayed carries
// DFCS_CHECKED as well, so a test of that one bit could not tell a partly ticked header from a
// fully ticked one.
constexpr unsigned Unchecked = DFCS_BUTTONCHECK;
constexpr unsigned Checked = DFCS_BUTTONCHECK | DFCS_CHECKED;
constexpr unsigned Grayed = DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE;

// Gives the employee numbers of the first Count records in record order. Position in the table is
// the record index the fixture helpers take: index 3 is 8, index 5 is 11, index 9 is 20. The table
// holds 42 numbers and Count is not checked, so it must stay within 0 to 42; a larger value would
// read past the array.
std::vector<int> FirstEmpNos(int Count)
{
    static const int all[] = {2, 4, 5, 8, 9, 11, 12, 14, 15, 20, 24, 28, 29, 34, 36, 37, 44, 45, 46, 52, 61, 65, 71,
                              72, 83, 85, 94, 105, 107, 109, 110, 113, 114, 118, 121, 127, 134, 136, 138, 141, 144, 145};
    return std::vector<int>(all, all + Count);
}

} // namespace

// The alias gives the shared fixture a suite name of its own. Because the fixture is a template,
// its members belong to a dependent base inside the tests and are found only through this->.
template <class Traits>
using CheckBoxGridSelection = CheckBoxGridOnDesktop<Traits>;
TYPED_TEST_SUITE(CheckBoxGridSelection, CheckBoxGrids);

// Indexes 3 and 5 are employees 8 and 11. The second press adds 11 without dropping 8, and
// pressing 8 again removes it but still makes it the current record: being current and being
// ticked are separate things here.
TYPED_TEST(CheckBoxGridSelection, PressingIndicatorBoxesTogglesOneRecordAndKeepsTheOthers)
{
    this->Desktop.Click(*this->Grid, this->IndicatorBox(3));
    this->Desktop.Click(*this->Grid, this->IndicatorBox(5));
    EXPECT_EQ(this->TickedEmpNos(), (std::vector{8, 11}));
    EXPECT_EQ(this->CurrentEmpNo(), 11);

    // The clock is moved on so that the next press counts as a click of its own. Taken as the
    // second half of a double click it might not toggle, as the double-click test below shows.
    this->Desktop.AdvanceClock(600);
    this->Desktop.Click(*this->Grid, this->IndicatorBox(3));
    EXPECT_EQ(this->TickedEmpNos(), (std::vector{11}));
    EXPECT_EQ(this->CurrentEmpNo(), 8);

    this->Repaint();
    // The flags come from what was last drawn in the cell, hence the Repaint before them. GridRow
    // turns a record index into a grid row, which the title row shifts.
    EXPECT_EQ(this->LastBoxFlags(this->CellRect(0, this->GridRow(3))), Unchecked);
    EXPECT_EQ(this->LastBoxFlags(this->CellRect(0, this->GridRow(5))), Checked);
}

// A plain press on a data cell replaces the two ticks made before it with record 4, employee 9.
// Ctrl then adds employee 2 and takes it away again while 9 stays. The expected {2, 9} follows
// record order, not the order of the clicks.
TYPED_TEST(CheckBoxGridSelection, PressingADataCellSelectsThatRecordAloneAndCtrlTogglesIt)
{
    this->Desktop.Click(*this->Grid, this->IndicatorBox(1));
    this->Desktop.Click(*this->Grid, this->IndicatorBox(2));
    this->Desktop.Click(*this->Grid, this->DataCell(4, 2));
    EXPECT_EQ(this->TickedEmpNos(), (std::vector{9}));

    this->Desktop.AdvanceClock(600);
    this->Desktop.Click(*this->Grid, this->DataCell(0, 3), mbLeft, {ssCtrl});
    EXPECT_EQ(this->TickedEmpNos(), (std::vector{2, 9}));
    this->Desktop.AdvanceClock(600);
    this->Desktop.Click(*this->Grid, this->DataCell(0, 3), mbLeft, {ssCtrl});
    EXPECT_EQ(this->TickedEmpNos(), (std::vector{9}));
}

// A release on the header looks at how many records are ticked. With none or one it ticks all and
// moves to the first record; with more it leaves the current record as the sole tick. Here one
// tick (12) becomes 42, and later the three ticks 9, 11 and 12 shrink to 12, the record pressed
// last.
TYPED_TEST(CheckBoxGridSelection, HeaderReleasesAlternateBetweenAllRecordsAndTheCurrentOne)
{
    this->Desktop.Click(*this->Grid, this->DataCell(6));
    this->Desktop.Click(*this->Grid, this->HeaderBox());
    EXPECT_EQ(this->TickedEmpNos().size(), 42u);
    EXPECT_EQ(this->CurrentEmpNo(), 2);
    this->Repaint();
    EXPECT_EQ(this->LastBoxFlags(this->HeaderRect()), Checked);

    this->Desktop.AdvanceClock(600);
    this->Desktop.Click(*this->Grid, this->DataCell(4));
    this->Desktop.Click(*this->Grid, this->IndicatorBox(5));
    this->Desktop.Click(*this->Grid, this->IndicatorBox(6));
    ASSERT_EQ(this->TickedEmpNos(), (std::vector{9, 11, 12}));
    this->Desktop.AdvanceClock(600);
    this->Desktop.Click(*this->Grid, this->HeaderBox());
    EXPECT_EQ(this->TickedEmpNos(), (std::vector{12}));
    // No Repaint comes before this check, so the toggle itself must have redrawn the header. One
    // tick out of 42 shows as unchecked, not grayed.
    EXPECT_EQ(this->LastBoxFlags(this->HeaderRect()), Unchecked);
}

// Without column sizing a press on the title row selects by itself; on the header box it must
// leave the ticks to the release.
TYPED_TEST(CheckBoxGridSelection, TheHeaderRuleHoldsWithoutColumnSizing)
{
    this->Grid->SetOptions(DemoGridOptions - TDBGridOptions{dgColumnResize});
    this->Desktop.Click(*this->Grid, this->IndicatorBox(5));
    this->Desktop.AdvanceClock(600);
    // The arrow moves the current record from 11 to 9 and leaves the tick on 11. If the header
    // press toggled the current record, there would be two ticks, 9 and 11, and the release would
    // keep one record instead of selecting all 42.
    this->Desktop.PressKey(VK_UP);
    ASSERT_EQ(this->TickedEmpNos(), (std::vector{11}));
    this->Desktop.Click(*this->Grid, this->HeaderBox());
    EXPECT_EQ(this->TickedEmpNos().size(), 42u);

    this->Desktop.AdvanceClock(600);
    this->Desktop.Click(*this->Grid, this->DataCell(4));
    this->Desktop.Click(*this->Grid, this->IndicatorBox(5));
    this->Desktop.AdvanceClock(600);
    this->Desktop.PressKey(VK_DOWN);
    ASSERT_EQ(this->TickedEmpNos(), (std::vector{9, 11}));
    // The current record is not among the two ticked ones. The release still leaves exactly that
    // record ticked, so it has to add the current record and not merely remove the others.
    ASSERT_EQ(this->CurrentEmpNo(), 12);
    this->Desktop.Click(*this->Grid, this->HeaderBox());
    EXPECT_EQ(this->TickedEmpNos(), (std::vector{12}));
}

// The box turns grayed from two ticks up to one less than the record count, and checked when the
// two counts are equal. A single tick stays unchecked, as that is also what an ordinary click on a
// row leaves behind.
TYPED_TEST(CheckBoxGridSelection, HeaderBoxShowsNoneSomeOrAllByCount)
{
    struct Case {
        const char* Name;
        int Ticked;
        unsigned Flags;
    };
    const Case cases[] = {{"none", 0, Unchecked}, {"one of many", 1, Unchecked}, {"two", 2, Grayed},
                          {"all but one", 41, Grayed}, {"all", 42, Checked}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        this->Grid->SelectedRows()->Clear();
        this->Data->First();
        // Ticking works on the current record, so the loop walks the data set along with the
        // count. After 41 ticks the last record is current but unticked, which makes the "all but
        // one" case.
        for (int i = 0; i < c.Ticked; ++i, this->Data->Next())
            this->Grid->SelectedRows()->SetCurrentRowSelected(true);
        this->Repaint();
        EXPECT_EQ(this->LastBoxFlags(this->HeaderRect()), c.Flags);
    }
}

// A deleted record has to leave the selection list too. If its entry stayed, the list would count
// 42 against 41 records and the header could no longer show "all" by comparing the two.
TYPED_TEST(CheckBoxGridSelection, ARecordDeletedAfterSelectAllLeavesAllTicked)
{
    struct Case {
        const char* Name;
        std::function<void()> DeleteOne;
    };
    const Case cases[] = {
        {"from code", [this] { this->Data->Delete(); }},
        {"from code, controls disabled", [this] {
             // While controls are disabled the grid is not told of the single deletion; it has to
             // put its list right when EnableControls reports the change.
             this->Data->DisableControls();
             this->Data->Delete();
             this->Data->EnableControls();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both cases run on the same data set, so the count is read afresh: 42 in the first round,
        // 41 in the second.
        const long long records = this->Data->RecordCount();
        // The first round leaves 41 ticks behind. Without this Clear the header click would reduce
        // them to one record instead of selecting all.
        this->Grid->SelectedRows()->Clear();
        this->Desktop.Click(*this->Grid, this->HeaderBox());
        ASSERT_EQ(this->Grid->SelectedRows()->Count(), records);
        this->Data->SetRecNo(5);
        // Read before the deletion, because afterwards another record is current.
        const int gone = this->CurrentEmpNo();
        c.DeleteOne();
        this->Desktop.PumpUntilIdle();
        ASSERT_EQ(this->Data->RecordCount(), records - 1);
        EXPECT_EQ(this->Grid->SelectedRows()->Count(), records - 1);
        const std::vector<int> ticked = this->TickedEmpNos();
        EXPECT_EQ(std::count(ticked.begin(), ticked.end(), gone), 0);
        this->Repaint();
        EXPECT_EQ(this->LastBoxFlags(this->HeaderRect()), Checked);
        // The next round clicks the same header box, which must not pair with this round's click
        // as a double click.
        this->Desktop.AdvanceClock(600);
    }
}

// Compares the set of cells drawn in during one click with the set that should have been. A cell
// too many means needless painting, a cell too few means a stale look on the screen, and the
// equality catches both.
TYPED_TEST(CheckBoxGridSelection, AClickOnAnotherRowsBoxPaintsOnlyTheCellsWhoseLookChanges)
{
    // Without a handler the row left changes only its indicator and focus cell; a program's
    // OnDrawColumnCell may paint the current record its own way, so both rows repaint whole.
    for (const bool handler : {false, true}) {
        SCOPED_TRACE(handler ? "with OnDrawColumnCell" : "default drawing");
        // The handler does nothing; its being assigned is what changes the repaint rule. It is
        // never removed again, so the round without a handler has to come first.
        if (handler)
            this->Grid->OnDrawColumnCell = [](TObject*, const TRect&, int, TColumn*, TGridDrawState) {};
        this->Grid->SelectedRows()->Clear();
        this->Desktop.AdvanceClock(600);
        // Makes record 2 the current row with its tick set. The trace is cleared only after this,
        // so it holds just the painting caused by the move to record 9.
        this->Desktop.Click(*this->Grid, this->IndicatorBox(2));
        this->Desktop.AdvanceClock(600);
        this->Trace.Clear();
        this->Desktop.Click(*this->Grid, this->IndicatorBox(9));
        this->Desktop.PumpUntilIdle();
        ASSERT_EQ(this->TickedEmpNos(), (std::vector{5, 20}));
        // The cells that calls were drawn in, by the cell that holds the top left of each call;
        // grid lines span many cells and the scroll bars lie outside them, left out both.
        std::set<std::pair<int, int>> cells;
        for (const TDrawCall& call : this->Trace.Calls()) {
            // Keeps calls that fit inside one cell: no taller than a row plus its grid line, no
            // wider than 200 pixels and starting inside the client width.
            if (call.Owner != this->Grid || call.Rect.IsEmpty() || call.Rect.Left >= this->Grid->ClientWidth() ||
                call.Rect.Height() > this->Grid->RowHeights(1) + 1 || call.Rect.Width() > 200)
                continue;
            for (int row = 0; row < this->Grid->RowCount(); ++row)
                for (int col = 0; col < this->Grid->ColCount(); ++col) {
                    const TRect cell = this->CellRect(col, row);
                    // The extra pixel at the bottom and right counts a call that starts on the
                    // grid line as part of the cell before that line. Cells scrolled out of view
                    // have an empty rectangle and are passed over.
                    if (!cell.IsEmpty() && call.Rect.Top >= cell.Top && call.Rect.Top < cell.Bottom + 1 &&
                        call.Rect.Left >= cell.Left && call.Rect.Left < cell.Right + 1)
                        cells.insert({col, row});
                }
        }
        std::set<std::pair<int, int>> expected;
        // A title cell with a non-empty rectangle marks a visible column. The row entered is
        // expected in all of those; the row left, without a handler, only in column 0 and in the
        // focused column.
        for (int col = 0; col < this->Grid->ColCount(); ++col)
            if (!this->CellRect(col, 0).IsEmpty()) {
                expected.insert({col, this->GridRow(9)});
                if (handler || col == 0 || col == this->Grid->Col())
                    expected.insert({col, this->GridRow(2)});
            }
        // The header box is painted again after a press only by a grid that redraws it then.
        if (TypeParam::HeaderRedrawAfterPress)
            expected.insert({0, 0});
        EXPECT_EQ(cells, expected);
    }
}

TYPED_TEST(CheckBoxGridSelection, ThePressRepaintsTheHeaderBoxAtOnceWhereTheGridRedrawsAfterAPress)
{
    // Two ticked (a grayed header), then a press on the current record's box unticks it. The
    // press moves no record, so the data grid repaints only that row, not the header cell.
    this->Desktop.Click(*this->Grid, this->IndicatorBox(0));
    // Ticks employees 2 and 4 and leaves 4 current, so the press below takes the count from two to
    // one and the header from grayed to unchecked.
    this->Desktop.Click(*this->Grid, this->IndicatorBox(1));
    this->Desktop.AdvanceClock(600);
    this->Trace.Clear();
    // Only the press is sent and no messages are pumped before the checks, so a redraw that waited
    // for a later paint would not pass as an immediate one.
    this->Desktop.Press(*this->Grid, this->IndicatorBox(1));
    if constexpr (TypeParam::HeaderRedrawAfterPress) {
        // Drawn by the press itself, before any repaint of the cell.
        EXPECT_EQ(this->Trace.Calls().front().Name, "DrawFrameControl");
        EXPECT_EQ(this->LastBoxFlags(this->HeaderRect()), Unchecked);
    } else {
        // The box catches up at its next repaint.
        EXPECT_FALSE(this->Trace.Any("DrawFrameControl", this->HeaderRect()));
        this->Repaint();
        EXPECT_EQ(this->LastBoxFlags(this->HeaderRect()), Unchecked);
    }
    // Completes the click, so the mouse button is not left held down when the test ends.
    this->Desktop.Release(*this->Grid, this->IndicatorBox(1));
}

TYPED_TEST(CheckBoxGridSelection, AKeyThatChangesTheSelectionRepaintsTheHeaderBoxAtOnce)
{
    // Each key changes the list only where the current row is; the header cell is not
    // invalidated, so only the key rule brings its box up to date.
    struct Case {
        const char* Name;
        WORD Key;
        TShiftState Shift;
        unsigned Flags;
    };
    const Case cases[] = {{"Space unticks one of two", VK_SPACE, {}, Unchecked},
                          {"Shift+Down ticks a third", VK_DOWN, {ssShift}, Grayed},
                          {"Ctrl+A ticks all", 'A', {ssCtrl}, Checked}};
    // Each round starts with employees 2 and 4 ticked and 4 current. Space leaves one tick,
    // Shift+Down moves to 5 and makes three, and Ctrl+A makes 42.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        this->Grid->SelectedRows()->Clear();
        this->Desktop.AdvanceClock(600);
        this->Desktop.Click(*this->Grid, this->IndicatorBox(0));
        this->Desktop.Click(*this->Grid, this->IndicatorBox(1));
        // Painting still pending from the two clicks is finished before the trace is cleared.
        // Otherwise a late header repaint could pass for the key's work, above all in the
        // Shift+Down case, where the box is grayed before and after.
        this->Desktop.PumpUntilIdle();
        this->Trace.Clear();
        this->Desktop.PressKey(c.Key, c.Shift);
        EXPECT_EQ(this->LastBoxFlags(this->HeaderRect()), c.Flags);
    }
}

TYPED_TEST(CheckBoxGridSelection, AKeyOnAClosedDataSetRedrawsTheHeaderBoxOnlyUnderTheEveryKeyRule)
{
    this->Data->SetActive(false);
    this->Grid->SetFocus();
    // Closing the data set causes painting of its own, which must be over before the trace starts.
    // The focus is set so that the key reaches the grid.
    this->Desktop.PumpUntilIdle();
    this->Trace.Clear();
    this->Desktop.PressKey(VK_DOWN);
    if constexpr (TypeParam::KeyRule == TKeyRule::EveryKey)
        EXPECT_EQ(this->LastBoxFlags(this->HeaderRect()), Unchecked);
    else
        EXPECT_FALSE(this->Trace.Any("DrawFrameControl", this->HeaderRect()));
}

TYPED_TEST(CheckBoxGridSelection, AClosedDataSetLeavesTheIndicatorCellsBareAndTheRulesIdle)
{
    this->Data->SetActive(false);
    this->Repaint();
    EXPECT_EQ(this->LastBoxFlags(this->HeaderRect()), Unchecked);
    // The rectangle covers column 0 from below the title row to the bottom of the client area:
    // rows without records get no box at all, while the header keeps an unchecked one.
    EXPECT_FALSE(this->Trace.Any("DrawFrameControl", Rect(0, this->Grid->RowHeights(0), this->Grid->ColWidths(0), this->Grid->ClientHeight())));
    this->Desktop.Click(*this->Grid, this->IndicatorBox(1));
    this->Desktop.Click(*this->Grid, this->HeaderBox());
    EXPECT_EQ(this->Grid->SelectedRows()->Count(), 0);
    EXPECT_FALSE(this->Grid->IsRowSelected());
}

// The second press of a double click must not toggle again, or the tick on employee 5 would be
// gone at the end.
TYPED_TEST(CheckBoxGridSelection, ADoubleClickOnAnIndicatorBoxTogglesOnce)
{
    this->Desktop.DoubleClick(*this->Grid, this->IndicatorBox(2));
    EXPECT_EQ(this->TickedEmpNos(), (std::vector{5}));
}

// Unlike the row boxes, the header acts on both releases of a double click. The first ticks all 42
// and moves to employee 2; the second finds more than one tick and keeps that record alone.
TYPED_TEST(CheckBoxGridSelection, ADoubleClickOnTheHeaderTogglesTwice)
{
    this->Desktop.DoubleClick(*this->Grid, this->HeaderBox());
    EXPECT_EQ(this->TickedEmpNos(), (std::vector{2}));
}

// The header rule does not depend on which button is released.
TYPED_TEST(CheckBoxGridSelection, ARightButtonReleaseOnTheHeaderToggles)
{
    this->Desktop.Click(*this->Grid, this->HeaderBox(), mbRight);
    EXPECT_EQ(this->TickedEmpNos().size(), 42u);
}

// The walk starts from the first record although employee 20 is current, and it does not go back
// there: it ends on employee 2, with the controls enabled again.
TYPED_TEST(CheckBoxGridSelection, SelectAllWalksInRecordOrderAndReturnsToTheFirstRecord)
{
    this->Desktop.Click(*this->Grid, this->DataCell(9));
    this->Grid->SelectAllRecords();
    EXPECT_EQ(this->TickedEmpNos(), FirstEmpNos(42));
    EXPECT_EQ(this->CurrentEmpNo(), 2);
    EXPECT_FALSE(this->Data->ControlsDisabled());
}

// The exception reaches the caller, but the walk still cleans up behind itself: controls are
// enabled, the first record is current, and the ten ticks set before the failure (employees 2 to
// 20) stay. Controls left disabled would cut the grid off from later data changes.
TYPED_TEST(CheckBoxGridSelection, AFailedWalkKeepsWhatItSelectedAndReturnsToTheFirstRecord)
{
    this->Desktop.Click(*this->Grid, this->DataCell(9));
    this->Data->RefusedFrom = 10;
    EXPECT_THROW(this->Grid->SelectAllRecords(), EDatabaseError);
    // Lifts the refusal before the checks, which need the records to be readable again.
    this->Data->RefusedFrom = std::numeric_limits<long long>::max();
    EXPECT_FALSE(this->Data->ControlsDisabled());
    EXPECT_EQ(this->CurrentEmpNo(), 2);
    EXPECT_EQ(this->TickedEmpNos(), FirstEmpNos(10));
}

// With no ticks the toggle selects all 42 records. Neither the walk nor the header redraw may
// create a window handle, since a grid without a parent has nowhere to put one.
TYPED_TEST(CheckBoxGridSelection, AToggleFromCodeWorksOnAGridWithoutAWindow)
{
    typename TypeParam::TGrid unparented(nullptr);
    // The two grid classes start with different MultiSelectCheckbox defaults, so a newly built
    // grid has to be switched on before the rules can be tested.
    this->SwitchRulesOn(unparented);
    unparented.SetOptions(DemoGridOptions);
    unparented.SetDataSource(this->Source);
    unparented.ToggleHeaderCheck();
    EXPECT_EQ(unparented.SelectedRows()->Count(), 42);
    EXPECT_FALSE(unparented.HandleAllocated());
}

// Covers both ways to lack a data set: a grid with no data source, and a grid whose source has
// lost its data set while a record was ticked.
TYPED_TEST(CheckBoxGridSelection, SelectAllWithoutADataSetIsRefused)
{
    typename TypeParam::TGrid unbound(nullptr);
    EXPECT_THROW(unbound.SelectAllRecords(), EInvalidOperation);
    this->Desktop.Click(*this->Grid, this->DataCell(2));
    this->Source->SetDataSet(nullptr);
    EXPECT_THROW(this->Grid->SelectAllRecords(), EInvalidOperation);
}

// Zero ticks equal zero records, so the header shows "all". A closed data set differs: it has no
// records to compare and shows an unchecked box.
TYPED_TEST(CheckBoxGridSelection, AnEmptyDataSetShowsAllAndTheToggleChangesNothing)
{
    while (!this->Data->IsEmpty())
        this->Data->Delete();
    this->Repaint();
    EXPECT_EQ(this->LastBoxFlags(this->HeaderRect()), Checked);
    this->Desktop.Click(*this->Grid, this->HeaderBox());
    EXPECT_EQ(this->Grid->SelectedRows()->Count(), 0);
}

// With the option off, a press on a second indicator cell replaces the first tick, and a release
// on the header changes nothing. The header loses its box, but the rows still show their state.
TYPED_TEST(CheckBoxGridSelection, MultiSelectCheckboxOffLeavesThePlainMultiSelectAndTheRowBoxes)
{
    this->Grid->SetMultiSelectCheckbox(false);
    this->Desktop.Click(*this->Grid, this->IndicatorBox(1));
    this->Desktop.Click(*this->Grid, this->IndicatorBox(3));
    EXPECT_EQ(this->TickedEmpNos(), (std::vector{8}));
    this->Desktop.AdvanceClock(600);
    this->Desktop.Click(*this->Grid, this->HeaderBox());
    EXPECT_EQ(this->TickedEmpNos(), (std::vector{8}));

    this->Repaint();
    EXPECT_FALSE(this->Trace.Any("DrawFrameControl", this->HeaderRect()));
    EXPECT_EQ(this->LastBoxFlags(this->CellRect(0, this->GridRow(3))), Checked);
}

// Both kinds of box are still drawn, but they stay unchecked because the selection list remains
// empty.
TYPED_TEST(CheckBoxGridSelection, WithoutMultiSelectNothingIsTickedAndTheHeaderStaysEmpty)
{
    this->Grid->SetOptions(DemoGridOptions - TDBGridOptions{dgMultiSelect});
    this->Desktop.Click(*this->Grid, this->IndicatorBox(2));
    this->Desktop.Click(*this->Grid, this->HeaderBox());
    EXPECT_EQ(this->Grid->SelectedRows()->Count(), 0);
    this->Repaint();
    EXPECT_EQ(this->LastBoxFlags(this->CellRect(0, this->GridRow(2))), Unchecked);
    EXPECT_EQ(this->LastBoxFlags(this->HeaderRect()), Unchecked);
}

// Column 0 is now a data column. Presses in it add ticks and its title cell acts as the header:
// two ticks, 4 and 8, shrink to the current record 8. No box is drawn in the column's cells.
TYPED_TEST(CheckBoxGridSelection, WithoutTheIndicatorTheFirstDataColumnCarriesTheRules)
{
    this->Grid->SetOptions(DemoGridOptions - TDBGridOptions{dgIndicator});
    this->Desktop.Click(*this->Grid, this->Grid->CellCenter(0, 2));
    this->Desktop.Click(*this->Grid, this->Grid->CellCenter(0, 4));
    EXPECT_EQ(this->TickedEmpNos(), (std::vector{4, 8}));
    this->Desktop.AdvanceClock(600);
    this->Desktop.Click(*this->Grid, this->Grid->CellCenter(0, 0));
    EXPECT_EQ(this->TickedEmpNos(), (std::vector{8}));
    EXPECT_FALSE(this->Trace.Any("DrawFrameControl", this->CellRect(0, 3)));
}

TYPED_TEST(CheckBoxGridSelection, WithoutColumnResizeAHeaderPressTogglesTheCurrentRecordFirst)
{
    this->Grid->SetOptions(DemoGridOptions - TDBGridOptions{dgColumnResize});
    // The press ticks the current record (one selected), so the release selects all.
    this->Desktop.Click(*this->Grid, this->HeaderBox());
    EXPECT_EQ(this->TickedEmpNos().size(), 42u);
    // Now the press unticks the current record (41 selected): the release keeps it alone.
    this->Desktop.AdvanceClock(600);
    this->Desktop.Click(*this->Grid, this->HeaderBox());
    EXPECT_EQ(this->TickedEmpNos(), (std::vector{2}));
}

TYPED_TEST(CheckBoxGridSelection, TheIndicatorColumnIs24PixelsAfterEveryLayout)
{
    EXPECT_EQ(this->Grid->ColWidths(0), 24);
    // A new font height and a change of options each make the grid lay itself out again, which
    // could give the column another width.
    this->Grid->Font()->SetHeight(-16);
    this->Grid->SetOptions(DemoGridOptions - TDBGridOptions{dgTitles});
    this->Desktop.PumpUntilIdle();
    EXPECT_EQ(this->Grid->ColWidths(0), 24);
}

// The setter must not return early when the value is unchanged.
TYPED_TEST(CheckBoxGridSelection, AssigningTheSameMultiSelectCheckboxStillRepaints)
{
    this->Desktop.PumpUntilIdle();
    this->Trace.Clear();
    this->Grid->SetMultiSelectCheckbox(true);
    this->Desktop.PumpUntilIdle();
    EXPECT_GT(this->Trace.Count("DrawFrameControl"), 0);
    // Asks a newly built grid, as the fixture's grid has had the option assigned and no longer
    // tells the default.
    EXPECT_EQ(typename TypeParam::TGrid(nullptr).MultiSelectCheckbox(), TypeParam::MultiSelectCheckboxDefault);
}
