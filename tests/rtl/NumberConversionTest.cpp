/*
 * Pins the exact text that numbers turn into and the exact values that text turns back into. The
 * float tests compare whole strings, so digits, separator and exponent form are checked together,
 * and the parsing tests pair accepted input with refused input just past each limit. Settings are
 * handed in as an argument where a test needs a fixed separator. One test replaces the global
 * FormatSettings instead, to show that the short form of FloatToStr reads them, and a guard object
 * brackets that change.
 */
#include "Exceptions.h"
#include "FormatSettingsGuard.h"
#include "SysUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace {

// Expected is matched as a whole, so one row fixes the sign, the digit count and the exponent
// spelling at once: 1E-6 has no padding zero, and 1E15 has no plus sign.
struct TFloatCase {
    double Value;
    const char16_t* Expected;
};

// General format, 15 significant digits. The exponent form starts where the decimal
// exponent reaches 15 (more digits than the format keeps) or falls below -5.
const TFloatCase FloatCases[] = {
    {1386202.2925, u"1386202.2925"}, // the salary total of the sample data
    {95500, u"95500"},
    {4500, u"4500"},
    {66585.8775, u"66585.8775"},
    {0, u"0"},
    {-0.0, u"0"},
    {-2.5, u"-2.5"},
    {0.1 + 0.2, u"0.3"},                    // rounding to 15 digits hides the binary noise
    {1.0 / 3, u"0.333333333333333"},
    {2.0 / 3, u"0.666666666666667"},
    {123456789012345, u"123456789012345"},  // 15 digits: still fixed
    {999999999999999, u"999999999999999"},
    {999999999999999.9, u"1E15"},           // rounds up into the exponent form
    {1234567890123456, u"1.23456789012346E15"},
    {1.5e20, u"1.5E20"},
    {-1.5e20, u"-1.5E20"},
    {1e100, u"1E100"},
    {0.0001, u"0.0001"},
    {0.00001, u"0.00001"},                  // exponent -5: still fixed
    {0.000001, u"1E-6"},
    {1.25e-7, u"1.25E-7"},
    {1e-10, u"1E-10"},
    {5e-324, u"4.94065645841247E-324"},     // the smallest subnormal
    {1.7976931348623157e308, u"1.79769313486232E308"},
    {std::numeric_limits<double>::quiet_NaN(), u"NAN"},
    {std::numeric_limits<double>::infinity(), u"INF"},
    {-std::numeric_limits<double>::infinity(), u"-INF"},
};

} // namespace

TEST(FloatToStr, GeneralFormatTable)
{
    for (const auto& c : FloatCases) {
        SCOPED_TRACE(StringToUTF8(c.Expected));
        // Comparing texts rather than values lets the NaN row sit in the same table, since NaN is
        // unequal even to itself. The explicit settings keep the table independent of the global
        // ones.
        EXPECT_EQ(FloatToStr(c.Value, TFormatSettings::Invariant()), c.Expected);
    }
}

TEST(FloatToStr, UsesTheGlobalDecimalSeparatorAtCallTime)
{
    // Must be declared before the assignment below, which overwrites settings shared by the whole
    // process.
    TFormatSettingsGuard restore;
    FormatSettings = CommaSettings();
    EXPECT_EQ(FloatToStr(1386202.2925), u"1386202,2925");
    EXPECT_EQ(FloatToStr(4500), u"4500");
    EXPECT_EQ(FloatToStr(1.5e20), u"1,5E20");
    EXPECT_EQ(FloatToStr(-0.000125), u"-0,000125");
    // Only one field changes between two calls, so a separator remembered from the earlier calls
    // would show up here as a comma.
    FormatSettings.DecimalSeparator = u'.';
    EXPECT_EQ(FloatToStr(66585.8775), u"66585.8775");
}

TEST(FloatToStr, SumsOfSalariesKeepTheirCents)
{
    // Adding up many two- and four-decimal values drifts in binary; the text must not show it.
    double cents = 0, tenths = 0;
    for (int i = 0; i < 100; ++i)
        cents += 0.01;
    for (int i = 0; i < 10; ++i)
        tenths += 0.1;
    // These two checks guard the premise: if the sums came out as exactly 1, the text checks after
    // them would prove nothing about hidden drift.
    EXPECT_NE(cents, 1.0);
    EXPECT_NE(tenths, 1.0);
    EXPECT_EQ(FloatToStr(cents, TFormatSettings::Invariant()), u"1");
    EXPECT_EQ(FloatToStr(tenths, TFormatSettings::Invariant()), u"1");
    // The 42 salaries of the demonstration table, added in record order.
    const double salaries[] = {40000, 55500, 25000, 25050, 25050, 33292.9375, 45332, 34482.625, 24400, 25050,
                               23040, 34482.8, 25500, 23300, 33620, 39224, 40350, 33292.94, 19599, 4500, 34500,
                               31275, 45332, 35699, 45000, 35699, 28900, 36799, 35500, 27000, 25689, 48000, 35000,
                               32500, 40500, 44000, 24855, 30588.99, 36000, 35600, 35699, 32000};
    // The cents come from five values: .9375 + .625 + .8 + .94 + .99 = 4.2925, which gives the
    // .2925 at the end of the total.
    double all = 0;
    for (double s : salaries)
        all += s;
    EXPECT_EQ(FloatToStr(all, TFormatSettings::Invariant()), u"1386202.2925");
    EXPECT_EQ(FloatToStr(33292.9375 + 33292.94, TFormatSettings::Invariant()), u"66585.8775");
    EXPECT_EQ(FloatToStr(40000.0 + 55500.0, TFormatSettings::Invariant()), u"95500");
    for (const auto& [value, text] : {std::pair{34482.8, u"34482.8"}, {30588.99, u"30588.99"}, {33292.94, u"33292.94"}})
        EXPECT_EQ(FloatToStr(value, TFormatSettings::Invariant()), text);
}

TEST(StrToInt, AcceptsDecimalAndHexadecimal)
{
    // A sign goes in front of the hexadecimal prefix, so -$10 is -(16). The lowest int is written
    // as -2147483647 - 1 because 2147483648 does not fit an int literal.
    struct {
        const char16_t* Text;
        int Expected;
    } cases[] = {
        {u"0", 0}, {u"42", 42}, {u"-42", -42}, {u"+7", 7}, {u"  12", 12}, {u"20261231", 20261231},
        {u"$FF", 255}, {u"0x1f", 31}, {u"-$10", -16}, {u"2147483647", 2147483647}, {u"-2147483648", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(StringToUTF8(c.Text));
        EXPECT_EQ(StrToInt(c.Text), c.Expected);
    }
}

TEST(StrToInt, RejectsWhatIsNotAnIntegerAndNamesTheText)
{
    // Leading blanks are accepted above, but a trailing one is refused here. The list also holds
    // prefixes without digits, the first value past each end of int, and digits from outside
    // ASCII.
    const char16_t* bad[] = {u"", u" ", u"-", u"12a", u"1.5", u"12 ", u"2147483648", u"-2147483649", u"$", u"0x",
                             u"99999999999999999999999", u"١٢"};
    for (const String t : bad) {
        SCOPED_TRACE(StringToUTF8(t));
        EXPECT_THROW(StrToInt(t), EConvertError);
        EXPECT_EQ(StrToIntDef(t, -1), -1);
        int v = 99;
        EXPECT_FALSE(TryStrToInt(t, v));
        EXPECT_EQ(v, 99) << "a failed conversion leaves the target alone";
    }
    // The length of 3 keeps the embedded null and the 2 after it; built from the pointer alone,
    // the string would end at "1" and convert. The literal is split because \02 would be read as a
    // single octal escape.
    EXPECT_THROW(StrToInt(String(u"1\0" u"2", 3)), EConvertError);
    try {
        StrToInt(u"12x");
        // Reached only when nothing was thrown. FAIL records the failure and returns, so the
        // handler below cannot swallow it.
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), u"'12x' is not a valid integer value");
    }
}

TEST(StrToInt64, CoversTheFullRange)
{
    EXPECT_EQ(StrToInt64(u"9223372036854775807"), std::numeric_limits<long long>::max());
    EXPECT_EQ(StrToInt64(u"-9223372036854775808"), std::numeric_limits<long long>::min());
    EXPECT_THROW(StrToInt64(u"9223372036854775808"), EConvertError);
    EXPECT_EQ(StrToInt64Def(u"-9223372036854775809", 5), 5);
}

TEST(StrToFloat, ReadsTheSettingsSeparatorAndWhatFloatToStrWrites)
{
    const TFormatSettings dot = TFormatSettings::Invariant();
    const TFormatSettings comma = CommaSettings();
    EXPECT_EQ(StrToFloat(u"1386202.2925", dot), 1386202.2925);
    // Blanks are allowed on both sides here, unlike in StrToInt, which refuses a trailing one.
    EXPECT_EQ(StrToFloat(u" -2.5 ", dot), -2.5);
    EXPECT_EQ(StrToFloat(u"1.5E20", dot), 1.5e20);
    EXPECT_EQ(StrToFloat(u"+1e-10", dot), 1e-10);
    EXPECT_EQ(StrToFloat(u"1386202,2925", comma), 1386202.2925);
    EXPECT_TRUE(std::isnan(StrToFloat(u"NAN", dot)));
    EXPECT_EQ(StrToFloat(u"-INF", dot), -std::numeric_limits<double>::infinity());
    // The round trip compares texts, not doubles: 15 digits do not identify every double, but
    // writing the value read back must give the same text again.
    for (double d : {1386202.2925, 1.5e20, 1e-10, -0.333333333333333, 66585.8775})
        EXPECT_EQ(FloatToStr(StrToFloat(FloatToStr(d, comma), comma), comma), FloatToStr(d, comma));
}

TEST(StrToFloat, RejectsMalformedText)
{
    // With a comma as separator, "1.5" has to fail rather than lose its point as a thousands mark.
    // "0x10" and "infinity" are forms the C library's strtod would take.
    const TFormatSettings comma = CommaSettings();
    for (const char16_t* text : {u"", u"abc", u"1.5", u"1,5,5", u"1e", u"0x10", u"--1", u"1 000", u"infinity", u"1,5x"}) {
        SCOPED_TRACE(StringToUTF8(text));
        EXPECT_THROW(StrToFloat(text, comma), EConvertError);
    }
    try {
        StrToFloat(u"1.5.5", TFormatSettings::Invariant());
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), u"'1.5.5' is not a valid floating point value");
    }
}
