// The press tracker's edge rule and its answers; the controls that use it are tested with real
// input in their own suites.

#include "TPressTracker.h"

#include <gtest/gtest.h>

TEST(PressTracker, ThePushedLookFollowsTheCursorAndOnlyAReleaseInsideClicks)
{
    const TRect area{0, 0, 20, 10};
    struct Case {
        const char* Name;
        TPoint ReleaseAt;
        bool Click;
    };
    // The area is half open: x runs from 0 to 19 and y from 0 to 9, so {19, 9} still clicks while
    // {20, 5} and {5, 10} already miss.
    const Case cases[] = {
        {"top left corner is inside", {0, 0}, true},
        {"last pixel is inside", {19, 9}, true},
        {"right edge is outside", {20, 5}, false},
        {"bottom edge is outside", {5, 10}, false},
        {"left of the area", {-1, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TPressTracker t;
        t.Press();
        EXPECT_TRUE(t.Pushed());
        EXPECT_EQ(t.Release(area, c.ReleaseAt), c.Click);
        EXPECT_FALSE(t.Dragging());
        // The first release ended the press, so even a point inside gives false now.
        EXPECT_FALSE(t.Release(area, {1, 1})) << "a second release is no click";
    }

    TPressTracker t;
    EXPECT_FALSE(t.Move(area, {30, 30})) << "moves without a press are ignored";
    t.Press();
    EXPECT_FALSE(t.Move(area, {5, 5})) << "still inside: no change";
    // Move answers whether the pushed look changed, not whether the cursor is inside: leaving for
    // {30, 5} gives true, going on to {40, 5} gives false, coming back to {5, 5} gives true.
    // Dragging stays true outside.
    EXPECT_TRUE(t.Move(area, {30, 5}));
    EXPECT_FALSE(t.Pushed());
    EXPECT_TRUE(t.Dragging());
    EXPECT_FALSE(t.Move(area, {40, 5}));
    EXPECT_TRUE(t.Move(area, {5, 5}));
    EXPECT_TRUE(t.Pushed());
    t.Cancel();
    EXPECT_FALSE(t.Dragging());
    EXPECT_FALSE(t.Release(area, {5, 5})) << "a cancelled press does not click";
}
