// The gallery by keyboard alone: the tab walk visits every control in the order they stand,
// and each does its work from the keyboard, the owner-drawn ones through the frames that take
// the focus for them.

#include "GalleryFixture.h"
#include "TabWalk.h"

#include "DateUtils.h"
#include "TAccessibleRecorder.h"
#include "TControlAccessible.h"
#include "TStyleManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using GalleryKeyboard = GalleryOnDesktop;
using zelCheckRadio::cbUnchecked;

} // namespace

TEST_F(GalleryKeyboard, TheTabWalkVisitsEveryControlInTheOrderTheyStand)
{
    ASSERT_EQ(FocusedControlName(), u"Grid");
    // The walk starts on the grid, so the grid stands last: ten steps lead once round the form and
    // back to it.
    const std::vector<String> order{u"SelectionFrame", u"PushFrame",   u"ComboFrame", u"PopupFrame",     u"HiredBefore",
                                    u"ClassicButton",  u"ThemedButton", u"DarkButton", u"DepartmentGrid", u"Grid"};
    EXPECT_EQ(WalkTabOrder(Desktop, 10), order);
    // Going backwards, the first stop is DepartmentGrid. Reversing the list and skipping its first
    // entry, the grid, gives the nine other controls; the grid is then added as the tenth step.
    std::vector<String> back(order.rbegin() + 1, order.rend());
    back.push_back(u"Grid");
    EXPECT_EQ(WalkTabOrder(Desktop, 10, true), back);
}

TEST_F(GalleryKeyboard, AFrameShowsTheFocusItTakesForItsControl)
{
    TGalleryKeyFrame& frame = *Form->PushFrame;
    // Taken while the grid still has the focus, as the colour of the frame's corner without the
    // focus mark.
    const TColor face = Desktop.Pixel(frame, {0, 0});
    ASSERT_TRUE(TabTo(Desktop, u"PushFrame"));
    EXPECT_NE(Desktop.Pixel(frame, {0, 0}), face);
    Desktop.PressKey(VK_TAB);
    EXPECT_EQ(Desktop.Pixel(frame, {0, 0}), face);
}

TEST_F(GalleryKeyboard, EveryControlBesideTheGridDoesItsWorkByKeyboard)
{
    // The cases run in order on one form and keep each other's effects. The dark look is chosen
    // before the classic one, so the classic case also shows that a custom style is switched off
    // again.
    const struct Case {
        const char* Name;
        const char16_t* Control;
        std::function<void()> Keys;
        std::function<void()> Check;
    } cases[] = {
        {"Space turns the three-state box", u"SelectionFrame", [&] { Desktop.PressKey(VK_SPACE); },
         [&] {
             EXPECT_EQ(Form->SelectionBox->State(), cbUnchecked);
             EXPECT_FALSE(Grid->Options().Contains(dgMultiSelect));
         }},
        {"Space presses the push button", u"PushFrame", [&] { Desktop.PressKey(VK_SPACE); },
         [&] { EXPECT_EQ(Form->ButtonsLine->Caption(), u"Pressed the push button"); }},
        {"Enter presses the combo button", u"ComboFrame", [&] { Desktop.PressKey(VK_RETURN); },
         [&] { EXPECT_EQ(Form->ButtonsLine->Caption(), u"Pressed the combo button"); }},
        {"Space presses the pop-up button", u"PopupFrame", [&] { Desktop.PressKey(VK_SPACE); },
         [&] { EXPECT_EQ(Form->ButtonsLine->Caption(), u"Pressed the pop-up button"); }},
        {"Alt+Down opens the calendar, Left and Enter pick the day before", u"HiredBefore",
         [&] {
             // The typed date is 16 January 1990. Left moves the calendar one day back and Enter
             // takes it, which gives the 15th.
             Desktop.Type(u"19900116");
             Desktop.PressKey(VK_DOWN, {ssAlt});
             Desktop.PressKey(VK_LEFT);
             Desktop.PressKey(VK_RETURN);
         },
         [&] {
             EXPECT_FALSE(Form->HiredBefore->DroppedDown());
             EXPECT_EQ(Form->HiredBeforeDate(), EncodeDate(1990, 1, 15));
         }},
        {"Space chooses the dark look", u"DarkButton", [&] { Desktop.PressKey(VK_SPACE); },
         [&] { EXPECT_TRUE(TStyleManager::IsCustomStyleActive()); }},
        {"Enter chooses the classic look", u"ClassicButton", [&] { Desktop.PressKey(VK_RETURN); },
         [&] {
             EXPECT_FALSE(TStyleManager::IsCustomStyleActive());
             EXPECT_FALSE(TStyleManager::VisualStylesEnabled());
         }},
        {"Space ticks a department", u"DepartmentGrid", [&] { Desktop.PressKey(VK_SPACE); },
         [&] { EXPECT_EQ(Form->DepartmentGrid->SelectedRows()->Count(), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(TabTo(Desktop, c.Control));
        c.Keys();
        c.Check();
        // The work must not move the focus, not even when a calendar has opened and closed in
        // between.
        EXPECT_EQ(FocusedControlName(), c.Control);
    }
}

// Space on the framed box is told on the frame, the object with the focus.
TEST_F(GalleryKeyboard, ATickBySpaceIsToldOnTheFocusedFrame)
{
    ASSERT_TRUE(TabTo(Desktop, u"SelectionFrame"));
    const auto frame = Form->SelectionFrame->Accessible();
    // Created after the tab walk, so the focus changes on the way to the frame are not among its
    // events.
    TAccessibleRecorder recorder;
    Desktop.PressKey(VK_SPACE);
    std::vector<std::string> onFrame;
    for (const TAccessibleEvent& e : recorder.Events())
        if (e.Source == frame->Id())
            onFrame.push_back(TAccessibleRecorder::Line(e));
    // Compares the whole list, so a second event on the frame would fail as well as a missing one.
    EXPECT_EQ(onFrame, (std::vector<std::string>{"control state-changed:checked 0"}));
    EXPECT_FALSE(frame->States().Contains(TAccessibleState::Checked));
}

TEST_F(GalleryKeyboard, ReadersMeetTheFramedControlWhereTheFocusIs)
{
    ASSERT_TRUE(TabTo(Desktop, u"SelectionFrame"));
    const auto frame = Form->SelectionFrame->Accessible();
    EXPECT_EQ(frame->Role(), TAccessibleRole::CheckBox);
    EXPECT_EQ(frame->Name(), Form->SelectionBox->Caption());
    EXPECT_TRUE(frame->States().Contains(TAccessibleState::Focused));
    EXPECT_TRUE(frame->States().Contains(TAccessibleState::Checked));
    // The framed box is not offered as a child: the frame itself speaks for it, with its role,
    // name and state.
    EXPECT_EQ(frame->ChildCount(), 0);
    ASSERT_EQ(frame->ActionCount(), 1);
    // The action offered to readers must do the same as Space, turning the ticked box to
    // unchecked.
    EXPECT_TRUE(frame->DoAction(0));
    EXPECT_EQ(Form->SelectionBox->State(), cbUnchecked);

    const auto push = Form->PushFrame->Accessible();
    EXPECT_EQ(push->Role(), TAccessibleRole::PushButton);
    EXPECT_EQ(push->Name(), u"Push");
    EXPECT_FALSE(push->States().Contains(TAccessibleState::Focused));

    // Two grids on one window: each is named for what it holds, not both by the window.
    EXPECT_EQ(Form->Grid->Accessible()->Name(), u"Employees");
    EXPECT_EQ(Form->DepartmentGrid->Accessible()->Name(), u"Mark the staff of departments");
    // The date edit is named as the caption beside it says.
    EXPECT_EQ(Form->HiredBefore->Accessible()->Name(), u"Mark those hired before");
}

// The sum a sighted user reads in the status line is heard: each new caption raises the
// showing of a notification beside the label; a caption label tells nothing of its own.
TEST_F(GalleryKeyboard, EachNewStatusLineIsToldAsANotificationBesideIt)
{
    const auto status = Form->StatusLine->Accessible();
    EXPECT_EQ(status->Role(), TAccessibleRole::Label);
    // The notification has an id of its own, made from the label's serial with the Item part, so
    // it can be picked out of the events and looked up later.
    const TAccessibleId noticeId{status->Serial(), TAccessiblePart::Item, 0, 0};
    TAccessibleRecorder recorder;
    // Each tick changes the count and the sum, so two ticks must give two new captions.
    TickBox(4);
    TickBox(8);
    int shown = 0;
    for (const TAccessibleEvent& e : recorder.Events())
        if (e.Source == noticeId)
            shown += e.Kind == TAccessibleEventKind::StateChanged && e.State == TAccessibleState::Showing && e.Value;
    EXPECT_EQ(shown, 2);

    const TAccessiblePtr notice = FindAccessible(noticeId);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->Role(), TAccessibleRole::Notification);
    EXPECT_EQ(notice->Name(), u"2 records ticked, salary sum 80550");
    // Beside the label, not inside it: both have the same parent.
    EXPECT_EQ(notice->Parent()->Id(), status->Parent()->Id());

    const auto caption = Form->SelectionCaption->Accessible();
    EXPECT_EQ(caption->Role(), TAccessibleRole::Label);
    // The same kind of id built from a plain caption label finds nothing.
    EXPECT_FALSE(FindAccessible({caption->Serial(), TAccessiblePart::Item, 0, 0}));
}
