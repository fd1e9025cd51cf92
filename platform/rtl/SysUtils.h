#pragma once
// Numbers and text under the user's format settings: the conversions the components call,
// locale-aware case handling and small text helpers.

#include "TickrowExport.h"
#include "UnicodeString.h"

#include <array>

// How numbers and dates look. The global FormatSettings is read from the user's locale at
// start-up; code and tests may assign it at any time.
struct TICKROW_API TFormatSettings {
    char16_t DecimalSeparator = u'.';
    char16_t ThousandSeparator = u',';
    // '/' and ':' in a date/time format stand for these two.
    char16_t DateSeparator = u'/';
    char16_t TimeSeparator = u':';
    // Format strings in FormatDateTime's letters (d m y h n s, "ampm").
    String ShortDateFormat = u"M/d/yyyy";
    String LongDateFormat = u"dddd, mmmm d, yyyy";
    String ShortTimeFormat = u"h:nn AMPM";
    String LongTimeFormat = u"h:nn:ss AMPM";
    String TimeAMString = u"AM";
    String TimePMString = u"PM";
    String CurrencyString = u"$";
    // January first; Sunday first.
    std::array<String, 12> ShortMonthNames{u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                           u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    std::array<String, 12> LongMonthNames{u"January", u"February", u"March", u"April", u"May", u"June",
                                          u"July", u"August", u"September", u"October", u"November", u"December"};
    std::array<String, 7> ShortDayNames{u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
    std::array<String, 7> LongDayNames{u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};
    // A two-digit year read by StrToDate is placed within this many years before now.
    int TwoDigitYearCenturyWindow = 50;

    // The settings of the "C" locale: '.', "M/d/yyyy", 24-hour "hh:nn:ss".
    static TFormatSettings Invariant();
};

TICKROW_API extern TFormatSettings FormatSettings;

// Reads a locale the way C programs do. Name nullptr or "" takes each category from the
// environment (LC_ALL, then LC_NUMERIC / LC_TIME, then LANG). An unknown locale, C and POSIX
// give Invariant().
TICKROW_API TFormatSettings FormatSettingsFromLocale(const char* Name);
// A strftime format ("%d.%m.%Y") in FormatDateTime letters ("dd.mm.yyyy").
TICKROW_API String ConvertCDateFormat(const String& CFormat);

// General number format, 15 significant digits, no trailing zeros, no separator for a whole
// number. Exponent form ("1.5E20", "1E-10") when the decimal exponent is >= 15 or < -5.
// NaN gives "NAN", infinities "INF" and "-INF"; negative zero gives "0".
TICKROW_API String FloatToStr(double Value);
TICKROW_API String FloatToStr(double Value, const TFormatSettings& Settings);

// Decimal (optional sign) or hexadecimal ("$1F", "0x1F"); leading blanks allowed.
// EConvertError names the text when it is not a number or out of range.
TICKROW_API int StrToInt(const String& Text);
TICKROW_API int StrToIntDef(const String& Text, int Default);
TICKROW_API bool TryStrToInt(const String& Text, int& Value);
TICKROW_API long long StrToInt64(const String& Text);
TICKROW_API long long StrToInt64Def(const String& Text, long long Default);
TICKROW_API bool TryStrToInt64(const String& Text, long long& Value);

// Accepts surrounding blanks, a sign, the settings' decimal separator, an exponent, and the
// words FloatToStr writes (NAN, INF). No thousand separators.
TICKROW_API double StrToFloat(const String& Text);
TICKROW_API double StrToFloat(const String& Text, const TFormatSettings& Settings);
TICKROW_API double StrToFloatDef(const String& Text, double Default);
TICKROW_API bool TryStrToFloat(const String& Text, double& Value);
TICKROW_API bool TryStrToFloat(const String& Text, double& Value, const TFormatSettings& Settings);

// User text, by the rules of the language in effect (TextLocale.h): accents and letters as
// the language orders them, case ignored (Text) or kept (Str). Answers <0, 0, >0.
TICKROW_API int AnsiCompareText(const String& A, const String& B);
TICKROW_API bool AnsiSameText(const String& A, const String& B);
TICKROW_API int AnsiCompareStr(const String& A, const String& B);
TICKROW_API bool AnsiSameStr(const String& A, const String& B);
// Full case mapping by the language's rules: "straße" becomes "STRASSE".
TICKROW_API String AnsiUpperCase(const String& Text);
TICKROW_API String AnsiLowerCase(const String& Text);
// Case ignored for every script Unicode maps, by code point, whatever the language: for
// orders that must never move, like the key order of a table kept in a tree.
TICKROW_API int CompareFoldedText(const String& A, const String& B);
// Identifiers (field, component, property and column names): ASCII-only case folding.
TICKROW_API int CompareText(const String& A, const String& B);
TICKROW_API bool SameText(const String& A, const String& B);
TICKROW_API int CompareStr(const String& A, const String& B);

// The next ';'-separated name of Fields from the 1-based position Pos, without surrounding
// blanks; Pos moves past the ';'. Past the end it answers "" and leaves Pos alone.
// Raises EListError for Pos < 1.
TICKROW_API String ExtractFieldName(const String& Fields, int& Pos);

TICKROW_API String TrimLeft(const String& Text);
TICKROW_API String TrimRight(const String& Text);
TICKROW_API String QuotedStr(const String& Text, char16_t Quote = u'\'');
TICKROW_API String StringReplaceAll(const String& Text, const String& From, const String& To);
