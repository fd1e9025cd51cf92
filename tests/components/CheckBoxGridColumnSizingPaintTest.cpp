// Dragging a column border in the title row of a check-box grid: the form shows afterwards
// what a fresh paint of all of it shows, in the classic look and the themed one.

#include "CheckBoxGridFixture.h"
#include "RepaintCheck.h"

namespace {

struct TLookCase {
    const char* Name;
    bool VisualStyles;
    int Delta;   // pixels; negative narrows
};

} // namespace

template <class Traits>
class CheckBoxGridColumnSizingPaint : public CheckBoxGridOnDesktop<Traits> {};

TYPED_TEST_SUITE(CheckBoxGridColumnSizingPaint, CheckBoxGrids);

TYPED_TEST(CheckBoxGridColumnSizingPaint, DraggingATitleBorderRepaintsWhatMoved)
{
    const TLookCase cases[] = {
        {"classic, widen", false, 40},
        {"classic, narrow", false, -30},
        {"themed, widen", true, 40},
        {"themed, narrow", true, -30},
    };
    auto& grid = *this->Grid;
    for (const TLookCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TStyleManager::SetVisualStylesEnabled(c.VisualStyles);
        grid.Invalidate();
        this->Desktop.PumpUntilIdle();
        const TRect title = grid.CellRect(2, 0);
        const int before = grid.ColWidths(2);
        const TPoint edge{title.Right, title.Top + title.Height() / 2};
        this->Desktop.Press(grid, edge);
        for (int step = 1; step <= 4; ++step)
            this->Desktop.MoveTo(grid, {edge.X + c.Delta * step / 4, edge.Y}, {ssLeft});
        this->Desktop.Release(grid, {edge.X + c.Delta, edge.Y});
        ASSERT_EQ(grid.ColWidths(2), before + c.Delta);
        ExpectSameAsFreshPaint(this->Desktop.Backend(), *this->Form, c.Name);
        this->Desktop.AdvanceClock(1000);
    }
}
