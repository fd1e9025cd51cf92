/*
 * Checks which control gets a simulated press, move or release, and in whose coordinates. SetUp
 * nests a graphic box and a windowed button in a panel, and the three write to one log, so an
 * expected list shows both the receiver and the order. Capture is the shared state: a press
 * normally takes it and the release gives it up, and the tests change style, visibility or owner
 * in between. The clock is moved forward where two presses must not pair into a double click.
 */
#include "ControlProbes.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace {

class MouseRouting : public TDesktopTest {
protected:
    void SetUp() override
    {
        Window = std::make_unique<TTestWindow>(Bounds(100, 100, 400, 300));
        Panel = new TWinProbe(Window.get(), "panel", Bounds(10, 10, 200, 150), Log);
        // Nested positions add up: the box starts at 100 + 10 + 20 = 130 on the screen in both
        // directions.
        Box = new TGraphicProbe(Panel, "box", Bounds(20, 20, 50, 30), Log);
        Button = new TWinProbe(Panel, "button", Bounds(100, 20, 60, 30), Log);
        Desktop.PumpUntilIdle();
        Log.clear();
    }

    TLog Log;
    std::unique_ptr<TTestWindow> Window;
    TWinProbe* Panel = nullptr;
    TGraphicProbe* Box = nullptr;
    TWinProbe* Button = nullptr;
};

TEST_F(MouseRouting, PressGoesToTheTopmostControlUnderThePoint)
{
    // The points are in the panel's coordinates and the entries in the receiver's: 25,25 less the
    // box's 20,20 gives 5,5, and 105,25 less the button's 100,20 gives 5,5 as well.
    struct Case {
        const char* Name;
        TPoint Panel;      // client point of Panel
        std::string Down;
    } cases[] = {
        {"graphic child", {25, 25}, "box.down L 5,5"},
        {"windowed child", {105, 25}, "button.down L 5,5"},
        {"the panel itself", {5, 140}, "panel.down L 5,140"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Log.clear();
        // Separates the cases by a second so that the next press is not taken for the second half
        // of a double click.
        Desktop.AdvanceClock(1000);
        Desktop.Press(*Panel, c.Panel);
        ASSERT_FALSE(Clicks(Log).empty());
        EXPECT_EQ(Clicks(Log).front(), c.Down);
        // Ends the press, and with it the capture, before the next case.
        Desktop.Release(*Panel, c.Panel);
    }
}

TEST_F(MouseRouting, HiddenAndDisabledControlsLetThePressThrough)
{
    Box->SetVisible(false);
    Button->SetEnabled(false);
    Desktop.Click(*Panel, {25, 25});
    Desktop.AdvanceClock(1000);
    Desktop.Click(*Panel, {105, 25});
    // The panel reports its own coordinates for both points. The click entry stands before the up
    // entry because OnClick fires before MouseUp is called.
    EXPECT_EQ(Clicks(Log), (TLog{"panel.down L 25,25", "panel.click", "panel.up L 25,25", "panel.down L 105,25", "panel.click", "panel.up L 105,25"}));
}

TEST_F(MouseRouting, CaptureOnPressFollowsTheMouseOutsideUntilRelease)
{
    Box->LogMoves = true;
    Desktop.Press(*Box, {5, 5});
    EXPECT_EQ(GetCaptureControl(), Box);
    // Far outside the 50 x 30 box, so what arrives from here on comes through the capture. The
    // press itself first moved the cursor, hence the move to 5,5 ahead of the down entry.
    Desktop.MoveTo(*Box, {300, 200});
    Desktop.Release(*Box, {300, 200});
    EXPECT_EQ(GetCaptureControl(), nullptr);
    // The release far outside still reaches the box, in its coordinates, and clicks nothing.
    EXPECT_EQ(Clicks(Log), (TLog{"box.move 5,5", "box.down L 5,5", "box.move 300,200", "box.up L 300,200"}));
}

TEST_F(MouseRouting, AControlHiddenOrDisabledDuringAPressTakesNoMoreOfIt)
{
    // Take runs while the button is held and Give restores the box for the next case.
    struct Case {
        const char* Name;
        std::function<void()> Take;
        std::function<void()> Give;
    } cases[] = {
        {"hidden", [&] { Box->SetVisible(false); }, [&] { Box->SetVisible(true); }},
        {"disabled", [&] { Box->SetEnabled(false); }, [&] { Box->SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Log.clear();
        Desktop.AdvanceClock(1000);
        Desktop.Press(*Panel, {25, 25});
        ASSERT_EQ(GetCaptureControl(), Box);
        c.Take();
        // The capture goes at once, not at the release. The release then finds the panel under the
        // point, and since the press was the box's, the panel gets no click from it.
        EXPECT_EQ(GetCaptureControl(), nullptr);
        Desktop.Release(*Panel, {25, 25});
        EXPECT_EQ(Clicks(Log), (TLog{"box.down L 5,5", "panel.up L 25,25"})) << "no release and no click for the box";
        c.Give();
    }
}

TEST_F(MouseRouting, WithoutCaptureMouseThePressIsNotHeld)
{
    // Takes one flag out and keeps the rest. The release then goes to whatever lies under the
    // cursor, here the panel, and the box hears nothing of it.
    Box->SetStyle(Box->ControlStyle() - csCaptureMouse);
    Desktop.Press(*Box, {5, 5});
    EXPECT_EQ(GetCaptureControl(), nullptr);
    Desktop.Release(*Panel, {150, 140});
    EXPECT_EQ(Clicks(Log), (TLog{"box.down L 5,5", "panel.up L 150,140"}));
}

TEST_F(MouseRouting, CaptureReachesAcrossTopLevelWindows)
{
    auto other = std::make_unique<TTestWindow>(Bounds(600, 100, 200, 200));
    auto* popup = new TWinProbe(other.get(), "popup", Bounds(0, 0, 200, 200), Log);
    Desktop.PumpUntilIdle();
    SetCaptureControl(popup);
    Log.clear();
    Desktop.Click(*Panel, {25, 25});
    // The press is at 100 + 10 + 25 = 135 in both directions on the screen. The popup's window
    // starts at 600,100, which makes it 135 - 600 = -465 and 135 - 100 = 35.
    EXPECT_EQ(Clicks(Log), (TLog{"popup.down L -465,35", "popup.up L -465,35"}));
    EXPECT_EQ(GetCaptureControl(), nullptr) << "the press took the capture, the release gave it up";
}

TEST_F(MouseRouting, SettingTheCaptureTellsTheLoser)
{
    SetCaptureControl(Button);
    SetCaptureControl(Panel);
    // One entry: the first call had no previous owner to tell, and the new owner is not told.
    EXPECT_EQ(Log, (TLog{"button.capturechanged"}));
    SendMessage(Panel->Handle(), WM_CANCELMODE, 0, 0);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MouseRouting, EnterAndLeaveFollowTheCursor)
{
    Desktop.MoveTo(*Panel, {5, 5});
    Desktop.MoveTo(*Panel, {25, 25});
    Desktop.MoveTo(*Panel, {105, 25});
    // Without a control the point is on the screen, and 5,5 lies outside the window at 100,100.
    // Moving onto a child counts as leaving the panel, even for the graphic box.
    Desktop.MoveTo({5, 5});
    EXPECT_EQ(Log, (TLog{"panel.enter", "panel.leave", "box.enter", "box.leave", "button.enter", "button.leave"}));
}

TEST_F(MouseRouting, TheCursorShapeFollowsTheControlUnderTheMouse)
{
    Panel->SetCursor(crHandPoint);
    Button->SetCursor(crIBeam);
    Desktop.MoveTo(*Panel, {25, 25});
    EXPECT_EQ(Desktop.Backend().CursorShape(), crHandPoint) << "the box inherits its parent's";
    Desktop.MoveTo(*Button, {5, 5});
    EXPECT_EQ(Desktop.Backend().CursorShape(), crIBeam);
    Screen->SetCursor(crHourGlass);
    Desktop.MoveTo(*Panel, {5, 5});
    EXPECT_EQ(Desktop.Backend().CursorShape(), crHourGlass) << "the screen's cursor wins";
    // crDefault lifts the screen-wide override, so the controls' own cursors count again.
    Screen->SetCursor(crDefault);
    Desktop.MoveTo({5, 5});
    EXPECT_EQ(Desktop.Backend().CursorShape(), crDefault);
}

TEST_F(MouseRouting, DoubleClickIsTheRealSequence)
{
    Desktop.DoubleClick(*Button, {5, 5});
    // The second press logs dblclick and then a down marked +dbl; its release brings no second
    // click entry.
    EXPECT_EQ(Clicks(Log), (TLog{"button.down L 5,5", "button.click", "button.up L 5,5", "button.dblclick", "button.down L+dbl 5,5", "button.up L 5,5"}));
}

TEST_F(MouseRouting, WithoutDoubleClicksTheSecondPressIsOrdinary)
{
    // Replaces the whole style instead of removing one flag. With what is left the second press
    // carries no +dbl, and neither press ends in a click entry.
    Box->SetStyle({csCaptureMouse, csSetCaption, csReplicatable});
    Desktop.DoubleClick(*Box, {5, 5});
    EXPECT_EQ(Clicks(Log), (TLog{"box.down L 5,5", "box.up L 5,5", "box.down L 5,5", "box.up L 5,5"}));
}

TEST_F(MouseRouting, SlowOrDistantSecondClicksAreSingleClicks)
{
    Desktop.Click(*Button, {5, 5});
    // One millisecond over the limit makes the second click too slow. The third follows at once
    // but 25 across and 15 down from it, which is too far.
    Desktop.AdvanceClock(GetDoubleClickTime() + 1);
    Desktop.Click(*Button, {5, 5});
    Desktop.Click(*Button, {30, 20});
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "button.click"), 3);
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "button.dblclick"), 0);
}

TEST_F(MouseRouting, ClientCoordinatesRoundTrip)
{
    TPoint s = Box->ClientToScreen({1, 2});
    EXPECT_EQ(s, (TPoint{100 + 10 + 20 + 1, 100 + 10 + 20 + 2}));
    EXPECT_EQ(Box->ScreenToClient(s), (TPoint{1, 2}));
    EXPECT_EQ(Button->ClientToScreen({0, 0}), (TPoint{210, 130}));
}

} // namespace
