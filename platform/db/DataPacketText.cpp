/*
 * Turns field values into the cells of the stored format, and holds the type names and integer
 * limits that go with them. FormatValue answers null, whole numbers, Booleans and text by the
 * alternative the value holds; for a floating value the field type decides between a plain number
 * and a date or time. Dates go through SplitDateTime, which yields a day and milliseconds for
 * FormatDate and FormatTime to print, and JoinDateTime is the reverse step. No state is kept
 * between calls.
 */
#include "DataPacketText.h"

#include "DateUtils.h"
#include "Exceptions.h"
#include "SysUtils.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace DataPacketText {

const TTypeName Types[15] = {
    {ftInteger, "Integer"}, {ftSmallint, "Smallint"}, {ftWord, "Word"}, {ftAutoInc, "AutoInc"},
    {ftLargeint, "Largeint"}, {ftBoolean, "Boolean"}, {ftFloat, "Float"}, {ftCurrency, "Currency"},
    {ftDate, "Date"}, {ftTime, "Time"}, {ftDateTime, "DateTime"}, {ftString, "String"},
    {ftWideString, "WideString"}, {ftMemo, "Memo"}, {ftWideMemo, "WideMemo"},
};

// An empty name means the type has no entry in Types.
std::string_view TypeName(TFieldType Type)
{
    for (const TTypeName& t : Types)
        if (t.Type == Type)
            return t.Name;
    return {};
}

bool IsSized(TFieldType Type)
{
    return Type == ftString || Type == ftWideString;
}

// Types without a case of their own, ftInteger and ftAutoInc among them, get the 32-bit range.
void IntRange(TFieldType Type, long long& Min, long long& Max)
{
    switch (Type) {
    case ftSmallint: Min = -32768; Max = 32767; return;
    case ftWord: Min = 0; Max = 65535; return;
    case ftLargeint: Min = std::numeric_limits<long long>::min(); Max = std::numeric_limits<long long>::max(); return;
    default: Min = std::numeric_limits<std::int32_t>::min(); Max = std::numeric_limits<std::int32_t>::max(); return;
    }
}

// --- dates: day numbers counted from 1899-12-30, as TDateTime counts them

constexpr long long FirstDay = -693593;   // 0001-01-01
constexpr long long LastDay = 2958465;    // 9999-12-31

// Splits a date-time into a day and milliseconds of the day; the time of a date before
// 1899-12-30 counts forward from its midnight, as the platform's dates do.
bool SplitDateTime(double Value, long long& Day, long long& Ms)
{
    // Stops NaN, infinities and values too large for the cast below. The margin of one day leaves
    // room for a time on the first or last day; the exact check is made on the whole day at the
    // end, so 2958465.5 passes and 2958466 does not.
    if (!std::isfinite(Value) || Value < FirstDay - 1 || Value > LastDay + 1)
        return false;
    // Truncation goes toward zero: -1.25 gives day -1 and 21600000 ms, six in the morning of
    // 1899-12-29.
    double whole = std::trunc(Value);
    Day = static_cast<long long>(whole);
    Ms = std::llround(std::fabs(Value - whole) * 86400000.0);
    // Rounding can reach a full day, as 0.999999999 does; staying on the last millisecond keeps
    // the day unchanged and the hour below 24.
    if (Ms >= 86400000)
        Ms = 86399999;
    return Day >= FirstDay && Day <= LastDay;
}

double JoinDateTime(long long Day, long long Ms)
{
    double time = static_cast<double>(Ms) / 86400000.0;
    // Day -1 with 21600000 ms gives -1.25, which SplitDateTime takes apart into the same pair.
    return Day >= 0 ? static_cast<double>(Day) + time : static_cast<double>(Day) - time;
}

std::string FormatDate(long long Day)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(static_cast<double>(Day), y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return buf;
}

std::string FormatTime(long long Ms)
{
    char buf[32];
    long long h = Ms / 3600000, n = Ms / 60000 % 60, s = Ms / 1000 % 60, ms = Ms % 1000;
    if (ms)
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld.%03lld", h, n, s, ms);
    else
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", h, n, s);
    return buf;
}

// --- text cells

std::string Escape(const String& Text)
{
    std::string utf8 = StringToUTF8(Text);
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default:
            // The test needs the unsigned copy: where char is signed, the bytes of a multi-byte
            // UTF-8 character are negative and would pass for control characters.
            if (u < 0x20 || u == 0x7F) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04X", u);
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out;
}

std::string FormatFloat(double Value)
{
    char buf[64];
    // Without a precision, to_chars gives the shortest text that reads back as the same double,
    // whatever the locale.
    auto result = std::to_chars(buf, buf + sizeof buf, Value);
    return std::string(buf, result.ptr);
}

std::string FormatValue(const TFieldDef& Def, const TFieldValue& V)
{
    // Text cannot be mistaken for this mark, because Escape doubles its backslashes; empty text
    // gives an empty cell.
    if (IsNullValue(V))
        return "\\N";
    if (const auto* n = std::get_if<long long>(&V))
        return std::to_string(*n);
    if (const auto* b = std::get_if<bool>(&V))
        return *b ? "True" : "False";
    if (const auto* s = std::get_if<String>(&V))
        return Escape(*s);
    double d = std::get<double>(V);
    if (Def.DataType == ftFloat || Def.DataType == ftCurrency) {
        if (!std::isfinite(d))
            throw EWriteError(u"Field '" + Def.Name + u"' holds a value that is not a number");
        return FormatFloat(d);
    }
    long long day = 0, ms = 0;
    if (!SplitDateTime(d, day, ms))
        throw EWriteError(u"Field '" + Def.Name + u"' holds a date outside the years 1 to 9999");
    if (Def.DataType == ftDate)
        return FormatDate(day);
    if (Def.DataType == ftTime)
        return FormatTime(ms);
    std::string text = FormatDate(day);
    if (ms) {
        text += 'T';
        text += FormatTime(ms);
    }
    return text;
}

// --- reading

} // namespace DataPacketText
