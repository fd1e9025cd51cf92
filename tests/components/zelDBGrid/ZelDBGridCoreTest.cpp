/*
 * Checks the extended grid's row heights, colours, active notice, selected column and cursor
 * lookup by changing one property at a time and reading the result back. All tests but the first
 * run on the shared desktop fixture, which has already opened three records and shown the form, so
 * row 0 is the titles and row 1 the first record. Heights are compared as pairs, the title row
 * first and the data row second.
 */
#include "ZelDBGridFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

using namespace zelDBGrid;

TEST(ZelDBGrid, FreshGridHasItsOwnDefaultsAndLeavesThePlatformHeights)
{
    auto grid = std::make_unique<TZelDBGrid>(nullptr);
    ::TDBGrid plain(nullptr);
    EXPECT_EQ(grid->DefaultRowHeight(), 18);
    EXPECT_EQ(grid->HeaderRowHeight(), 17);
    EXPECT_EQ(grid->SelectedForeColor(), clWindowText);
    EXPECT_EQ(grid->SelectedBackColor(), static_cast<TColor>(16702938));
    EXPECT_FALSE(grid->MultiSelectCheckbox());
    EXPECT_FALSE(grid->DefaultDrawing());
    // The qualified call reads the base class's property, which the grid's own one hides: the grid
    // reports 18 while the base still holds what a plain grid has.
    EXPECT_EQ(grid->TCustomGrid::DefaultRowHeight(), plain.DefaultRowHeight());
}

class ZelDBGridCore : public ZelDBGridOnDesktop {
protected:
    // Row 1 is a data row only while titles are shown; without them row 0 is one already.
    std::pair<int, int> TitleAndDataRowHeights() const { return {Grid->RowHeights(0), Grid->RowHeights(1)}; }
};

TEST_F(ZelDBGridCore, OwnHeightsHoldAfterActivationAndFontChanges)
{
    EXPECT_EQ(TitleAndDataRowHeights(), std::pair(17, 18));
    // A 24-pixel font does not fit rows of 17 and 18, so heights derived from the font would show
    // up here.
    Grid->Font()->SetHeight(-24);
    Grid->TitleFont()->SetHeight(-24);
    Desktop.PumpUntilIdle();
    EXPECT_EQ(TitleAndDataRowHeights(), std::pair(17, 18));
    Grid->SetDefaultRowHeight(40);
    EXPECT_EQ(TitleAndDataRowHeights(), std::pair(17, 40));
    EXPECT_EQ(Grid->TCustomGrid::DefaultRowHeight(), 40);
}

TEST_F(ZelDBGridCore, BothHeightsZeroAdoptThePlatformsOnceLoaded)
{
    // The platform's own heights for this font, from a plain grid beside it.
    auto* plain = new ::TDBGrid(Form);
    plain->SetParent(Form);
    plain->Font()->SetHeight(-20);
    plain->SetDataSource(Source);
    Desktop.PumpUntilIdle();
    const std::pair platform{plain->RowHeights(0), plain->RowHeights(1)};
    // If the platform's heights happened to be 17 and 18, the test could not tell adopted heights
    // from the defaults.
    ASSERT_NE(platform, std::pair(17, 18));

    // Zeros written while loading stay pending until Loaded runs, so the font set in between
    // counts towards the adopted heights.
    Grid->BeginLoading();
    Grid->Font()->SetHeight(-20);
    Grid->SetDefaultRowHeight(0);
    Grid->SetHeaderRowHeight(0);
    Grid->EndReading();
    CallLoaded(*Grid);
    Desktop.PumpUntilIdle();
    EXPECT_EQ(std::pair(Grid->HeaderRowHeight(), Grid->DefaultRowHeight()), platform);
    EXPECT_EQ(TitleAndDataRowHeights(), platform);

    // Once adopted, the heights are fixed numbers and a smaller font no longer moves them.
    Grid->Font()->SetHeight(-11);
    Desktop.PumpUntilIdle();
    EXPECT_EQ(TitleAndDataRowHeights(), platform);
}

TEST_F(ZelDBGridCore, HeaderHeightWrittenWithoutTitlesWaitsForThem)
{
    const TDBGridOptions options = Grid->Options();
    Grid->SetOptions(options - TDBGridOptions{dgTitles});
    Grid->SetHeaderRowHeight(30);
    // With titles off, row 0 is the first record, so it keeps 18 and the 30 is only remembered.
    EXPECT_EQ(Grid->RowHeights(0), 18);
    Grid->SetOptions(options);
    EXPECT_EQ(TitleAndDataRowHeights(), std::pair(30, 18));
}

TEST_F(ZelDBGridCore, NegativeHeightsAreRefusedWithNothingChanged)
{
    EXPECT_THROW(Grid->SetDefaultRowHeight(-1), EInvalidOperation);
    EXPECT_THROW(Grid->SetHeaderRowHeight(-5), EInvalidOperation);
    EXPECT_EQ(std::pair(Grid->HeaderRowHeight(), Grid->DefaultRowHeight()), std::pair(17, 18));
    EXPECT_EQ(TitleAndDataRowHeights(), std::pair(17, 18));
}

TEST_F(ZelDBGridCore, ActiveChangedFiresAfterTheHeightsAreApplied)
{
    std::vector<std::pair<bool, int>> fired; // AActive, the data-row height at that moment
    Grid->OnActiveChanged = [&](TObject* Sender, bool AActive) {
        EXPECT_EQ(Sender, Grid);
        // The last row is read because the row count changes as the data set closes and opens.
        fired.emplace_back(AActive, Grid->RowHeights(Grid->RowCount() - 1));
    };
    Grid->SetDefaultRowHeight(25);
    Data->Close();
    Data->Open();
    EXPECT_EQ(fired, (std::vector<std::pair<bool, int>>{{false, 25}, {true, 25}}));
}

TEST_F(ZelDBGridCore, SelectedColumnIsTheCurrentCellsColumn)
{
    Grid->SetCol(2);
    // The indicator takes cell column 0, so cell column 2 is Columns item 1.
    EXPECT_EQ(Grid->SelectedColumn(), Column(1));
    Data->Close();
    EXPECT_THROW(Grid->SelectedColumn(), EListError);
}

TEST_F(ZelDBGridCore, ColumnIndexUnderTheCursor)
{
    const TRect first = Grid->CellRect(1, 1);
    const TRect last = Grid->CellRect(Grid->ColCount() - 1, 1);
    // The last case points 10 pixels right of the last column, which must still lie inside the
    // grid.
    ASSERT_LT(last.Right + 10, Grid->ClientWidth());
    struct Case {
        const char* Name;
        TPoint Where;
        int Index;
    };
    const Case cases[] = {
        {"indicator column", Grid->CellCenter(0, 1), -1},
        {"indicator title", Grid->CellCenter(0, 0), -1},
        {"first data column", Grid->CellCenter(1, 2), 0},
        {"first column's left edge", TPoint{first.Left, first.Top + 2}, 0},
        {"outside every cell", TPoint{last.Right + 10, last.Top + 2}, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The lookup takes no point and reads the cursor, so the cursor has to be moved first.
        Desktop.MoveTo(*Grid, c.Where);
        EXPECT_EQ(Grid->GetColIndexFromCursor(), c.Index);
    }
}

TEST_F(ZelDBGridCore, LookWritesRepaintOnChangeAndMultiSelectCheckboxAlways)
{
    const std::set<int> none, all{0, 1, 2};
    EXPECT_EQ(RepaintedAfter([&] { Grid->SetSelectedBackColor(Grid->SelectedBackColor()); }), none);
    EXPECT_EQ(RepaintedAfter([&] { Grid->SetSelectedForeColor(clWindowText); }), none);
    EXPECT_EQ(RepaintedAfter([&] { Grid->SetSelectedBackColor(clYellow); }), all);
    // False is already the value, yet this setter repaints, unlike the colour setters above.
    EXPECT_EQ(RepaintedAfter([&] { Grid->SetMultiSelectCheckbox(false); }), all);
}

} // namespace
