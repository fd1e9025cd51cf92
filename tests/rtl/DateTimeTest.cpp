/*
 * Pins down the date and time routines at their edges: encoding and decoding, the range of years,
 * formatting, and parsing by given settings. A date is a double that counts days from 30 December
 * 1899, with the time of day as its fraction, so halves and quarters of a day can be compared
 * exactly. Most cases sit in tables whose rows are named by a trace when they fail. The settings
 * are passed in as an argument except in the test that changes the global ones, which holds a
 * guard for it.
 */
#include "DateUtils.h"
#include "Exceptions.h"
#include "FormatSettingsGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Each row is checked in both directions. 1 January 1900 is day 2, and 31 days of January and 28
// of February bring 1 March to 61, so 1900 has no leap day.
TEST(EncodeDate, CountsDaysFromTheEndOf1899)
{
    struct {
        int Y, M, D;
        double Expected;
    } cases[] = {
        {1899, 12, 30, 0}, {1899, 12, 31, 1}, {1900, 1, 1, 2}, {1900, 3, 1, 61}, {2000, 2, 29, 36585},
        {2026, 12, 21, 46377}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465}, {1899, 12, 29, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Y) + "-" + std::to_string(c.M) + "-" + std::to_string(c.D));
        EXPECT_EQ(EncodeDate(c.Y, c.M, c.D), c.Expected);
        int y = 0, m = 0, d = 0;
        DecodeDate(c.Expected, y, m, d);
        EXPECT_EQ((std::array{y, m, d}), (std::array{c.Y, c.M, c.D}));
    }
}

// Covers each part just outside its range, with years running from 1 to 9999. 29 February is
// refused for 1900 but taken for 2000, as a century year is a leap year only when 400 divides it.
TEST(EncodeDate, RaisesForImpossibleDates)
{
    struct {
        int Y, M, D;
    } cases[] = {
        {2026, 13, 1}, {2026, 0, 1}, {2026, 2, 30}, {2026, 2, 29}, {1900, 2, 29}, {2026, 4, 31},
        {2026, 1, 0}, {2026, 1, 32}, {0, 1, 1}, {-1, 1, 1}, {10000, 1, 1}, {2026, -3, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Y) + "-" + std::to_string(c.M) + "-" + std::to_string(c.D));
        EXPECT_THROW(EncodeDate(c.Y, c.M, c.D), EConvertError);
        // The 7 is a marker: a refused date must leave the caller's variable untouched.
        TDateTime d = 7;
        EXPECT_FALSE(TryEncodeDate(c.Y, c.M, c.D, d));
        EXPECT_EQ(d, 7);
    }
    EXPECT_NO_THROW(EncodeDate(2000, 2, 29));
    EXPECT_NO_THROW(EncodeDate(2024, 2, 29));
    try {
        EncodeDate(2026, 2, 30);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), u"Invalid date: year 2026, month 2, day 30");
    }
}

TEST(EncodeTime, FractionOfADayAndItsLimits)
{
    EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
    int h = 0, n = 0, s = 0, ms = 0;
    // This time has no exact binary fraction, so decoding has to round to the millisecond; cutting
    // off could lose one.
    DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, ms);
    EXPECT_EQ((std::array{h, n, s, ms}), (std::array{23, 59, 59, 999}));
    // Each row puts one part just past its limit, so 24:00 is refused and not read as the next
    // day.
    for (auto [hh, nn, ss, zz] : {std::array{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}})
        EXPECT_THROW(EncodeTime(hh, nn, ss, zz), EConvertError);
}

TEST(DecodeDate, TimeBefore1899CountsFromTheDaysStartAndNonNumbersRaise)
{
    // -1.25 is 29 December 1899, 06:00: the whole part is the day, the fraction's size the time.
    int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
    DecodeDateTime(-1.25, y, m, d, h, n, s, ms);
    EXPECT_EQ((std::array{y, m, d, h, n}), (std::array{1899, 12, 29, 6, 0}));
    // Before day 0 the time is taken away from the day: -1 less 0.25 is -1.25. Adding it would
    // give -0.75, which is a time on day 0.
    EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);
    // A time a hair before midnight rounds to the next day, not to 24:00.
    DecodeDateTime(EncodeDate(2026, 12, 31) + 0.9999999999, y, m, d, h, n, s, ms);
    // The value is about 9 microseconds short of midnight, under half a millisecond, so the carry
    // goes through day, month and year.
    EXPECT_EQ((std::array{y, m, d, h}), (std::array{2027, 1, 1, 0}));
    // Neither NaN nor infinity has a day, and the last two numbers lie beyond 2958465 and -693593,
    // the outermost days.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 3e6, -700000.0})
        EXPECT_THROW(DecodeDate(bad, y, m, d), EConvertError);
}

// Both functions must give the same verdict on each value. -693593.75 is still inside, because its
// whole part is the first day and .75 is 18:00 on it.
TEST(CheckDateInYears, AcceptsWhatDecodeDateAcceptsAtTheEdges)
{
    struct {
        double Value;
        bool InYears;
    } cases[] = {
        {-693593, true}, {-693593.75, true}, {-693594, false}, {2958465, true}, {2958465.5, true},
        // Rounds to midnight of 10000-01-01.
        {2958465.999999999, false}, {2958466, false}, {std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        int y = 0, m = 0, d = 0;
        if (c.InYears) {
            EXPECT_NO_THROW(CheckDateInYears(c.Value));
            EXPECT_NO_THROW(DecodeDate(c.Value, y, m, d));
        } else {
            EXPECT_THROW(CheckDateInYears(c.Value), EConvertError);
            EXPECT_THROW(DecodeDate(c.Value, y, m, d), EConvertError);
        }
    }
}

TEST(FormatDateTime, LettersTable)
{
    const TFormatSettings fs = TFormatSettings::Invariant();
    // One-digit month, day, minute and second show whether a format pads, 14 tells the 12-hour
    // clock from the 24-hour one, and 42 milliseconds must come out as 042.
    const TDateTime t = EncodeDateTime(2026, 3, 7, 14, 5, 9, 42); // a Saturday
    struct {
        const char16_t* Format;
        const char16_t* Expected;
    } cases[] = {
        {u"yyyymmdd", u"20260307"},
        {u"d/m/yy", u"7/3/26"},
        {u"dd.mm.yyyy", u"07.03.2026"},
        {u"DD-MM-YYYY", u"07-03-2026"},              // letters ignore case
        {u"ddd dddd", u"Sat Saturday"},
        {u"mmm mmmm", u"Mar March"},
        {u"h:n:s", u"14:5:9"},
        {u"hh:nn:ss.zzz", u"14:05:09.042"},
        {u"hh:mm", u"14:05"},                        // m right after an hour is minutes
        {u"h:mm am/pm", u"2:05 pm"},
        {u"hh AM/PM", u"02 PM"},
        {u"h a/p", u"2 p"},
        {u"h ampm", u"2 PM"},
        {u"'Day' d \"of\" mmmm", u"Day 7 of March"}, // quoted literals are copied
        {u"yyyy'mm'", u"2026mm"},
        {u"ddddd", u"3/7/2026"},                     // the short date format
        {u"c", u"3/7/2026 14:05:09"},
        {u"t", u"14:05"},
        {u"tt", u"14:05:09"},
        {u"[x] #", u"[x] #"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(StringToUTF8(c.Format));
        EXPECT_EQ(FormatDateTime(c.Format, t, fs), c.Expected);
    }
    EXPECT_EQ(FormatDateTime(u"c", EncodeDate(2026, 3, 7), fs), u"3/7/2026") << "midnight leaves the time out";
    // Hours 0 and 12 both read 12 on the 12-hour clock; only the suffix tells them apart.
    EXPECT_EQ(FormatDateTime(u"h am/pm", EncodeTime(0, 30, 0, 0), fs), u"12 am");
    EXPECT_EQ(FormatDateTime(u"h am/pm", EncodeTime(12, 30, 0, 0), fs), u"12 pm");
}

TEST(FormatDateTime, SeparatorsAndShortDateFollowTheSettings)
{
    // Must come before the assignment below, since the global settings are shared with the other
    // tests in the process.
    TFormatSettingsGuard restore;
    FormatSettings = CommaSettings();
    FormatSettings.TimeSeparator = u'.';
    const TDateTime t = EncodeDateTime(2026, 12, 21, 9, 5, 0, 0);
    EXPECT_EQ(DateToStr(t), u"21.12.2026");
    // The colon in a format stands for the time separator, here a point. A format without
    // separators, as in the next line, is not affected.
    EXPECT_EQ(FormatDateTime(u"hh:nn", t), u"09.05");
    EXPECT_EQ(FormatDateTime(u"yyyymmdd", t), u"20261221");
    EXPECT_EQ(StrToDate(u"21.12.2026"), EncodeDate(2026, 12, 21));
}

TEST(StrToDate, ReadsInTheOrderOfTheShortDateFormat)
{
    TFormatSettings mdy = TFormatSettings::Invariant();
    TFormatSettings ymd = mdy;
    ymd.ShortDateFormat = u"yyyy-mm-dd";
    ymd.DateSeparator = u'-';
    EXPECT_EQ(StrToDate(u"12/21/2026", mdy), EncodeDate(2026, 12, 21));
    // Month first, so this is 2 January; the blanks around it are ignored.
    EXPECT_EQ(StrToDate(u" 1/2/2026 ", mdy), EncodeDate(2026, 1, 2));
    EXPECT_EQ(StrToDate(u"2026-12-21", ymd), EncodeDate(2026, 12, 21));
    EXPECT_EQ(StrToDateTime(u"12/21/2026 9:05:07 PM", mdy), EncodeDateTime(2026, 12, 21, 21, 5, 7, 0));
    EXPECT_EQ(StrToDateTime(u"12/21/2026 21:05", mdy), EncodeDateTime(2026, 12, 21, 21, 5, 0, 0));
    // The digits after the point are a fraction of a second: .5 is 500 milliseconds, not 5.
    EXPECT_EQ(StrToTime(u"12:30:15.5", mdy), EncodeTime(12, 30, 15, 500));
    EXPECT_EQ(StrToTime(u"12 am", mdy), 0);
    int y = 0, m = 0, d = 0;
    DecodeDate(StrToDate(u"1/2/26", mdy), y, m, d);
    EXPECT_EQ(y, 2026) << "two-digit years land within the century window";
}

TEST(StrToDate, RaisesForTextThatIsNoDateNamingIt)
{
    const TFormatSettings mdy = TFormatSettings::Invariant();
    // The rows fail for different reasons, among them a missing part, a month of 13, text left
    // over at the end, hour 25, 13 together with pm, and a year too long for an int.
    for (const char16_t* text : {u"", u"12", u"13/1/2026", u"2/30/2026", u"12/21/2026x", u"a/b/c", u"12//2026",
                                 u"12/21/2026 25:00", u"12/21/2026 13:00 pm", u"1/1/99999999999"}) {
        SCOPED_TRACE(StringToUTF8(text));
        EXPECT_THROW(StrToDateTime(text, mdy), EConvertError);
    }
    try {
        StrToDate(u"2/30/2026", mdy);
        FAIL();
    } catch (const EConvertError& e) {
        // The message quotes the whole text as given, not just the part that failed.
        EXPECT_EQ(e.Message(), u"'2/30/2026' is not a valid date");
    }
}

TEST(Now, IsTodayAndDateHasNoTime)
{
    const TDateTime now = Now();
    EXPECT_EQ(Date(), std::trunc(now)) << "unless this runs across midnight";
    EXPECT_GT(now, EncodeDate(2020, 1, 1));
    // Days of the week count from Sunday as 1.
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 21)), 2); // a Monday
}
