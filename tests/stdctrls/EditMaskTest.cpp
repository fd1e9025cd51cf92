/*
 * Checks how TEditMask reads a mask and applies it to typed characters and whole texts. A mask has
 * up to three fields parted by semicolons: the slots, whether literals are saved, and the blank
 * character. The tests go from single slots to conversion between stored and edited text, then to
 * cursor movement, malformed masks and the empty mask.
 */
#include "EditMask.h"

#include "Exceptions.h"
#include "FormatSettingsGuard.h"
#include "SysUtils.h"

#include <gtest/gtest.h>

namespace {

struct TAcceptCase {
    const char* Mask;
    int Pos;
    char16_t Typed;
    char16_t Stored;   // 0: refused
};

TEST(EditMask, SlotsAcceptOnlyTheirKindOfCharacter)
{
    // Pos counts positions in the edited text, not in the mask, so in ">l<l" position 1 is the
    // second letter. The later case sign wins in "><L", but "<>" read as a pair ends the
    // conversion, so "><>L" stores q unchanged. Literals, escaped or not, refuse input.
    const TAcceptCase cases[] = {
        {"0", 0, u'7', u'7'},     {"0", 0, u'x', 0},       {"9", 0, u' ', 0},
        {"#", 0, u'-', u'-'},     {"#", 0, u'+', u'+'},    {"#", 0, u'5', u'5'},   {"#", 0, u'a', 0},
        {"L", 0, u'q', u'q'},     {"L", 0, u'3', 0},       {"l", 0, u'\u00fc', u'\u00fc'},
        {"A", 0, u'3', u'3'},     {"a", 0, u'z', u'z'},    {"A", 0, u'-', 0},
        {"C", 0, u'-', u'-'},     {"c", 0, u' ', u' '},
        {">L", 0, u'q', u'Q'},    {"<L", 0, u'Q', u'q'},   {"><L", 0, u'Q', u'q'}, {"><>L", 0, u'q', u'q'},
        {">l<l", 1, u'Q', u'q'},  {"\\0", 0, u'0', 0},     {"00-00", 2, u'1', 0},
    };
    for (const TAcceptCase& c : cases) {
        SCOPED_TRACE(std::string(c.Mask) + " @" + std::to_string(c.Pos) + " '" + StringToUTF8(String(1, c.Typed)) + "'");
        const TEditMask mask(S(c.Mask));
        const auto stored = mask.Accept(c.Pos, c.Typed);
        if (c.Stored == 0)
            EXPECT_FALSE(stored.has_value());
        else
            EXPECT_EQ(stored, c.Stored);
    }
}

TEST(EditMask, FieldsSetLiteralSavingAndTheBlankCharacter)
{
    const TEditMask saved(u"00/00;1;*");
    EXPECT_EQ(saved.BlankEditText(), u"**/**");
    EXPECT_EQ(saved.TextFromEditText(u"12/3*"), u"12/3");
    EXPECT_EQ(saved.EditTextFromText(u"12/34"), u"12/34");

    const TEditMask bare(u"0000\\-00\\-00;0;_");
    EXPECT_FALSE(bare.SaveLiterals());
    EXPECT_EQ(bare.BlankEditText(), u"____-__-__");
    EXPECT_EQ(bare.EditTextFromText(u"20240229"), u"2024-02-29");
    EXPECT_EQ(bare.TextFromEditText(u"2024-02-29"), u"20240229");
    // A text that already carries the literals is laid over them, not shifted by them.
    EXPECT_EQ(bare.EditTextFromText(u"2024-02-29"), u"2024-02-29");
    // Characters a slot refuses leave it empty instead of shifting the rest.
    EXPECT_EQ(bare.EditTextFromText(u"20x40229"), u"20_4-02-29");
}

TEST(EditMask, SeparatorsFollowTheFormatSettings)
{
    TFormatSettingsGuard restore;
    FormatSettings.DateSeparator = u'.';
    FormatSettings.TimeSeparator = u'h';
    // An unescaped slash or colon stands for the current separator; the backslash in the next mask
    // keeps a real slash.
    EXPECT_EQ(TEditMask(u"00/00 00:00").BlankEditText(), u"__.__ __h__");
    EXPECT_EQ(TEditMask(u"00\\/00").BlankEditText(), u"__/__");
}

TEST(EditMask, MissingRequiredSlotsAreFoundOptionalOnesAreNot)
{
    // Positions 0 to 2 are required, 3 is the literal and 4 to 5 are optional. NextInput may
    // answer the position it is given, PrevInput looks before it, and 6 is the end of the text.
    const TEditMask mask(u"000-99;1;_");
    EXPECT_EQ(mask.FirstMissing(u"12_-__"), 2);
    EXPECT_EQ(mask.FirstMissing(u"123-__"), -1);
    EXPECT_EQ(mask.NextInput(3), 4);
    EXPECT_EQ(mask.PrevInput(4), 2);
    EXPECT_EQ(mask.NextInput(6), 6);
}

TEST(EditMask, MalformedMasksAreRefusedWithTheMaskNamed)
{
    // In turn: nothing after the backslash, a save field other than 0 or 1, a blank of two
    // characters, and a fourth field.
    for (const char* bad : {"00\\", "00;2", "00;1;ab", "0;1;_;x"}) {
        SCOPED_TRACE(bad);
        try {
            TEditMask mask{S(bad)};
            FAIL() << "accepted";
        } catch (const EConvertError& e) {
            EXPECT_NE(e.Message().find(S(bad).substr(0, 2)), String::npos) << e.what();
        }
    }
}

TEST(EditMask, EmptyMaskPassesTextThrough)
{
    const TEditMask none;
    EXPECT_FALSE(none.IsMasked());
    EXPECT_EQ(none.TextFromEditText(u"free text "), u"free text ");
    EXPECT_EQ(FormatMaskText(u"(000) 000;0;_", u"555123"), u"(555) 123");
}

} // namespace
