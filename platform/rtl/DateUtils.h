#pragma once
// Dates and times as the platform counts them: days since 1899-12-30 in the whole part,
// the time of day as the fraction. Formatting follows the format settings.

#include "SysUtils.h"
#include "TickrowExport.h"

using TDateTime = double;

constexpr double MSecsPerDay = 86400000.0;
// The day number of 1899-12-30 when 0001-01-01 is day 1.
constexpr int DateDelta = 693594;

TICKROW_API bool IsLeapYear(int Year);
TICKROW_API int DaysInAMonth(int Year, int Month);

// Years 1..9999. EConvertError names the impossible date (month 13, 30 February, year 0).
TICKROW_API TDateTime EncodeDate(int Year, int Month, int Day);
TICKROW_API bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date);
// Hour 0..23, Min 0..59, Sec 0..59, MSec 0..999.
TICKROW_API TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec);
TICKROW_API bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Time);
TICKROW_API TDateTime EncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec);

// EConvertError for a value outside years 1..9999 or not a number.
TICKROW_API void DecodeDate(TDateTime Date, int& Year, int& Month, int& Day);
// Raises EConvertError as DecodeDate does for a date outside the years 1 to 9999, without
// working out its year, month and day.
TICKROW_API void CheckDateInYears(TDateTime Date);
TICKROW_API void DecodeTime(TDateTime Time, int& Hour, int& Min, int& Sec, int& MSec);
TICKROW_API void DecodeDateTime(TDateTime Value, int& Year, int& Month, int& Day, int& Hour, int& Min, int& Sec, int& MSec);
// 1 = Sunday ... 7 = Saturday.
TICKROW_API int DayOfWeek(TDateTime Date);

TICKROW_API TDateTime DateOf(TDateTime Value);
TICKROW_API TDateTime TimeOf(TDateTime Value);
TICKROW_API TDateTime IncDay(TDateTime Value, int Days = 1);

// Local time of the machine.
TICKROW_API TDateTime Now();
TICKROW_API TDateTime Date();
TICKROW_API TDateTime Time();

// Letters (case ignored): d dd ddd dddd ddddd (short date) dddddd (long date), m mm mmm mmmm
// (minutes right after h), yy yyyy, h hh, n nn, s ss, z zzz, t (short time), tt (long time),
// c (short date and long time, the time left out at midnight), am/pm a/p ampm, '/' and ':'
// for the separators, "..." or '...' for literal text.
TICKROW_API String FormatDateTime(const String& Format, TDateTime Value);
TICKROW_API String FormatDateTime(const String& Format, TDateTime Value, const TFormatSettings& Settings);
TICKROW_API String DateToStr(TDateTime Value);
TICKROW_API String DateToStr(TDateTime Value, const TFormatSettings& Settings);
TICKROW_API String TimeToStr(TDateTime Value);
TICKROW_API String TimeToStr(TDateTime Value, const TFormatSettings& Settings);
TICKROW_API String DateTimeToStr(TDateTime Value);
TICKROW_API String DateTimeToStr(TDateTime Value, const TFormatSettings& Settings);

// Read in the order of the short date format (day, month, year), parts separated by the date
// separator; a missing year is this year. A time follows after a blank: h:n[:s[.zzz]] [am|pm].
// EConvertError names the text.
TICKROW_API TDateTime StrToDate(const String& Text);
TICKROW_API TDateTime StrToDate(const String& Text, const TFormatSettings& Settings);
TICKROW_API bool TryStrToDate(const String& Text, TDateTime& Value, const TFormatSettings& Settings);
TICKROW_API TDateTime StrToTime(const String& Text);
TICKROW_API TDateTime StrToTime(const String& Text, const TFormatSettings& Settings);
TICKROW_API bool TryStrToTime(const String& Text, TDateTime& Value, const TFormatSettings& Settings);
TICKROW_API TDateTime StrToDateTime(const String& Text);
TICKROW_API TDateTime StrToDateTime(const String& Text, const TFormatSettings& Settings);
TICKROW_API bool TryStrToDateTime(const String& Text, TDateTime& Value, const TFormatSettings& Settings);
