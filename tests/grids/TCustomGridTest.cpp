// The base grid: geometry, moving the current cell by keys, mouse and code, sizing and
// moving columns, scrolling, hot tracking.

#include "GridTestGrid.h"

namespace {

// Drives a small grid with simulated keys, mouse and window messages, and checks the cell
// rectangles, selection, widths and scroll position that result. Tables of cases cover coordinate
// lookup and key moves; the other tests are sequences in which each step starts from the state the
// last one left, so their order matters. The test grid records the questions, column moves and
// title clicks it receives, and the tests compare those records with the expected calls.
struct TCoordCase {
    const char* Name;
    int FixedCols;
    int FixedRows;
    TPoint Point;
    TGridCoord Expected;
};

} // namespace

// 5 x 5 cells of 64 x 24 with 1-pixel lines: column c starts at 65 * c, row r at 25 * r.
TEST_F(GridTest, CellRectAndMouseCoordFollowTheLayout)
{
    // Right and Bottom leave out the line: column 1 covers pixels 65 to 128, and pixel 129 is its
    // line.
    EXPECT_EQ(Grid->CellRect(0, 0), (TRect{0, 0, 64, 24}));
    EXPECT_EQ(Grid->CellRect(1, 1), (TRect{65, 25, 129, 49}));
    EXPECT_EQ(Grid->CellRect(4, 4), (TRect{260, 100, 324, 124}));
    // A column past the end gives an empty rectangle instead of raising an exception.
    EXPECT_TRUE(Grid->CellRect(5, 0).IsEmpty());

    // The cells end at 5 * 65 = 325 across and 5 * 25 = 125 down, so x = 330 and y = 130 hit
    // nothing and give {-1, -1}. The point (140, 60) gives column 140 / 65 = 2 and row 60 / 25 =
    // 2.
    const TCoordCase cases[] = {
        {"first data cell", 1, 1, {70, 30}, {1, 1}},
        {"fixed corner", 1, 1, {3, 3}, {0, 0}},
        {"line belongs to the cell before it", 1, 1, {64, 24}, {0, 0}},
        {"right of the last column", 1, 1, {330, 30}, {-1, -1}},
        {"below the last row", 1, 1, {70, 130}, {-1, -1}},
        {"negative", 1, 1, {-1, 5}, {-1, -1}},
        {"no fixed cells", 0, 0, {3, 3}, {0, 0}},
        {"two fixed columns and rows", 2, 2, {140, 60}, {2, 2}},
    };
    for (const TCoordCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->SetFixedCols(c.FixedCols);
        Grid->SetFixedRows(c.FixedRows);
        EXPECT_EQ(Grid->MouseCoord(c.Point.X, c.Point.Y), c.Expected);
    }
}

TEST_F(GridTest, ScrolledCellsLeaveTheViewAndFixedOnesStay)
{
    Grid->SetRowCount(100);
    Grid->SetTopRow(10);
    EXPECT_EQ(Grid->TopRow(), 10);
    EXPECT_TRUE(Grid->CellRect(1, 5).IsEmpty());
    // Row 10 takes the place right under the title row that row 1 had before scrolling.
    EXPECT_EQ(Grid->CellRect(1, 10), (TRect{65, 25, 129, 49}));
    EXPECT_EQ(Grid->CellRect(1, 0), (TRect{65, 0, 129, 24}));
    EXPECT_EQ(Grid->MouseCoord(70, 30), (TGridCoord{1, 10}));
    // 402 pixels hold the title row and 15 rows of 25 entirely.
    EXPECT_EQ(Grid->VisibleRowCount(), 15);
    Grid->SetTopRow(1000);
    // The request is limited so that the last page stays full: 100 - 16 + 1 = 85, and rows 85 to
    // 99 are the last 15.
    EXPECT_EQ(Grid->TopRow(), 100 - 16 + 1);
}

TEST_F(GridTest, DefaultRowHeightResetsEveryRowFixedOnesIncluded)
{
    // Heights set row by row, on a fixed and on a data row, that the new default must overwrite.
    Grid->SetRowHeights(0, 17);
    Grid->SetRowHeights(3, 40);
    Grid->SetDefaultRowHeight(18);
    for (int r = 0; r < Grid->RowCount(); ++r)
        EXPECT_EQ(Grid->RowHeights(r), 18) << "row " << r;
    EXPECT_THROW(Grid->RowHeights(5), EListError);
    // Five fixed rows of five would leave no data row, which is refused.
    EXPECT_THROW(Grid->SetFixedRows(5), EInvalidOperation);
}

TEST_F(GridTest, AMillionRowsMeasureFromTheDifferingRowsOnly)
{
    Grid->SetRowCount(1000000);
    Grid->SetRowHeights(999998, 60);
    // One past the last row, so the grid has to limit it; the checks below need the last row
    // entirely in view.
    Grid->SetTopRow(Grid->RowCount());
    const int last = Grid->RowCount() - 1;
    const TRect r = Grid->CellRect(1, last);
    ASSERT_FALSE(r.IsEmpty());
    EXPECT_LE(r.Bottom, Grid->ClientHeight());
    EXPECT_EQ(Grid->CellRect(1, last - 1).Height(), 60);
    // The lookup from pixel to row must agree with CellRect even with the one taller row above.
    EXPECT_EQ(Grid->MouseCoord(70, r.Top + 1), (TGridCoord{1, last}));
}

namespace {
// ExtraOptions are added to the grid's own options for one case only.
struct TKeyCase {
    const char* Name;
    TGridOptions ExtraOptions;
    TGridCoord Start;
    WORD Key;
    TShiftState Shift;
    TGridCoord Expected;
};
} // namespace

TEST_F(GridTest, KeysMoveTheCurrentCell)
{
    Grid->SetColCount(6);
    Grid->SetRowCount(60);
    // The last cell is (5, 59). A page is the 15 rows that show entirely, so page down goes from 1
    // to 16 and page up from 40 to 25. Tab wraps over data columns only, from column 5 to column 1
    // of the next row.
    const TKeyCase cases[] = {
        {"down", {}, {1, 1}, VK_DOWN, {}, {1, 2}},
        {"up stops at the first data row", {}, {1, 1}, VK_UP, {}, {1, 1}},
        {"right", {}, {1, 1}, VK_RIGHT, {}, {2, 1}},
        {"left stops at the first data column", {}, {1, 1}, VK_LEFT, {}, {1, 1}},
        {"end", {}, {2, 3}, VK_END, {}, {5, 3}},
        {"home", {}, {4, 3}, VK_HOME, {}, {1, 3}},
        {"ctrl+end", {}, {2, 3}, VK_END, {ssCtrl}, {5, 59}},
        {"ctrl+home", {}, {4, 30}, VK_HOME, {ssCtrl}, {1, 1}},
        {"page down", {}, {1, 1}, VK_NEXT, {}, {1, 16}},
        {"page up", {}, {1, 40}, VK_PRIOR, {}, {1, 25}},
        {"tab without goTabs stays", {}, {1, 1}, VK_TAB, {}, {1, 1}},
        {"tab", TGridOptions{goTabs}, {1, 1}, VK_TAB, {}, {2, 1}},
        {"tab wraps to the next row", TGridOptions{goTabs}, {5, 1}, VK_TAB, {}, {1, 2}},
        {"shift+tab wraps back", TGridOptions{goTabs}, {1, 2}, VK_TAB, {ssShift}, {5, 1}},
    };
    const TGridOptions base = Grid->Options();
    for (const TKeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Built from the saved options each time, so goTabs from one case does not reach the next.
        Grid->SetOptions(base + c.ExtraOptions);
        Grid->SetCol(c.Start.X);
        Grid->SetRow(c.Start.Y);
        Desktop.PressKey(c.Key, c.Shift);
        EXPECT_EQ((TGridCoord{Grid->Col(), Grid->Row()}), c.Expected);
        const TRect r = Grid->CellRect(Grid->Col(), Grid->Row());
        EXPECT_FALSE(r.IsEmpty()) << "the current cell is scrolled into view";
    }
}

TEST_F(GridTest, ShiftExtendsTheSelectionFromTheAnchor)
{
    Desktop.PressKey(VK_DOWN, {ssShift});
    Desktop.PressKey(VK_RIGHT, {ssShift});
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 2, 2}));
    // The anchor is still (1, 1), where the selection began, so the click replaces the far corner
    // only.
    Desktop.Click(*Grid, At(3, 3), mbLeft, {ssShift});
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 3, 3}));
    Desktop.PressKey(VK_LEFT);
    // A plain key moves from the current cell (3, 3), not from the anchor, and shrinks the
    // selection to the cell it reaches.
    EXPECT_EQ(Grid->Selection(), (TGridRect{2, 3, 2, 3}));
    Grid->SetOptions(Grid->Options() - goRangeSelect);
    Desktop.PressKey(VK_DOWN, {ssShift});
    // Without goRangeSelect, Shift is ignored and the selection stays one cell.
    EXPECT_EQ(Grid->Selection(), (TGridRect{2, 4, 2, 4}));
    Grid->SetOptions(Grid->Options() + goRowSelect);
    // Row selection widens the existing selection at once, over data columns 1 to 4 but not over
    // fixed column 0.
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 4, 4, 4}));
}

TEST_F(GridTest, SelectCellIsAskedBeforeEveryMoveAndCanVetoIt)
{
    Grid->Vetoed = {{2, 1}, {1, 3}};
    // Drops questions asked during setup, so the exact list compared below starts with the first
    // key.
    Grid->SelectCalls.clear();

    Desktop.PressKey(VK_RIGHT);
    EXPECT_EQ((TGridCoord{Grid->Col(), Grid->Row()}), (TGridCoord{1, 1})) << "keys";
    Desktop.Click(*Grid, At(1, 3));
    EXPECT_EQ((TGridCoord{Grid->Col(), Grid->Row()}), (TGridCoord{1, 1})) << "mouse";
    Grid->SetRow(3);
    EXPECT_EQ(Grid->Row(), 1) << "code";
    // One question for each refused move: the key asks for (2, 1), then the click and SetRow each
    // ask for (1, 3).
    EXPECT_EQ(Grid->SelectCalls, (std::vector<std::pair<int, int>>{{2, 1}, {1, 3}, {1, 3}}));

    Desktop.Click(*Grid, At(3, 2));
    EXPECT_EQ((TGridCoord{Grid->Col(), Grid->Row()}), (TGridCoord{3, 2}));
    EXPECT_EQ(Grid->SelectCalls.back(), (std::pair{3, 2}));
}

TEST_F(GridTest, DraggingAColumnSeparatorInTheTitleRowSizesTheColumn)
{
    Grid->SetOptions(Grid->Options() + goColSizing);
    const TPoint edge{129, 12}; // the line after column 1
    Desktop.Press(*Grid, edge);
    EXPECT_EQ(Grid->GridState(), gsColSizing);
    Desktop.MoveTo(*Grid, {edge.X + 30, edge.Y});
    Desktop.Release(*Grid, {edge.X + 30, edge.Y});
    EXPECT_EQ(Grid->GridState(), gsNormal);
    // The drag of 30 pixels is added to the old width, 64 + 30 = 94, and the column to the right
    // keeps its own.
    EXPECT_EQ(Grid->ColWidths(1), 94);
    EXPECT_EQ(Grid->ColWidths(2), 64);

    // The same press in a data row selects a cell instead.
    Desktop.Click(*Grid, {129, 37});
    // At y = 37 the press is in row 1, which covers pixels 25 to 48, so it does not size the
    // column.
    EXPECT_EQ(Grid->ColWidths(1), 94);
    EXPECT_EQ(Grid->GridState(), gsNormal);
}

TEST_F(GridTest, DraggingATitleCellMovesItsColumn)
{
    Grid->SetOptions(Grid->Options() + goColMoving);
    // A width unlike the others marks the column, so the checks can see where it went.
    Grid->SetColWidths(1, 50);
    Grid->Cells[{1, 0}] = u"one";
    Desktop.Press(*Grid, At(1, 0));
    EXPECT_EQ(Grid->GridState(), gsColMoving);
    Desktop.MoveTo(*Grid, At(3, 0));
    Desktop.Release(*Grid, At(3, 0));
    EXPECT_EQ(Grid->GridState(), gsNormal);
    EXPECT_EQ(Grid->Moves, (std::vector<std::pair<int, int>>{{1, 3}}));
    // The width travels with the column to index 3, and the former column 2, 64 wide, moves up to
    // index 1.
    EXPECT_EQ(Grid->ColWidths(3), 50);
    EXPECT_EQ(Grid->ColWidths(1), 64);

    // Without the option a title press moves nothing.
    Grid->SetOptions(Grid->Options() - goColMoving);
    Desktop.Press(*Grid, At(1, 0));
    EXPECT_EQ(Grid->GridState(), gsNormal);
    Desktop.Release(*Grid, At(3, 0));
    // Still the one move from the first drag.
    EXPECT_EQ(Grid->Moves.size(), 1u);
}

TEST_F(GridTest, HotTrackingFollowsThePointerOverFixedCells)
{
    Desktop.MoveTo(*Grid, At(2, 0));
    EXPECT_EQ(Grid->HotTrackCell(), (TGridCoord{2, 0}));
    Desktop.MoveTo(*Grid, At(2, 2));
    // Over a data cell no cell is hot, which reads as {-1, -1}.
    EXPECT_EQ(Grid->HotTrackCell(), (TGridCoord{-1, -1}));
}

TEST_F(GridTest, AFixedCellIsPressedWhileHeldAndClickedOnARelease)
{
    Grid->SetOptions(Grid->Options() + goFixedColClick);
    Desktop.Press(*Grid, At(2, 0));
    EXPECT_EQ(Grid->PressedCell(), (TGridCoord{2, 0}));
    Desktop.Release(*Grid, At(2, 0));
    EXPECT_EQ(Grid->PressedCell(), (TGridCoord{-1, -1}));
    EXPECT_EQ(Grid->FixedClicks, (std::vector<std::pair<int, int>>{{2, 0}}));
    // Released over another cell: no click.
    Desktop.Press(*Grid, At(2, 0));
    // The pointer moves off the pressed cell before the release, which cancels the click.
    Desktop.MoveTo(*Grid, At(3, 0));
    Desktop.Release(*Grid, At(3, 0));
    EXPECT_EQ(Grid->FixedClicks.size(), 1u);
    // Row titles click only with goFixedRowClick.
    Desktop.Click(*Grid, At(0, 2));
    EXPECT_EQ(Grid->FixedClicks.size(), 1u);
}

TEST_F(GridTest, TheWheelMovesTheCurrentRow)
{
    Desktop.Wheel(*Grid, At(1, 1), -WHEEL_DELTA);
    EXPECT_EQ(Grid->Row(), 2);
    Desktop.Wheel(*Grid, At(1, 1), WHEEL_DELTA);
    Desktop.Wheel(*Grid, At(1, 1), WHEEL_DELTA);
    // Two notches up from row 2: the first reaches row 1 and the second has to stop there, below
    // the title row.
    EXPECT_EQ(Grid->Row(), 1);
}

TEST_F(GridTest, ScrollBarFollowsTopRowAndScrollMessagesMoveIt)
{
    Grid->SetScrollBars(gsbBoth);
    Grid->SetRowCount(200);
    Desktop.PumpUntilIdle();
    // Taken from the grid after the scroll bars are set, so the expected values below follow the
    // height that is left.
    const int page = Grid->VisibleRowCount();
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(Grid->Handle(), SB_VERT, &info));
    // Positions count data rows from 0: 200 rows less one fixed row give 199 positions, 0 to 198.
    EXPECT_EQ(info.nMax, 198);
    EXPECT_EQ(info.nPos, 0);

    SendMessage(Grid->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(Grid->TopRow(), 2);
    SendMessage(Grid->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(Grid->TopRow(), 2 + page);
    SendMessage(Grid->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    // The last page is full: with 15 visible rows the top row would be 185, showing rows 185 to
    // 199.
    EXPECT_EQ(Grid->TopRow(), 200 - page);
    SendMessage(Grid->Handle(), WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(Grid->TopRow(), 1);

    Grid->SetTopRow(50);
    ASSERT_TRUE(GetScrollInfo(Grid->Handle(), SB_VERT, &info));
    // The position is the top row less the one fixed row, 50 - 1 = 49.
    EXPECT_EQ(info.nPos, 49);
    EXPECT_EQ(Grid->Row(), 1) << "scrolling leaves the current cell where it is";
}
