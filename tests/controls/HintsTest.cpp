// Hints on the headless desktop: after the pause over a control with a hint, under the
// cursor, for the hide pause; a press, a key or the wheel hides one until the mouse leaves.

#include "DesktopFixture.h"
#include "THintWindow.h"
#include "THints.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class Hints : public TDesktopTest {
protected:
    Hints()
    {
        Host = std::make_unique<TTestWindow>(Bounds(100, 100, 400, 300));
        // The list holds reference wrappers, so assigning to part sets the members Left and Right
        // themselves and not copies of the pointers. Host owns both controls.
        for (TCustomControl*& part : {std::ref(Left), std::ref(Right)}) {
            part = new TCustomControl(Host.get());
            part->SetParent(Host.get());
        }
        // Left covers x from 10 to 160 and Right from 200 to 350, both down to y 110. The point
        // 180, 200 that the tests use on Host is therefore outside both.
        Left->SetBounds(10, 10, 150, 100);
        Right->SetBounds(200, 10, 150, 100);
        Left->SetHint(u"Ticks every record");
        Left->SetShowHint(true);
        Right->SetHint(u"Adds up the ticks");
        Right->SetShowHint(true);
        Desktop.PumpUntilIdle();
    }

    // Shown() is null while no hint is up; the fixed text makes that case comparable like any
    // other.
    static String ShownText()
    {
        const THintWindow* w = THints::Instance().Shown();
        return w ? w->Text() : String(u"(none)");
    }

    std::unique_ptr<TTestWindow> Host;
    TCustomControl* Left = nullptr;
    TCustomControl* Right = nullptr;
};

TEST_F(Hints, AHintShowsAfterThePauseUnderTheCursorAndGoesAfterTheHidePause)
{
    Desktop.MoveTo(*Left, {20, 30});
    // One short of the pause of 500, so the next step of 1 pins the exact moment.
    Desktop.AdvanceClock(499);
    EXPECT_EQ(ShownText(), u"(none)");
    Desktop.AdvanceClock(1);
    ASSERT_EQ(ShownText(), u"Ticks every record");
    const TPoint cursor = Left->ClientToScreen({20, 30});
    // The window's left edge is at the cursor and its top 20 below it, in screen coordinates.
    EXPECT_EQ(THints::Instance().Shown()->Left(), cursor.X);
    EXPECT_EQ(THints::Instance().Shown()->Top(), cursor.Y + 20);
    // Moving inside the control keeps the hint where it is.
    Desktop.MoveTo(*Left, {40, 50});
    EXPECT_EQ(ShownText(), u"Ticks every record");
    Desktop.AdvanceClock(2500);
    EXPECT_EQ(ShownText(), u"(none)");
    // Gone for good while the mouse stays; back after leaving and returning.
    Desktop.AdvanceClock(5000);
    EXPECT_EQ(ShownText(), u"(none)");
    Desktop.MoveTo(*Host, {180, 200});
    Desktop.MoveTo(*Left, {20, 30});
    Desktop.AdvanceClock(500);
    EXPECT_EQ(ShownText(), u"Ticks every record");
}

TEST_F(Hints, APressAKeyOrTheWheelHidesTheHintUntilTheMouseLeaves)
{
    const struct {
        const char* Name;
        std::function<void()> Act;
    } cases[] = {
        {"press", [this] { Desktop.Click(*Left, {20, 30}); }},
        {"key", [this] { Desktop.PressKey(VK_SHIFT); }},
        {"wheel", [this] { Desktop.Wheel(-120); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case must begin outside Left, because the hint hidden by the case before stays away
        // until the mouse has left.
        Desktop.MoveTo(*Host, {180, 200});
        Desktop.MoveTo(*Left, {20, 30});
        Desktop.AdvanceClock(500);
        ASSERT_EQ(ShownText(), u"Ticks every record");
        c.Act();
        EXPECT_EQ(ShownText(), u"(none)");
        // A move inside Left and twice the pause bring nothing back: only leaving ends the
        // suppression.
        Desktop.MoveTo(*Left, {30, 40});
        Desktop.AdvanceClock(1000);
        EXPECT_EQ(ShownText(), u"(none)");
    }
}

TEST_F(Hints, AnotherControlsHintComesAtOnceAndNoneWithoutShowHint)
{
    Desktop.MoveTo(*Left, {20, 30});
    Desktop.AdvanceClock(500);
    // The clock does not advance between this move and the check, so with one hint already up the
    // next control's hint skips the pause.
    Desktop.MoveTo(*Right, {20, 30});
    EXPECT_EQ(ShownText(), u"Adds up the ticks");

    Right->SetShowHint(false);
    // Leaves and enters again, so that Right is met afresh with its hint switched off; 5000 is ten
    // times the pause.
    Desktop.MoveTo(*Host, {180, 200});
    Desktop.MoveTo(*Right, {20, 30});
    Desktop.AdvanceClock(5000);
    EXPECT_EQ(ShownText(), u"(none)");
}

TEST_F(Hints, AControlFreedUnderItsHintTakesTheHintAlong)
{
    Desktop.MoveTo(*Left, {20, 30});
    Desktop.AdvanceClock(500);
    ASSERT_EQ(ShownText(), u"Ticks every record");
    // Deleted while its hint is up, so the hint must go without a mouse move or a clock step.
    // Clearing the member keeps the fixture from holding a dangling pointer.
    delete Left;
    Left = nullptr;
    EXPECT_EQ(ShownText(), u"(none)");
    // This point of Host lay inside Left's old bounds. Waiting there past the pause shows that no
    // hint comes back for the freed control.
    Desktop.MoveTo(*Host, {20, 30});
    Desktop.AdvanceClock(1000);
    EXPECT_EQ(ShownText(), u"(none)");
}

} // namespace
