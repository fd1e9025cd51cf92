/*
 * Checks an edit whose mask fixes a slot for each character: typing, deleting, setting text and
 * replacing a selection all go through the mask. EditText is what the edit shows, with literals
 * and blanks, while Text is the value derived from it. A mask has three parts split by semicolons:
 * the pattern, whether Text keeps the literals (1) or not (0), and the character shown in an empty
 * slot. Leaving the edit or calling ValidateEdit demands that the required slots are filled.
 */
#include "StdCtrlsFixture.h"

#include <algorithm>
#include <string>

namespace {

class MaskEditTest : public TStdCtrlsTest {
protected:
    void SetUp() override
    {
        Edit = Add<TMaskEdit>(10, 10, 200, 24);
        // The validation message is expected to contain this name.
        Edit->SetName(u"DateEdit");
        Edit->OnChange = [this](TObject*) { ++Changes; };
        ShowForm();
        Edit->SetFocus();
        Desktop.PumpUntilIdle();
    }

    TMaskEdit* Edit = nullptr;
    int Changes = 0;
};

TEST_F(MaskEditTest, TypingFollowsTheMask)
{
    struct Case {
        const char16_t* Mask;
        const char16_t* Typed;
        const char16_t* EditText;
        const char16_t* Text;
    };
    // In "1x2" the "x" is refused and the second slot waits for "2". Text turns empty slots into
    // spaces and trims them at the end, so "12/__/____" reads as "12/  /".
    const Case cases[] = {
        // Literals are stepped over; refused characters leave the slot for the next one.
        {u"00/00/0000;1;_", u"12252024", u"12/25/2024", u"12/25/2024"},
        {u"00/00/0000;1;_", u"1x2", u"12/__/____", u"12/  /"},
        {u"00/00/0000;0;_", u"1225", u"12/25/____", u"1225"},
        // Typing the literals where the mask shows them, or just passed them, is no error.
        {u"(000) 000;0;_", u"(555) 12", u"(555) 12_", u"55512"},
        {u"(000) 000;0;_", u"555) 12", u"(555) 12_", u"55512"},
        {u">LL-00;1;*", u"ab12", u"AB-12", u"AB-12"},
        {u"<ll;1;_", u"QR", u"qr", u"qr"},
        {u"0000;1;_", u"123456", u"1234", u"1234"},   // no slot left: the rest is refused
        {u"", u"free 123", u"free 123", u"free 123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(StringToUTF8(c.Mask) + " <- " + StringToUTF8(c.Typed));
        // The mask is set first, so clearing the text lays out the empty slots of the new mask.
        Edit->SetEditMask(c.Mask);
        Edit->SetText(u"");
        Edit->SetSelStart(0);
        Desktop.Type(c.Typed);
        EXPECT_EQ(Edit->EditText(), c.EditText);
        EXPECT_EQ(Edit->Text(), c.Text);
        EXPECT_EQ(Edit->IsMasked(), String(c.Mask).size() > 0);
    }
}

TEST_F(MaskEditTest, BackspaceAndDeleteEmptySlotsWithoutShifting)
{
    Edit->SetEditMask(u"00-00;1;_");
    Edit->SetText(u"12-34");
    Edit->SetSelStart(3);
    Desktop.PressKey(VK_BACK);   // over the literal: empties the 2
    EXPECT_EQ(Edit->EditText(), u"1_-34");
    EXPECT_EQ(Edit->CaretPosition(), 1);
    Desktop.PressKey(VK_DELETE);
    EXPECT_EQ(Edit->EditText(), u"1_-34");   // the slot at the caret was already empty
    // Deleting the whole selection blanks the four slots but keeps the hyphen. Text is then two
    // spaces and the hyphen, with the blanks behind it trimmed.
    SendMessage(Edit->Handle(), EM_SETSEL, 0, 5);
    Desktop.PressKey(VK_DELETE);
    EXPECT_EQ(Edit->EditText(), u"__-__");
    EXPECT_EQ(Edit->Text(), u"  -");
}

TEST_F(MaskEditTest, TextIsLaidOverTheMaskAndWmSetTextClears)
{
    // The backslash makes the hyphen after it a literal. With 0 in the second part Text returns
    // the digits alone, while EditText shows the hyphens.
    Edit->SetEditMask(u"0000\\-00\\-00;0;_");
    Edit->SetText(u"20240229");
    EXPECT_EQ(Edit->EditText(), u"2024-02-29");
    EXPECT_EQ(Edit->Text(), u"20240229");
    char16_t buffer[16] = {};
    SendMessage(Edit->Handle(), WM_GETTEXT, 16, reinterpret_cast<LPARAM>(buffer));
    EXPECT_EQ(String(buffer), u"2024-02-29");   // the window holds what it shows
    SendMessage(Edit->Handle(), WM_SETTEXT, 0, 0);
    EXPECT_EQ(Edit->EditText(), u"____-__-__");
    EXPECT_EQ(Edit->Text(), u"");
}

TEST_F(MaskEditTest, MalformedMaskChangesNothing)
{
    Edit->SetEditMask(u"00;1;_");
    Edit->SetText(u"42");
    // The backslash at the end has no character to make literal. The old mask and text must both
    // survive the exception.
    EXPECT_THROW(Edit->SetEditMask(u"00\\"), EConvertError);
    EXPECT_EQ(Edit->EditMask(), u"00;1;_");
    EXPECT_EQ(Edit->Text(), u"42");
}

TEST_F(MaskEditTest, ValidationNamesTheMissingPosition)
{
    // A 0 slot is required and a 9 slot is optional, so only the first three digits are needed.
    Edit->SetEditMask(u"000-99;1;_");
    Edit->SetText(u"");
    Desktop.Type(u"12");
    try {
        Edit->ValidateEdit();
        // Reached only if ValidateEdit did not throw.
        FAIL() << "an incomplete required part passed";
    } catch (const EDBEditError& e) {
        EXPECT_NE(e.Message().find(u"DateEdit"), String::npos) << e.what();
        EXPECT_NE(e.Message().find(u"position 3"), String::npos) << e.what();
    }
    // The caret goes to the first missing slot. The message counts it from 1, as position 3, and
    // the caret from 0.
    EXPECT_EQ(Edit->CaretPosition(), 2);
    Desktop.Type(u"3");
    EXPECT_NO_THROW(Edit->ValidateEdit());   // the optional digits may stay empty
    EXPECT_EQ(Edit->Text(), u"123-");
}

TEST_F(MaskEditTest, LeavingAnIncompleteEditReportsAndTakesTheFocusBack)
{
    auto* other = Add<TEdit>(10, 50, 100, 24);
    Desktop.PumpUntilIdle();
    Edit->SetEditMask(u"00:00;1;_");
    Edit->SetText(u"");
    Desktop.Type(u"1");
    // The exception from validation comes out of the key press that tried to move the focus.
    EXPECT_THROW(Desktop.PressKey(VK_TAB), EDBEditError);
    Desktop.PumpUntilIdle();
    EXPECT_TRUE(Edit->Focused());
    EXPECT_FALSE(other->Focused());
    // Typing goes on behind the "1" and completes "12:34", so the next Tab is accepted.
    Desktop.Type(u"234");
    Desktop.PressKey(VK_TAB);   // complete: it lets the focus go
    EXPECT_TRUE(other->Focused());
}

TEST_F(MaskEditTest, EscapeRestoresTheTextTheFocusFound)
{
    auto* other = Add<TEdit>(10, 50, 100, 24);
    Edit->SetEditMask(u"00:00;1;_");
    Edit->SetText(u"1230");
    // Leaving and coming back makes "12:30" the text that the focus finds. Otherwise Escape would
    // go back to the text from before SetText.
    other->SetFocus();
    Edit->SetFocus();
    Desktop.PumpUntilIdle();
    // Puts the caret on the first slot, so that "09" overwrites "12".
    SendMessage(Edit->Handle(), EM_SETSEL, 0, 0);
    Desktop.Type(u"09");
    EXPECT_EQ(Edit->Text(), u"09:30");
    Desktop.PressKey(VK_ESCAPE);
    EXPECT_EQ(Edit->Text(), u"12:30");
    EXPECT_FALSE(Edit->Modified());
}

} // namespace

TEST_F(MaskEditTest, EmptySlotsShowTheirBlankCharacter)
{
    // The blank '_' of a face hangs below the font's cell; the edit must still show it.
    auto* other = Add<TEdit>(10, 50, 100, 24);
    other->SetFocus();   // no caret in the edit
    // Returns the column after the rightmost pixel that differs from the background, or 0 if none
    // does. The background is sampled near the right edge, which the text must not reach.
    auto inkRight = [&] {
        Desktop.PumpUntilIdle();
        const TColor back = Desktop.Pixel(*Edit, {Edit->ClientWidth() - 2, Edit->ClientHeight() / 2});
        int right = 0;
        for (int y = 0; y < Edit->ClientHeight(); ++y)
            for (int x = 0; x < Edit->ClientWidth() - 4; ++x)
                if (Desktop.Pixel(*Edit, {x, y}) != back)
                    right = std::max(right, x + 1);
        return right;
    };
    // No mask is set yet, so this measures the date part alone. With the mask, the four blanks
    // must push the ink more than 16 pixels further right.
    Edit->SetText(u"12/25/");
    const int plain = inkRight();
    Edit->SetEditMask(u"00/00/0000;1;_");
    Edit->SetText(u"12/25/");
    ASSERT_EQ(Edit->EditText(), u"12/25/____");
    EXPECT_GT(inkRight(), plain + 16) << "the four empty slots show";
}

TEST_F(MaskEditTest, ReplacingTheSelectionKeepsOneCharacterASlot)
{
    // A program's SelText and EM_REPLACESEL go through the mask like typing, so the edit
    // text never loses its slots (typing after a raw replace wrote past its end).
    Edit->SetEditMask(u"00-00;1;_");
    Edit->SetText(u"12-34");
    Edit->SelectAll();
    Edit->SetSelText(u"");
    EXPECT_EQ(Edit->EditText(), u"__-__");
    Edit->SetSelStart(0);
    // The hyphen matches the literal at its place and takes no slot, so three digits are laid and
    // the last slot stays blank.
    Edit->SetSelText(u"98-7");
    EXPECT_EQ(Edit->EditText(), u"98-7_");
    SendMessage(Edit->Handle(), EM_SETSEL, 3, 5);
    // The selected slots 3 and 4 are emptied first. The "x" then ends the laying, so the "5" is
    // not used, whereas typing would go on with the next character.
    SendMessage(Edit->Handle(), EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u"x5"));
    EXPECT_EQ(Edit->EditText(), u"98-__") << "a refused character stops the laying";
    // The caret stayed at slot 3 after the refusal, so typing fills both slots.
    Desktop.Type(u"56");
    EXPECT_EQ(Edit->EditText(), u"98-56");
    EXPECT_EQ(Edit->Text(), u"98-56");
}
