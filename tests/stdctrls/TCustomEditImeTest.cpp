// The edit and the input method: a Korean user composing syllables in an edit sees them at
// the caret, underlined, while the text changes only when a syllable is committed; the keys,
// the mouse and the focus finish or drop the composition as a desktop edit does.

#include "StdCtrlsFixture.h"

#include "Imm.h"
#include "TMaskEdit.h"

#include <vector>

namespace {

// Each test starts on a shown form with the focus in Edit, which holds one syllable with the caret
// behind it. Changes is zeroed after that typing, so it counts only what the test itself causes.
class EditComposition : public TStdCtrlsTest {
protected:
    void SetUp() override
    {
        Edit = Add<TEdit>(10, 10, 200, 24);
        Other = Add<TEdit>(10, 50, 200, 24);
        Edit->OnChange = [this](TObject*) { ++Changes; };
        ShowForm();
        Edit->SetFocus();
        Desktop.Type(u"가");
        Changes = 0;
    }

    THeadlessBackend& Ime() { return Desktop.Backend(); }
    // Whether any pixel of the row Y between X0 and X1 (client coordinates) is in the text's colour.
    bool TextColourIn(int X0, int X1, int Y)
    {
        for (int x = X0; x < X1; ++x)
            if (ColorToRGB(Desktop.Pixel(*Edit, {x, Y})) == ColorToRGB(clWindowText))
                return true;
        return false;
    }

    TEdit* Edit = nullptr;
    TEdit* Other = nullptr;
    int Changes = 0;
};

TEST_F(EditComposition, TheSyllableBeingComposedIsDrawnUnderlinedAtTheCaretAndStaysOutOfTheText)
{
    const TPoint at = Edit->PosToClient(1);
    // The row probed lies two pixels above the bottom edge of the line: with a line height of 16,
    // that is at.Y + 14. The probes start one pixel right of the caret's position.
    const int underline = at.Y + Edit->LineHeight() - 2;
    EXPECT_FALSE(TextColourIn(at.X + 1, at.X + 12, underline)) << "nothing composed yet";

    for (const char16_t* step : {u"ㅎ", u"하", u"한", u"하"}) {   // the last: Backspace in the input method
        SCOPED_TRACE(StringToUTF8(step));
        Desktop.Compose(step);
        EXPECT_EQ(Edit->CompositionText(), String(step));
        EXPECT_EQ(Edit->Text(), u"가");
        EXPECT_EQ(Edit->CaretPosition(), 1);
        EXPECT_EQ(Changes, 0);
        EXPECT_TRUE(TextColourIn(at.X + 1, at.X + 12, underline)) << "the composition is underlined";
    }
    // The input method is told where the composition stands, so candidates open beside it.
    const TPoint screen = Edit->ClientToScreen(at);
    EXPECT_EQ(Ime().TextInputRect().TopLeft(), screen);
    EXPECT_GT(Ime().TextInputRect().Width(), 1);
    EXPECT_EQ(Ime().TextInputRect().Height(), Edit->LineHeight());

    // The input method commits the syllable and goes on with the next one.
    Desktop.Type(u"하");
    // The commit moved the caret to 2, so this composition must stand behind both syllables.
    // Changes is 1 because the commit altered the text and the new composition did not.
    Desktop.Compose(u"ㄴ");
    EXPECT_EQ(Edit->Text(), u"가하");
    EXPECT_EQ(Edit->CompositionText(), u"ㄴ");
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Ime().TextInputRect().Left, Edit->ClientToScreen(Edit->PosToClient(2)).X);
    // An empty composition is how the input method ends one on its own, so the text stays as it
    // was, the underline goes and no reset is recorded.
    Desktop.Compose(u"");
    EXPECT_EQ(Edit->CompositionText(), u"");
    EXPECT_EQ(Edit->Text(), u"가하");
    const int end = Edit->PosToClient(2).X;
    EXPECT_FALSE(TextColourIn(end + 1, end + 12, underline));
    EXPECT_TRUE(Ime().ResetCompositions().empty()) << "the input method ended it itself";
}

TEST_F(EditComposition, KeysTheInputMethodPassesOnFinishOrDropTheComposition)
{
    // Text and Composing are the state expected after the key; Resets is the number of entries the
    // key adds to ResetCompositions.
    struct Case {
        const char* Name;
        WORD Key;
        const char16_t* Text;
        const char16_t* Composing;
        int Resets;
    };
    const Case cases[] = {
        {"Escape drops it", VK_ESCAPE, u"가", u"", 1},
        {"an arrow commits it, then moves", VK_LEFT, u"가한", u"", 1},
        {"Home commits it, then moves", VK_HOME, u"가한", u"", 1},
        {"Backspace belongs to the input method", VK_BACK, u"가", u"한", 0},
        {"Shift leaves it", VK_SHIFT, u"가", u"한", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Text and caret are set anew for each row, since an earlier row may have committed a
        // syllable or moved the caret.
        Edit->SetText(u"가");
        Edit->SetSelStart(1);
        // The list of resets grows over the whole test, so each row compares against its size
        // beforehand.
        const auto resets = Ime().ResetCompositions().size();
        Desktop.Compose(u"한");
        Desktop.PressKey(c.Key);
        EXPECT_EQ(Edit->Text(), String(c.Text));
        EXPECT_EQ(Edit->CompositionText(), String(c.Composing));
        EXPECT_EQ(Ime().ResetCompositions().size(), resets + c.Resets);
        // The Backspace and Shift rows leave their composition open; it is ended here so that it
        // cannot run into the next row.
        Desktop.Compose(u"");
    }
    Edit->SetText(u"가");
    Edit->SetSelStart(1);
    Desktop.Compose(u"한");
    // The commit takes the caret from 1 to 2 and the arrow brings it back to 1; a swallowed arrow
    // would leave it at 2.
    Desktop.PressKey(VK_LEFT);
    EXPECT_EQ(Edit->CaretPosition(), 1) << "the arrow acts after the commit";
}

TEST_F(EditComposition, LeavingTheEditOrClickingCommitsTheSyllableWhereItWasTyped)
{
    Desktop.Compose(u"한");
    Other->SetFocus();
    Desktop.PumpUntilIdle();
    EXPECT_EQ(Edit->Text(), u"가한");
    EXPECT_EQ(Edit->CompositionText(), u"");
    EXPECT_EQ(Other->Text(), u"");
    // Comparing the whole list shows that the composition was broken off exactly once, and with
    // which text.
    EXPECT_EQ(Ime().ResetCompositions(), (std::vector<String>{u"한"}));

    Desktop.Compose(u"글");
    // The focus is now in Other, so the syllable belongs there. The point x = 150 lies far right
    // of a single syllable, so the click lands at the end of the text, which is 1 once the
    // syllable is in.
    Desktop.Click(*Other, {150, 12});
    EXPECT_EQ(Other->Text(), u"글");
    EXPECT_EQ(Other->CaretPosition(), 1) << "the click placed the caret after the commit";
}

TEST_F(EditComposition, EditsThatCannotTakeTheTextRefuseTheComposition)
{
    auto* digits = Add<TMaskEdit>(10, 90, 200, 24);
    digits->SetEditMask(u"0000;1;_");
    auto* letters = Add<TMaskEdit>(10, 130, 200, 24);
    // In a mask, 0 takes a digit and c any character. The same edit therefore refuses the letter
    // at caret 0 and accepts it at caret 2, the first c slot.
    letters->SetEditMask(u"00cc;1;_");
    Edit->SetReadOnly(true);
    Other->SetPasswordChar(u'*');
    struct Case {
        const char* Name;
        TCustomEdit* Target;
        int Caret;
        bool Composes;
    };
    const Case cases[] = {
        {"a read-only edit", Edit, 0, false},
        {"a password", Other, 0, false},
        {"a digits-only mask", digits, 0, false},
        {"a mask's digit slot", letters, 0, false},
        {"a mask's character slot", letters, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Target->SetFocus();
        c.Target->SetSelStart(c.Caret);
        c.Target->SetSelLength(0);
        // Focus changes are settled before the text and the reset count are recorded, so nothing
        // done on entering the edit is mistaken for an effect of composing.
        Desktop.PumpUntilIdle();
        const String before = c.Target->Text();
        const auto resets = Ime().ResetCompositions().size();
        Desktop.Compose(u"ㅎ");
        EXPECT_EQ(c.Target->CompositionText(), c.Composes ? u"ㅎ" : u"");
        // A refusal shows as one more reset, while the accepting slot adds none.
        EXPECT_EQ(Ime().ResetCompositions().size(), resets + (c.Composes ? 0 : 1)) << "the input method is told to drop it";
        EXPECT_EQ(c.Target->Text(), before);
        // Without this, the next change of focus would commit the letter in the edit that accepted
        // it.
        Desktop.Compose(u"");
    }
}

TEST_F(EditComposition, ImeModeOpensTheInputMethodWhileFocusedAndRestoresItAfter)
{
    Edit->SetImeMode(imHanguel);
    Other->SetImeMode(imDontCare);
    Ime().SetInputMethod(false);
    // Edit has had the focus since SetUp, so it is left and entered again to watch the mode being
    // applied on entry, starting from a closed input method.
    Other->SetFocus();
    Edit->SetFocus();
    Desktop.PumpUntilIdle();
    EXPECT_EQ(ImmGetOpenStatus(), std::optional<bool>(true));
    Other->SetFocus();
    Desktop.PumpUntilIdle();
    EXPECT_EQ(ImmGetOpenStatus(), std::optional<bool>(false)) << "back to Latin, as the user had it";

    Ime().SetInputMethod(true);
    Other->SetImeMode(imClose);
    EXPECT_EQ(ImmGetOpenStatus(), std::optional<bool>(false)) << "a focused edit applies a new mode at once";
    // Both the state before Other closed it and Edit's own imHanguel call for an open input method
    // here.
    Edit->SetFocus();
    Desktop.PumpUntilIdle();
    EXPECT_EQ(ImmGetOpenStatus(), std::optional<bool>(true));

    // Without an input method to switch, the modes change nothing.
    Ime().SetInputMethod(std::nullopt);
    Other->SetFocus();
    Desktop.PumpUntilIdle();
    EXPECT_EQ(ImmGetOpenStatus(), std::nullopt);
}

} // namespace
