/*
 * Converts between calendar dates, clock times and the double that counts days from 1899-12-30.
 * Encoding checks the parts and then counts days with DaysFromCivil; decoding goes through Split,
 * which separates the day from the milliseconds, and then CivilFromDays. DateDelta links the two
 * day numberings, since the civil helpers take 0001-01-01 as day 1. Split accepts somewhat more
 * than years 1 to 9999, so DecodeDate and CheckDateInYears test the day against FirstDay and
 * LastDay themselves.
 */
#include "DateUtils.h"

#include "Exceptions.h"

#include <cmath>
#include <ctime>
#include <chrono>

namespace {

// The day number of a proleptic Gregorian date, 0001-01-01 being day 1.
constexpr long long DaysFromCivil(int Y, int M, int D)
{
    // The year is counted from March, so the leap day comes last and does not shift the months
    // before it. For 1970-01-01 Y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, which
    // gives day 719163.
    Y -= M <= 2;
    const long long era = (Y >= 0 ? Y : Y - 399) / 400;
    const long long yoe = Y - era * 400;
    const long long doy = (153 * (M + (M > 2 ? -3 : 9)) + 2) / 5 + D - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 shifts 0000-03-01 to 1970-01-01; 719162 is 0001-01-01 to 1970-01-01.
    return era * 146097 + doe - 719468 + 719162 + 1;
}

void CivilFromDays(long long Days, int& Y, int& M, int& D)
{
    const long long z = Days - 1 - 719162 + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // The divisions take out the leap days, so the last day of a 400-year cycle stays in its year:
    // doe 146096 gives (146096 - 100 + 4 - 1) / 365 = 399, not 400.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    D = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    M = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    Y = static_cast<int>(yoe + era * 400 + (M <= 2));
}

// The day (whole part, toward zero as the platform counts) and the milliseconds of the day
// (from the fraction's magnitude), rounding carried into the day.
void Split(TDateTime Value, long long& Day, long long& MSec)
{
    // The bound lies past LastDay (2958465) and keeps the cast to long long in range.
    if (!std::isfinite(Value) || std::fabs(Value) > 3.0e6)
        throw EConvertError(u"Invalid date/time value " + FloatToStr(Value));
    const double whole = std::trunc(Value);
    Day = static_cast<long long>(whole);
    // The time counts forward from the start of the day even when Value is negative: -1.25 is day
    // -1 at 21600000 ms, 06:00.
    MSec = std::llround(std::fabs(Value - whole) * MSecsPerDay);
    // A fraction just short of a whole day can round up to 86400000: 1.9999999999 becomes day 2 at
    // 0 ms, so the hour stays below 24.
    if (MSec >= static_cast<long long>(MSecsPerDay)) {
        MSec -= static_cast<long long>(MSecsPerDay);
        Day += Value < 0 ? -1 : 1;
    }
}

// Day numbers of 0001-01-01 and 9999-12-31 as TDateTime counts them.
constexpr long long FirstDay = 1 - static_cast<long long>(DateDelta);
constexpr long long LastDay = DaysFromCivil(9999, 12, 31) - static_cast<long long>(DateDelta);

[[noreturn]] void OutsideYears(TDateTime Date)
{
    throw EConvertError(u"Date value " + FloatToStr(Date) + u" lies outside years 1 to 9999");
}

} // namespace

bool IsLeapYear(int Year)
{
    return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

int DaysInAMonth(int Year, int Month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (Month < 1 || Month > 12)
        throw EConvertError(u"Invalid month " + IntToStr(Month));
    return Month == 2 && IsLeapYear(Year) ? 29 : days[Month - 1];
}

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date)
{
    // The month is tested before DaysInAMonth is called, which would throw for month 13. Date is
    // left untouched on failure.
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInAMonth(Year, Month))
        return false;
    Date = static_cast<double>(DaysFromCivil(Year, Month, Day) - DateDelta);
    return true;
}

TDateTime EncodeDate(int Year, int Month, int Day)
{
    TDateTime d = 0;
    if (!TryEncodeDate(Year, Month, Day, d))
        throw EConvertError(u"Invalid date: year " + IntToStr(Year) + u", month " + IntToStr(Month) + u", day " + IntToStr(Day));
    return d;
}

bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Time)
{
    if (Hour < 0 || Hour > 23 || Min < 0 || Min > 59 || Sec < 0 || Sec > 59 || MSec < 0 || MSec > 999)
        return false;
    Time = ((Hour * 60.0 + Min) * 60.0 * 1000.0 + Sec * 1000.0 + MSec) / MSecsPerDay;
    return true;
}

TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec)
{
    TDateTime t = 0;
    if (!TryEncodeTime(Hour, Min, Sec, MSec, t))
        throw EConvertError(u"Invalid time: " + IntToStr(Hour) + u":" + IntToStr(Min) + u":" + IntToStr(Sec) + u"." + IntToStr(MSec));
    return t;
}

TDateTime EncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec)
{
    const TDateTime d = EncodeDate(Year, Month, Day);
    // For 1899-12-29 06:00 the parts are -1 and 0.25, joined as -1.25, the form that Split reads
    // back.
    const TDateTime t = EncodeTime(Hour, Min, Sec, MSec);
    // Before 1899-12-30 the time still counts forward from the day's start.
    return d < 0 ? d - t : d + t;
}

void DecodeDate(TDateTime Date, int& Year, int& Month, int& Day)
{
    long long day = 0, ms = 0;
    Split(Date, day, ms);
    if (day < FirstDay || day > LastDay)
        OutsideYears(Date);
    CivilFromDays(day + DateDelta, Year, Month, Day);
}

void CheckDateInYears(TDateTime Date)
{
    long long day = 0, ms = 0;
    Split(Date, day, ms);
    if (day < FirstDay || day > LastDay)
        OutsideYears(Date);
}

void DecodeTime(TDateTime Time, int& Hour, int& Min, int& Sec, int& MSec)
{
    long long day = 0, ms = 0;
    Split(Time, day, ms);
    // Each step peels off the smallest unit: 45296789 ms leaves 789, then 56, then 34, and 12
    // remains as the hour.
    MSec = static_cast<int>(ms % 1000);
    ms /= 1000;
    Sec = static_cast<int>(ms % 60);
    ms /= 60;
    Min = static_cast<int>(ms % 60);
    Hour = static_cast<int>(ms / 60);
}

void DecodeDateTime(TDateTime Value, int& Year, int& Month, int& Day, int& Hour, int& Min, int& Sec, int& MSec)
{
    DecodeDate(Value, Year, Month, Day);
    DecodeTime(Value, Hour, Min, Sec, MSec);
}

int DayOfWeek(TDateTime Date)
{
    // The remainder is made non-negative for early days: day -8 gives -2, then 5, and the result
    // 6, a Friday.
    long long day = 0, ms = 0;
    Split(Date, day, ms);
    // 1899-12-30 was a Saturday.
    const long long w = ((day + 6) % 7 + 7) % 7;
    return static_cast<int>(w) + 1;
}

TDateTime DateOf(TDateTime Value)
{
    long long day = 0, ms = 0;
    Split(Value, day, ms);
    return static_cast<double>(day);
}

TDateTime TimeOf(TDateTime Value)
{
    long long day = 0, ms = 0;
    Split(Value, day, ms);
    return static_cast<double>(ms) / MSecsPerDay;
}

TDateTime IncDay(TDateTime Value, int Days)
{
    return Value + Days;
}

TDateTime Now()
{
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&secs, &local);
    // EncodeTime refuses second 60, which a leap second can give, so the second is held at 59.
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(ms % 1000));
}

TDateTime Date()
{
    return std::trunc(Now());
}

TDateTime Time()
{
    // One reading of the clock serves both terms; a second call of Now could fall after midnight.
    const TDateTime n = Now();
    return n - std::trunc(n);
}
