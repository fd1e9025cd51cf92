// How the indicator column is painted in the classic, themed and custom-style looks, checked
// through the traced drawing calls; and the data link's active record across a failing row.

#include "TickrowFixture.h"

#include "Gdi.h"
#include "TStyleManager.h"

namespace {

// Exposes the cell painter, to paint one cell with the rectangles of the worked example.
class TExposedGrid : public Tickrow::TDBGrid {
public:
    using Tickrow::TDBGrid::TDBGrid;
    using Tickrow::TDBGrid::DrawCell;
};

} // namespace

// Adds a second grid on the same data source and calls its cell painter directly, so a test
// chooses the exact rectangle and reads the traced drawing calls.
class TickrowDrawing : public TickrowOnDesktop {
protected:
    TickrowDrawing()
    {
        Exposed = new TExposedGrid(Form);
        Exposed->SetParent(Form);
        Exposed->SetBounds(0, 0, 300, 200);
        Exposed->SetOptions(DemoGridOptions);
        Exposed->SetDataSource(Source);
        Exposed->SendToBack();
        Desktop.PumpUntilIdle();
    }

    void PaintIndicatorCell(int ARow, TRect ARect)
    {
        // Leaves only the calls of this one cell in the trace; the counts and the Last lookups
        // depend on it.
        Trace.Clear();
        Exposed->DrawCell(0, ARow, ARect, {gdFixed});
    }

    TExposedGrid* Exposed = nullptr;
};

TEST_F(TickrowDrawing, ClassicPathDrawsTheCentredSquareAndRaisedEdges)
{
    Exposed->SetDrawingStyle(gdsClassic);
    PaintIndicatorCell(1, Rect(0, 18, 24, 36));
    // The cell shrinks by one pixel on each side to (1, 19, 23, 35), and a 14-pixel square is
    // centred in it: left 1 + (22 - 14) / 2 = 5, top 19 + (16 - 14) / 2 = 20.
    EXPECT_EQ(Trace.LastFrameControl().Rect, Rect(5, 20, 19, 34));
    EXPECT_EQ(Trace.LastFrameControl().Flags, DFCS_BUTTONCHECK);
    const auto edges = Trace.Named("DrawEdge");
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_EQ(edges[0].Rect, Rect(0, 18, 24, 36));
    EXPECT_EQ(edges[0].Flags, BF_BOTTOMRIGHT);
    EXPECT_EQ(edges[1].Flags, BF_TOPLEFT);
    EXPECT_EQ(edges[1].Type, BDR_RAISEDINNER);
}

TEST_F(TickrowDrawing, OddSizesRoundTheSquareTowardTheTopLeft)
{
    Exposed->SetDrawingStyle(gdsClassic);
    // Shrunk to (1, 19, 24, 35): 23 wide.
    PaintIndicatorCell(1, Rect(0, 18, 25, 36));
    // The spare width is 23 - 14 = 9, and half of it rounds down to 4, so the left is 1 + 4 = 5,
    // the same as in a cell one pixel narrower.
    EXPECT_EQ(Trace.LastFrameControl().Rect.Left, 5);
}

TEST_F(TickrowDrawing, ThemedPathDrawsTheStyleElementWithoutEdges)
{
    TStyleManager::SetVisualStylesEnabled(true);
    Exposed->SetDrawingStyle(gdsThemed);
    // Ticks the second record only, so grid row 1 paints an unchecked box and row 2 a checked one.
    Data->Next();
    Exposed->SelectedRows()->SetCurrentRowSelected(true);
    PaintIndicatorCell(1, Rect(0, 18, 24, 36));
    EXPECT_EQ(Trace.LastElement().Rect, Rect(2, 19, 23, 35));
    EXPECT_EQ(Trace.LastElement().Element, TStyleManager::ActiveStyle().GetElementDetails(tbCheckBoxUncheckedNormal));
    EXPECT_EQ(Trace.Count("DrawEdge"), 0);

    EXPECT_FALSE(Trace.LastElement().HasElementClip);

    PaintIndicatorCell(2, Rect(0, 36, 24, 54));
    EXPECT_EQ(Trace.LastElement().Element, TStyleManager::ActiveStyle().GetElementDetails(tbCheckBoxCheckedNormal));

    // A second tick, with the first record still unticked, gives the header its mixed box.
    Data->Next();
    Exposed->SelectedRows()->SetCurrentRowSelected(true);
    PaintIndicatorCell(0, Rect(0, 0, 24, 18));
    EXPECT_EQ(Trace.LastElement().Element, TStyleManager::ActiveStyle().GetElementDetails(tbCheckBoxMixedNormal));
}

TEST_F(TickrowDrawing, ThemedDrawingStyleDrawsClassicWhileVisualStylesAreOff)
{
    // The themed drawing style is not enough by itself: visual styles are not switched on here,
    // and the two edges show that the classic path ran.
    Exposed->SetDrawingStyle(gdsThemed);
    PaintIndicatorCell(1, Rect(0, 18, 24, 36));
    EXPECT_EQ(Trace.Count("DrawEdge"), 2);
}

TEST_F(TickrowDrawing, TheHeaderCellGetsNoEdges)
{
    Exposed->SetDrawingStyle(gdsClassic);
    PaintIndicatorCell(0, Rect(0, 0, 24, 18));
    EXPECT_EQ(Trace.Count("DrawEdge"), 0);
    // The header box goes into the whole header cell, not the rectangle handed in.
    const int top = Exposed->RowHeights(0) / 2 - 7;
    // With a header row 18 high, top is 18 / 2 - 7 = 2 and the box is (5, 2, 19, 16).
    EXPECT_EQ(Trace.LastFrameControl().Rect, Rect(5, top, 19, top + 14));
}

TEST_F(TickrowDrawing, ACustomStyleDrawsNoEdgesAndFillsWithItsGridColourWhileLoading)
{
    TStyleManager::SetStyle(DarkStyleName);
    // Classic drawing is asked for on purpose: the custom style takes precedence and the edges
    // stay away.
    Exposed->SetDrawingStyle(gdsClassic);
    PaintIndicatorCell(1, Rect(0, 18, 24, 36));
    EXPECT_EQ(Trace.Count("DrawEdge"), 0);

    TExposedGrid loading(nullptr);
    loading.SetParent(Form);
    loading.SetBounds(0, 0, 100, 100);
    // A loading grid has no records to paint, so the cell is only filled, with the style's grid
    // colour.
    loading.BeginLoading();
    Trace.Clear();
    loading.DrawCell(2, 2, Rect(10, 10, 40, 28), {});
    EXPECT_EQ(Trace.Last("FillRect").Color, TStyleManager::ActiveStyle().GetStyleColor(scGrid));
}

TEST_F(TickrowDrawing, ANonIndicatorFixedCellReachesTheInheritedPaintingOnePixelSmaller)
{
    Trace.Clear();
    // One pixel off each side turns 25..90 into 26..89, the limits checked for the text below.
    Exposed->DrawCell(1, 0, Rect(25, 0, 90, 18), {gdFixed});
    for (const TDrawCall& call : Trace.Named("DrawTextW"))
        EXPECT_TRUE(call.Rect.Left >= 26 && call.Rect.Right <= 89) << call.Describe();
}

TEST_F(TickrowDrawing, TheActiveRecordIsRestoredWhenARowFailsToPaint)
{
    const int before = Exposed->DataLink()->ActiveRecord();
    // Makes reading records fail from the first one on. Painting row 3 moves the link's active
    // record and then throws, and the old value must be back once the exception has left DrawCell.
    Data->RefusedFrom = 0;
    EXPECT_THROW(Exposed->DrawCell(0, 3, Rect(0, 54, 24, 72), {gdFixed}), EDatabaseError);
    // Lifts the refusal so that later reads of the data work again.
    Data->RefusedFrom = std::numeric_limits<long long>::max();
    EXPECT_EQ(Exposed->DataLink()->ActiveRecord(), before);
}
