/*
 * Holds the state behind a calendar page and converts between dates and the 42 grid cells. New
 * selections go through Clamp, so they stay within the range, while the month on show is separate
 * state that ShowMonth can change alone. MoveMonth therefore counts from the month on show but
 * takes the day from the selection. FirstCell finds the top left date, and CellDate and CellOf
 * both count from it.
 */
#include "TMonthCalendarModel.h"

#include "Exceptions.h"

#include <algorithm>
#include <cstdint>
#include <langinfo.h>
#include <locale.h>

TCalDayOfWeek LocaleFirstDayOfWeek(const char* Name)
{
    locale_t loc = newlocale(LC_TIME_MASK, Name ? Name : "", static_cast<locale_t>(nullptr));
    if (!loc)
        loc = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    if (!loc)
        return dowSunday;
    // The week list names a date that falls on its first entry (19971130, a Sunday, or
    // 19971201, a Monday); first_weekday counts from that entry, 1 being the entry itself.
    const auto weekStart = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(nl_langinfo_l(_NL_TIME_WEEK_1STDAY, loc)));
    // Unlike the week date, this value is a byte behind the returned pointer. It belongs to loc,
    // so it is read before freelocale.
    const int firstWeekday = static_cast<unsigned char>(*nl_langinfo_l(_NL_TIME_FIRST_WEEKDAY, loc));
    freelocale(loc);
    TDateTime reference = 0;
    if (!TryEncodeDate(static_cast<int>(weekStart / 10000), static_cast<int>(weekStart / 100 % 100),
                       static_cast<int>(weekStart % 100), reference))
        reference = EncodeDate(1997, 11, 30);
    // With a Sunday reference, a first_weekday of 2 gives offset 1 and (6 + 1) % 7 = 0, dowMonday.
    const int offset = firstWeekday >= 1 && firstWeekday <= 7 ? firstWeekday - 1 : 0;
    return static_cast<TCalDayOfWeek>((CalDayOfWeek(reference) + offset) % 7);
}

TCalDayOfWeek CalDayOfWeek(TDateTime Date)
{
    // DayOfWeek: 1 = Sunday ... 7 = Saturday.
    return static_cast<TCalDayOfWeek>((DayOfWeek(Date) + 5) % 7);
}

TMonthCalendarModel::TMonthCalendarModel()
{
    FToday = ::Date();
    FFirstDay = LocaleFirstDayOfWeek();
    Select(FToday);
}

void TMonthCalendarModel::SetFirstDayOfWeek(TCalDayOfWeek Value)
{
    FFirstDay = Value == dowLocaleDefault ? LocaleFirstDayOfWeek() : Value;
}

void TMonthCalendarModel::SetRange(TDateTime AMinDate, TDateTime AMaxDate)
{
    AMinDate = AMinDate == 0 ? 0 : DateOf(AMinDate);
    AMaxDate = AMaxDate == 0 ? 0 : DateOf(AMaxDate);
    // Checked before the fields are assigned, so a refused range leaves the old one in force.
    if (AMinDate != 0 && AMaxDate != 0 && AMinDate > AMaxDate)
        throw EInvalidOperation(u"Month calendar: MinDate " + DateToStr(AMinDate) + u" is after MaxDate " + DateToStr(AMaxDate));
    FMinDate = AMinDate;
    FMaxDate = AMaxDate;
    Select(FSelected);
}

TDateTime TMonthCalendarModel::Clamp(TDateTime Date) const
{
    Date = DateOf(Date);
    if (FMinDate != 0 && Date < FMinDate)
        return FMinDate;
    if (FMaxDate != 0 && Date > FMaxDate)
        return FMaxDate;
    return Date;
}

bool TMonthCalendarModel::Select(TDateTime Date)
{
    const TDateTime value = Clamp(Date);
    int d = 0;
    // Done before the early return, so that picking the selected date again brings its month back
    // on show.
    DecodeDate(value, FYear, FMonth, d);
    if (value == FSelected)
        return false;
    FSelected = value;
    return true;
}

bool TMonthCalendarModel::MoveMonth(int Delta)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(FSelected, y, m, d);
    // Months as one running number: December 2023 plus 1 is 2023 * 12 + 11 + 1 = 24288, which
    // splits into year 2024, month 1.
    int index = FYear * 12 + (FMonth - 1) + Delta;
    index = std::clamp(index, 1 * 12, 9999 * 12 + 11);
    const int year = index / 12;
    const int month = index % 12 + 1;
    const TDateTime target = EncodeDate(year, month, std::min(d, DaysInAMonth(year, month)));
    const TDateTime before = FSelected;
    FSelected = Clamp(target);
    // The month on show follows the request even when the range holds the selection back,
    // unless the range lies wholly outside that month.
    if (InRange(target))
        ShowMonth(year, month);
    else
        Select(FSelected);
    // Compared with the old value because FSelected is already assigned above, so the result of
    // Select would not tell.
    return FSelected != before;
}

void TMonthCalendarModel::ShowMonth(int AYear, int AMonth)
{
    FYear = AYear;
    FMonth = AMonth;
}

TDateTime TMonthCalendarModel::FirstCell() const
{
    const TDateTime first = EncodeDate(FYear, FMonth, 1);
    // The + 7 keeps the difference positive: a 1st on Monday (0) in a Sunday-first week (6) gives
    // 1 day back.
    const int back = (CalDayOfWeek(first) - FFirstDay + 7) % 7;
    return first - back;
}

TDateTime TMonthCalendarModel::CellDate(int Cell) const
{
    CheckListIndex(Cell, Cells);
    return FirstCell() + Cell;
}

int TMonthCalendarModel::CellOf(TDateTime Date) const
{
    const double offset = DateOf(Date) - FirstCell();
    if (offset < 0 || offset >= Cells)
        return -1;
    return static_cast<int>(offset);
}

bool TMonthCalendarModel::InShownMonth(TDateTime Date) const
{
    int y = 0, m = 0, d = 0;
    DecodeDate(Date, y, m, d);
    return y == FYear && m == FMonth;
}
