// The in-place button as a screen reader sees it: a push button named by its caption or its
// picture, pressed while Down (with a notice per change), whose action clicks it.

#include "InplaceButtonFixture.h"

#include "TAccessibleRecorder.h"
#include "TControlAccessible.h"

#include <gtest/gtest.h>

using namespace zelInplaceButton;
using InplaceButtonAccessible = InplaceButtonTest;

// Checks the name for each source, then the pressed state and its notices.
TEST_F(InplaceButtonAccessible, APushButtonNamedByCaptionOrPicturePressedWhileDown)
{
    TAccessiblePtr button = AccessibleOf(Button);
    EXPECT_EQ(button->Role(), TAccessibleRole::PushButton);
    // A caption that is not empty gives the name whatever the type. Without one the picture does:
    // Open for btCombo and Restore for btPopup.
    const struct Case {
        const char* Name;
        String Caption;
        TZelButtonType Type;
        String Expected;
    } cases[] = {
        {"caption", u"...", btNone, u"..."},
        {"combo without caption", u"", btCombo, u"Open"},
        {"popup without caption", u"", btPopup, u"Restore"},
        {"caption wins", u"Pick", btCombo, u"Pick"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Button->SetCaption(c.Caption);
        Button->SetButtonType(c.Type);
        // The accessible object was fetched once, before the loop, so its name must follow each
        // change and not be kept from the first reading.
        EXPECT_EQ(button->Name(), c.Expected);
    }

    // Created after the caption and type changes, so it hears only the SetDown calls.
    TAccessibleRecorder recorder;
    Button->SetDown(true);
    Button->SetDown(true);
    EXPECT_TRUE(button->States().Contains(TAccessibleState::Pressed));
    Button->SetDown(false);
    EXPECT_FALSE(button->States().Contains(TAccessibleState::Pressed));
    // Three SetDown calls give two notices, because the second one repeats the current value.
    EXPECT_EQ(recorder.Lines(), (std::vector<std::string>{"control state-changed:pressed 1", "control state-changed:pressed 0"}));
}

TEST_F(InplaceButtonAccessible, ItsActionClicksUnlessDisabled)
{
    TAccessiblePtr button = AccessibleOf(Button);
    ASSERT_EQ(button->ActionCount(), 1);
    EXPECT_EQ(button->ActionName(0), u"click");
    EXPECT_TRUE(button->DoAction(0));
    EXPECT_EQ(Clicks, 1);
    // Index 1 is past the single action: the call reports failure and clicks nothing.
    EXPECT_FALSE(button->DoAction(1));
    Button->SetEnabled(false);
    EXPECT_FALSE(button->DoAction(0));
    // Still the one click from the first action; neither refused call raised OnClick.
    EXPECT_EQ(Clicks, 1);
}
