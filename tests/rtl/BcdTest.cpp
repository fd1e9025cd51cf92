// Exact decimals: read and written digit for digit, added and rounded without a double between.

#include "Exceptions.h"
#include "FMTBcd.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Takes each text to a decimal and back. The scale is kept, so 12.50 keeps its last zero, while an
// exponent moves the point: 25e-3 becomes 0.025. Outer blanks and a plus sign go, and zero loses
// its minus.
TEST(Bcd, ReadsAndWritesEveryDigitOfItsScale)
{
    struct Case {
        const char16_t* Text;
        const char16_t* Written;   // null: refused
    } cases[] = {{u"12.50", u"12.50"},
                 {u" -0.0010 ", u"-0.0010"},
                 {u"-0.00", u"0.00"},
                 {u"+7", u"7"},
                 {u".5", u"0.5"},
                 {u"12345678901234567890.1234567891", u"12345678901234567890.1234567891"},
                 {u"1.5e3", u"1500"},
                 {u"25e-3", u"0.025"},
                 {u"", nullptr},
                 {u"-", nullptr},
                 {u"1.2.3", nullptr},
                 {u"NaN", nullptr},
                 {u"1e", nullptr},
                 {u"1e999999999", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(StringToUTF8(c.Text));
        TBcd v;
        EXPECT_EQ(TryStrToBcd(c.Text, v), c.Written != nullptr);
        if (c.Written) {
            EXPECT_EQ(BcdToStr(v), c.Written);
        }
    }
    // An exponent of 300 is written out as 301 digits, whereas the huge one in the table is
    // refused. The comma is read only when passed as the separator.
    TBcd big;
    ASSERT_TRUE(TryStrToBcd(u"1e+300", big));
    EXPECT_EQ(BcdToStr(big), u"1" + String(300, u'0'));
    EXPECT_EQ(BcdToStr(StrToBcd(u"3,25", u','), u','), u"3,25");
    EXPECT_THROW(StrToBcd(u"3,25"), EConvertError);
}

TEST(Bcd, AddsSubtractsRoundsAndComparesExactly)
{
    const TBcd a = StrToBcd(u"9999999999999.99"), cent = StrToBcd(u"0.01");
    // The carry runs through all the digits and the two decimals stay until Trimmed drops them.
    EXPECT_EQ(BcdToStr(a + cent), u"10000000000000.00");
    EXPECT_EQ(BcdToStr(cent - a), u"-9999999999999.98");
    EXPECT_EQ(BcdToStr((a + cent).Trimmed()), u"10000000000000");
    EXPECT_EQ(BcdToStr(a - a), u"0.00");
    EXPECT_FALSE((a - a).IsNegative());
    EXPECT_EQ(StrToBcd(u"1.5"), StrToBcd(u"1.500"));
    EXPECT_LT(CompareBcd(StrToBcd(u"-2"), StrToBcd(u"-1.99")), 0);

    // Halves round away from zero on both sides: 2.345 to 2.35, -2.345 to -2.35. Asking for more
    // digits than there are pads with zeros.
    struct Case {
        const char16_t* Value;
        int Digits;
        const char16_t* Rounded;
    } cases[] = {{u"2.345", 2, u"2.35"}, {u"-2.345", 2, u"-2.35"}, {u"2.344", 2, u"2.34"}, {u"0.5", 0, u"1"},
                 {u"0.004", 0, u"0"},   {u"9.995", 2, u"10.00"},  {u"1.5", 3, u"1.500"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(StringToUTF8(c.Value));
        EXPECT_EQ(BcdToStr(StrToBcd(c.Value).Rounded(c.Digits)), c.Rounded);
    }
}

TEST(Bcd, MeetsDoublesAtTheirNearestAndShortest)
{
    EXPECT_EQ(BcdToDouble(StrToBcd(u"0.1")), 0.1);
    EXPECT_EQ(BcdToDouble(StrToBcd(u"-12345678901234567890.5")), -12345678901234567890.5);
    // Too large for a double gives infinity, but infinity has no decimal and raises.
    EXPECT_EQ(BcdToDouble(StrToBcd(u"1e400")), HUGE_VAL);
    // The double sum lies just above 0.3, and 17 digits are needed to read the same double back.
    EXPECT_EQ(BcdToStr(DoubleToBcd(0.1 + 0.2)), u"0.30000000000000004");
    EXPECT_EQ(BcdToStr(DoubleToBcd(1e21)), u"1000000000000000000000");
    EXPECT_THROW(DoubleToBcd(HUGE_VAL), EConvertError);
}

} // namespace
