/*
 * Checks the date arithmetic of the month calendar model with no window or desktop involved. A
 * selected date decides which month the 42 cells show, and the first weekday decides how many days
 * of the previous month lead it. The later tests move and limit that selection.
 */
#include "TMonthCalendarModel.h"

#include "Exceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(MonthCalendarModel, GridStartsOnTheWeeksFirstDay)
{
    TMonthCalendarModel m;
    m.Select(EncodeDate(2024, 2, 14));   // 1 February 2024 is a Thursday
    struct Case {
        TCalDayOfWeek First;
        TDateTime FirstCell;
    } cases[] = {
        {dowSunday, EncodeDate(2024, 1, 28)},
        {dowMonday, EncodeDate(2024, 1, 29)},
        {dowThursday, EncodeDate(2024, 2, 1)},
        {dowFriday, EncodeDate(2024, 1, 26)},
    };
    for (const Case& c : cases) {
        // Friday is the longest lead-in: 1 February is a Thursday, so 26 to 31 January fill six
        // cells. With Thursday first there is none.
        SCOPED_TRACE(static_cast<int>(c.First));
        m.SetFirstDayOfWeek(c.First);
        EXPECT_EQ(m.CellDate(0), c.FirstCell);
        EXPECT_EQ(m.ColumnDay(0), c.First);
        EXPECT_EQ(CalDayOfWeek(m.CellDate(0)), c.First);
        EXPECT_EQ(m.CellDate(41), c.FirstCell + 41);
    }
    EXPECT_EQ(m.CellOf(EncodeDate(2024, 2, 14)), 19);   // Friday start: 26 Jan + 19
    // The last cell here is 26 January + 41 = 7 March, so 1 May has no cell.
    EXPECT_EQ(m.CellOf(EncodeDate(2024, 5, 1)), -1);
}

TEST(MonthCalendarModel, MovingMonthsKeepsTheDayCutToTheMonth)
{
    TMonthCalendarModel m;
    m.Select(EncodeDate(2024, 1, 31));
    EXPECT_TRUE(m.MoveMonth(1));
    EXPECT_EQ(m.Selected(), EncodeDate(2024, 2, 29));
    EXPECT_EQ(m.Month(), 2);
    EXPECT_TRUE(m.MoveMonth(-2));
    // The day cut to 29 in February is the one carried on; the original 31 does not come back.
    EXPECT_EQ(m.Selected(), EncodeDate(2023, 12, 29));
    EXPECT_EQ(m.Year(), 2023);
}

TEST(MonthCalendarModel, RangeHoldsTheSelection)
{
    TMonthCalendarModel m;
    m.Select(EncodeDate(2024, 3, 10));
    m.SetRange(EncodeDate(2024, 3, 5), EncodeDate(2024, 4, 20));
    // A date below the range is pulled to its lower end, not refused.
    EXPECT_TRUE(m.Select(EncodeDate(2024, 1, 1)));
    EXPECT_EQ(m.Selected(), EncodeDate(2024, 3, 5));
    m.Select(EncodeDate(2024, 4, 15));
    // 15 May lies past the upper end, so the move stops at 20 April and still returns true.
    EXPECT_TRUE(m.MoveMonth(1));
    EXPECT_EQ(m.Selected(), EncodeDate(2024, 4, 20));
    EXPECT_THROW(m.SetRange(EncodeDate(2024, 5, 1), EncodeDate(2024, 4, 1)), EInvalidOperation);
    EXPECT_EQ(m.MinDate(), EncodeDate(2024, 3, 5));   // unchanged by the refused range
}

TEST(MonthCalendarModel, LocaleWeekStart)
{
    // The C locale's calendar week starts on Sunday; an unknown locale falls back to it.
    EXPECT_EQ(LocaleFirstDayOfWeek("C"), dowSunday);
    EXPECT_EQ(LocaleFirstDayOfWeek("xx_NOWHERE"), dowSunday);
}

} // namespace
