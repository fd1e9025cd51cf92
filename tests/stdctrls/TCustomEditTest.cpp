/*
 * Drives edit controls through a simulated desktop: key presses, typed characters, mouse input and
 * window messages go in, and text, selection, caret, change count, pixels and traced drawing calls
 * are read back. The fixture builds one focused single-line edit, and a derived fixture adds
 * multi-line ones. Painting and focus settle while messages are pumped, so the tests pump before
 * they look at pixels. The change counter runs from the start of a test, so those that check it
 * reset it first.
 */
#include "StdCtrlsFixture.h"

#include "Exceptions.h"
#include "Gdi.h"
#include "TDrawTrace.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace {

// A multi-line edit, wrapping unless it keeps ES_AUTOHSCROLL.
class TMultiLineEdit : public TCustomEdit {
public:
    using Inherited = TCustomEdit;
    using Inherited::Inherited;
    // Read only in CreateParams, so a change reaches an existing window only after RecreateWnd.
    bool AutoHScroll = false;

protected:
    // The inherited call comes first because it fills in the style that is then adjusted. Clearing
    // ES_AUTOHSCROLL is what turns wrapping on.
    void CreateParams(TCreateParams& Params) override
    {
        Inherited::CreateParams(Params);
        Params.Style |= ES_MULTILINE;
        if (!AutoHScroll)
            Params.Style &= ~DWORD{ES_AUTOHSCROLL};
    }
};

// Keys and typed text are separate kinds of step, since a key press carries a shift state and goes
// in through a different desktop call.
struct TKey {
    WORD Key;
    TShiftState Shift;
};
using TStep = std::variant<TKey, const char16_t*>;   // a key press, or text typed

class EditTest : public TStdCtrlsTest {
protected:
    // The handler is attached before the form is shown, and SetText from a test counts as a change
    // too. Pumping at the end lets the focus change finish before the test body starts.
    void SetUp() override
    {
        Edit = Add<TEdit>(10, 10, 200, 24);
        Edit->OnChange = [this](TObject*) { ++Changes; };
        ShowForm();
        Edit->SetFocus();
        Desktop.PumpUntilIdle();
    }

    // Plays the steps in order. A step that is not a TKey must be text, so std::get cannot throw
    // here.
    void Run(const std::vector<TStep>& Steps)
    {
        for (const TStep& s : Steps) {
            if (const auto* k = std::get_if<TKey>(&s))
                Desktop.PressKey(k->Key, k->Shift);
            else
                Desktop.Type(std::get<const char16_t*>(s));
        }
    }

    // One pixel right of the edge of Pos and halfway down its line. A click picks the nearest
    // character edge, so the point resolves to Pos and not to a neighbour.
    TPoint CharPoint(const TCustomEdit& E, int Pos) const
    {
        const TPoint p = E.PosToClient(Pos);
        return {p.X + 1, p.Y + E.LineHeight() / 2};
    }

    TEdit* Edit = nullptr;
    int Changes = 0;
};

// Each row sets text and selection, plays its steps and checks the result. Equal SelFrom and SelTo
// give a bare caret.
TEST_F(EditTest, KeysEditAndSelect)
{
    struct Case {
        const char* Name;
        const char16_t* Text;
        int SelFrom, SelTo;   // EM_SETSEL before the keys
        std::vector<TStep> Steps;
        const char16_t* Expected;
        int SelStart, SelLength;
    };
    const TShiftState shift{ssShift}, ctrl{ssCtrl}, ctrlShift{ssCtrl, ssShift};
    // Ctrl+Backspace at 7 in "one two three" removes 4 to 7 and leaves both spaces. Windows
    // follows that key with the character 0x7F, which must neither be inserted nor delete a second
    // word. In the last row the caret goes 1, 2, 3, and Shift+Up then extends back to 2, which
    // selects one character.
    const Case cases[] = {
        {"typing inserts at the caret", u"abc", 1, 1, {u"XY"}, u"aXYbc", 3, 0},
        {"typing replaces the selection", u"hello world", 0, 5, {u"bye"}, u"bye world", 3, 0},
        {"Backspace and Delete", u"abcdef", 3, 3, {TKey{VK_BACK, {}}, TKey{VK_DELETE, {}}}, u"abef", 2, 0},
        {"Backspace at the start does nothing", u"abc", 0, 0, {TKey{VK_BACK, {}}}, u"abc", 0, 0},
        {"Ctrl+Backspace deletes the word before", u"one two three", 7, 7, {TKey{VK_BACK, ctrl}}, u"one  three", 4, 0},
        {"Ctrl+Backspace followed by its character 0x7F deletes one word", u"one two three", 7, 7, {TKey{VK_BACK, ctrl}, u"\x7F"}, u"one  three", 4, 0},
        {"Ctrl+Delete deletes the word after", u"one two three", 4, 4, {TKey{VK_DELETE, ctrl}}, u"one three", 4, 0},
        {"Shift+Left extends from the caret", u"abcdef", 6, 6, {TKey{VK_LEFT, shift}, TKey{VK_LEFT, shift}}, u"abcdef", 4, 2},
        {"Left collapses a selection to its start", u"abcdef", 1, 4, {TKey{VK_LEFT, {}}}, u"abcdef", 1, 0},
        {"Home then Shift+End selects the line", u"abcdef", 3, 3, {TKey{VK_HOME, {}}, TKey{VK_END, shift}}, u"abcdef", 0, 6},
        {"Ctrl+Shift+Left selects a word", u"one two", 7, 7, {TKey{VK_LEFT, ctrlShift}}, u"one two", 4, 3},
        {"Ctrl+Right jumps past the word and its space", u"one two", 0, 0, {TKey{VK_RIGHT, ctrl}, u"X"}, u"one Xtwo", 5, 0},
        {"Ctrl+A then typing replaces everything", u"old", 1, 1, {TKey{'A', ctrl}, u"new"}, u"new", 3, 0},
        {"Ctrl+Z undoes the last change", u"abc", 3, 3, {u"d", TKey{'Z', ctrl}}, u"abc", 3, 0},
        {"Up and Down move like Left and Right on one line", u"abc", 1, 1, {TKey{VK_DOWN, {}}, TKey{VK_DOWN, {}}, TKey{VK_UP, shift}}, u"abc", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The text goes in before EM_SETSEL, because the positions refer to the new text, and this
        // also wipes what the previous row left.
        Edit->SetText(c.Text);
        SendMessage(Edit->Handle(), EM_SETSEL, static_cast<WPARAM>(c.SelFrom), c.SelTo);
        Run(c.Steps);
        EXPECT_EQ(Edit->Text(), c.Expected);
        EXPECT_EQ(Edit->SelStart(), c.SelStart);
        EXPECT_EQ(Edit->SelLength(), c.SelLength);
    }
}

TEST_F(EditTest, MaxLengthAndReadOnlyRefuseWhatTheyMust)
{
    Edit->SetText(u"abc");
    Edit->SetMaxLength(5);
    // The caret goes behind "abc", so of the five typed characters only "de" fit under the limit
    // of 5.
    Edit->SetSelStart(3);
    Desktop.Type(u"defgh");
    EXPECT_EQ(Edit->Text(), u"abcde");

    EXPECT_THROW(Edit->SetMaxLength(-1), EInvalidOperation);
    // The refused value must leave the old limit in place.
    EXPECT_EQ(Edit->MaxLength(), 5);

    Edit->SetReadOnly(true);
    // The setup and typing above already raised the counter, so it restarts here to show that
    // refused keys report nothing.
    Changes = 0;
    Desktop.Type(u"x");
    Desktop.PressKey(VK_BACK);
    Desktop.PressKey(VK_DELETE, {ssShift});   // cut: copies nothing away from a read-only edit
    EXPECT_EQ(Edit->Text(), u"abcde");
    EXPECT_EQ(Changes, 0);
    Desktop.PressKey(VK_HOME, {ssShift});   // moving and selecting still work
    EXPECT_EQ(Edit->SelLength(), 5);
    // The window already exists when SetReadOnly is called, so the flag must reach the live window
    // style as well as the control.
    EXPECT_TRUE(GetWindowLong(Edit->Handle(), GWL_STYLE) & ES_READONLY);
}

TEST_F(EditTest, ClipboardKeys)
{
    // Emptied first, so text left by something else cannot pass for the copy below.
    Clipboard()->Clear();
    Edit->SetText(u"copy me");
    SendMessage(Edit->Handle(), EM_SETSEL, 0, 4);
    Desktop.PressKey('C', {ssCtrl});
    EXPECT_EQ(Clipboard()->AsText(), u"copy");
    // End drops the selection and puts the caret last. Without it the paste would replace "copy"
    // and not append.
    Desktop.PressKey(VK_END);
    Desktop.PressKey('V', {ssCtrl});
    EXPECT_EQ(Edit->Text(), u"copy mecopy");
    // Selects "copy " with its space. The cut leaves the caret at 0, so the Shift+Insert below
    // puts it back in front.
    SendMessage(Edit->Handle(), EM_SETSEL, 0, 5);
    Desktop.PressKey('X', {ssCtrl});
    EXPECT_EQ(Edit->Text(), u"mecopy");
    EXPECT_EQ(Clipboard()->AsText(), u"copy ");
    Desktop.PressKey(VK_INSERT, {ssShift});
    EXPECT_EQ(Edit->Text(), u"copy mecopy");
    // A pasted line break ends what a single-line edit takes.
    Clipboard()->SetAsText(u"one\r\ntwo");
    Edit->SetText(u"");
    Desktop.PressKey('V', {ssCtrl});
    EXPECT_EQ(Edit->Text(), u"one");
}

TEST_F(EditTest, MouseSetsTheCaretDragsAndDoubleClicksSelect)
{
    Edit->SetText(u"alpha beta gamma");
    Desktop.Click(*Edit, CharPoint(*Edit, 6));
    EXPECT_EQ(Edit->SelStart(), 6);
    EXPECT_EQ(Edit->SelLength(), 0);

    // The pause keeps the next press from joining the earlier click as a double-click. The later
    // pauses do the same.
    Desktop.AdvanceClock(1000);
    // A drag selects from the press to the release, and the caret ends on the moving side, here 5.
    Desktop.Press(*Edit, CharPoint(*Edit, 0));
    Desktop.MoveTo(*Edit, CharPoint(*Edit, 5));
    Desktop.Release(*Edit, CharPoint(*Edit, 5));
    EXPECT_EQ(Edit->SelText(), u"alpha");
    EXPECT_EQ(Edit->CaretPosition(), 5);

    Desktop.AdvanceClock(1000);
    // Position 8 lies inside "beta", which spans 6 to 10, so the whole word is taken without its
    // space.
    Desktop.DoubleClick(*Edit, CharPoint(*Edit, 8));
    EXPECT_EQ(Edit->SelText(), u"beta");

    Desktop.AdvanceClock(1000);
    // Shift extends from the fixed end of the present selection, the word's start at 6, to the end
    // of the text at 16.
    Desktop.Click(*Edit, CharPoint(*Edit, 16), mbLeft, {ssShift});
    EXPECT_EQ(Edit->SelText(), u"beta gamma");
}

TEST_F(EditTest, MessagesSetSelectionAndText)
{
    Edit->SetText(u"some text");
    HWND h = Edit->Handle();
    SendMessage(h, EM_SETSEL, 0, -1);
    EXPECT_EQ(Edit->SelLength(), 9);
    SendMessage(h, EM_SETSEL, static_cast<WPARAM>(-1), 0);   // -1: deselect, the caret stays
    EXPECT_EQ(Edit->SelLength(), 0);
    EXPECT_EQ(Edit->CaretPosition(), 9);
    DWORD from = 0, to = 0;
    // Given in reverse: EM_GETSEL still reports the smaller position first, while the caret sits
    // at the second value, 2.
    SendMessage(h, EM_SETSEL, 7, 2);
    SendMessage(h, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 2u);
    EXPECT_EQ(to, 7u);
    EXPECT_EQ(Edit->CaretPosition(), 2);

    // Typing marks the edit as modified, which gives the WM_SETTEXT below something to reset.
    Desktop.Type(u"x");
    EXPECT_TRUE(Edit->Modified());
    Changes = 0;
    SendMessage(h, WM_SETTEXT, 0, 0);   // no text: cleared
    EXPECT_EQ(Edit->Text(), u"");
    EXPECT_FALSE(Edit->Modified());
    EXPECT_EQ(Changes, 1);
    SendMessage(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"new text"));
    char16_t buffer[5] = {};
    // The size of 5 includes the terminator, so four characters are copied and 4 is returned.
    // WM_GETTEXTLENGTH still gives the full 8.
    EXPECT_EQ(SendMessage(h, WM_GETTEXT, 5, reinterpret_cast<LPARAM>(buffer)), 4);
    EXPECT_EQ(String(buffer), u"new ");
    EXPECT_EQ(SendMessage(h, WM_GETTEXTLENGTH, 0, 0), 8);
    EXPECT_EQ(Edit->SelStart(), 0);
    // The caret is at 0 after WM_SETTEXT, so this inserts in front. It is the third change, after
    // the clearing and the new text.
    SendMessage(h, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u">"));
    EXPECT_EQ(Edit->Text(), u">new text");
    EXPECT_EQ(Changes, 3);
}

TEST_F(EditTest, RecreatingTheWindowKeepsTextAndSelection)
{
    Edit->SetText(u"keep me");
    SendMessage(Edit->Handle(), EM_SETSEL, 2, 4);
    // SetText above was counted, so the counter restarts. Carrying the text over to a new window
    // is not a change and must not fire OnChange.
    Changes = 0;
    Edit->RecreateWnd();
    Desktop.PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), u"keep me");
    EXPECT_EQ(Edit->SelStart(), 2);
    EXPECT_EQ(Edit->SelLength(), 2);
    EXPECT_EQ(Changes, 0);
}

// Text and selection have to live in the control and not in a window, so that a program can set
// them while it is still building a form.
TEST(EditWithoutWindow, TextAndSelectionWorkBeforeAnyWindowExists)
{
    TTestDesktop desktop;
    TTestWindow parent(Bounds(0, 0, 100, 100), false);
    // Made by hand, without the fixture, because the fixture shows its form and so creates
    // windows.
    auto* edit = new TEdit(&parent);
    edit->SetParent(&parent);
    edit->SetText(u"early");
    edit->SetSelStart(2);
    edit->SetSelLength(2);
    // Two characters from position 2 of "early", counted from 0.
    EXPECT_EQ(edit->SelText(), u"rl");
    // Asking about the text makes no windows.
    EXPECT_FALSE(parent.HandleAllocated());
    EXPECT_FALSE(edit->HandleAllocated());
}

TEST_F(EditTest, OnChangeFiresForChangesOnly)
{
    Edit->SetText(u"abc");
    Changes = 0;
    Desktop.PressKey(VK_END);
    // Selects "c", which Backspace then removes. That is the single change counted; End, the
    // selecting and the Delete at the end of the text add nothing.
    Desktop.PressKey(VK_LEFT, {ssShift});
    Desktop.PressKey(VK_BACK);
    Desktop.PressKey(VK_DELETE);   // nothing after the caret
    EXPECT_EQ(Changes, 1);
    Edit->SetText(u"ab");   // the same text: no message, no change
    EXPECT_EQ(Changes, 1);
}

// Tabbing into an edit selects all its text, but a click must put the caret where it lands, or the
// mouse could not place it.
TEST_F(EditTest, AutoSelectOnKeyboardFocusOnly)
{
    auto* other = Add<TEdit>(10, 50, 200, 24);
    other->SetText(u"selected");
    // Lets the added edit settle before Tab has to find it.
    Desktop.PumpUntilIdle();
    Desktop.PressKey(VK_TAB);
    EXPECT_TRUE(other->Focused());
    EXPECT_EQ(other->SelLength(), 8);
    Edit->SetText(u"clicked");
    Desktop.Click(*Edit, CharPoint(*Edit, 3));
    EXPECT_EQ(Edit->SelLength(), 0);
    EXPECT_EQ(Edit->SelStart(), 3);
}

TEST_F(EditTest, SelectionAndCaretArePainted)
{
    // The two spaces at the end leave the caret at 8 with no glyph beside it, so its pixel shows
    // either the caret or plain background.
    Edit->SetText(u"WWWWWW  ");
    SendMessage(Edit->Handle(), EM_SETSEL, 0, 3);
    Desktop.PumpUntilIdle();
    const int top = Edit->PosToClient(0).Y;
    // The top row of a line is above the glyphs: only the background shows there.
    EXPECT_EQ(ColorToRGB(Desktop.Pixel(*Edit, {Edit->PosToClient(1).X, top})), ColorToRGB(clHighlight));
    EXPECT_EQ(ColorToRGB(Desktop.Pixel(*Edit, {Edit->PosToClient(4).X, top})), ColorToRGB(clWindow));

    SendMessage(Edit->Handle(), EM_SETSEL, 8, 8);
    Desktop.PumpUntilIdle();
    const TPoint caret = Edit->PosToClient(8);
    EXPECT_EQ(ColorToRGB(Desktop.Pixel(*Edit, {caret.X, caret.Y + 2})), ColorToRGB(clWindowText));
    Desktop.AdvanceClock(530);   // the caret blinks
    EXPECT_EQ(ColorToRGB(Desktop.Pixel(*Edit, {caret.X, caret.Y + 2})), ColorToRGB(clWindow));

    // The trace must exist before the edit is disabled, since the repaint that follows is what it
    // has to catch. Grey may be recorded as the system colour or as its RGB value, and either
    // counts.
    TDrawTrace trace(static_cast<const TControl*>(Edit));
    Edit->SetEnabled(false);
    Desktop.PumpUntilIdle();
    bool grey = false;
    for (const TDrawCall& call : trace.Named("SetTextColor"))
        grey = grey || call.Color == clGrayText || call.Color == ColorToRGB(clGrayText);
    EXPECT_TRUE(grey) << trace.Dump();
}

// An edit whose window asks for right-aligned text.
class TRightEdit : public TCustomEdit {
public:
    using Inherited = TCustomEdit;
    using Inherited::Inherited;

protected:
    void CreateParams(TCreateParams& Params) override
    {
        Inherited::CreateParams(Params);
        Params.Style |= ES_RIGHT;
    }
};

TEST_F(EditTest, AlignmentCharCaseAndPasswordShapeWhatIsShown)
{
    auto* right = Add<TRightEdit>(10, 50, 200, 24);
    right->SetText(u"42");
    // The position after the last character lies one pixel inside the right edge of the format
    // rectangle.
    EXPECT_EQ(right->PosToClient(2).X, right->FormatRect().Right - 1);

    Edit->SetCharCase(ecUpperCase);
    // The character case is applied to what is typed, so the text is cleared and then entered by
    // key.
    Edit->SetText(u"");
    Desktop.Type(u"mixed Case");
    EXPECT_EQ(Edit->Text(), u"MIXED CASE");

    Edit->SetPasswordChar(u'*');
    SendMessage(Edit->Handle(), EM_SETSEL, 0, 5);
    // A known clipboard value, so that a copy which did go through would show.
    Clipboard()->SetAsText(u"untouched");
    Desktop.PressKey('C', {ssCtrl});   // a password is never copied out
    EXPECT_EQ(Clipboard()->AsText(), u"untouched");
    TDrawTrace trace(static_cast<const TControl*>(Edit));
    Edit->Invalidate();
    Desktop.PumpUntilIdle();
    // The loop below would pass on an empty trace, so at least one text call must have been
    // recorded.
    ASSERT_GT(trace.Count("ExtTextOutW"), 0) << trace.Dump();
    for (const TDrawCall& call : trace.Named("ExtTextOutW"))
        EXPECT_EQ(call.Text.find_first_not_of(u'*'), String::npos) << StringToUTF8(call.Text);
}

class MultiLineEditTest : public EditTest {
protected:
    // Adding to a shown form may create the window at once, while AutoHScroll is still false. The
    // window is therefore recreated after the field is set, so that CreateParams reads the new
    // value.
    TMultiLineEdit* Memo(bool AutoHScroll)
    {
        auto* memo = Add<TMultiLineEdit>(10, 100, 120, 80);
        memo->AutoHScroll = AutoHScroll;
        if (memo->HandleAllocated())
            memo->RecreateWnd();
        memo->SetText(u"The quick brown fox jumps over the lazy dog and keeps on running");
        Desktop.PumpUntilIdle();
        return memo;
    }
};

TEST_F(MultiLineEditTest, WithoutAutoHScrollLinesWrapAtTheRightEdge)
{
    TMultiLineEdit* memo = Memo(false);
    const auto& lines = memo->Lines();
    ASSERT_GT(lines.size(), 2u);
    const TRect format = memo->FormatRect();
    for (const TEditLine& line : lines) {
        // Each line ends at a word: its last shown character fits inside the rectangle.
        int end = line.Start + line.Length;
        // Trailing spaces may hang past the right edge without causing a wrap, so they are dropped
        // before the line's end is measured.
        while (end > line.Start && memo->Text()[static_cast<std::size_t>(end - 1)] == u' ')
            --end;
        EXPECT_LE(memo->PosToClient(end).X, format.Right) << line.Start;
    }
    memo->SetFocus();
    Desktop.PressKey(VK_END, {ssCtrl});
    EXPECT_EQ(memo->ScrollX(), 0);   // wraps instead of scrolling sideways
    // Down goes to the next shown line, Ctrl+Home back to the start.
    Desktop.PressKey(VK_HOME, {ssCtrl});
    Desktop.PressKey(VK_DOWN);
    EXPECT_EQ(EditLineOf(lines, memo->CaretPosition()), 1);
}

TEST_F(MultiLineEditTest, WithAutoHScrollLinesScrollSideways)
{
    TMultiLineEdit* memo = Memo(true);
    // Without wrapping only a hard break starts a new line, and this text has none.
    EXPECT_EQ(memo->Lines().size(), 1u);
    memo->SetFocus();
    Desktop.PressKey(VK_END, {ssCtrl});
    // The view has to scroll to bring the caret at the end of the long line inside the rectangle,
    // which the next check confirms.
    EXPECT_GT(memo->ScrollX(), 0);
    const TPoint caret = memo->PosToClient(memo->CaretPosition());
    EXPECT_LE(caret.X, memo->FormatRect().Right);
    // Enter breaks the line in a multi-line edit.
    Desktop.PressKey(VK_RETURN);
    Desktop.Type(u"next");
    EXPECT_EQ(memo->Lines().size(), 2u);
    // Enter stores "\r\n", two units, so the last six are the break and "next".
    EXPECT_EQ(memo->Text().substr(memo->Text().size() - 6), u"\r\nnext");
}

} // namespace
