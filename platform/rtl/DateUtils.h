#pragma once
// Dates and times as the platform counts them: days since 1899-12-30 in the whole part,
// the time of day as the fraction. Formatting follows the format settings.

#include "SysUtils.h"

using TDateTime = double;

constexpr double MSecsPerDay = 86400000.0;
// The day number of 1899-12-30 when 0001-01-01 is day 1.
constexpr int DateDelta = 693594;

bool IsLeapYear(int Year);
int DaysInAMonth(int Year, int Month);

// Years 1..9999. EConvertError names the impossible date (month 13, 30 February, year 0).
TDateTime EncodeDate(int Year, int Month, int Day);
bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date);
// Hour 0..23, Min 0..59, Sec 0..59, MSec 0..999.
TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec);
bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Time);
TDateTime EncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec);

// EConvertError for a value outside years 1..9999 or not a number.
void DecodeDate(TDateTime Date, int& Year, int& Month, int& Day);
void DecodeTime(TDateTime Time, int& Hour, int& Min, int& Sec, int& MSec);
void DecodeDateTime(TDateTime Value, int& Year, int& Month, int& Day, int& Hour, int& Min, int& Sec, int& MSec);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime Date);

TDateTime DateOf(TDateTime Value);
TDateTime TimeOf(TDateTime Value);
TDateTime IncDay(TDateTime Value, int Days = 1);

// Local time of the machine.
TDateTime Now();
TDateTime Date();
TDateTime Time();

// Letters (case ignored): d dd ddd dddd ddddd (short date) dddddd (long date), m mm mmm mmmm
// (minutes right after h), yy yyyy, h hh, n nn, s ss, z zzz, t (short time), tt (long time),
// c (short date and long time, the time left out at midnight), am/pm a/p ampm, '/' and ':'
// for the separators, "..." or '...' for literal text.
String FormatDateTime(const String& Format, TDateTime Value);
String FormatDateTime(const String& Format, TDateTime Value, const TFormatSettings& Settings);
String DateToStr(TDateTime Value);
String DateToStr(TDateTime Value, const TFormatSettings& Settings);
String TimeToStr(TDateTime Value);
String TimeToStr(TDateTime Value, const TFormatSettings& Settings);
String DateTimeToStr(TDateTime Value);
String DateTimeToStr(TDateTime Value, const TFormatSettings& Settings);

// Read in the order of the short date format (day, month, year), parts separated by the date
// separator; a missing year is this year. A time follows after a blank: h:n[:s[.zzz]] [am|pm].
// EConvertError names the text.
TDateTime StrToDate(const String& Text);
TDateTime StrToDate(const String& Text, const TFormatSettings& Settings);
bool TryStrToDate(const String& Text, TDateTime& Value, const TFormatSettings& Settings);
TDateTime StrToTime(const String& Text);
TDateTime StrToTime(const String& Text, const TFormatSettings& Settings);
bool TryStrToTime(const String& Text, TDateTime& Value, const TFormatSettings& Settings);
TDateTime StrToDateTime(const String& Text);
TDateTime StrToDateTime(const String& Text, const TFormatSettings& Settings);
bool TryStrToDateTime(const String& Text, TDateTime& Value, const TFormatSettings& Settings);
