// The pop-up helper: where a pop-up goes for an anchor on a 1920 x 1080 desktop.

#include "DesktopFixture.h"
#include "PopupWindow.h"

#include <gtest/gtest.h>

namespace {

class PopupPlacement : public TDesktopTest {};

TEST_F(PopupPlacement, UnderTheAnchorAboveItWhereTheScreenEndsAndInsideTheRightEdge)
{
    // Below fits up to the last pixel: 920 + 160 = 1080. One pixel lower would end at 1081, so the
    // pop-up goes above, at 901 - 160 = 741. Past the right edge it is pulled back to 1920 - 150 =
    // 1770.
    struct Case {
        const char* Name;
        TRect Anchor;
        TSize Size;
        // Chooses the screen edges that pull the pop-up back. Above the anchor at 1000 a height of
        // 1040 gives -40: All moves it to 0, RightAndBottom leaves it, and Above stays true either
        // way.
        TPopupEdges Edges;
        TPoint Origin;
        bool Above;
    };
    const Case cases[] = {
        {"room below", Bounds(100, 200, 120, 20), {150, 160}, TPopupEdges::All, {100, 220}, false},
        {"bottom exactly on the screen's", Bounds(100, 900, 120, 20), {150, 160}, TPopupEdges::All, {100, 920}, false},
        {"one pixel too low: above", Bounds(100, 901, 120, 20), {150, 160}, TPopupEdges::All, {100, 741}, true},
        {"past the right edge", Bounds(1850, 200, 60, 20), {150, 160}, TPopupEdges::All, {1770, 220}, false},
        {"left of the screen, all edges", Bounds(-40, 200, 60, 20), {150, 160}, TPopupEdges::All, {0, 220}, false},
        {"left of the screen, a drop-down", Bounds(-40, 200, 60, 20), {150, 160}, TPopupEdges::RightAndBottom, {-40, 220}, false},
        {"above and off the top, all edges", Bounds(10, 1000, 60, 70), {150, 1040}, TPopupEdges::All, {10, 0}, true},
        {"above and off the top, a drop-down", Bounds(10, 1000, 60, 70), {150, 1040}, TPopupEdges::RightAndBottom, {10, -40}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPopupPlacement place = PlacePopupUnder(c.Anchor, c.Size, c.Edges);
        EXPECT_EQ(place.Origin, c.Origin);
        EXPECT_EQ(place.Above, c.Above);
    }
}

TEST_F(PopupPlacement, AMenuStaysWhollyOnTheScreen)
{
    EXPECT_EQ(PlacePopupAt({300, 400}, {100, 200}), (TPoint{300, 400}));
    // Pulled back in both directions: 1920 - 100 = 1820 and 1080 - 200 = 880.
    EXPECT_EQ(PlacePopupAt({1900, 1000}, {100, 200}), (TPoint{1820, 880}));
    EXPECT_EQ(PlacePopupAt({-5, -5}, {100, 200}), (TPoint{0, 0}));
}

} // namespace
