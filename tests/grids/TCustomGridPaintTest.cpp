// The base grid's painting: which cells are drawn and the look of fixed cells in each drawing
// style (pictures/GridStylePictures.cpp draws a picture of each).

#include "GridTestGrid.h"

namespace {

// Paints an 8 by 30 grid on the test desktop and checks the result by counting cell draws,
// recording draw calls or reading pixels. Each test changes settings and then calls Repaint, which
// invalidates the grid and pumps messages until idle, so painting is finished before anything is
// checked. The visual styles switch is static and outlives a test, so the destructor turns it back
// on even when an assertion has left a test early.
class PaintTest : public GridTest {
protected:
    PaintTest()
    {
        Grid->SetColCount(8);
        Grid->SetRowCount(30);
        // Built by appending: GCC 12 at -O3 warns (-Wrestrict) on "literal" + a temporary.
        for (int c = 1; c < 8; ++c)
            Grid->Cells[{c, 0}] = String(u"Title ").append(IntToStr(c));
        for (int r = 1; r < 30; ++r) {
            Grid->Cells[{0, r}] = IntToStr(r);
            for (int c = 1; c < 8; ++c)
                Grid->Cells[{c, r}] = String(u"R").append(IntToStr(r)).append(u"C").append(IntToStr(c));
        }
        Grid->SetOptions(Grid->Options() + goRangeSelect);
        // The range covers columns 2 to 3 and rows 2 to 4, so cell (3, 3) lies inside it and (5,
        // 5) outside.
        Grid->SetSelection({2, 2, 3, 4});
    }
    ~PaintTest() override { TStyleManager::SetVisualStylesEnabled(true); }

    void Repaint()
    {
        Grid->Invalidate();
        Desktop.PumpUntilIdle();
    }
};

} // namespace

TEST_F(PaintTest, OnlyTheVisibleCellsAreDrawnHoweverManyRowsThereAre)
{
    auto drawnCells = [&](int Rows) {
        Grid->SetRowCount(Rows);
        // Zeroed after the row count is set, so that only cells drawn from here on are counted.
        Grid->DrawCellCalls = 0;
        Repaint();
        return Grid->DrawCellCalls;
    };
    const int few = drawnCells(50);
    // Eight columns of 65 pixels: all fit; 1 title row and 16 rows (the last one cut) show.
    EXPECT_EQ(few, 8 * 17);
    EXPECT_EQ(drawnCells(1000000), few);
}

TEST_F(PaintTest, ClassicFixedCellsGetRaisedEdgesAndThemedOnesAnElement)
{
    const TRect title = Grid->CellRect(2, 0);
    // Edges and Element are the expected results: classic draws edges, themed draws an element,
    // and gradient draws neither.
    struct TCase {
        const char* Name;
        TGridDrawingStyle Style;
        bool VisualStyles;
        bool Edges;
        bool Element;
    } cases[] = {
        {"classic", gdsClassic, true, true, false},
        {"themed", gdsThemed, true, false, true},
        {"themed without visual styles looks classic", gdsThemed, false, true, false},
        {"gradient", gdsGradient, true, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TStyleManager::SetVisualStylesEnabled(c.VisualStyles);
        Grid->SetDrawingStyle(c.Style);
        // A new trace for each case, made after the style is set, so calls from the previous case
        // cannot be counted.
        TDrawTrace trace(Grid);
        Repaint();
        EXPECT_EQ(Grid->DrawingStyleInEffect(), c.VisualStyles ? c.Style : gdsClassic);
        std::vector<TDrawCall> edges;
        for (const TDrawCall& call : trace.Named("DrawEdge"))
            if (call.Rect == title)
                edges.push_back(call);
        if (c.Edges) {
            // An assertion, because the next lines index both entries.
            ASSERT_EQ(edges.size(), 2u) << trace.Dump();
            EXPECT_EQ(edges[0].Type, BDR_RAISEDINNER);
            EXPECT_EQ(edges[0].Flags, BF_BOTTOMRIGHT);
            EXPECT_EQ(edges[1].Flags, BF_TOPLEFT);
            // Raised: light on the top and left, shadow on the right and bottom.
            EXPECT_EQ(Desktop.Pixel(*Grid, {title.Left, title.Top + 3}), ColorToRGB(clBtnHighlight));
            // Right and Bottom are exclusive, so the cell's last pixels are at Right - 1 and
            // Bottom - 1.
            EXPECT_EQ(Desktop.Pixel(*Grid, {title.Right - 1, title.Top + 3}), ColorToRGB(clBtnShadow));
            EXPECT_EQ(Desktop.Pixel(*Grid, {title.Left + 5, title.Bottom - 1}), ColorToRGB(clBtnShadow));
        } else {
            EXPECT_TRUE(edges.empty());
        }
        EXPECT_EQ(trace.Any("DrawElement", title), c.Element);
        // No data cell gets edges in any style.
        EXPECT_FALSE(trace.Any("DrawEdge", Grid->CellRect(4, 6)));
    }
}

TEST_F(PaintTest, AGradientTitleShadesFromTopToBottom)
{
    Grid->SetDrawingStyle(gdsGradient);
    Grid->SetGradientStartColor(clWhite);
    Grid->SetGradientEndColor(RGB(0x80, 0x80, 0x80));
    Repaint();
    const TRect title = Grid->CellRect(5, 0);
    // The first pixel row must have exactly the start colour and the last row exactly the end
    // colour, so the shading has to span the whole title height.
    EXPECT_EQ(Desktop.Pixel(*Grid, {title.Left + 3, title.Top}), clWhite);
    const TColor bottom = Desktop.Pixel(*Grid, {title.Left + 3, title.Bottom - 1});
    EXPECT_EQ(bottom, RGB(0x80, 0x80, 0x80));
}

TEST_F(PaintTest, SelectedCellsAreHighlightedAndLinesFollowTheOptions)
{
    Grid->SetDrawingStyle(gdsClassic);
    Repaint();
    const TColor highlight = ColorToRGB(clHighlight);
    EXPECT_EQ(Desktop.Pixel(*Grid, {Grid->CellRect(3, 3).Right - 2, Grid->CellRect(3, 3).Bottom - 2}), highlight);
    EXPECT_EQ(Desktop.Pixel(*Grid, {Grid->CellRect(5, 5).Right - 2, Grid->CellRect(5, 5).Bottom - 2}), ColorToRGB(clWindow));
    const TRect cell = Grid->CellRect(5, 5);
    // Right is exclusive, so this pixel is on the line after the cell, not in the cell.
    EXPECT_EQ(Desktop.Pixel(*Grid, {cell.Right, cell.Top + 5}), ColorToRGB(clSilver));
    Grid->SetOptions(Grid->Options() - goVertLine - goFixedVertLine);
    Repaint();
    const TRect moved = Grid->CellRect(5, 5);
    // Each of the five columns to the left loses its line pixel, the fixed one included: 5 * 64 =
    // 320 instead of 5 * 65 = 325.
    EXPECT_EQ(moved.Left, 5 * 64) << "without vertical lines the columns close up";
}
