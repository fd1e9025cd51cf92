// The check box under real input: which presses track, when the glyph looks pushed, which
// releases click, and the click cycle with and without AllowGrayed.

#include "CheckBoxFixture.h"

#include <functional>
#include <optional>
#include <string>

using namespace zelCheckRadio;

namespace {

// Adds nothing to CheckBoxTest; it gives the tests below a suite name of their own.
class CheckBoxInput : public CheckBoxTest {};

// Runs each row as a list of user actions and checks the drawn glyph after every step, then the
// clicks and OnMouseDown calls the whole row raised.
TEST_F(CheckBoxInput, PressesTrackTheLeftButtonAndOnlyAReleaseInsideClicks)
{
    // Each step is a user action and whether the glyph is drawn pushed after it.
    struct Step {
        std::function<void()> Act;
        bool Pushed;
    };
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
        std::vector<TZelCheckBoxState> Clicks;
        int MouseDowns;
    };
    // The lambdas work out their point when a step runs, not when the table is built.
    auto press = [this] { Desktop.Press(*Box, Center()); };
    auto moveOut = [this] { Desktop.MoveTo(*Box, Outside()); };
    auto moveIn = [this] { Desktop.MoveTo(*Box, Center()); };
    auto releaseIn = [this] { Desktop.Release(*Box, Center()); };
    auto releaseOut = [this] { Desktop.Release(*Box, Outside()); };
    // Each row starts unchecked, so one click records cbChecked and two record cbChecked, then
    // cbUnchecked. The right button row expects one OnMouseDown but no click: the event is raised
    // for that button too, while tracking is not started.
    const Case cases[] = {
        {"press and release inside", {{press, true}, {releaseIn, false}}, {cbChecked}, 1},
        {"dragged out and released outside", {{press, true}, {moveOut, false}, {releaseOut, false}}, {}, 1},
        {"dragged out and back in", {{press, true}, {moveOut, false}, {moveIn, true}, {releaseIn, false}}, {cbChecked}, 1},
        {"dragged out, released outside, moved back", {{press, true}, {moveOut, false}, {releaseOut, false}, {moveIn, false}}, {}, 1},
        {"the right button",
         {{[this] { Desktop.Press(*Box, Center(), mbRight); }, false},
          {[this] { Desktop.Release(*Box, Center(), mbRight); }, false}},
         {},
         1},
        {"a double click is two presses and two clicks",
         {{[this] { Desktop.DoubleClick(*Box, Center()); }, false}},
         {cbChecked, cbUnchecked},
         2},
        {"two clicks apart", {{press, true}, {releaseIn, false}, {press, true}, {releaseIn, false}}, {cbChecked, cbUnchecked}, 2},
        {"disabled during the press",
         {{press, true}, {[this] { Box->SetEnabled(false); }, false}, {releaseIn, false}},
         {},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The reset lets a row that disables or ticks the box stand anywhere in the table.
        Box->SetEnabled(true);
        Box->SetState(cbUnchecked);
        Clicks.clear();
        MouseDowns = 0;
        // Moves the clock on, so that this row's first press does not pair with the last press of
        // the row before into a double click.
        Desktop.AdvanceClock(1000);
        for (std::size_t i = 0; i < c.Steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            c.Steps[i].Act();
            // The pump lets the step's repaint reach the trace before the glyph is read. The trace
            // is not cleared between steps, so a step that draws nothing is judged by the last
            // glyph drawn before it.
            Desktop.PumpUntilIdle();
            EXPECT_EQ(DrawnPushed(), c.Steps[i].Pushed) << Trace.Dump();
        }
        EXPECT_EQ(Clicks, c.Clicks);
        EXPECT_EQ(MouseDowns, c.MouseDowns);
        // Starts the next row with the pointer off the box.
        Desktop.MoveTo(*Box, Outside());
    }
}

// LastDownShift holds the shift state of the latest OnMouseDown, here the second press. The
// in-place button differs: its second press does carry ssDouble.
TEST_F(CheckBoxInput, TheSecondPressOfADoubleClickIsAnOrdinaryPress)
{
    Desktop.DoubleClick(*Box, Center());
    EXPECT_FALSE(LastDownShift.Contains(ssDouble));
    EXPECT_EQ(Clicks, (std::vector{cbChecked, cbUnchecked}));
}

TEST_F(CheckBoxInput, ADisabledBoxTakesNoPressFromTheMouseNorFromItsOwner)
{
    Box->SetEnabled(false);
    Desktop.Click(*Box, Center());
    EXPECT_EQ(MouseDowns, 0) << "the window under the cursor takes the press, not a disabled control";
    // DFCS_BUTTONCHECK is zero, so this compares with DFCS_INACTIVE alone and also shows that
    // neither the pushed nor the checked bit is set.
    EXPECT_EQ(GlyphFlags(), DFCS_BUTTONCHECK | DFCS_INACTIVE);

    // A grid passes its own presses on: the event is raised, but nothing is tracked.
    Box->MouseDown(mbLeft, {}, 5, 5);
    Box->MouseUp(mbLeft, {}, 5, 5);
    // The count was still 0 after the desktop's click, so this one comes from the direct MouseDown
    // call. The point 5, 5 lies inside the 120 by 17 box, so a tracked press would have clicked on
    // the release.
    EXPECT_EQ(MouseDowns, 1);
    EXPECT_TRUE(Clicks.empty());
    EXPECT_EQ(Box->State(), cbUnchecked);
}

// Without AllowGrayed a click swaps unchecked and checked, and takes grayed to checked. With it
// the cycle runs unchecked, grayed, checked, unchecked.
TEST_F(CheckBoxInput, ClicksCycleThroughTheStates)
{
    struct Case {
        const char* Name;
        bool AllowGrayed;
        bool ReadOnly;
        TZelCheckBoxState From;
        std::vector<TZelCheckBoxState> After;   // the state after each click
    };
    const Case cases[] = {
        {"two states", false, false, cbUnchecked, {cbChecked, cbUnchecked, cbChecked}},
        {"a grayed box set in code ticks", false, false, cbGrayed, {cbChecked, cbUnchecked}},
        {"three states", true, false, cbUnchecked, {cbGrayed, cbChecked, cbUnchecked}},
        {"read-only keeps the state", true, true, cbGrayed, {cbGrayed, cbGrayed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Box->SetAllowGrayed(c.AllowGrayed);
        Box->SetReadOnly(c.ReadOnly);
        Box->SetState(c.From);
        Clicks.clear();
        for (std::size_t i = 0; i < c.After.size(); ++i) {
            // Keeps the clicks of a row apart, so that they arrive as single clicks and not as
            // double clicks.
            Desktop.AdvanceClock(1000);
            Desktop.Click(*Box, Center());
            EXPECT_EQ(Box->State(), c.After[i]) << "after click " << i + 1;
        }
        // The handler records State() while OnClick runs, so equality with After also shows that
        // the new state is already set when the event is raised.
        EXPECT_EQ(Clicks, c.After) << "OnClick follows every click, read-only or not";
    }
}

// Grayed reads as not checked, yet SetChecked(true) still moves it on to cbChecked.
TEST_F(CheckBoxInput, CheckedReadsAndWritesOnlyTheTick)
{
    Box->SetState(cbGrayed);
    EXPECT_FALSE(Box->Checked());
    Box->SetChecked(true);
    EXPECT_EQ(Box->State(), cbChecked);
    EXPECT_TRUE(Box->Checked());
    Box->SetChecked(false);
    EXPECT_EQ(Box->State(), cbUnchecked);
    EXPECT_TRUE(Clicks.empty()) << "setting the state in code raises no event";
}

} // namespace
