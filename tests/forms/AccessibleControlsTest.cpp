// The standard controls as a screen reader sees them on a form: roles, names, states, the
// tree below the frame, actions, the text facet, the list's items and selection, and the
// message box that a reader can read.

#include "DesktopFixture.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TAccessibleRecorder.h"
#include "TControlAccessible.h"

#include <gtest/gtest.h>

namespace {

// Shows a form with three controls created in the order button, edit, list, and the tests count on
// that order: with all three present they are children 0, 1 and 2 of the form's accessible object.
class AccessibleControls : public TDesktopTest {
protected:
    AccessibleControls()
    {
        Form = new TForm(nullptr);
        Form->SetCaption(u"Readers");
        Form->SetBounds(10, 20, 400, 300);
        Button = new TButton(Form);
        Button->SetParent(Form);
        Button->SetBounds(10, 10, 100, 25);
        Button->SetCaption(u"Get Salary Sum");
        // Counts real clicks, so a test can tell an action that reached the button from one that
        // only claimed to. The lambda holds this, and the button goes with the form in the
        // destructor, before the fixture's own members do.
        Button->OnClick = [this](TObject*) { ++Clicks; };
        Edit = new TEdit(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 50, 120, 21);
        Edit->SetText(u"typed");
        // An edit has no caption to be named by. The hint is what its accessible object gives as
        // its name, while the text stays "typed".
        Edit->SetHint(u"Last name");
        List = new TListBox(Form);
        List->SetParent(Form);
        List->SetBounds(10, 80, 120, 100);
        List->Items()->Add(u"one");
        List->Items()->Add(u"two");
        // The form must be on screen and its pending messages handled before a test begins, as the
        // Showing state is expected from the start and the recorders should see only what the test
        // itself causes.
        Form->Show();
        Desktop.PumpUntilIdle();
    }
    // The form owns the controls made with it as owner, also the list boxes that single tests add,
    // so this one delete frees them all.
    ~AccessibleControls() override { delete Form; }

    // Application outlives the test, while a handler left in OnModalIdle refers to locals of a
    // test body that has ended. TearDown also runs after a failed ASSERT, so the reset belongs
    // here and not at the end of a test.
    void TearDown() override
    {
        Application->OnModalIdle = nullptr;
        TDesktopTest::TearDown();
    }

    TForm* Form = nullptr;
    TButton* Button = nullptr;
    TEdit* Edit = nullptr;
    TListBox* List = nullptr;
    int Clicks = 0;
};

} // namespace

TEST_F(AccessibleControls, EachControlHasItsRoleNameAndStatesBelowTheFrame)
{
    const struct Case {
        const char* Name;
        TControl* Control;
        TAccessibleRole Role;
        String AccessibleName;
    } cases[] = {
        {"form", Form, TAccessibleRole::Frame, u"Readers"},
        {"button", Button, TAccessibleRole::PushButton, u"Get Salary Sum"},
        {"edit", Edit, TAccessibleRole::Text, u"Last name"},
        {"list box", List, TAccessibleRole::List, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TAccessiblePtr object = AccessibleOf(c.Control);
        EXPECT_EQ(object->Role(), c.Role);
        EXPECT_EQ(object->Name(), c.AccessibleName);
        const TAccessibleStates states = object->States();
        EXPECT_TRUE(states.Contains(TAccessibleState::Enabled));
        EXPECT_TRUE(states.Contains(TAccessibleState::Showing));
        // An object must be found again by its id as the very same object, since events name their
        // source by id alone.
        EXPECT_EQ(FindAccessible(object->Id()), object);
        if (c.Control != Form) {
            EXPECT_EQ(object->Parent(), AccessibleOf(Form));
            // IndexInParent and ChildAt must be inverses: the index a child reports leads back to
            // that child.
            EXPECT_EQ(AccessibleOf(Form)->ChildAt(object->IndexInParent()), object);
            // Left and Top count from the form's client area, so they are converted to the screen
            // before comparing. The button at 10, 10 with size 100 by 25 must span exactly 100 by
            // 25 from that point.
            const TPoint at = Form->ClientToScreen(TPoint{c.Control->Left(), c.Control->Top()});
            EXPECT_EQ(object->ScreenBounds(), (TRect{at.X, at.Y, at.X + c.Control->Width(), at.Y + c.Control->Height()}));
        }
    }
    EXPECT_EQ(AccessibleOf(Form)->ChildCount(), 3);
    EXPECT_EQ(AccessibleOf(Form)->Parent(), nullptr);
    const std::vector<TAccessiblePtr> tops = AccessibleTopLevels();
    EXPECT_NE(std::find(tops.begin(), tops.end(), AccessibleOf(Form)), tops.end());

    Button->SetEnabled(false);
    EXPECT_FALSE(AccessibleOf(Button)->States().Contains(TAccessibleState::Enabled));
    // A hidden control leaves the tree altogether, so the count falls from 3 to 2.
    Button->SetVisible(false);
    EXPECT_EQ(AccessibleOf(Form)->ChildCount(), 2);
}

// A windowed control wholly behind a sibling is not there for readers until the one in front
// goes; one only partly covered stays.
TEST_F(AccessibleControls, AControlWhollyCoveredByASiblingIsNeitherVisibleNorShowing)
{
    auto* front = new TListBox(Form);
    front->SetParent(Form);
    front->SetBounds(5, 45, 130, 30); // over the whole edit, not over the button
    // Fetched once and asked again after each change below: states, bounds and index are worked
    // out when asked, not kept from the time the object was made.
    TAccessiblePtr edit = AccessibleOf(Edit);
    EXPECT_FALSE(edit->States().Contains(TAccessibleState::Showing));
    EXPECT_FALSE(edit->States().Contains(TAccessibleState::Visible));
    EXPECT_TRUE(edit->ScreenBounds().IsEmpty());
    EXPECT_EQ(AccessibleOf(Form)->ChildCount(), 3); // button, list, front; not the edit
    // A covered control is no child for the moment, and -1 says so. Its object stays usable all
    // the same.
    EXPECT_EQ(edit->IndexInParent(), -1);
    EXPECT_TRUE(AccessibleOf(Button)->States().Contains(TAccessibleState::Showing));

    // The front list now ends at x = 105 while the edit reaches to 130, so a strip 25 wide shows
    // and the edit is a child again beside the button, the list and the front one.
    front->SetBounds(5, 45, 100, 30);
    EXPECT_TRUE(edit->States().Contains(TAccessibleState::Showing));
    EXPECT_EQ(AccessibleOf(Form)->ChildCount(), 4);
    front->SetBounds(5, 45, 130, 30);
    // Hiding takes the front list out and lets the edit back in, so the count is 3 as it was while
    // covered, but with other members.
    front->Hide();
    EXPECT_TRUE(edit->States().Contains(TAccessibleState::Visible));
    EXPECT_EQ(AccessibleOf(Form)->ChildCount(), 3);
}

// Readers keep their own copy of the tree: a sibling that goes or comes back changes the
// parent's children by itself and by the control it uncovers or covers again.
TEST_F(AccessibleControls, ShowingOrHidingAControlTellsTheParentsChildrenThatCameAndWent)
{
    auto* front = new TListBox(Form);
    front->SetParent(Form);
    front->SetBounds(5, 45, 130, 30); // over the whole edit
    const TAccessiblePtr form = AccessibleOf(Form);
    // The ids are taken before recording starts, so that asking for the objects adds nothing to
    // the events compared below.
    const TAccessibleId editId = AccessibleOf(Edit)->Id();
    const TAccessibleId frontId = AccessibleOf(front)->Id();
    TAccessibleRecorder recorder;
    // Returns the changes to the form's children since the last call, each with the id of the
    // child concerned, and clears the recorder so that every step is judged alone.
    auto told = [&] {
        std::vector<std::pair<std::string, TAccessibleId>> changes;
        for (const TAccessibleEvent& e : recorder.Events())
            if (e.Source == form->Id() && e.Kind == TAccessibleEventKind::ChildrenChanged)
                changes.emplace_back(TAccessibleRecorder::Line(e), e.Child);
        recorder.Clear();
        return changes;
    };
    using Changes = std::vector<std::pair<std::string, TAccessibleId>>;

    front->Hide(); // button, list, front -> button, edit, list
    // Indexes hold at the moment of each event, so the order counts: removing 2 from button, list,
    // front leaves button, list, and adding the edit at 1 gives button, edit, list.
    EXPECT_EQ(told(), (Changes{{"control children-changed:remove 2", frontId}, {"control children-changed:add 1", editId}}));
    front->Show();
    EXPECT_EQ(told(), (Changes{{"control children-changed:remove 1", editId}, {"control children-changed:add 2", frontId}}));
    // Showing what is already visible changes nothing and must not be told, or a reader would add
    // the child twice.
    front->Show();
    EXPECT_EQ(told(), Changes{});
}

// The focus is where a reader starts: it is told even of a control no reader asked about yet.
// Names and enabling are told only for objects a reader knows.
TEST_F(AccessibleControls, FocusIsAlwaysToldNamesAndEnablingOnlyForObjectsAReaderKnows)
{
    TAccessibleRecorder recorder;
    Edit->SetFocus();
    // No reader has asked for the button yet, so its new caption leaves no line in the list below.
    Button->SetCaption(u"Unseen");
    EXPECT_EQ(recorder.Lines(), (std::vector<std::string>{"control state-changed:focused 1", "control focus"}));
    EXPECT_EQ(recorder.Events()[0].Source, AccessibleOf(Edit)->Id());

    recorder.Clear();
    // Called for its effect alone: asking for the object makes the button known, and from here its
    // name and enabling are told.
    AccessibleOf(Button);
    Button->SetFocus();
    Button->SetCaption(u"Sum");
    Button->SetEnabled(false);
    const std::vector<std::string> lines = recorder.Lines();
    // Guards the iterator range below, which would run past the end of a shorter list.
    ASSERT_GE(lines.size(), 6u);
    // The first three lines come from moving the focus, the fourth from the caption. The last two
    // come from disabling the focused button, which has to give up the focus. What follows up to
    // the final enabled line is left open.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
              (std::vector<std::string>{"control state-changed:focused 0", "control state-changed:focused 1",
                                        "control focus", "control name-changed", "control state-changed:focused 0",
                                        "control state-changed:focused 1"}));
    EXPECT_EQ(recorder.Events()[0].Source, AccessibleOf(Edit)->Id());
    EXPECT_EQ(recorder.Events()[1].Source, AccessibleOf(Button)->Id());
    EXPECT_EQ(lines.back(), "control state-changed:enabled 0");
}

TEST_F(AccessibleControls, TheButtonsActionClicksItUnlessItIsDisabled)
{
    TAccessiblePtr button = AccessibleOf(Button);
    ASSERT_EQ(button->ActionCount(), 1);
    EXPECT_EQ(button->ActionName(0), u"click");
    EXPECT_TRUE(button->DoAction(0));
    EXPECT_EQ(Clicks, 1);
    // The button has one action, so index 1 is out of range and is refused without a click.
    EXPECT_FALSE(button->DoAction(1));
    Button->SetEnabled(false);
    EXPECT_FALSE(button->DoAction(0));
    EXPECT_EQ(Clicks, 1);
}

TEST_F(AccessibleControls, TheEditsTextIsReadableAndEditableUnlessReadOnly)
{
    TAccessiblePtr edit = AccessibleOf(Edit);
    ASSERT_TRUE(edit->HasText());
    EXPECT_EQ(edit->Text(), u"typed");
    EXPECT_TRUE(edit->States().Contains(TAccessibleState::Editable));
    EXPECT_TRUE(edit->States().Contains(TAccessibleState::SingleLine));
    // The object fetched earlier must report the change, as Editable follows the control's present
    // state.
    Edit->SetReadOnly(true);
    EXPECT_FALSE(edit->States().Contains(TAccessibleState::Editable));
}

TEST_F(AccessibleControls, TheListsItemsAreMadeOnDemandAndItsSelectionIsTheItemIndex)
{
    TAccessiblePtr list = AccessibleOf(List);
    ASSERT_EQ(list->ChildCount(), 2);
    TAccessiblePtr two = list->ChildAt(1);
    EXPECT_EQ(two->Role(), TAccessibleRole::ListItem);
    EXPECT_EQ(two->Name(), u"two");
    EXPECT_EQ(two->Parent(), list);
    EXPECT_EQ(FindAccessible(two->Id())->Name(), u"two");
    // An index one past the last item gives null, not an error.
    EXPECT_EQ(list->ChildAt(2), nullptr);

    TAccessibleSelection* selection = list->Selection();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->SelectedCount(), 0);
    EXPECT_TRUE(selection->SelectChild(1, true));
    EXPECT_EQ(List->ItemIndex(), 1);
    EXPECT_TRUE(two->States().Contains(TAccessibleState::Selected));
    // The argument counts among the selected items, not among all: item 1 is the sole selected one
    // and so is number 0 here.
    EXPECT_EQ(selection->SelectedChild(0)->Name(), u"two");
    EXPECT_FALSE(selection->SelectChild(5, true));
    EXPECT_TRUE(selection->ClearSelection());
    // ItemIndex is -1 when no item is selected.
    EXPECT_EQ(List->ItemIndex(), -1);

    // ItemRect is relative to the list's client area, so it is shifted by the screen position of
    // the client origin before it is compared with the item's screen bounds.
    TRect expected = List->ItemRect(1);
    const TPoint origin = List->ClientToScreen({0, 0});
    OffsetRect(expected, origin.X, origin.Y);
    EXPECT_EQ(two->ScreenBounds(), expected);
}

TEST_F(AccessibleControls, AMessageBoxIsADialogWhoseTextCanBeReadAndItsButtonPressed)
{
    // Must exist before the box opens, or its WindowShown event would be missed.
    TAccessibleRecorder recorder;
    String read;
    TAccessibleRole role{};
    bool shown = false;
    // ShowMessage returns only when the box has closed, so the box is examined and its button
    // pressed from this handler, which the modal loop calls while idle. Results go to locals and
    // are checked afterwards.
    Application->OnModalIdle = [&](TForm& Dialog) {
        // The loop may be idle again before the box is gone. A text already read means that the
        // work is done.
        if (!read.empty())
            return;
        for (const TAccessibleEvent& e : recorder.Events())
            shown = shown || (e.Kind == TAccessibleEventKind::WindowShown && e.Source == AccessibleOf(&Dialog)->Id());
        TAccessiblePtr dialog = AccessibleOf(&Dialog);
        role = dialog->Role();
        read = dialog->Text();
        for (long long i = 0; i < dialog->ChildCount(); ++i)
            if (dialog->ChildAt(i)->Role() == TAccessibleRole::PushButton && dialog->ChildAt(i)->Name() == u"OK")
                dialog->ChildAt(i)->DoAction(0);
    };
    ShowMessage(u"Salary = 4500");
    EXPECT_TRUE(shown);
    EXPECT_EQ(role, TAccessibleRole::Dialog);
    EXPECT_EQ(read, u"Salary = 4500");
}
