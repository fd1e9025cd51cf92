// The data grid and its data: default columns, column changes, the selected-record list,
// the scroll bar, the wheel, and a picture of the grid.

#include "DBGridTestFixture.h"

#include "TBitmap.h"
#include "WinApi.h"

#include <cstdlib>
#include <functional>

// Links grids to a sample table of 42 records and six fields, and checks that columns, selection,
// scroll bar and painting follow the data. The data set's current record is the shared state:
// tests move it with SetRecNo, and SetCurrentRowSelected then ticks or unticks that record.
// Selected gives the ticked records as employee numbers, which stay valid when a deletion shifts
// the record numbers. Grid column 0 is the indicator, so the column at index i of Columns is grid
// column i + 1.
TEST_F(DBGridTest, BuildsOneDefaultColumnPerFieldInFieldOrder)
{
    EXPECT_EQ(Grid->Options(), DefaultDBGridOptions);
    ASSERT_EQ(Grid->Columns()->Count(), 6);
    EXPECT_EQ(Grid->Columns()->State(), csDefault);
    EXPECT_EQ(Grid->ColCount(), 7);
    EXPECT_EQ(Grid->ColWidths(0), TCustomDBGrid::IndicatorWidth);
    TBitmap measure;
    for (int i = 0; i < 6; ++i) {
        TColumn* column = Grid->Columns()->Items(i);
        TField* field = Data->Fields().Fields(i);
        SCOPED_TRACE(StringToUTF8(field->FieldName()));
        EXPECT_EQ(column->Field(), field);
        EXPECT_EQ(column->Title()->Caption(), field->DisplayLabel());
        measure.Canvas()->Font()->Assign(*column->Font());
        int width = field->DisplayWidth() * measure.Canvas()->TextWidth(u"0") + 4;
        measure.Canvas()->Font()->Assign(*column->Title()->Font());
        width = std::max(width, measure.Canvas()->TextWidth(field->DisplayLabel()) + 8);
        EXPECT_EQ(Grid->ColWidths(i + 1), width);
        EXPECT_EQ(column->Alignment(), field->Alignment());
    }
    // Closing drops the default columns, opening builds them anew, and hiding a field drops its column.
    Data->Close();
    EXPECT_EQ(Grid->Columns()->Count(), 0);
    Data->Open();
    EXPECT_EQ(Grid->Columns()->Count(), 6);
    Data->FieldByName(u"PhoneExt")->SetVisible(false);
    ASSERT_EQ(Grid->Columns()->Count(), 5);
    EXPECT_EQ(Grid->Columns()->Items(3)->FieldName(), u"HireDate");
}

TEST_F(DBGridTest, AColumnChangeReappliesItsWidthAndADeclaredColumnReplacesTheDefaults)
{
    Grid->Columns()->Items(1)->SetWidth(120);
    // Index 1 in Columns is grid column 2, after the indicator.
    EXPECT_EQ(Grid->ColWidths(2), 120);
    Grid->Columns()->Items(1)->SetVisible(false);
    // A hidden column keeps its grid column at width 0, so the indexes of the others do not shift.
    // Hiding the field, by contrast, removes the column.
    EXPECT_EQ(Grid->ColWidths(2), 0);

    TColumn* salary = Grid->Columns()->Add();
    salary->SetFieldName(u"Salary");
    // The first declared column discards the six default ones, leaving it and the indicator.
    EXPECT_EQ(Grid->Columns()->State(), csCustomized);
    ASSERT_EQ(Grid->Columns()->Count(), 1);
    EXPECT_EQ(Grid->ColCount(), 2);
    EXPECT_EQ(salary->Field(), Data->FieldByName(u"Salary"));
    // No alignment was set on the column, so it comes from the field.
    EXPECT_EQ(salary->Alignment(), taRightJustify);
}

TEST_F(DBGridTest, ColumnChangesWhileLoadingWaitForLoaded)
{
    auto* loading = new TTestDBGrid(Host.get());
    // Loading has to begin before the parent, data source and columns are set, or they would take
    // effect at once.
    loading->BeginLoading();
    loading->SetParent(Host.get());
    loading->SetDataSource(Source.get());
    TColumn* column = loading->Columns()->Add();
    column->SetFieldName(u"LastName");
    column->SetWidth(99);
    column->Title()->SetCaption(u"Name");
    // The column's width is stored but not yet applied to the grid.
    EXPECT_NE(loading->ColWidths(1), 99);
    loading->EndReading();
    // Reading ends first, then Loaded applies the columns and binds them to their fields.
    CallLoaded(*loading);
    EXPECT_EQ(loading->ColCount(), 2);
    EXPECT_EQ(loading->ColWidths(1), 99);
    EXPECT_EQ(column->Field(), Data->FieldByName(u"LastName"));
}

namespace {

// Adds nothing to its base; it exists so that a cast can tell which class the grid created.
class TWideColumn : public TColumn {
public:
    using TColumn::TColumn;
};

class TWideGrid : public TDBGrid {
public:
    using TDBGrid::TDBGrid;

protected:
    // The collection gets a function that creates its items, so default columns built from the
    // fields are of this class too, not only those added by code.
    std::unique_ptr<TDBGridColumns> CreateColumns() override
    {
        return std::make_unique<TDBGridColumns>(this, [](TCollection* C) -> TCollectionItem* { return new TWideColumn(C); });
    }
};

} // namespace

TEST_F(DBGridTest, ADerivedGridChoosesItsColumnClass)
{
    auto* grid = new TWideGrid(Host.get());
    grid->SetParent(Host.get());
    grid->SetDataSource(Source.get());
    // Linking the open data set builds the default columns; none was added here.
    ASSERT_EQ(grid->Columns()->Count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(dynamic_cast<TWideColumn*>(grid->Columns()->Items(i)), nullptr);
}

TEST_F(DBGridTest, SelectedRowsKeepRecordOrderAndDeleteStopsAtAFailingRecord)
{
    Grid->SetOptions(DefaultDBGridOptions + dgMultiSelect);
    TBookmarkList* rows = Grid->SelectedRows();
    // Out of order and with 5 twice: the list must sort the records and keep one entry for each,
    // so five steps give four entries.
    for (int n : {30, 5, 17, 5, 10}) {
        Data->SetRecNo(n);
        rows->SetCurrentRowSelected(true);
    }
    EXPECT_EQ(Selected(), (std::vector<long long>{EmpNoAt(5), EmpNoAt(10), EmpNoAt(17), EmpNoAt(30)}));
    Data->SetRecNo(17);
    int index = -1;
    EXPECT_TRUE(rows->Find(Data->GetBookmark(), index));
    // Records 5 and 10 come before it, so 17 is at index 2.
    EXPECT_EQ(index, 2);
    EXPECT_EQ(rows->IndexOf(Data->GetBookmark()), 2);
    Data->SetRecNo(18);
    EXPECT_EQ(rows->IndexOf(Data->GetBookmark()), -1);
    EXPECT_FALSE(rows->CurrentRowSelected());

    // Deleting goes from the last entry to the first; the refusing record and those before it stay.
    const long long refused = EmpNoAt(10);
    // Read before anything is deleted, while record numbers 5 and 10 still mean these records.
    const std::vector<long long> kept{EmpNoAt(5), EmpNoAt(10)};
    Data->BeforeDelete = [&](TDataSet*) {
        if (EmpNo() == refused)
            throw EDatabaseError(u"EmpNo in use");
    };
    EXPECT_THROW(rows->Delete(), EDatabaseError);
    Data->BeforeDelete = nullptr;
    // Records 30 and 17 are gone when record 10 refuses: 42 - 2 = 40.
    EXPECT_EQ(Data->RecordCount(), 40);
    EXPECT_EQ(Selected(), kept);
    // Controls must be enabled again even though the deletion ended in an exception.
    EXPECT_FALSE(Data->ControlsDisabled());

    // A record deleted from code leaves the list at once; Refresh finds nothing more to drop.
    Data->Locate(u"EmpNo", TVariant(kept[0]));
    Data->Delete();
    EXPECT_EQ(Selected(), (std::vector<long long>{refused}));
    EXPECT_FALSE(rows->Refresh());
}

TEST_F(DBGridTest, ARecordDeletedElsewhereLeavesTheSelection)
{
    Grid->SetOptions(DefaultDBGridOptions + dgMultiSelect);
    // A second grid on the same data, with a selection of its own.
    TTestDBGrid* other = NewGrid({0, 0, 300, 200});
    other->SetOptions(DefaultDBGridOptions + dgMultiSelect);
    TBookmarkList* rows = Grid->SelectedRows();
    for (int n : {3, 8, 12, 20, 25}) {
        Data->SetRecNo(n);
        rows->SetCurrentRowSelected(true);
    }
    // Saved now, because every deletion below shifts the numbers of the records after it.
    const std::vector<long long> before = Selected();

    // From code, through the data set: neither grid deleted it.
    Data->SetRecNo(8);
    Data->Delete();
    // Record 8 was the second one ticked, so before[1] is missing.
    EXPECT_EQ(Selected(), (std::vector<long long>{before[0], before[2], before[3], before[4]}));

    // Through the other grid's own selection.
    Data->SetRecNo(11);   // the 12th before the deletion
    other->SelectedRows()->SetCurrentRowSelected(true);
    // Deletes before[2], which is ticked in both grids, so it has to leave both lists.
    other->SelectedRows()->Delete();
    EXPECT_EQ(other->SelectedRows()->Count(), 0);
    EXPECT_EQ(Selected(), (std::vector<long long>{before[0], before[3], before[4]}));

    // While the controls are disabled no notice comes, and the count is still right; a new
    // record in place of the old one does not hide the deletion.
    Data->SetRecNo(18);   // the 20th
    // From here until EnableControls the grid is not told of changes, so the list has to notice
    // the deletion by itself.
    Data->DisableControls();
    Data->Delete();
    Data->Append();
    Data->FieldByName(u"EmpNo")->SetAsInteger(9000);
    Data->Post();
    // One deletion and one new record leave the record count as it was, so comparing totals would
    // miss the change. Of the five ticked records three are now deleted, which leaves 2.
    EXPECT_EQ(rows->Count(), 2);
    Data->EnableControls();
    EXPECT_EQ(Selected(), (std::vector<long long>{before[0], before[4]}));
    EXPECT_FALSE(rows->Refresh());

    // Emptying the table empties the list.
    Data->DisableControls();
    Data->EmptyDataSet();
    Data->EnableControls();
    EXPECT_EQ(rows->Count(), 0);
}

TEST_F(DBGridTest, ASelectedRecordWhoseKeyChangesStaysSelectedInItsNewPlace)
{
    Grid->SetOptions(DefaultDBGridOptions + dgMultiSelect);
    TBookmarkList* rows = Grid->SelectedRows();
    for (int n : {3, 10, 20}) {
        Data->SetRecNo(n);
        rows->SetCurrentRowSelected(true);
    }
    // Read before the key changes, since the record that moves to the end lowers both of their
    // numbers by one.
    const long long tenth = EmpNoAt(10), twentieth = EmpNoAt(20);
    Data->SetRecNo(3);
    Data->Edit();
    Data->FieldByName(u"EmpNo")->SetAsInteger(9000);   // the key: the record moves to the end
    Data->Post();
    EXPECT_EQ(Selected(), (std::vector<long long>{tenth, twentieth, 9000}));
    // The data set stays on the moved record after Post, and the list still finds it there.
    EXPECT_TRUE(rows->CurrentRowSelected());
    Data->Last();
    // Unticking has to find the entry in its new place at the end of the list.
    rows->SetCurrentRowSelected(false);
    Data->SetRecNo(1);
    rows->SetCurrentRowSelected(true);
    EXPECT_EQ(Selected(), (std::vector<long long>{EmpNoAt(1), tenth, twentieth}));
}

// The in-memory data set keeps its records through a Close, so the ticks come back with the
// Open; a new table in it or another data set has other records, and the list empties, as it
// does when the grid changes its source.
TEST_F(DBGridTest, TheTicksOutlastCloseAndOpenOfTheSameRecordsOnly)
{
    Grid->SetOptions(DefaultDBGridOptions + dgMultiSelect);
    std::vector<TBookmarkListChange> told;
    auto listening = Grid->SelectedRows()->Subscribe([&](TBookmarkListChange C, const TBookmark&) { told.push_back(C); });
    TClientDataSet otherData(nullptr);
    otherData.SetData(SampleEmployeeData());
    otherData.Open();
    TDataSource otherSource(nullptr);
    const struct {
        const char* Name;
        std::function<void()> Relink;
        bool Kept;
    } cases[] = {
        {"Close and Open", [&] { Data->Close(); Data->Open(); }, true},
        {"the same table loaded again", [&] { Data->SetData(SampleEmployeeData()); }, false},
        {"the source showing another data set", [&] { Source->SetDataSet(&otherData); }, false},
        {"the grid linked to another source", [&] { otherSource.SetDataSet(Data.get()); Grid->SetDataSource(&otherSource); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Source->SetDataSet(Data.get());
        Grid->SetDataSource(Source.get());
        Data->First();
        Grid->SelectedRows()->Clear();
        for (int i = 0; i < 3; ++i, Data->Next())
            Grid->SelectedRows()->SetCurrentRowSelected(i != 1);
        const std::vector<long long> ticked = Selected();
        ASSERT_EQ(ticked.size(), 2u);
        told.clear();
        c.Relink();
        Desktop.PumpUntilIdle();
        Grid->SelectedRows()->CheckInvariants();
        if (c.Kept) {
            EXPECT_EQ(Selected(), ticked);
            EXPECT_TRUE(told.empty());
        } else {
            EXPECT_EQ(Grid->SelectedRows()->Count(), 0);
            EXPECT_EQ(told, std::vector{TBookmarkListChange::Reset});
        }
    }
    Source->SetDataSet(Data.get());
    Grid->SetDataSource(Source.get());
}

TEST_F(DBGridTest, TheScrollBarFollowsRecordNumbersAndMovesTheRecord)
{
    const int page = Grid->DataLink()->BufferCount();
    // Reads the bar afresh on every call, so each check sees its current state.
    auto info = [&] {
        SCROLLINFO si;
        si.fMask = SIF_ALL;
        GetScrollInfo(Grid->Handle(), SB_VERT, &si);
        return si;
    };
    EXPECT_EQ(info().nMin, 1);
    // A Windows scroll bar can reach nMax - nPage + 1 at most, so the page is added to let the
    // thumb reach record 42. With a page of 10, nMax is 51 and the last position 51 - 10 + 1 = 42.
    EXPECT_EQ(info().nMax, 42 + page - 1);
    EXPECT_EQ(static_cast<int>(info().nPage), page);
    EXPECT_EQ(info().nPos, 1);

    // The cases run in order and each starts where the last one ended: 1, 2, 2 + page, 1 + page,
    // 42, 42 - page, 1. Changing their order changes the expected numbers.
    struct TScrollCase {
        const char* Name;
        WORD Code;
        long long RecNo;
    } const cases[] = {
        {"line down", SB_LINEDOWN, 2},
        {"page down", SB_PAGEDOWN, 2 + page},
        {"line up", SB_LINEUP, 1 + page},
        {"bottom", SB_BOTTOM, 42},
        {"page up", SB_PAGEUP, 42 - page},
        {"top", SB_TOP, 1},
    };
    for (const TScrollCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SendMessage(Grid->Handle(), WM_VSCROLL, c.Code, 0);
        Desktop.PumpUntilIdle();
        EXPECT_EQ(Data->RecNo(), c.RecNo);
        EXPECT_EQ(info().nPos, c.RecNo);
    }
}

TEST_F(DBGridTest, AWheelNotchMovesOneRecord)
{
    Grid->SetOptions(DefaultDBGridOptions + dgMultiSelect);
    // Ticks record 1, so the end of the test can show that the wheel neither adds to the selection
    // nor clears it.
    Grid->SelectedRows()->SetCurrentRowSelected(true);
    Desktop.Wheel(*Grid, Cell(1, 1), -WHEEL_DELTA);
    EXPECT_EQ(Data->RecNo(), 2);
    Desktop.Wheel(*Grid, Cell(1, 1), -WHEEL_DELTA);
    EXPECT_EQ(Data->RecNo(), 3);
    Desktop.Wheel(*Grid, Cell(1, 1), WHEEL_DELTA);
    EXPECT_EQ(Data->RecNo(), 2);
    // Half notches add up to one.
    Desktop.Wheel(*Grid, Cell(1, 1), -WHEEL_DELTA / 2);
    // Half a notch is kept but moves nothing until the next half completes it.
    EXPECT_EQ(Data->RecNo(), 2);
    Desktop.Wheel(*Grid, Cell(1, 1), -WHEEL_DELTA / 2);
    EXPECT_EQ(Data->RecNo(), 3);
    EXPECT_EQ(Grid->SelectedRows()->Count(), 1);
}

TEST_F(DBGridTest, PaintsTheSampleTable)
{
    Grid->SetOptions(DefaultDBGridOptions + dgMultiSelect);
    for (int n : {3, 4, 8}) {
        Data->SetRecNo(n);
        Grid->SelectedRows()->SetCurrentRowSelected(true);
    }
    // Moves off the ticked records, so the highlight checked below comes from the selection and
    // not from the current record.
    Data->SetRecNo(2);
    Desktop.PumpUntilIdle();
    // The picture goes to the folder named by this variable, or to the current directory when it
    // is not set.
    const char* folder = std::getenv("TICKROW_TEST_OUTPUT");
    Desktop.SavePng(*Grid, std::string(folder ? folder : ".") + "/DBGrid.png");

    // Selected rows are highlighted, others show the window colour; the title row its face.
    const TRect selected = Grid->CellRect(3, 3);
    // With the title in row 0, grid row 5 shows record 5, which is not ticked.
    const TRect plain = Grid->CellRect(3, 5);
    EXPECT_EQ(Desktop.Pixel(*Grid, {selected.Right - 3, selected.Top + 2}), ColorToRGB(clHighlight));
    EXPECT_EQ(Desktop.Pixel(*Grid, {plain.Right - 3, plain.Top + 2}), ColorToRGB(clWindow));
    EXPECT_GT(Grid->DrawColumnCellCalls, 0);
}

TEST_F(DBGridTest, AClickOnAnotherVisibleRecordRepaintsOnlyTheCellsThatChangeLook)
{
    // The window keeps its records: the band between the two rows is not painted again. A
    // plain click moves the selection, so both rows change look; a Ctrl click leaves the row
    // left selected, and of it only the focus cell changes.
    const int columns = Grid->Columns()->Count();
    struct Case {
        const char* Name;
        int From, To;
        TShiftState Shift;
        int DataCells;
    };
    const Case cases[] = {
        {"a row far below", 0, 9, {}, 2 * columns},
        {"the next row", 3, 4, {}, 2 * columns},
        {"a row above, ticked with Ctrl", 9, 2, {ssCtrl}, columns + 1},
    };
    Grid->SetOptions(DefaultDBGridOptions + dgMultiSelect);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Desktop.Click(*Grid, Cell(0, c.From));
        Desktop.AdvanceClock(600);
        ASSERT_EQ(Data->RecNo(), c.From + 1);
        Grid->DrawColumnCellCalls = 0;
        Desktop.Click(*Grid, Cell(0, c.To), mbLeft, c.Shift);
        Desktop.AdvanceClock(600);
        ASSERT_EQ(Data->RecNo(), c.To + 1);
        EXPECT_EQ(Grid->DrawColumnCellCalls, c.DataCells);
    }

    // A move that scrolls the window repaints every visible record.
    Grid->DrawColumnCellCalls = 0;
    Desktop.PressKey(VK_NEXT);
    Desktop.PumpUntilIdle();
    EXPECT_EQ(Grid->DrawColumnCellCalls, Grid->DataLink()->RecordCount() * columns);
}

TEST_F(DBGridTest, WithoutDefaultDrawingOnlyDrawColumnCellPaintsDataCells)
{
    int calls = 0;
    Grid->OnDrawColumnCell = [&](TObject*, const TRect&, int DataCol, TColumn* Column, TGridDrawState) {
        // DataCol counts data columns from 0, so it indexes Columns directly, without the offset
        // for the indicator.
        EXPECT_EQ(Column, Grid->Columns()->Items(DataCol));
        ++calls;
    };
    Grid->SetDefaultDrawing(false);
    Grid->Repaint();
    EXPECT_GT(calls, 0);
    // Every record in the window is drawn with the same number of columns, so the total divides
    // evenly by the records, even after more than one paint.
    EXPECT_EQ(calls % Grid->DataLink()->RecordCount(), 0);
}

TEST_F(DBGridTest, TheRowsThatFitAreTheLinksWindow)
{
    const int rows = Grid->DataLink()->BufferCount();
    // One title row, and one grid row for each record the link holds.
    EXPECT_EQ(Grid->RowCount(), 1 + rows);
    Grid->SetDefaultRowHeight(40);
    // Each row takes 40 pixels and a line, and so does the title. With a client height of 400 that
    // would be (400 - 41) / 41 = 8 entire rows.
    const int fit = (Grid->ClientHeight() - 41) / 41;
    EXPECT_EQ(Grid->DataLink()->BufferCount(), fit);
    EXPECT_EQ(Grid->RowCount(), 1 + fit);
    Data->Last();
    EXPECT_EQ(Grid->Row(), fit);
    // The link's window moves over the records while the grid's rows stay put, so the top row is
    // still 1 at the last record.
    EXPECT_EQ(Grid->TopRow(), 1);
}

TEST_F(DBGridTest, EveryNotchOfAWheelMessageMovesARecord)
{
    // Three notches in one message move from record 1 to record 4.
    Desktop.Wheel(*Grid, Cell(1, 1), -3 * WHEEL_DELTA);
    EXPECT_EQ(Data->RecNo(), 4);
    int events = 0;
    Grid->OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool& Handled) {
        ++events;
        // Marking the notch as handled keeps the grid from moving the record itself.
        Handled = true;
    };
    Desktop.Wheel(*Grid, Cell(1, 1), 2 * WHEEL_DELTA);
    // The event is raised once for each notch, not once for the message.
    EXPECT_EQ(events, 2);
    EXPECT_EQ(Data->RecNo(), 4);
}

namespace {

// Record numbers mean nothing to this data set.
class TUnsequencedDataSet : public TClientDataSet {
public:
    using TClientDataSet::TClientDataSet;
    // This answer alone makes the grid use the three positions tested below instead of record
    // numbers.
    bool IsSequenced() const override { return false; }
};

} // namespace

TEST_F(DBGridTest, WithoutRecordNumbersTheScrollBarHasThreePositions)
{
    // Declared before the source that refers to it, so it is destroyed after that source.
    TUnsequencedDataSet loose(nullptr);
    loose.SetData(SampleEmployeeData());
    TDataSource source(nullptr);
    source.SetDataSet(&loose);
    Grid->SetDataSource(&source);
    loose.Open();
    Desktop.PumpUntilIdle();
    auto info = [&] {
        SCROLLINFO si;
        si.fMask = SIF_ALL;
        GetScrollInfo(Grid->Handle(), SB_VERT, &si);
        return si;
    };
    EXPECT_EQ(info().nMin, 0);
    // The range 0 to 4 has three resting places: 0 at the first record, 2 anywhere between and 4
    // at the last.
    EXPECT_EQ(info().nMax, 4);
    EXPECT_EQ(info().nPos, 0);
    loose.Next();
    EXPECT_EQ(info().nPos, 2);
    // Dropping the thumb at 4 goes to the end of the data, since no record number can be worked
    // out from the position.
    SendMessage(Grid->Handle(), WM_VSCROLL, MakeWParam(SB_THUMBPOSITION, 4), 0);
    EXPECT_TRUE(loose.EOF());
    EXPECT_EQ(info().nPos, 4);
    SendMessage(Grid->Handle(), WM_VSCROLL, MakeWParam(SB_THUMBPOSITION, 0), 0);
    EXPECT_EQ(loose.RecNo(), 1);
    // Unlinks the grid from the local source and data set before both are destroyed.
    Grid->SetDataSource(Source.get());
}
