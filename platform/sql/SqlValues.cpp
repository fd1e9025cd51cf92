/*
 * Converts values both ways between what an engine delivers and what a field stores. A declared
 * column type first picks the field type; FromEngine then reads each raw value by that type,
 * through ParseIso for dates and ReadNumber for numbers in text, and falls back to the engine's
 * own text when the value does not fit. On the way back ToEngine writes dates through IsoText.
 * TimeZoneOf and ParseIso share ZoneLength, so a zone skipped while reading is the one found again
 * for a write. CompareKeys orders the stored values.
 */
#include "SqlValues.h"

#include "DateUtils.h"
#include "FMTBcd.h"
#include "SysUtils.h"
#include "StrCat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string_view>
#include <string>

namespace {

bool Has(const String& Upper, std::u16string_view Part)
{
    return Upper.find(Part) != String::npos;
}

// Reads the first number after the parenthesis: "VARCHAR(20)" gives 20, "NUMERIC(12,2)" gives 12,
// no parenthesis gives 0. The cap at each digit keeps the product within an int however long the
// number is.
int SizeIn(const String& Declared)
{
    auto open = Declared.find(u'(');
    if (open == String::npos)
        return 0;
    int size = 0;
    for (auto i = open + 1; i < Declared.size() && Declared[i] >= u'0' && Declared[i] <= u'9'; ++i)
        size = std::min(size * 10 + (Declared[i] - u'0'), 1 << 20);
    return size;
}

constexpr long long DayMicros = 86400000000LL;

// The time of day of a TDateTime in microseconds (negative dates count their time onwards
// too); DayMicros when it rounds up to the next midnight.
long long MicrosOfDay(double Value)
{
    return std::llround(std::fabs(Value - std::trunc(Value)) * static_cast<double>(DayMicros));
}

// Reads ASCII digits at P, at least one and at most MaxDigits.
bool Digits(const char*& P, const char* End, int MaxDigits, int& Out)
{
    Out = 0;
    int n = 0;
    for (; P != End && n < MaxDigits && *P >= '0' && *P <= '9'; ++P, ++n)
        Out = Out * 10 + (*P - '0');
    return n > 0;
}

// Leaves P in place on a mismatch, so that a caller can try another character at the same spot, as
// ParseIso does with ' ' and 'T'.
bool Skip(const char*& P, const char* End, char C)
{
    if (P == End || *P != C)
        return false;
    ++P;
    return true;
}

// The length of Tail when it is all a zone ("Z", "+02", "-05:30", "+05:30:00"), else 0.
std::size_t ZoneLength(std::string_view Tail)
{
    if (Tail == "Z")
        return 1;
    if (Tail.size() < 3 || (Tail[0] != '+' && Tail[0] != '-'))
        return 0;
    auto digit = [&](std::size_t I) { return I < Tail.size() && Tail[I] >= '0' && Tail[I] <= '9'; };
    std::size_t i = 1;
    for (int part = 0; part < 3; ++part) {
        // The ++i steps over the colon as part of the test. "-05:30" reads "05" up to 3, passes
        // the colon to 4, reads "30" up to 6, finds no further colon and ends with 6, the whole
        // length.
        if (part > 0 && !(i < Tail.size() && Tail[i] == ':' && ++i))
            break;
        if (!digit(i) || !digit(i + 1))
            return 0;
        i += 2;
    }
    return i == Tail.size() ? i : 0;
}

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS[.ffffff]]", the 'T' form, or "HH:MM[:SS[.ffffff]]" for
// a time, either with a zone after the time. False for anything more (" BC", "infinity") or
// less, and for a value a TDateTime does not hold to the microsecond.
bool ParseIso(const std::string& Text, TFieldType Type, double& Value)
{
    const char* p = Text.data();
    const char* end = p + Text.size();
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    long long micros = 0;
    TDateTime date = 0;
    if (Type != ftTime) {
        // The digit counts are upper bounds, so a five-digit year stops after four digits and
        // fails at the dash. TryEncodeDate then turns down days the calendar lacks.
        if (!Digits(p, end, 4, y) || !Skip(p, end, '-') || !Digits(p, end, 2, mo) || !Skip(p, end, '-') || !Digits(p, end, 2, d) ||
            !TryEncodeDate(y, mo, d, date))
            return false;
        // A date field must end here. A date and time field may end here as well, which means
        // midnight, or go on after a space or 'T'.
        if (p != end && (Type == ftDate || !(Skip(p, end, ' ') || Skip(p, end, 'T'))))
            return false;
    }
    if (Type == ftTime || p != end) {
        if (!Digits(p, end, 2, h) || !Skip(p, end, ':') || !Digits(p, end, 2, mi))
            return false;
        if (Skip(p, end, ':')) {
            if (!Digits(p, end, 2, s))
                return false;
            if (Skip(p, end, '.')) {
                // Scale is the worth of the next digit in microseconds: ".25" adds 2 * 100000 and
                // 5 * 10000, 250000 in all. After six digits it is 0, and only zeros may follow.
                long long scale = 100000;
                const char* from = p;
                for (; p != end && *p >= '0' && *p <= '9'; ++p, scale /= 10) {
                    // Past microseconds no engine here counts; a digit there is no value of ours.
                    if (scale == 0 && *p != '0')
                        return false;
                    micros += (*p - '0') * scale;
                }
                if (p == from)
                    return false;
            }
        }
        // A zone after a time is the engine's to keep: the value is the time as written there,
        // and a write puts the row's zone back (TimeZoneOf).
        if (Type != ftDate)
            p += ZoneLength(std::string_view(p, static_cast<std::size_t>(end - p)));
        // Leftover text fails here, and so do 24:00 and second 60, which would otherwise turn into
        // a moment of the next day or minute.
        if (p != end || h > 23 || mi > 59 || s > 59)
            return false;
    }
    micros += ((h * 60LL + mi) * 60 + s) * 1000000;
    const double time = static_cast<double>(micros) / static_cast<double>(DayMicros);
    // Before day 0 the time part still counts away from zero: day -1 at 06:00 is -1.25, not -0.75.
    Value = date < 0 ? date - time : date + time;
    // Far from 1899 a double has no room for every microsecond.
    return MicrosOfDay(Value) == micros;
}

String IsoText(double Value, TFieldType Type)
{
    long long micros = MicrosOfDay(Value);
    double day = std::trunc(Value);
    // A time less than half a microsecond before midnight rounds to the full 86400000000; without
    // the carry it would print as hour 24.
    if (micros >= DayMicros) {
        micros -= DayMicros;
        day += 1;   // midnight of the next day, for negative dates as well
    }
    int y = 0, mo = 0, d = 0;
    DecodeDate(day, y, mo, d);
    char date[16], time[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", y, mo, d);
    const long long seconds = micros / 1000000;
    int n = std::snprintf(time, sizeof time, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    // A quarter second prints as ".250000" and is cut to ".25". The fraction is not 0 here, so the
    // loop meets a digit other than '0' before it could reach the point.
    if (const long long fraction = micros % 1000000) {
        n += std::snprintf(time + n, sizeof time - static_cast<std::size_t>(n), ".%06lld", fraction);
        while (time[n - 1] == '0')
            time[--n] = 0;
    }
    if (Type == ftDate)
        return UTF8ToString(date);
    if (Type == ftTime)
        return UTF8ToString(time);
    return UTF8ToString(StrCat(date, " ", time));
}

// Without a format or precision, to_chars writes the fewest digits that read back as the same
// double, so 0.1 stays "0.1". 32 characters hold the longest such text.
std::string ShortestText(double Value)
{
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, Value).ptr);
}

// Whether a whole number fits the field type's range.
bool FitsWhole(long long Value, TFieldType Type)
{
    switch (Type) {
    case ftSmallint: return Value >= -32768 && Value <= 32767;
    case ftWord: return Value >= 0 && Value <= 65535;
    case ftInteger:
    case ftAutoInc: return Value >= std::numeric_limits<std::int32_t>::min() && Value <= std::numeric_limits<std::int32_t>::max();
    default: return true;
    }
}

// The number must fill the whole trimmed text: "12 " is read, "12a" is not. A number out of T's
// range comes back as an error from from_chars and so answers false.
template <typename T>
bool ReadNumber(const String& Text, T& Value)
{
    const std::string t = StringToUTF8(Trim(Text));
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), Value);
    return ec == std::errc() && end == t.data() + t.size() && !t.empty();
}

// Code point of the UTF-16 text at I, stepping past a surrogate pair.
char32_t CodePointAt(const String& S, std::size_t& I)
{
    // A pair joins into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A
    // surrogate without its partner is returned as it is.
    char32_t c = S[I++];
    if (c >= 0xD800 && c < 0xDC00 && I < S.size() && S[I] >= 0xDC00 && S[I] < 0xE000)
        c = 0x10000 + ((c - 0xD800) << 10) + (S[I++] - 0xDC00);
    return c;
}

} // namespace

// The tests look for parts of the name, so their order matters: "BIGINT" contains "INT",
// "TIMESTAMP" contains "TIME", and "DATETIME" contains both "DATE" and "TIME". A shorter name
// tested first would take the longer one's columns.
TSqlFieldType FieldTypeFromDeclared(const String& Declared)
{
    const String u = UpperCase(Declared);
    if (Has(u, u"BOOL"))
        return {ftBoolean};
    if (Has(u, u"BIGINT") || Has(u, u"INT8"))
        return {ftLargeint};
    if (Has(u, u"INT"))
        return {ftInteger};
    if (Has(u, u"TIMESTAMP") || Has(u, u"DATETIME"))
        return {ftDateTime};
    if (Has(u, u"DATE"))
        return {ftDate};
    if (Has(u, u"TIME"))
        return {ftTime};
    if (Has(u, u"CHAR") || Has(u, u"CLOB") || Has(u, u"TEXT") || u.empty())
        return {ftString, SizeIn(u)};
    if (Has(u, u"BLOB") || Has(u, u"BYTEA"))
        return {ftMemo};
    if (Has(u, u"NUMERIC") || Has(u, u"DECIMAL")) {
        // "numeric(12,2)": 12 digits, 2 after the point.
        const int precision = SizeIn(u);
        // SizeIn needs an opening parenthesis, so one is put before the rest: "NUMERIC(12,2)"
        // leaves "2)", which becomes "(2)" and gives 2. Without a comma the scale is 0.
        const auto comma = u.find(u',');
        return {ftFMTBcd, comma == String::npos ? 0 : SizeIn(u"(" + u.substr(comma + 1)), precision};
    }
    if (Has(u, u"REAL") || Has(u, u"FLOA") || Has(u, u"DOUB") || Has(u, u"MONEY"))
        return {ftFloat};
    // A name that matches nothing above, such as "uuid", is shown as text.
    return {ftString, SizeIn(u)};
}

String EngineText(const TFieldValue& Raw)
{
    if (const auto* t = std::get_if<String>(&Raw))
        return *t;
    if (const auto* l = std::get_if<long long>(&Raw))
        return IntToStr(*l);
    if (const auto* d = std::get_if<double>(&Raw))
        return UTF8ToString(ShortestText(*d));
    if (const auto* b = std::get_if<bool>(&Raw))
        return *b ? u"true" : u"false";
    return u"NULL";
}

// Null fits every type. Otherwise the value's kind and the field's type decide together, and a
// caller must look at the answer: on false, Value holds a String even where the field stores
// numbers.
bool FromEngine(const TFieldValue& Raw, TFieldType Type, TFieldValue& Value)
{
    Value = {};
    if (IsNullValue(Raw))
        return true;
    const auto* text = std::get_if<String>(&Raw);
    const auto* whole = std::get_if<long long>(&Raw);
    const auto* real = std::get_if<double>(&Raw);
    const auto* truth = std::get_if<bool>(&Raw);
    auto asCame = [&] {
        Value = EngineText(Raw);
        return false;
    };
    // Decimals are stored as a string of digits and leave before the switch. Text goes straight to
    // TBcd, so its digits never pass through a double.
    if (Type == ftFMTBcd) {
        TBcd number;
        if (whole)
            Value = IntToStr(*whole);
        else if (real && std::isfinite(*real))
            Value = BcdToStr(DoubleToBcd(*real));
        else if (text && TryStrToBcd(*text, number))
            Value = BcdToStr(number);
        else
            return asCame();
        return true;
    }
    switch (StorageIndexOf(Type)) {
    case 1: { // whole numbers
        long long v = 0;
        // A real counts as whole only without a fraction: 2.0 gives 2, 2.7 stays text. The bound
        // is 2 to the 63rd, the first double past long long, where the cast would be undefined.
        if (whole)
            v = *whole;
        else if (real && std::isfinite(*real) && *real == std::trunc(*real) && std::fabs(*real) < 9223372036854775808.0)
            v = static_cast<long long>(*real);
        else if (truth)
            v = *truth;
        else if (!text || !ReadNumber(*text, v))
            return asCame();
        // The value fits a long long but perhaps not the field: 70000 for an ftWord is shown as it
        // came.
        if (!FitsWhole(v, Type))
            return asCame();
        Value = v;
        return true;
    }
    case 2: { // floating numbers, dates and times
        double v = 0;
        if (IsDateTimeType(Type)) {
            // A number in a date column is no date of any calendar the engines share.
            if (!text || !ParseIso(StringToUTF8(*text), Type, v))
                return asCame();
        } else if (real) {
            v = *real;
        } else if (whole && static_cast<long long>(static_cast<double>(*whole)) == *whole) {
            v = static_cast<double>(*whole);
        } else if (!text || !ReadNumber(*text, v)) {
            return asCame();
        }
        Value = v;
        return true;
    }
    case 3: { // Booleans
        if (truth) {
            Value = *truth;
            return true;
        }
        // Only 0 and 1 count as truth values; a 2 has no text to try below and ends in asCame.
        if ((whole && (*whole == 0 || *whole == 1)) || (real && (*real == 0 || *real == 1))) {
            Value = whole ? *whole == 1 : *real == 1;
            return true;
        }
        const String t = text ? LowerCase(Trim(*text)) : String();
        if (t == u"1" || t == u"t" || t == u"true" || t == u"y" || t == u"yes")
            Value = true;
        else if (t == u"0" || t == u"f" || t == u"false" || t == u"n" || t == u"no")
            Value = false;
        else
            return asCame();
        return true;
    }
    default: // text
        // A Boolean becomes "1" or "0" here, unlike the "true" and "false" of EngineText.
        Value = truth ? String(*truth ? u"1" : u"0") : EngineText(Raw);
        return true;
    }
}

String TimeZoneOf(const TFieldValue& Raw)
{
    const auto* text = std::get_if<String>(&Raw);
    if (!text)
        return {};
    // These are the lengths of "Z", "+02", "+05:30" and "+05:30:00". The colon asked for before
    // the zone keeps the "-21" of the plain date "2026-12-21" from passing as one.
    for (std::size_t length : {1, 3, 6, 9}) {
        if (text->size() <= length + 5)   // a zone follows at least "HH:MM"
            break;
        const std::string tail = StringToUTF8(text->substr(text->size() - length));
        const String before = text->substr(0, text->size() - length);
        if (ZoneLength(tail) == length && before.back() >= u'0' && before.back() <= u'9' && before.find(u':') != String::npos)
            return text->substr(text->size() - length);
    }
    return {};
}

TFieldValue FromEngine(const TFieldValue& Raw, TFieldType Type)
{
    TFieldValue v;
    return FromEngine(Raw, Type, v) ? v : TFieldValue();
}

TFieldValue ToEngine(const TFieldValue& Value, TFieldType Type)
{
    // Only a double in a date or time field changes. Text that was shown as it came, nulls and
    // decimals pass through as they are.
    if (auto* d = std::get_if<double>(&Value); d && IsDateTimeType(Type))
        return IsoText(*d, Type);
    return Value;
}

int CompareKeys(const TFieldValue& A, const TFieldValue& B)
{
    // A whole number and a fraction in one key column (SQLite) sort by value, as there.
    const auto* ai = std::get_if<long long>(&A);
    const auto* bi = std::get_if<long long>(&B);
    const auto* ad = std::get_if<double>(&A);
    const auto* bd = std::get_if<double>(&B);
    if ((ai && bd) || (ad && bi)) {
        const long double a = ai ? static_cast<long double>(*ai) : *ad, b = bi ? static_cast<long double>(*bi) : *bd;
        // Equal values of different kinds still get an order: 1 sorts before 1.0, and swapping the
        // arguments swaps the sign.
        return a < b ? -1 : a > b ? 1 : ai ? -1 : 1;
    }
    if (ad && bd)
        return *ad < *bd ? -1 : *ad > *bd ? 1 : 0;
    // Other mixed kinds rank by their place in the TFieldValue variant, so reordering its
    // alternatives would change the key order.
    if (A.index() != B.index())
        return A.index() < B.index() ? -1 : 1;
    if (auto* a = std::get_if<long long>(&A)) {
        long long b = std::get<long long>(B);
        return *a < b ? -1 : *a > b ? 1 : 0;
    }
    if (auto* a = std::get_if<String>(&A)) {
        const String& b = std::get<String>(B);
        std::size_t i = 0, j = 0;
        while (i < a->size() && j < b.size()) {
            // Comparing code points matters above U+FFFF: U+1F600 starts with the unit D83D, which
            // would sort before U+FFFD, though its code point is higher.
            char32_t x = CodePointAt(*a, i), y = CodePointAt(b, j);
            if (x != y)
                return x < y ? -1 : 1;
        }
        // When one text begins with the other, the shorter comes first: "ab" before "abc".
        return i < a->size() ? 1 : j < b.size() ? -1 : 0;
    }
    return 0;
}
