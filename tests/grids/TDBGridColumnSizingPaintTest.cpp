// Dragging a column border in the title row: the window must show afterwards what a fresh
// paint of all of it shows, in every drawing style, narrowing or widening.

#include "DBGridTestFixture.h"
#include "RepaintCheck.h"

namespace {

struct TSizingCase {
    const char* Name;
    TGridDrawingStyle Style;
    int Col;     // the grid column whose right border is dragged
    int Delta;   // pixels; negative narrows
};

} // namespace

TEST_F(DBGridTest, DraggingATitleBorderRepaintsWhatMoved)
{
    const TSizingCase cases[] = {
        {"themed, widen", gdsThemed, 2, 40},
        {"themed, narrow", gdsThemed, 2, -30},
        {"themed, narrow the first column", gdsThemed, 1, -20},
        {"gradient, widen", gdsGradient, 3, 25},
        {"gradient, narrow", gdsGradient, 3, -25},
        {"classic, widen", gdsClassic, 2, 40},
        {"classic, narrow", gdsClassic, 2, -30},
    };
    for (const TSizingCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->SetDrawingStyle(c.Style);
        Desktop.PumpUntilIdle();
        const TRect title = Grid->CellRect(c.Col, 0);
        const int before = Grid->ColWidths(c.Col);
        const TPoint edge{title.Right, title.Top + title.Height() / 2};
        Desktop.Press(*Grid, edge);
        // In steps, as a hand moves: each step paints over the one before.
        for (int step = 1; step <= 4; ++step)
            Desktop.MoveTo(*Grid, {edge.X + c.Delta * step / 4, edge.Y}, {ssLeft});
        Desktop.Release(*Grid, {edge.X + c.Delta, edge.Y});
        ASSERT_EQ(Grid->ColWidths(c.Col), before + c.Delta);
        ExpectSameAsFreshPaint(Desktop.Backend(), *Host, c.Name);
        Desktop.AdvanceClock(1000);
    }
}
