// The in-place button: its three pictures and the caption's place, Down painting at once, and
// its press tracking under real input, in manual mode too.

#include "InplaceButtonFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace zelInplaceButton;

namespace {

// The type picks the kind and state given to DrawFrameControl, and Down adds DFCS_PUSHED to any of
// the three. The caption is drawn only for btNone, and only when it is not empty.
TEST_F(InplaceButtonTest, EachTypeDrawsItsPictureAndOnlyAPushButtonItsCaption)
{
    struct Case {
        const char* Name;
        TZelButtonType Type;
        bool Down;
        String Caption;
        unsigned FrameType;
        unsigned FrameState;
        bool DrawsCaption;
    };
    // The combo and pop-up rows carry a caption on purpose, to show that it is left out.
    const Case cases[] = {
        {"push", btNone, false, u"...", DFC_BUTTON, DFCS_BUTTONPUSH, true},
        {"push, down", btNone, true, u"...", DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED, true},
        {"push without a caption", btNone, false, u"", DFC_BUTTON, DFCS_BUTTONPUSH, false},
        {"combo", btCombo, false, u"...", DFC_SCROLL, DFCS_SCROLLCOMBOBOX, false},
        {"combo, down", btCombo, true, u"...", DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_PUSHED, false},
        {"pop-up", btPopup, false, u"...", DFC_CAPTION, DFCS_CAPTIONRESTORE, false},
        {"pop-up, down", btPopup, true, u"...", DFC_CAPTION, DFCS_CAPTIONRESTORE | DFCS_PUSHED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Button->SetButtonType(c.Type);
        Button->SetDown(c.Down);
        Button->SetCaption(c.Caption);
        // Clears what the setters drew, SetDown's immediate paint included, so that the counts
        // below come from the one forced repaint.
        Settle();
        Button->Invalidate();
        Desktop.PumpUntilIdle();
        const TDrawCall& frame = Trace.LastFrameControl();
        EXPECT_EQ(frame.Rect, Button->ClientRect());
        EXPECT_EQ(frame.Type, c.FrameType);
        EXPECT_EQ(frame.Flags, c.FrameState);
        // Stops the test on a wrong count, before the lines below read a text call that may not
        // exist.
        ASSERT_EQ(Trace.Count("DrawTextW"), c.DrawsCaption ? 1 : 0) << Trace.Dump();
        if (c.DrawsCaption) {
            EXPECT_EQ(Trace.LastText().Flags, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_CENTER);
            EXPECT_EQ(Trace.LastText().BkMode, TRANSPARENT);
        }
    }
}

TEST_F(InplaceButtonTest, WhileDownTheCaptionMovesTwoPixelsRightAndDown)
{
    Settle();
    Button->Invalidate();
    Desktop.PumpUntilIdle();
    const TRect up = Trace.LastText().Rect;
    // The button is 60 by 20, and the caption's rectangle is its client area less one pixel on
    // each side.
    EXPECT_EQ(up, (TRect{1, 1, 59, 19}));
    Settle();
    Button->SetDown(true);
    const TRect down = Trace.LastText().Rect;
    // Left and top go from 1 to 3 while the other edges stay, so the rectangle shrinks from 58 by
    // 18 to 56 by 16. No pump is needed before reading it, since SetDown paints before it returns.
    EXPECT_EQ(down, (TRect{3, 3, 59, 19})) << "left and top move, right and bottom stay";
}

// Separates three cases: a change on a visible button, a repeated value, and a change while
// hidden.
TEST_F(InplaceButtonTest, DownPaintsBeforeTheSetterReturnsAndOnlyOnAChange)
{
    Settle();
    Button->SetDown(true);
    ASSERT_EQ(Trace.Count("DrawFrameControl"), 1) << "painted at once, without a paint message";
    EXPECT_TRUE(DrawnPushed());
    // Reads the pixel back from the desktop, which shows that the drawing reached the screen and
    // not just the trace.
    EXPECT_EQ(Desktop.Pixel(*Button, {0, 0}), ColorToRGB(cl3DDkShadow)) << "the sunken edge is on the screen";

    Settle();
    Button->SetDown(true);
    // Pumped before counting, so that a repaint merely queued by the repeated value would be
    // caught too.
    Desktop.PumpUntilIdle();
    EXPECT_EQ(Trace.Count("DrawFrameControl"), 0);

    // A hidden button keeps the new value and shows it when it is shown again.
    Button->Hide();
    Settle();
    Button->SetDown(false);
    // While the button is hidden, SetDown does not paint at once as it does on a visible one.
    EXPECT_EQ(Trace.Count("DrawFrameControl"), 0);
    Button->Show();
    Desktop.PumpUntilIdle();
    // The trace was cleared while the button was hidden, so this reads the frame drawn after Show,
    // with Down already false.
    EXPECT_FALSE(DrawnPushed());
}

// In normal mode a left press sets Down, leaving and re-entering switch it, and a release inside
// clicks. In manual mode the mouse events are still raised, but Down stays as the owner set it and
// no click follows.
TEST_F(InplaceButtonTest, PressesTrackTheLeftButtonUnlessInManualMode)
{
    // Each step is a user action and Down after it.
    struct Step {
        std::function<void()> Act;
        bool Down;
    };
    struct Case {
        const char* Name;
        bool Manual;
        std::vector<Step> Steps;
        int Clicks;
        int MouseDowns;
        int MouseUps;
    };
    auto press = [this] { Desktop.Press(*Button, Center()); };
    auto moveOut = [this] { Desktop.MoveTo(*Button, Outside()); };
    auto moveIn = [this] { Desktop.MoveTo(*Button, Center()); };
    auto releaseIn = [this] { Desktop.Release(*Button, Center()); };
    auto releaseOut = [this] { Desktop.Release(*Button, Outside()); };
    // The right button row counts one press and one release although nothing is tracked. In the
    // row that disables the button during the press, OnMouseUp stays at 0: the release no longer
    // reaches it.
    const Case cases[] = {
        {"press and release inside", false, {{press, true}, {releaseIn, false}}, 1, 1, 1},
        {"dragged out and released outside", false, {{press, true}, {moveOut, false}, {releaseOut, false}}, 0, 1, 1},
        {"dragged out and back in", false, {{press, true}, {moveOut, false}, {moveIn, true}, {releaseIn, false}}, 1, 1, 1},
        {"the right button",
         false,
         {{[this] { Desktop.Press(*Button, Center(), mbRight); }, false}, {[this] { Desktop.Release(*Button, Center(), mbRight); }, false}},
         0,
         1,
         1},
        {"a double click is two clicks", false, {{[this] { Desktop.DoubleClick(*Button, Center()); }, false}}, 2, 2, 2},
        {"disabled during the press", false, {{press, true}, {[this] { Button->SetEnabled(false); }, false}, {releaseIn, false}}, 0, 1, 0},
        {"manual mode", true, {{press, false}, {moveOut, false}, {moveIn, false}, {releaseIn, false}}, 0, 1, 1},
        {"manual mode keeps what the owner set",
         true,
         {{[this] { Button->SetDown(true); }, true}, {press, true}, {releaseIn, true}, {[this] { Button->SetDown(false); }, false}},
         0,
         1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Needed by the manual rows, which follow the one that leaves the button disabled.
        Button->SetEnabled(true);
        Button->SetManualDown(c.Manual);
        Button->SetDown(false);
        Clicks = MouseDowns = MouseUps = 0;
        // Keeps this row's first press from pairing with the last one of the row before into a
        // double click.
        Desktop.AdvanceClock(1000);
        for (std::size_t i = 0; i < c.Steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            c.Steps[i].Act();
            Desktop.PumpUntilIdle();
            // Down and the last frame drawn are checked separately, so a value that changed
            // without a repaint would show up here.
            EXPECT_EQ(Button->Down(), c.Steps[i].Down);
            EXPECT_EQ(DrawnPushed(), c.Steps[i].Down) << Trace.Dump();
        }
        EXPECT_EQ(Clicks, c.Clicks);
        EXPECT_EQ(MouseDowns, c.MouseDowns);
        EXPECT_EQ(MouseUps, c.MouseUps);
        Desktop.MoveTo(*Button, Outside());
    }
}

// Unlike the check box, the button passes ssDouble on to OnMouseDown. The second press still
// tracks and its release clicks, so a double click counts as two.
TEST_F(InplaceButtonTest, TheSecondPressOfADoubleClickArrivesAsADoublePressAndClicksAgain)
{
    Desktop.DoubleClick(*Button, Center());
    EXPECT_TRUE(LastDownShift.Contains(ssDouble));
    EXPECT_EQ(Clicks, 2);
    EXPECT_FALSE(Button->Down());
}

TEST_F(InplaceButtonTest, AnOwnerPassesItsInputOn)
{
    // The grid hands on its own presses in the button's client coordinates.
    Button->MouseDown(mbLeft, {}, 5, 5);
    // Down is set by the time MouseDown returns, with no message pumped.
    EXPECT_TRUE(Button->Down());
    // 500 is far beyond the width of 60, so the tracked press counts as outside and Down drops.
    // The move back to 5, 5 raises it again, and the release there clicks.
    Button->MouseMove({ssLeft}, 500, 5);
    EXPECT_FALSE(Button->Down());
    Button->MouseMove({ssLeft}, 5, 5);
    Button->MouseUp(mbLeft, {}, 5, 5);
    EXPECT_FALSE(Button->Down());
    EXPECT_EQ(Clicks, 1);

    Button->SetEnabled(false);
    Button->MouseDown(mbLeft, {}, 5, 5);
    Button->MouseUp(mbLeft, {}, 5, 5);
    EXPECT_FALSE(Button->Down());
    EXPECT_EQ(Clicks, 1) << "a disabled button does not track";
    // One for each direct MouseDown call: the event is raised on the disabled button too, although
    // Down and Clicks do not change.
    EXPECT_EQ(MouseDowns, 2);
}

} // namespace
