/*
 * Pins the parts of an edit control that need no window: a text buffer holding text, selection,
 * caret, length limit and undo, and the functions that split text into lines and map between
 * positions and x. Positions count UTF-16 units. The buffer cases change a buffer and read it
 * back; the layout cases pass in a fixed measuring function, so expected widths are plain
 * arithmetic.
 */
#include "TCustomEditBuffer.h"

#include <gtest/gtest.h>

namespace {

// Every character 10 pixels wide: wrap points are easy to read off the text.
const TTextMeasure Fixed = [](std::u16string_view Text) { return static_cast<int>(Text.size()) * 10; };

// Multiline is set before the text, so the text arrives under the mode the test asks for.
TCustomEditBuffer Buffer(const char16_t* Text, bool Multiline = false)
{
    TCustomEditBuffer b;
    b.SetMultiline(Multiline);
    b.SetText(Text);
    return b;
}

TEST(EditBuffer, SetSelFollowsTheEditMessageRules)
{
    struct Case {
        int Start, End;
        int SelStart, SelLength, Caret;
    } cases[] = {
        {0, -1, 0, 11, 11},   // all
        {2, 5, 2, 3, 5},
        {5, 2, 2, 3, 2},      // reversed: caret at End
        {3, 100, 3, 8, 11},   // clamped
        {-5, 4, 0, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Start) + "," + std::to_string(c.End));
        // A new buffer for each case keeps the previous case's selection from leaking in.
        TCustomEditBuffer b = Buffer(u"hello world");
        b.SetSel(c.Start, c.End);
        EXPECT_EQ(b.SelStart(), c.SelStart);
        EXPECT_EQ(b.SelLength(), c.SelLength);
        EXPECT_EQ(b.Caret(), c.Caret);
    }
    TCustomEditBuffer b = Buffer(u"hello world");
    b.SetSel(2, 6);
    // Only a start of -1 deselects. The -5 in the table above is clamped to 0 and still selects.
    b.SetSel(-1, 0);   // deselect, caret stays
    EXPECT_EQ(b.SelLength(), 0);
    EXPECT_EQ(b.Caret(), 6);
}

TEST(EditBuffer, MaxLengthCutsTypedAndPastedTextButNotSetText)
{
    TCustomEditBuffer b = Buffer(u"abc");
    b.SetMaxLength(5);
    b.MoveTo(3, false);
    // Room is 5 - 3 = 2 units, so "de" goes in and "fg" is dropped. The result is true because the
    // text changed.
    EXPECT_TRUE(b.ReplaceSelection(u"defg"));
    EXPECT_EQ(b.Text(), u"abcde");
    // The buffer is full and nothing is selected, so no unit fits and the result is false.
    EXPECT_FALSE(b.ReplaceSelection(u"x"));
    b.SetSel(0, 2);   // a selection makes room for what replaces it
    // Replacing 2 of 5 units leaves room for 2, so "XY" goes in and "Z" is cut.
    EXPECT_TRUE(b.ReplaceSelection(u"XYZ"));
    EXPECT_EQ(b.Text(), u"XYcde");
    b.SetText(u"longer than five");
    EXPECT_EQ(b.Text(), u"longer than five");
}

TEST(EditBuffer, SingleLinePasteStopsAtTheFirstBreakMultilineNormalises)
{
    TCustomEditBuffer single = Buffer(u"");
    single.ReplaceSelection(u"one\ntwo");
    EXPECT_EQ(single.Text(), u"one");

    TCustomEditBuffer multi = Buffer(u"", true);
    // A lone "\n" and a lone "\r" are both stored as "\r\n".
    multi.ReplaceSelection(u"one\ntwo\rthree");
    EXPECT_EQ(multi.Text(), u"one\r\ntwo\r\nthree");
    // A "\r\n" is one step for the caret and for Backspace.
    multi.MoveTo(4, false);   // inside the pair: snapped before it
    EXPECT_EQ(multi.Caret(), 3);
    EXPECT_EQ(multi.NextCharPos(3), 5);
    multi.MoveTo(5, false);
    // Position 5 is just after the pair at 3 and 4, and one Backspace removes both halves.
    EXPECT_TRUE(multi.DeleteBackward(false));
    EXPECT_EQ(multi.Text(), u"onetwo\r\nthree");
}

TEST(EditBuffer, WordMovesAndDeletes)
{
    TCustomEditBuffer b = Buffer(u"alpha, beta  gamma");
    EXPECT_EQ(b.NextWordPos(0), 5);    // stops at the comma
    EXPECT_EQ(b.NextWordPos(5), 7);    // comma and its space
    EXPECT_EQ(b.NextWordPos(7), 13);   // word and both spaces
    EXPECT_EQ(b.PrevWordPos(13), 7);
    EXPECT_EQ(b.PrevWordPos(7), 5);
    // The pair is the word's start and the position after its last character.
    EXPECT_EQ(b.WordAt(9), (std::pair{7, 11}));
    EXPECT_EQ(b.WordAt(18), (std::pair{13, 18}));   // at the end: the last word
    b.MoveTo(11, false);
    // Deletes from 11 back to 7, the previous word start. The space before "beta" and the two
    // after it remain, which makes three.
    EXPECT_TRUE(b.DeleteBackward(true));
    EXPECT_EQ(b.Text(), u"alpha,   gamma");
    b.MoveTo(0, false);
    EXPECT_TRUE(b.DeleteForward(true));
    EXPECT_EQ(b.Text(), u",   gamma");
    EXPECT_FALSE(Buffer(u"").DeleteBackward(false));
}

TEST(EditBuffer, UndoRestoresTheStateBeforeTheLastChangeAndTogglesBack)
{
    TCustomEditBuffer b = Buffer(u"abc");
    b.MoveTo(3, false);
    b.ReplaceSelection(u"d");
    EXPECT_TRUE(b.Undo());
    EXPECT_EQ(b.Text(), u"abc");
    EXPECT_EQ(b.Caret(), 3);
    // A second undo redoes: the state undone is kept in exchange for the one restored.
    EXPECT_TRUE(b.Undo());
    EXPECT_EQ(b.Text(), u"abcd");
    b.SetText(u"new");
    EXPECT_FALSE(b.CanUndo());
}

TEST(EditBuffer, SurrogatePairsMoveAsOneCharacter)
{
    // The emoji takes units 1 and 2, so "b" is at 3, and a move to 2 lands back on 1.
    TCustomEditBuffer b = Buffer(u"a\U0001F600b");
    EXPECT_EQ(b.NextCharPos(1), 3);
    EXPECT_EQ(b.PrevCharPos(3), 1);
    b.MoveTo(2, false);
    EXPECT_EQ(b.Caret(), 1);
}

// Width is in pixels. A line reads as start, length, and where the next line starts, so "ab\r\n"
// gives 0, 2, 4 with the break outside the length.
struct TWrapCase {
    const char* Name;
    const char16_t* Text;
    bool Wrap;
    int Width;
    std::vector<TEditLine> Lines;
};

TEST(EditLayout, MultilineBreaksAndWrapsOnlyWhenAsked)
{
    // At 100 pixels ten characters fit, so the first wrap falls after the space at 9. Spaces may
    // run past the width (5 in a 30 pixel line), and a line takes at least one character, or the
    // layout would never advance.
    const TWrapCase cases[] = {
        {"no wrap keeps long lines", u"aaaa bbbb cccc", false, 50, {{0, 14, 14}}},
        {"wrap at the last space that fits", u"aaaa bbbb cccc", true, 100, {{0, 10, 10}, {10, 4, 14}}},
        {"spaces stay on their line", u"aa   bb", true, 30, {{0, 5, 5}, {5, 2, 7}}},
        {"a long word is cut", u"abcdefgh", true, 30, {{0, 3, 3}, {3, 3, 6}, {6, 2, 8}}},
        {"hard breaks first", u"ab\r\ncd", true, 100, {{0, 2, 4}, {4, 2, 6}}},
        {"a break at the end gives an empty line", u"ab\r\n", false, 0, {{0, 2, 4}, {4, 0, 4}}},
        {"empty text is one empty line", u"", true, 50, {{0, 0, 0}}},
        {"narrower than one character", u"abc", true, 5, {{0, 1, 1}, {1, 1, 2}, {2, 1, 3}}},
    };
    for (const TWrapCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(LayoutEditLines(c.Text, true, c.Wrap, c.Width, Fixed), c.Lines);
    }
    // With the multi-line argument false, the wrap flag and width have no effect.
    EXPECT_EQ(LayoutEditLines(u"aaaa bbbb", false, true, 30, Fixed), (std::vector<TEditLine>{{0, 9, 9}}));
}

TEST(EditLayout, PositionsMapToLinesAndBack)
{
    const String text = u"aaaa bbbb cccc";
    const auto lines = LayoutEditLines(text, true, true, 100, Fixed);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(EditLineOf(lines, 9), 0);
    EXPECT_EQ(EditLineOf(lines, 10), 1);   // the wrap point starts the next line
    // The nearer character edge wins: 24 lies closer to 20, and 26 closer to 30.
    EXPECT_EQ(EditPosFromX(text, lines[0], 24, Fixed), 2);
    EXPECT_EQ(EditPosFromX(text, lines[0], 26, Fixed), 3);
    EXPECT_EQ(EditPosFromX(text, lines[0], 500, Fixed), 9);   // not onto the next line
    EXPECT_EQ(EditPosFromX(text, lines[1], 500, Fixed), 14);
}

} // namespace
