// DrawEdge rings on a 6 x 5 rectangle: W highlight, s shadow, d dark shadow, f face and 3-D
// light, k window frame, '.' untouched.

#include "PixelArt.h"

namespace {

struct Edges : TSurfaceFixture {
    // Declared as a member so that the classic look lasts for the whole test; the expected letters
    // are only valid under it.
    TLookGuard Look{TLookGuard::Classic};
};

struct TEdgeCase {
    const char* Name;
    unsigned Edge;
    unsigned Flags;
    std::vector<std::string> Expected;
};

// Each string is a row, read from the top. In "raised", the outer ring is f at the top and left
// and d at the bottom and right, with W and s inside it. The dots in the middle show that the
// interior is left alone unless BF_MIDDLE is given.
const TEdgeCase EdgeCases[] = {
    {"raised", EDGE_RAISED, BF_RECT, {"fffffd", "fWWWsd", "fW..sd", "fssssd", "dddddd"}},
    {"sunken", EDGE_SUNKEN, BF_RECT, {"sssssW", "sdddfW", "sd..fW", "sffffW", "WWWWWW"}},
    {"raised soft", EDGE_RAISED, BF_RECT | BF_SOFT, {"WWWWWd", "Wfffsd", "Wf..sd", "Wssssd", "dddddd"}},
    {"raised inner only", BDR_RAISEDINNER, BF_RECT, {"WWWWWs", "W....s", "W....s", "W....s", "ssssss"}},
    {"sunken outer only", BDR_SUNKENOUTER, BF_RECT, {"sssssW", "s....W", "s....W", "s....W", "WWWWWW"}},
    {"etched", EDGE_ETCHED, BF_RECT, {"sssssW", "sWWWsW", "sW..sW", "sssssW", "WWWWWW"}},
    {"top and left", EDGE_RAISED, BF_TOPLEFT, {"ffffff", "fWWWWW", "fW....", "fW....", "fW...."}},
    {"bottom and right", EDGE_SUNKEN, BF_BOTTOMRIGHT, {"....fW", "....fW", "....fW", "fffffW", "WWWWWW"}},
    {"middle", BDR_RAISEDINNER, BF_RECT | BF_MIDDLE, {"WWWWWs", "Wffffs", "Wffffs", "Wffffs", "ssssss"}},
    {"flat", EDGE_SUNKEN, BF_RECT | BF_FLAT, {"ssssss", "sffffs", "sf..fs", "sffffs", "ssssss"}},
    {"mono", EDGE_SUNKEN, BF_RECT | BF_MONO | BF_MIDDLE, {"kkkkkk", "kWWWWk", "kWWWWk", "kWWWWk", "kkkkkk"}},
};

} // namespace

TEST_F(Edges, EveryBorderKindAndSideDrawsItsRing)
{
    for (const auto& c : EdgeCases) {
        SCOPED_TRACE(c.Name);
        // Without a refill, pixels from the previous case would show where this one should leave
        // dots.
        Bitmap.Fill(clFuchsia);
        EXPECT_TRUE(DrawEdge(DC.get(), TRect{2, 3, 8, 8}, c.Edge, c.Flags));
        EXPECT_EQ(Art(Bitmap, {2, 3, 8, 8}, ClassicLegend()), c.Expected);
        // The three rows above the rectangle must stay untouched, across and beyond its width.
        EXPECT_EQ(Art(Bitmap, {0, 0, 10, 3}, ClassicLegend()), std::vector<std::string>(3, ".........."));
    }
}

TEST_F(Edges, FixedGridCellEdgesDrawnBottomRightThenTopLeft)
{
    // The fixed-cell look of the classic grid: the later top-left call owns the far corners.
    TRect r{0, 0, 6, 5};
    DrawEdge(DC.get(), &r, BDR_RAISEDINNER, BF_BOTTOMRIGHT);
    // Both calls cover the top right and bottom left corners, so swapping them would turn those
    // two pixels from W to s.
    DrawEdge(DC.get(), &r, BDR_RAISEDINNER, BF_TOPLEFT);
    EXPECT_EQ(Art(Bitmap, r, ClassicLegend()), (std::vector<std::string>{"WWWWWW", "W....s", "W....s", "W....s", "Wsssss"}));
    EXPECT_EQ(r, (TRect{0, 0, 6, 5})) << "without BF_ADJUST the rectangle stays";
}

TEST_F(Edges, AdjustShrinksByTheRingsDrawnOnEachSide)
{
    // Raised and sunken edges have two rings and take two pixels from a side; a single inner or
    // outer ring takes one. Sides not drawn stay put: a sunken top moves only the top, from 10 to
    // 12.
    struct {
        unsigned Edge;
        unsigned Flags;
        TRect Expected;
    } cases[] = {
        {EDGE_RAISED, BF_RECT, {12, 12, 28, 28}},
        {EDGE_SUNKEN, BF_TOP, {10, 12, 30, 30}},
        {BDR_RAISEDINNER, BF_BOTTOMRIGHT, {10, 10, 29, 29}},
        {BDR_SUNKENOUTER, BF_LEFT | BF_RIGHT, {11, 10, 29, 30}},
    };
    for (const auto& c : cases) {
        TRect r{10, 10, 30, 30};
        DrawEdge(DC.get(), &r, c.Edge, c.Flags | BF_ADJUST);
        EXPECT_EQ(r, c.Expected) << "edge " << c.Edge << " flags " << c.Flags;
    }
}

TEST_F(Edges, DarkStyleDrawsTheSameRingsInItsDarkerColours)
{
    // Overrides the fixture's classic look until the end of the test.
    TLookGuard dark(TLookGuard::Dark);
    DrawEdge(DC.get(), TRect{0, 0, 6, 5}, EDGE_RAISED, BF_RECT);
    // (1, 1) lies on the inner ring and (5, 4) on the outer one, the same places where the classic
    // picture has W and d.
    EXPECT_EQ(Bitmap.Pixel(1, 1), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(Bitmap.Pixel(5, 4), ColorToRGB(cl3DDkShadow));
    EXPECT_LT(GetRValue(Bitmap.Pixel(1, 1)), 128);
}
