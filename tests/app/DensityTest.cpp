// The demonstration laid out for the desktop's density: designed at 96 pixels per inch, it
// grows with the screen, and its boxes are drawn and hit at the new size.

#include "DemoFixture.h"

#include "Gdi.h"

namespace {

class DemoAtDensity : public DemoOnDesktop, public ::testing::WithParamInterface<int> {
protected:
    DemoAtDensity() : DemoOnDesktop(GetParam()) {}

    int Scaled(int V) const { return MulDiv(V, GetParam(), 96); }
};

TEST_P(DemoAtDensity, TheFormItsFontsAndTheIndicatorGrowWithTheScreen)
{
    EXPECT_EQ(Screen->PixelsPerInch(), GetParam());
    EXPECT_EQ(Form->PixelsPerInch(), GetParam());
    EXPECT_EQ(Form->ClientWidth(), Scaled(594));
    EXPECT_EQ(Form->ClientHeight(), Scaled(427));
    EXPECT_EQ(Form->Font()->Height(), Scaled(-11));
    EXPECT_EQ(Grid->TitleFont()->Height(), Scaled(-11));
    EXPECT_EQ(Form->Button1->BoundsRect(), Rect(0, Scaled(402), Scaled(594), Scaled(427)));
    EXPECT_EQ(Grid->ColWidths(0), Scaled(24));
    EXPECT_EQ(Form->ZelDBGrid1->RowHeights(1), Scaled(40));
}

TEST_P(DemoAtDensity, AClickOnAScaledBoxTicksItsRecord)
{
    const TRect cell = Grid->CellRect(0, 3);
    const int side = Scaled(14);
    // The box's right half, which lies past the unscaled indicator at the higher densities.
    const TPoint inBox{cell.Left + cell.Width() / 2 + side / 2 - 1, (cell.Top + cell.Bottom) / 2};
    Desktop.Click(*Grid, inBox);
    EXPECT_EQ(TickedEmpNos(), (std::vector{5}));
}

TEST_P(DemoAtDensity, TheBoxEdgeIsOneDevicePixelPerLogicalPixel)
{
    // From the face at the centre of an empty box outwards, along the middle line: the first
    // colour after the face is the edge's innermost ring.
    const TRect cell = Grid->CellRect(0, 3);
    const int y = (cell.Top + cell.Bottom) / 2;
    int x = (cell.Left + cell.Right) / 2;
    const TColor face = Desktop.Pixel(*Grid, {x, y});
    while (x > cell.Left && Desktop.Pixel(*Grid, {x, y}) == face)
        --x;
    const TColor edge = Desktop.Pixel(*Grid, {x, y});
    int width = 0;
    for (; x > cell.Left && Desktop.Pixel(*Grid, {x, y}) == edge; --x)
        ++width;
    // The scale in whole pixels, a half rounded up.
    EXPECT_EQ(width, (GetParam() + 48) / 96);
}

INSTANTIATE_TEST_SUITE_P(Dpi, DemoAtDensity, ::testing::Values(96, 144, 192),
                         [](const auto& Info) { return std::to_string(Info.param); });

} // namespace
