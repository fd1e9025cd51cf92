// TZelDateEdit end to end on the headless desktop: a user opens the calendar with the button
// or the keys, picks a day with the mouse or the keyboard, types a date, and is stopped when
// leaving a date that does not exist.

#include "DropDownFixture.h"

#include "DateUtils.h"
#include "Forms.h"
#include "TAccessibleRecorder.h"
#include "TControlAccessible.h"
#include "TDrawTrace.h"
#include "TForm.h"

namespace {

using zelDateEdit::TZelDateEdit;

// Holds a window with a date edit and a plain edit beside it, the second one being a place for the
// focus or a click to go. The window owns both controls, so Edit and Other dangle after
// Window.reset() until Build fills them again.
class DateEditTest : public TDesktopTest {
protected:
    void SetUp() override { Build(Bounds(100, 100, 400, 300)); }

    // Can be called again for a window elsewhere, once the old window has been reset. It ends with
    // the focus in the date edit, so tests can type at once.
    void Build(TRect WindowBounds)
    {
        Window = std::make_unique<TTestWindow>(WindowBounds);
        Edit = new TZelDateEdit(Window.get());
        Edit->SetName(u"DateEdit1");
        Edit->SetParent(Window.get());
        Edit->SetBounds(20, 30, 140, 22);
        Edit->OnChange = [this](TObject*) { ++Changes; };
        Other = new TEdit(Window.get());
        Other->SetParent(Window.get());
        Other->SetBounds(200, 30, 140, 22);
        // A fixed today keeps the calendar's content independent of the day on which the tests
        // run.
        Edit->DropDownWindow()->Calendar()->SetToday(EncodeDate(2030, 5, 17));
        Desktop.PumpUntilIdle();
        Edit->SetFocus();
        Desktop.PumpUntilIdle();
    }

    TPoint ButtonCenter() const
    {
        const TRect r = Edit->ButtonRect();
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    zelDateEdit::TZelMonthCalendar& Calendar() const { return *Edit->DropDownWindow()->Calendar(); }

    std::unique_ptr<TTestWindow> Window;
    TZelDateEdit* Edit = nullptr;
    TEdit* Other = nullptr;
    // Counts OnChange calls and is never reset by the fixture. A test that checks it sets it to
    // zero after its own setup text.
    int Changes = 0;
};

// Follows one pick from the button to the text. The button is drawn pushed while the calendar is
// open, the focus stays in the edit throughout, and the pick raises OnChange once.
TEST_F(DateEditTest, TheButtonOpensTheCalendarUnderTheEditAndAClickedDayLandsInIt)
{
    Edit->SetText(u"20261221");
    Changes = 0;
    TDrawTrace trace(static_cast<const TControl*>(Edit->DropButton()));
    Edit->Repaint();
    EXPECT_EQ(trace.LastFrameControl().Flags, DFCS_SCROLLCOMBOBOX);
    Desktop.Click(*Edit, ButtonCenter());
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_TRUE(Edit->DropButton()->Down());
    EXPECT_EQ(trace.LastFrameControl().Flags, DFCS_SCROLLCOMBOBOX | DFCS_PUSHED);
    // Window at 100, 100 plus edit at 20, 30 plus the edit's height of 22 gives 120, 152: the
    // calendar touches the edit's lower left corner.
    EXPECT_EQ(Edit->DropDownWindow()->BoundsRect().TopLeft(), (TPoint{120, 152}));
    EXPECT_EQ(Calendar().Date(), EncodeDate(2026, 12, 21));
    EXPECT_TRUE(Edit->Focused());

    Desktop.Click(Calendar(), Calendar().DayCenter(EncodeDate(2026, 12, 3)));
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_FALSE(Edit->DropButton()->Down());
    EXPECT_EQ(trace.LastFrameControl().Flags, DFCS_SCROLLCOMBOBOX);
    // Text holds the bare digits and EditText the same date with the dashes of the mask. The whole
    // shown text ends up selected, hence a selection length of 10 and not 8.
    EXPECT_EQ(Edit->Text(), u"20261203");
    EXPECT_EQ(Edit->EditText(), u"2026-12-03");
    EXPECT_EQ(Edit->Date(), EncodeDate(2026, 12, 3));
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Edit->SelStart(), 0);
    EXPECT_EQ(Edit->SelLength(), 10);
    EXPECT_TRUE(Edit->Focused());
    EXPECT_EQ(GetCaptureControl(), nullptr);
}

TEST_F(DateEditTest, NearTheBottomOfTheScreenItOpensAbove)
{
    // The first window goes before Build makes the next one, so only one date edit exists at a
    // time.
    Window.reset();
    Build(Bounds(100, 1000, 400, 80));
    Desktop.Click(*Edit, ButtonCenter());
    ASSERT_TRUE(Edit->DroppedDown());
    // 1000 for the window plus 30 for the edit. Opened downwards, the calendar would start at 1052
    // instead. The slide has to run upwards too, which is what AW_VER_NEGATIVE asks for.
    EXPECT_EQ(Edit->DropDownWindow()->BoundsRect().Bottom, 1030);   // the edit's top on the screen
    EXPECT_EQ(Desktop.Backend().Animations().back().Flags, AW_SLIDE | AW_VER_NEGATIVE);
}

// From the 21st, two presses of Right and one of Down give 21 + 1 + 1 + 7 = 30. Only Return writes
// that day to the edit. Down moves by a week here because the calendar is open; with Alt it had
// opened it.
TEST_F(DateEditTest, TheKeysOpenMoveThePickedDayAndPickIt)
{
    Desktop.Type(u"20261221");
    EXPECT_EQ(Edit->EditText(), u"2026-12-21");
    Desktop.PressKey(VK_DOWN, TShiftState{ssAlt});
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(Calendar().Date(), EncodeDate(2026, 12, 21));
    Desktop.PressKey(VK_RIGHT);
    Desktop.PressKey(VK_RIGHT);
    Desktop.PressKey(VK_DOWN);
    EXPECT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(Edit->Text(), u"20261221");   // moving the day writes nothing yet
    Desktop.PressKey(VK_RETURN);
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->Text(), u"20261230");
}

TEST_F(DateEditTest, EscapeAndF4CloseAndLeaveTheTextAsItWas)
{
    struct Case {
        const char* Name;
        WORD Open;
        TShiftState OpenShift;
        WORD Close;
        TShiftState CloseShift;
    };
    const Case cases[] = {
        {"F4, then Escape", VK_F4, {}, VK_ESCAPE, {}},
        {"Alt+Down, then F4", VK_DOWN, TShiftState{ssAlt}, VK_F4, {}},
        {"F4, then Alt+Up", VK_F4, {}, VK_UP, TShiftState{ssAlt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Edit->SetText(u"");
        Desktop.Type(u"20240229");   // typed: Escape would restore an older text if it reached the edit
        Desktop.PressKey(c.Open, c.OpenShift);
        ASSERT_TRUE(Edit->DroppedDown());
        // Moves the picked day away from the typed one, so a close that wrongly wrote it would
        // show as 20240228.
        Desktop.PressKey(VK_LEFT);
        Desktop.PressKey(c.Close, c.CloseShift);
        EXPECT_FALSE(Edit->DroppedDown());
        EXPECT_EQ(Edit->Text(), u"20240229");
        EXPECT_EQ(GetCaptureControl(), nullptr);
    }
}

// While open, the calendar holds the mouse capture, which is how it learns of a click on another
// control. A mere move over that control must keep the capture; the click ends it and leaves the
// date unchanged.
TEST_F(DateEditTest, AClickElsewhereClosesTheCalendarWithoutPicking)
{
    Edit->SetText(u"20261221");
    Desktop.Click(*Edit, ButtonCenter());
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(GetCaptureControl(), &Calendar());
    Desktop.MoveTo(*Other, {10, 10});
    EXPECT_EQ(GetCaptureControl(), &Calendar());
    Desktop.Click(*Other, {10, 10});
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->Text(), u"20261221");
    // Tab away while open closes it too.
    Desktop.Click(*Edit, ButtonCenter());
    ASSERT_TRUE(Edit->DroppedDown());
    Desktop.PressKey(VK_TAB);
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_TRUE(Other->Focused());
}

// Destroying the window takes the edit and its calendar along while the calendar still has the
// capture. The later click and the deactivation have no checks of their own: they would run into
// any pointer to the destroyed controls that was left behind.
TEST_F(DateEditTest, DestroyedWhileOpenItLeavesNoCaptureBehind)
{
    Desktop.Click(*Edit, ButtonCenter());
    ASSERT_EQ(GetCaptureControl(), &Calendar());
    Window.reset();
    Desktop.PumpUntilIdle();
    EXPECT_EQ(GetCaptureControl(), nullptr);
    Desktop.Click({200, 200});
    Desktop.DeactivateApp();
}

// The check runs when the focus leaves, not while typing, so each wrong date can be typed in full
// first. The exception must name the control, quote the text as shown and say what is wrong with
// it.
TEST_F(DateEditTest, ADateThatDoesNotExistIsRefusedOnLeavingAndTheTextStays)
{
    struct Case {
        const char* Name;
        const char16_t* Typed;
        const char16_t* Problem;
    };
    const Case cases[] = {
        {"month 13", u"20261301", u"there is no month 13"},
        {"30 February", u"20260230", u"month 2 of 2026 has no day 30"},
        {"29 February of a common year", u"20230229", u"month 2 of 2023 has no day 29"},
        {"day 0", u"20260100", u"month 1 of 2026 has no day 0"},
        {"year 0", u"00000101", u"there is no year 0"},
        {"a digit missing", u"2026121", u"eight digits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Edit->SetText(u"");
        Edit->SetFocus();
        Desktop.PumpUntilIdle();
        Desktop.Type(c.Typed);
        // Taken before the attempt to leave, because it serves twice: as the quote expected in the
        // message and as proof that the refusal left the text alone.
        const String shown = Edit->EditText();
        Changes = 0;
        // The refusal comes out of PressKey as an exception. If none is thrown, the Tab was let
        // through, and ADD_FAILURE records that.
        try {
            Desktop.PressKey(VK_TAB);
            ADD_FAILURE() << "leaving passed";
        } catch (const EDBEditError& e) {
            EXPECT_NE(e.Message().find(u"DateEdit1"), String::npos) << e.what();
            EXPECT_NE(e.Message().find(u"'" + shown + u"'"), String::npos) << e.what();
            EXPECT_NE(e.Message().find(c.Problem), String::npos) << e.what();
        }
        Desktop.PumpUntilIdle();
        EXPECT_TRUE(Edit->Focused());
        EXPECT_EQ(Edit->EditText(), shown);
        EXPECT_EQ(Changes, 0);
        // Reading the date of such a text throws as well, so a caller cannot mistake it for the 0
        // that an empty edit gives.
        EXPECT_THROW(Edit->Date(), EConvertError);
    }
    // Corrected, it lets the focus go; an empty date does too.
    SendMessage(Edit->Handle(), EM_SETSEL, 0, -1);
    Desktop.Type(u"20261231");
    Desktop.PressKey(VK_TAB);
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ(Edit->Date(), EncodeDate(2026, 12, 31));
    Edit->SetFocus();
    SendMessage(Edit->Handle(), EM_SETSEL, 0, -1);
    Desktop.PressKey(VK_DELETE);
    Desktop.PressKey(VK_TAB);
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ(Edit->Date(), 0);
}

// The message carries the date as a plain number, year, month and day in a row: 20250101 is 1
// January 2025. A number that makes no date throws through SendMessage and must leave the old text
// in place.
TEST_F(DateEditTest, AnotherValueThanADateIsRefusedFromCbSetCurSel)
{
    Edit->SetText(u"20261221");
    EXPECT_THROW(SendMessage(Edit->Handle(), CB_SETCURSEL, 20261301, 0), EConvertError);
    EXPECT_THROW(SendMessage(Edit->Handle(), CB_SETCURSEL, 123, 0), EConvertError);
    EXPECT_EQ(Edit->Text(), u"20261221");
    SendMessage(Edit->Handle(), CB_SETCURSEL, 20250101, 0);
    EXPECT_EQ(Edit->Date(), EncodeDate(2025, 1, 1));
}

// A form whose description holds a date edit by its class name.
class TDateForm : public TForm {
public:
    // Lines are placed inside the edit's object block, just before its end. Each must be a whole
    // property line with its own line break, or the closing end would run into it.
    explicit TDateForm(const std::string& Lines) : TForm(nullptr)
    {
        ReadDescription("object DateForm: TDateForm\n  object DateEdit1: TZelDateEdit\n" + Lines + "  end\nend\n", u"test.form", Class());
    }
    static const TFormClass& Class()
    {
        // Built on the first call and kept, so reading and writing a form use the same description
        // of the class.
        static const auto Class = TFormClassOf<TDateForm, TForm>(u"TDateForm");
        return Class;
    }
};

// Reads a form from its description and writes it back. The date travels as the eight digits of
// Text, and the mask is left out of the written form.
TEST(DateEditStreaming, AFormDescriptionHoldsTheDateAsItsText)
{
    TDateForm form("    Left = 8\n    Top = 8\n    Text = '20240229'\n");
    auto* edit = dynamic_cast<TZelDateEdit*>(form.FindComponent(u"DateEdit1"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Date(), EncodeDate(2024, 2, 29));
    const std::string written = WriteForm(form, TDateForm::Class());
    EXPECT_NE(written.find("Text = '20240229'"), std::string::npos) << written;
    EXPECT_EQ(written.find("EditMask"), std::string::npos) << written;
    // Its button and calendar are its own parts, not components of the form.
    EXPECT_EQ(written.find("object", written.find("DateEdit1")), std::string::npos) << written;
}

// ---- as a screen reader sees it

using DateEditAccessible = DateEditTest;

// Opens and closes the calendar through the accessible actions and compares the events with what
// the controls then report. The order counts: the window is shown or hidden first, and the edit's
// expanded state follows.
TEST_F(DateEditAccessible, ADateEditorWhoseActionsOpenAndCloseTheCalendarWindow)
{
    Edit->SetText(u"20261221");
    TAccessiblePtr edit = AccessibleOf(Edit);
    EXPECT_EQ(edit->Role(), TAccessibleRole::DateEditor);
    EXPECT_EQ(edit->Text(), u"2026-12-21");
    EXPECT_TRUE(edit->States().Contains(TAccessibleState::Expandable));
    EXPECT_TRUE(edit->States().Contains(TAccessibleState::HasPopup));
    EXPECT_EQ(edit->ChildCount(), 0); // the drop button is a part of it
    ASSERT_EQ(edit->ActionCount(), 2);
    EXPECT_EQ(edit->ActionName(0), u"open");
    EXPECT_EQ(edit->ActionName(1), u"close");

    TAccessibleRecorder recorder;
    ASSERT_TRUE(edit->DoAction(0));
    Desktop.PumpUntilIdle();
    ASSERT_TRUE(Edit->DroppedDown());
    EXPECT_EQ(recorder.Lines(), (std::vector<std::string>{"control window-shown", "control state-changed:expanded 1"}));
    EXPECT_EQ(recorder.Events()[0].Source, AccessibleOf(Edit->DropDownWindow())->Id());
    EXPECT_TRUE(edit->States().Contains(TAccessibleState::Expanded));

    // The calendar's window stands beside the program's windows, named by its edit.
    TAccessiblePtr window = AccessibleOf(Edit->DropDownWindow());
    EXPECT_EQ(window->Role(), TAccessibleRole::Window);
    EXPECT_EQ(window->Parent(), nullptr);
    EXPECT_EQ(window->Name(), u"DateEdit1");
    EXPECT_EQ(window->ScreenBounds(), Edit->DropDownWindow()->BoundsRect());
    const std::vector<TAccessiblePtr> tops = AccessibleTopLevels();
    EXPECT_TRUE(std::any_of(tops.begin(), tops.end(), [&](const TAccessiblePtr& t) { return t->Id() == window->Id(); }));
    TAccessiblePtr owner = AccessibleOf(Window.get());
    // The calendar's window is listed among the top levels, so it must not appear a second time as
    // a child of the form's window.
    for (long long i = 0; i < owner->ChildCount(); ++i)
        EXPECT_NE(owner->ChildAt(i)->Id(), window->Id());
    ASSERT_EQ(window->ChildCount(), 1);
    TAccessiblePtr calendar = window->ChildAt(0);
    EXPECT_EQ(calendar->Role(), TAccessibleRole::Calendar);
    EXPECT_EQ(calendar->Selection()->SelectedChild(0)->Name(), calendar->Name());

    recorder.Clear();
    ASSERT_TRUE(edit->DoAction(1));
    Desktop.PumpUntilIdle();
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(recorder.Lines(), (std::vector<std::string>{"control window-hidden", "control state-changed:expanded 0"}));
    // A disabled edit refuses the open action, though the accessible object was obtained while it
    // was enabled.
    Edit->SetEnabled(false);
    EXPECT_FALSE(edit->DoAction(0));
}

// A day picked through the calendar's window lands in the edit, as a click on it does.
TEST_F(DateEditAccessible, ADayPickedThroughTheCalendarLandsInTheEdit)
{
    Edit->SetText(u"20261221");
    TAccessiblePtr edit = AccessibleOf(Edit);
    edit->DoAction(0);
    Desktop.PumpUntilIdle();
    TAccessiblePtr calendar = AccessibleOf(Edit->DropDownWindow())->ChildAt(0);
    // The calendar's children are numbered like the cells of its model, so CellOf finds the child
    // for a date.
    TAccessiblePtr day = calendar->ChildAt(Calendar().Model().CellOf(EncodeDate(2026, 12, 3)));
    TAccessibleRecorder recorder;
    ASSERT_TRUE(day->DoAction(0));
    Desktop.PumpUntilIdle();
    EXPECT_FALSE(Edit->DroppedDown());
    EXPECT_EQ(Edit->Text(), u"20261203");
    EXPECT_EQ(edit->Text(), u"2026-12-03");
    // The calendar's selection, the window and the edit's state, then the edit's new text.
    EXPECT_EQ(recorder.Lines(), (std::vector<std::string>{"control name-changed", "control selection-changed", "control window-hidden",
                                                          "control state-changed:expanded 0", "control text-changed at 8 -2 +2"}));
}

// Digits only: the input method's composition is refused and told to drop, the text stays.
TEST_F(DateEditTest, AKoreanCompositionIsRefused)
{
    Edit->SetText(u"2026");
    Desktop.PumpUntilIdle();
    Desktop.Compose(u"ㅎ");
    EXPECT_EQ(Edit->CompositionText(), u"");
    EXPECT_EQ(Desktop.Backend().ResetCompositions(), (std::vector<String>{u"ㅎ"}));
    // The same character sent as finished input has to be refused too, not only while it is being
    // composed.
    Desktop.Type(u"ㅎ");
    EXPECT_EQ(Edit->Text(), u"2026");
}

} // namespace
