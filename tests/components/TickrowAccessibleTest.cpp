// The check-box grid as a screen reader sees it: the table of header row and record rows,
// the boxes' names and states, their actions, the table and selection facets, and the exact
// notices a recording sink hears for each way the ticks change.

#include "CheckBoxGridFixture.h"
#include "CheckBoxGridTraits.h"

#include "StdCtrls.h"
#include "TAccessibleRecorder.h"
#include "ScopeGuard.h"
#include "TCheckBoxGridAccessible.h"

#include <gmock/gmock.h>

#include <string>

namespace {

using Lines = std::vector<std::string>;

using TickrowOnDesktop = CheckBoxGridOnDesktop<TTickrowTraits>;

// Keeps the grid's accessible object with its table facet and records the notices sent to the
// sink. Rows count records from 0, the header is row -1, and column 0 holds the boxes.
class TickrowAccessible : public TickrowOnDesktop {
protected:
    TickrowAccessible()
    {
        Object = Grid->Accessible();
        Table = Object->Table();
        Grid->SetFocus();
        Desktop.PumpUntilIdle();
        // Drops the notices caused by focusing the grid, so tests start with an empty recording.
        Recorder.Clear();
    }

    TAccessiblePtr Cell(long long Row, int Column) const
    {
        // Looks the part up afresh by its id instead of keeping it, so a row or column that does
        // not exist gives null. Box and HeaderBox go through here too.
        return FindAccessible({Object->Id().Object, TAccessiblePart::Cell, static_cast<int>(Row), Column});
    }
    TAccessiblePtr Box(long long Row) const { return Cell(Row, 0); }
    TAccessiblePtr HeaderBox() const { return Cell(-1, 0); }
    bool Has(const TAccessiblePtr& Part, TAccessibleState State) const { return Part->States().Contains(State); }
    String LastNameOf(long long Row) const
    {
        String name;
        // ReadRecordAt counts from 1 and rows count from 0, so row 3 reads record 4.
        Data->ReadRecordAt(Row + 1, [&] { name = Data->FieldByName(u"LastName")->DisplayText(); });
        return name;
    }
    // Actions at the backend boundary, then the notices they caused.
    Lines After(const std::function<void()>& Action)
    {
        // Clearing first leaves out earlier notices. The pump after the action is needed because
        // notices are queued, and reading the lines at once could miss them.
        Recorder.Clear();
        Action();
        Desktop.PumpUntilIdle();
        return Recorder.Lines();
    }
    void ClickBox(int DataRow)
    {
        // Moves the clock past the usual 500 ms double-click time, so clicks in a row stay
        // separate single clicks.
        Desktop.AdvanceClock(600);
        Desktop.Click(*Grid, IndicatorBox(DataRow));
    }
    void ClickHeader()
    {
        Desktop.AdvanceClock(600);
        // The qualified name picks the base fixture's HeaderBox, a place to click; the one in this
        // class hides it and returns an accessible part.
        Desktop.Click(*Grid, TickrowOnDesktop::HeaderBox());
    }

    TAccessibleRecorder Recorder;
    std::shared_ptr<TControlAccessible> Object;
    // Obtained from Object and not owned here.
    TAccessibleTable* Table = nullptr;
};

} // namespace

TEST_F(TickrowAccessible, TheTableHasTheHeaderRowFirstAndOneRowOfCellsPerRecord)
{
    EXPECT_EQ(Object->Role(), TAccessibleRole::Table);
    // Named by its hint, else by its window's caption, its component name only without both.
    EXPECT_EQ(Object->Name(), Grid->Name());
    Form->SetCaption(u"Staff");
    EXPECT_EQ(Object->Name(), u"Staff");
    Grid->SetHint(u"Employees");
    EXPECT_EQ(Object->Name(), u"Employees");
    EXPECT_TRUE(Has(Object, TAccessibleState::MultiSelectable));
    EXPECT_TRUE(Has(Object, TAccessibleState::Focused));
    EXPECT_EQ(Table->RowCount(), 42);
    EXPECT_EQ(Table->ColumnCount(), 1 + Grid->Columns()->Count());
    ASSERT_EQ(Object->ChildCount(), 43);
    EXPECT_EQ(Object->ChildAt(43), nullptr);

    TAccessiblePtr header = Object->ChildAt(0);
    EXPECT_EQ(header->Role(), TAccessibleRole::TableRow);
    ASSERT_EQ(header->ChildCount(), Table->ColumnCount());
    EXPECT_EQ(header->ChildAt(0)->Role(), TAccessibleRole::CheckBox);
    EXPECT_EQ(header->ChildAt(0)->Name(), u"Select all records");
    EXPECT_EQ(header->ChildAt(1)->Role(), TAccessibleRole::ColumnHeader);
    EXPECT_EQ(header->ChildAt(1)->Name(), u"EmpNo");
    EXPECT_EQ(Table->ColumnName(2), u"LastName");

    TAccessiblePtr row = Object->ChildAt(4);
    EXPECT_EQ(row->Parent()->Id(), Object->Id());
    EXPECT_EQ(row->IndexInParent(), 4);
    EXPECT_EQ(row->Name(), LastNameOf(3));
    TAccessiblePtr box = row->ChildAt(0);
    EXPECT_EQ(box->Role(), TAccessibleRole::CheckBox);
    EXPECT_EQ(box->Name(), LastNameOf(3));
    EXPECT_EQ(box->Parent()->Id(), row->Id());
    EXPECT_EQ(box->TableCell()->Row(), 3);
    EXPECT_EQ(box->TableCell()->Table()->Id(), Object->Id());
    EXPECT_EQ(row->ChildAt(1)->Name(), u"8");
    EXPECT_EQ(Table->CellAt(3, 1)->Id(), row->ChildAt(1)->Id());
    EXPECT_EQ(Table->ColumnHeader(0)->Id(), header->ChildAt(0)->Id());
}

TEST_F(TickrowAccessible, BoxesAndRowsFollowTheTicksAndTheHeaderFollowsTheCount)
{
    // The header's state depends on the count: none or one ticked leaves it plain, several make it
    // indeterminate, and all 42, tried after the loop, make it checked.
    const struct Case {
        const char* Name;
        std::vector<int> Ticked;
        bool HeaderChecked, HeaderIndeterminate;
    } cases[] = {
        {"none", {}, false, false},
        {"one", {3}, false, false},
        {"some", {3, 5, 9}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->SelectedRows()->Clear();
        for (int row : c.Ticked) {
            // Ticking works on the current record, so the dataset is moved first. RecNo counts
            // from 1: row 3 is record 4.
            Data->SetRecNo(row + 1);
            Grid->SelectedRows()->SetCurrentRowSelected(true);
        }
        // Row 4 is ticked in none of the cases, so it shows that a tick does not spill over to its
        // neighbours.
        for (int row : {3, 4, 5, 9}) {
            const bool ticked = std::find(c.Ticked.begin(), c.Ticked.end(), row) != c.Ticked.end();
            EXPECT_EQ(Has(Box(row), TAccessibleState::Checked), ticked) << row;
            EXPECT_EQ(Has(Object->ChildAt(row + 1), TAccessibleState::Selected), ticked) << row;
            EXPECT_EQ(Table->IsRowSelected(row), ticked) << row;
        }
        EXPECT_EQ(Has(HeaderBox(), TAccessibleState::Checked), c.HeaderChecked);
        EXPECT_EQ(Has(HeaderBox(), TAccessibleState::Indeterminate), c.HeaderIndeterminate);
        // SelectedRows is compared as an ordered list, so the Ticked lists above must stay in
        // ascending order.
        EXPECT_EQ(Table->SelectedRows(), std::vector<long long>(c.Ticked.begin(), c.Ticked.end()));
        EXPECT_EQ(Object->Selection()->SelectedCount(), static_cast<long long>(c.Ticked.size()));
        // Three ticks, for example, must put "3 of 42 records ticked." somewhere in the header's
        // description.
        const String count = IntToStr(static_cast<int>(c.Ticked.size())) + u" of 42 records ticked.";
        EXPECT_NE(HeaderBox()->Description().find(count), String::npos) << StringToUTF8(HeaderBox()->Description());
    }
    Grid->SelectAllRecords();
    EXPECT_TRUE(Has(HeaderBox(), TAccessibleState::Checked));
    EXPECT_FALSE(Has(HeaderBox(), TAccessibleState::Indeterminate));
    EXPECT_EQ(Table->SelectedRows().size(), 42u);
    EXPECT_NE(HeaderBox()->Description().find(u"otherwise leaves only the current record"), String::npos);
}

TEST_F(TickrowAccessible, BoundsAreTheCellsOnTheScreenAndRowsOutOfViewAreNotShowing)
{
    const TPoint origin = Grid->ClientToScreen(TPoint{0, 0});
    // CellRect is in client coordinates while accessible bounds are in screen coordinates, so the
    // grid's client origin is added.
    TRect expected = CellRect(0, GridRow(3));
    OffsetRect(expected, origin.X, origin.Y);
    EXPECT_EQ(Box(3)->ScreenBounds(), expected);
    EXPECT_TRUE(Has(Box(3), TAccessibleState::Showing));
    TRect header = CellRect(0, 0);
    OffsetRect(header, origin.X, origin.Y);
    EXPECT_EQ(HeaderBox()->ScreenBounds(), header);

    // Row 41 is the last record and is scrolled out of view. Its bounds are empty, but the part
    // still exists and reads its name from the data.
    EXPECT_TRUE(Box(41)->ScreenBounds().IsEmpty());
    EXPECT_FALSE(Has(Box(41), TAccessibleState::Showing));
    EXPECT_EQ(Box(41)->Name(), LastNameOf(41));
}

TEST_F(TickrowAccessible, ActionsTickLikeThePressesTheyStandFor)
{
    ASSERT_EQ(Box(3)->ActionCount(), 1);
    EXPECT_EQ(Box(3)->ActionName(0), u"toggle");
    // Rows 3 and 5 hold employees 8 and 11. An action also makes its row current, as a click
    // would, so the current employee is 11 after the second one. Repeating the action on row 3
    // removes 8 and keeps 11.
    EXPECT_TRUE(Box(3)->DoAction(0));
    EXPECT_TRUE(Box(5)->DoAction(0));
    EXPECT_EQ(TickedEmpNos(), (std::vector{8, 11}));
    EXPECT_EQ(CurrentEmpNo(), 11);
    EXPECT_TRUE(Box(3)->DoAction(0));
    EXPECT_EQ(TickedEmpNos(), (std::vector{11}));

    // With one record ticked the header ticks all 42; from all, its second action goes back to a
    // single tick.
    EXPECT_TRUE(HeaderBox()->DoAction(0));
    EXPECT_EQ(TickedEmpNos().size(), 42u);
    EXPECT_TRUE(HeaderBox()->DoAction(0));
    EXPECT_EQ(TickedEmpNos(), (std::vector{2}));

    EXPECT_TRUE(Object->Selection()->ClearSelection());
    EXPECT_TRUE(TickedEmpNos().empty());
    EXPECT_TRUE(Object->Selection()->SelectAll());
    EXPECT_EQ(TickedEmpNos().size(), 42u);
    // False takes the tick off row 0 and leaves the rest: 42 - 1 = 41.
    EXPECT_TRUE(Table->SelectRow(0, false));
    EXPECT_EQ(TickedEmpNos().size(), 41u);

    // Data cells offer no action, so DoAction on one returns false instead of ticking the row.
    EXPECT_EQ(Object->ChildAt(4)->ChildAt(1)->ActionCount(), 0);
    EXPECT_FALSE(Cell(3, 1)->DoAction(0));
    // A disabled grid refuses the actions of the boxes and of the header, though their parts can
    // still be looked up.
    Grid->SetEnabled(false);
    EXPECT_FALSE(Box(3)->DoAction(0));
    EXPECT_FALSE(HeaderBox()->DoAction(0));
}

// Only boxes on the screen are boxes, and a box offers its toggle only where toggling works.
TEST_F(TickrowAccessible, WithoutTheHeaderBoxTheTitleIsPlainAndBoxesToggleOnlyUnderMultiSelect)
{
    Grid->SetMultiSelectCheckbox(false);
    EXPECT_EQ(HeaderBox()->Role(), TAccessibleRole::ColumnHeader);
    EXPECT_FALSE(Has(HeaderBox(), TAccessibleState::Checkable));
    EXPECT_EQ(HeaderBox()->ActionCount(), 0);
    // Space still ticks the current record, and so does the box's action.
    ASSERT_EQ(Box(3)->ActionCount(), 1);
    EXPECT_TRUE(Box(3)->DoAction(0));
    EXPECT_EQ(TickedEmpNos(), (std::vector{8}));

    Grid->SetOptions(Grid->Options() - dgMultiSelect);
    EXPECT_EQ(Box(3)->ActionCount(), 0);
    EXPECT_FALSE(Box(3)->DoAction(0));
}

TEST_F(TickrowAccessible, EachChangeOfTheTicksSendsItsExactNotices)
{
    // A press moves the cursor, and so the focus, before it ticks.
    EXPECT_EQ(After([&] { ClickBox(3); }),
              (Lines{"cell 3,0 state-changed:focused 1", "control active-descendant-changed cell 3,0",
                     "cell 3,0 state-changed:checked 1", "row 3 state-changed:selected 1", "control selection-changed"}));
    EXPECT_EQ(After([&] { ClickBox(5); }),
              (Lines{"cell 3,0 state-changed:focused 0", "cell 5,0 state-changed:focused 1",
                     "control active-descendant-changed cell 5,0", "cell 5,0 state-changed:checked 1",
                     "row 5 state-changed:selected 1", "control selection-changed", "cell -1,0 state-changed:indeterminate 1"}));
    // From some: only the current record (row 5) stays.
    // Every header toggle ends with the notice of the count (the grid's item 0).
    EXPECT_EQ(After([&] { ClickHeader(); }),
              (Lines{"cell 3,0 state-changed:checked 0", "row 3 state-changed:selected 0", "control selection-changed",
                     "cell -1,0 state-changed:indeterminate 0", "item 0 state-changed:showing 1"}));
    const TAccessiblePtr notice = FindAccessible({Object->Id().Object, TAccessiblePart::Item, 0, 0});
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->Role(), TAccessibleRole::Notification);
    EXPECT_EQ(notice->Name(), u"1 of 42 records ticked");
    // From one (as from none): all 42, one batch; the cursor goes back to the first record,
    // whose box is the one told of its tick.
    EXPECT_EQ(After([&] { ClickHeader(); }),
              (Lines{"cell 5,0 state-changed:focused 0", "cell 0,0 state-changed:focused 1",
                     "control active-descendant-changed cell 0,0", "cell 0,0 state-changed:checked 1",
                     "row 0 state-changed:selected 1", "control selection-changed", "cell -1,0 state-changed:checked 1",
                     "item 0 state-changed:showing 1"}));
    EXPECT_EQ(notice->Name(), u"All 42 records ticked");
    // From all: back to the current record.
    EXPECT_EQ(After([&] { ClickHeader(); }),
              (Lines{"control selection-changed", "cell -1,0 state-changed:checked 0", "item 0 state-changed:showing 1"}));
    EXPECT_EQ(After([&] { Desktop.PressKey('A', {ssCtrl}); }),
              (Lines{"control selection-changed", "cell -1,0 state-changed:checked 1", "item 0 state-changed:showing 1"}));
    // Selecting all again changes no tick, but the user still hears the count.
    EXPECT_EQ(After([&] { Desktop.PressKey('A', {ssCtrl}); }), (Lines{"item 0 state-changed:showing 1"}));
    // Moving the mouse changes nothing and tells nothing.
    EXPECT_EQ(After([&] { Desktop.MoveTo(*Grid, DataCell(4)); }), Lines{});
}

// Readers follow the selected-record list itself: ticks that the program makes, without any
// input to the grid, are told as the user's are.
TEST_F(TickrowAccessible, TicksMadeByTheProgramAreToldAsTheUsersAre)
{
    EXPECT_EQ(After([&] { Data->SetRecNo(9); }),
              (Lines{"cell 8,0 state-changed:focused 1", "control active-descendant-changed cell 8,0"}));
    EXPECT_EQ(After([&] { Grid->SelectedRows()->SetCurrentRowSelected(true); }),
              (Lines{"cell 8,0 state-changed:checked 1", "row 8 state-changed:selected 1", "control selection-changed"}));
    EXPECT_EQ(After([&] { Grid->SelectedRows()->Clear(); }),
              (Lines{"cell 8,0 state-changed:checked 0", "row 8 state-changed:selected 0", "control selection-changed"}));
}

TEST_F(TickrowAccessible, ACommandThatFindsNothingTickedHasTheCountAnnounced)
{
    EXPECT_THAT(After([&] { Grid->AnnounceTickedCount(); }), ::testing::Contains("item 0 state-changed:showing 1"));
    EXPECT_EQ(FindAccessible({Object->Id().Object, TAccessiblePart::Item, 0, 0})->Name(), u"No records ticked");
}

// The cursor is the focus: the current record's box is focused while the grid has the focus,
// the keys that move the cursor move it, and a tick by key is told on the focused box.
TEST_F(TickrowAccessible, TheCurrentRecordsBoxIsTheFocusAndMovesWithTheCursor)
{
    auto* other = new TButton(Form);
    other->SetParent(Form);
    other->SetBounds(0, 0, 80, 20);
    AccessibleOf(other);
    other->SetFocus();
    Desktop.PumpUntilIdle();
    EXPECT_FALSE(Has(Box(0), TAccessibleState::Focused));
    EXPECT_TRUE(Has(Box(0), TAccessibleState::Focusable));
    EXPECT_FALSE(Has(Cell(0, 1), TAccessibleState::Focusable));
    EXPECT_FALSE(Has(HeaderBox(), TAccessibleState::Focusable));

    // Coming in tells of the box, not the table (a reader would go to a ticked row instead).
    EXPECT_EQ(After([&] { Grid->SetFocus(); }),
              (Lines{"control state-changed:focused 0", "cell 0,0 state-changed:focused 1",
                     "control active-descendant-changed cell 0,0"}));
    EXPECT_EQ(Recorder.Events()[0].Source, AccessibleOf(other)->Id());
    EXPECT_TRUE(Has(Box(0), TAccessibleState::Focused));
    EXPECT_TRUE(Has(Object, TAccessibleState::Focused));

    EXPECT_EQ(After([&] { Desktop.PressKey(VK_DOWN); }),
              (Lines{"cell 0,0 state-changed:focused 0", "cell 1,0 state-changed:focused 1",
                     "control active-descendant-changed cell 1,0"}));
    EXPECT_FALSE(Has(Box(0), TAccessibleState::Focused));
    EXPECT_TRUE(Has(Box(1), TAccessibleState::Focused));
    EXPECT_EQ(After([&] { Desktop.PressKey(VK_SPACE); }),
              (Lines{"cell 1,0 state-changed:checked 1", "row 1 state-changed:selected 1", "control selection-changed"}));
    // A move to another column leaves the focus on the record's box.
    EXPECT_EQ(After([&] { Desktop.PressKey(VK_RIGHT); }), Lines{});
    // Without records the table is the focus; with them again, the first record's box.
    Data->Close();
    Desktop.PumpUntilIdle();
    EXPECT_EQ(Recorder.Lines(), (Lines{"cell 1,0 state-changed:focused 0", "control state-changed:focused 1",
                                       "control model-changed", "control selection-changed"}));
    // The tick outlasts the Close: the table shows it again.
    EXPECT_EQ(After([&] { Data->Open(); }),
              (Lines{"cell 0,0 state-changed:focused 1", "control active-descendant-changed cell 0,0",
                     "control model-changed", "control selection-changed"}));
    Desktop.PressKey(VK_DOWN);
    Desktop.PumpUntilIdle();

    EXPECT_EQ(After([&] { other->SetFocus(); }),
              (Lines{"cell 1,0 state-changed:focused 0", "control state-changed:focused 0",
                     "control state-changed:focused 1", "control focus"}));
    EXPECT_FALSE(Has(Box(1), TAccessibleState::Focused));
}

TEST_F(TickrowAccessible, DeletingATickedRecordAndReadingTheRecordsAgainChangeTheModel)
{
    ClickBox(3);
    ClickBox(5);
    ClickBox(9);
    Desktop.PumpUntilIdle();
    // Row 9 is current and ticked: deleting it leaves two ticks of 41 records.
    EXPECT_EQ(After([&] { Data->Delete(); }), (Lines{"control model-changed", "control selection-changed"}));
    EXPECT_EQ(Table->RowCount(), 41);
    EXPECT_EQ(Table->SelectedRows(), (std::vector<long long>{3, 5}));
    EXPECT_TRUE(Has(HeaderBox(), TAccessibleState::Indeterminate));

    // Reading the records again keeps the ticks and puts the cursor on the first record: the
    // focus moves and the model changes, the selection and the header stay.
    EXPECT_EQ(After([&] { Data->Close(); Data->Open(); }),
              (Lines{"cell 9,0 state-changed:focused 0", "cell 0,0 state-changed:focused 1",
                     "control active-descendant-changed cell 0,0", "control model-changed"}));
    EXPECT_EQ(Table->SelectedRows(), (std::vector<long long>{3, 5}));
    EXPECT_TRUE(Has(HeaderBox(), TAccessibleState::Indeterminate));
}

TEST_F(TickrowAccessible, WithoutASinkNothingIsComparedOrQueued)
{
    SetAccessibleSink(nullptr);
    TScopeGuard restore([&] { SetAccessibleSink(&Recorder); });
    ClickBox(3);
    Desktop.PumpUntilIdle();
    SetAccessibleSink(&Recorder);
    Desktop.PumpUntilIdle();
    EXPECT_TRUE(Recorder.Lines().empty());
    // The next change is compared with what the reader heard last.
    EXPECT_EQ(After([&] { ClickBox(5); }),
              (Lines{"cell 5,0 state-changed:focused 1", "control active-descendant-changed cell 5,0",
                     "cell 3,0 state-changed:checked 1", "row 3 state-changed:selected 1", "cell 5,0 state-changed:checked 1",
                     "row 5 state-changed:selected 1", "control selection-changed", "cell -1,0 state-changed:indeterminate 1"}));
}

TEST_F(TickrowAccessible, PartsAreFoundByTheirIdWhileTheyExistAndTheGridGoesDefunct)
{
    // Only the id is kept, so the lookups below must find the part anew or fail.
    const TAccessibleId id = Box(41)->Id();
    EXPECT_EQ(FindAccessible(id)->Name(), LastNameOf(41));
    // Rows run from 0 to 41 and columns from 0 to ColumnCount - 1; both lookups ask for one past
    // the end.
    EXPECT_EQ(Cell(42, 0), nullptr);
    EXPECT_EQ(Cell(3, Table->ColumnCount()), nullptr);
    Data->Last();
    // With 41 records left the last row is 40, so the id for row 41 names nothing.
    Data->Delete();
    EXPECT_EQ(FindAccessible(id), nullptr);

    // The shared pointers keep the cell and Object alive after the grid is deleted. They must then
    // report Defunct and not reach into the freed control.
    TAccessiblePtr cell = Box(3);
    delete Grid;
    // Clears the fixture's pointer, which would otherwise dangle.
    Grid = nullptr;
    EXPECT_TRUE(Has(Object, TAccessibleState::Defunct));
    EXPECT_TRUE(Has(cell, TAccessibleState::Defunct));
    // The grid's object can still be found by its id after the grid is gone, as long as a
    // reference to it is held.
    EXPECT_EQ(FindAccessible(Object->Id()), Object);
    Object.reset();
}

namespace {

// A grid over a million records, built once for the suite.
class TickrowAccessibleMillion : public TDesktopTest {
protected:
    static constexpr int Records = 1000000;

    // The records are added here, in a constructor that gtest runs for each test using the
    // fixture, so another test would pay for the filling again.
    TickrowAccessibleMillion()
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 600, 400);
        Data = new TClientDataSet(Form.get());
        Data->FieldDefs().Add(u"EmpNo", ftInteger);
        Data->FieldDefs().Add(u"LastName", ftString, 20);
        Data->CreateDataSet();
        // Has to be matched by EnableControls below, or the grid attached later would not hear of
        // changes in the data.
        Data->DisableControls();
        for (int i = 1; i <= Records; ++i) {
            Data->Append();
            Data->FieldByName(u"EmpNo")->SetAsInteger(i);
            Data->FieldByName(u"LastName")->SetAsString(u"Name " + IntToStr(i));
            Data->Post();
        }
        // Appending leaves the last record current; going back to the first makes the grid open at
        // the top.
        Data->First();
        Data->EnableControls();
        auto* source = new TDataSource(Form.get());
        source->SetDataSet(Data);
        Grid = new Tickrow::TDBGrid(Form.get());
        Grid->SetParent(Form.get());
        Grid->SetAlign(alClient);
        Grid->SetOptions(DemoGridOptions);
        // The grid gets its data only after the filling, so a million posts cause no grid updates.
        Grid->SetDataSource(source);
        Form->Show();
        Desktop.PumpUntilIdle();
    }

    std::unique_ptr<TForm> Form;
    TClientDataSet* Data = nullptr;
    Tickrow::TDBGrid* Grid = nullptr;
};

} // namespace

TEST_F(TickrowAccessibleMillion, EveryRowAnswersAndSelectingAllSendsAHandfulOfNotices)
{
    TAccessibleRecorder recorder;
    std::shared_ptr<TControlAccessible> object = Grid->Accessible();
    TAccessibleTable* table = object->Table();
    EXPECT_EQ(table->RowCount(), Records);
    TAccessiblePtr last = table->CellAt(Records - 1, 0);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Name(), u"Name 1000000");
    EXPECT_EQ(table->CellAt(Records - 1, 1)->Name(), u"1000000");
    EXPECT_EQ(table->CellAt(Records, 0), nullptr);

    ASSERT_TRUE(table->ColumnHeader(0)->DoAction(0));
    Desktop.PumpUntilIdle();
    EXPECT_EQ(Grid->SelectedRows()->Count(), Records);
    EXPECT_LT(recorder.Events().size(), 100u);
    // The focused first record's box is told besides the batch.
    EXPECT_EQ(recorder.Lines(),
              (std::vector<std::string>{"cell 0,0 state-changed:focused 1", "control active-descendant-changed cell 0,0",
                                        "cell 0,0 state-changed:checked 1", "row 0 state-changed:selected 1",
                                        "control selection-changed", "cell -1,0 state-changed:checked 1",
                                        "item 0 state-changed:showing 1"}));
    EXPECT_TRUE(last->States().Contains(TAccessibleState::Checked));
}
