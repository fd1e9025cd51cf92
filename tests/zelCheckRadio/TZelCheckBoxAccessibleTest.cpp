// The owner-drawn check box as a screen reader sees it: a check box named by its caption
// whose checked and half-ticked states and notices follow State, and whose action clicks it.

#include "CheckBoxFixture.h"

#include "TAccessibleRecorder.h"
#include "TControlAccessible.h"

using CheckBoxAccessible = CheckBoxTest;

// Covers the accessible object's role, name and states, the notices each state change sends, and
// its one action.
TEST_F(CheckBoxAccessible, StatesAndNoticesFollowTheStateAndTheActionClicks)
{
    TAccessibleRecorder recorder;
    TAccessiblePtr box = AccessibleOf(Box);
    EXPECT_EQ(box->Role(), TAccessibleRole::CheckBox);
    EXPECT_EQ(box->Name(), u"Tick me");
    EXPECT_TRUE(box->States().Contains(TAccessibleState::Checkable));

    // The rows run in order on one box, so each row's notices are the difference from the row
    // before. Going from checked to grayed first drops checked, then raises indeterminate; setting
    // grayed a second time sends nothing.
    const struct Case {
        const char* Name;
        zelCheckRadio::TZelCheckBoxState State;
        bool Checked, Indeterminate;
        std::vector<std::string> Notices;
    } cases[] = {
        {"checked", zelCheckRadio::cbChecked, true, false, {"control state-changed:checked 1"}},
        {"grayed", zelCheckRadio::cbGrayed, false, true,
         {"control state-changed:checked 0", "control state-changed:indeterminate 1"}},
        {"grayed again", zelCheckRadio::cbGrayed, false, true, {}},
        {"unchecked", zelCheckRadio::cbUnchecked, false, false, {"control state-changed:indeterminate 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Cleared before the setter, so that Lines() holds only what this row's SetState sent.
        recorder.Clear();
        Box->SetState(c.State);
        EXPECT_EQ(box->States().Contains(TAccessibleState::Checked), c.Checked);
        EXPECT_EQ(box->States().Contains(TAccessibleState::Indeterminate), c.Indeterminate);
        EXPECT_EQ(recorder.Lines(), c.Notices);
    }

    ASSERT_EQ(box->ActionCount(), 1);
    EXPECT_TRUE(box->DoAction(0));
    // The last row left the box unchecked, so one action ticks it.
    EXPECT_EQ(Box->State(), zelCheckRadio::cbChecked);
    // One entry in all: the four SetState calls above raised no OnClick, only the action did.
    EXPECT_EQ(Clicks.size(), 1u);
    Box->SetEnabled(false);
    EXPECT_FALSE(box->DoAction(0));
}
