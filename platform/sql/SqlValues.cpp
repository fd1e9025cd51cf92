#include "SqlValues.h"

#include "DateUtils.h"
#include "SysUtils.h"
#include "StrCat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

bool Has(const String& Upper, std::u16string_view Part)
{
    return Upper.find(Part) != String::npos;
}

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

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS[.fff]]", the 'T' form, or "HH:MM[:SS]".
bool ParseIso(const std::string& Text, TFieldType Type, double& Value)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    TDateTime date = 0, time = 0;
    if (Type == ftTime) {
        if (std::sscanf(Text.c_str(), "%2d:%2d:%2d", &h, &mi, &s) < 2)
            return false;
    } else {
        char sep = 0;
        int n = std::sscanf(Text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d.%3d", &y, &mo, &d, &sep, &h, &mi, &s, &ms);
        if (n < 3 || !TryEncodeDate(y, mo, d, date))
            return false;
        if (n > 3 && sep != ' ' && sep != 'T')
            return false;
    }
    if (!TryEncodeTime(h, mi, s, ms, time))
        return false;
    Value = date < 0 ? date - time : date + time;
    return true;
}

std::string TwoDigits(int V)
{
    return StrCat(V < 10 ? "0" : "", std::to_string(V));
}

String IsoText(double Value, TFieldType Type)
{
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(Value, y, mo, d, h, mi, s, ms);
    std::string date = std::to_string(y) + "-" + TwoDigits(mo) + "-" + TwoDigits(d);
    std::string time = TwoDigits(h) + ":" + TwoDigits(mi) + ":" + TwoDigits(s);
    if (ms)
        time += StrCat(".", ms < 100 ? (ms < 10 ? "00" : "0") : "", std::to_string(ms));
    if (Type == ftDate)
        return UTF8ToString(date);
    if (Type == ftTime)
        return UTF8ToString(time);
    return UTF8ToString(date + " " + time);
}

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
    char32_t c = S[I++];
    if (c >= 0xD800 && c < 0xDC00 && I < S.size() && S[I] >= 0xDC00 && S[I] < 0xE000)
        c = 0x10000 + ((c - 0xD800) << 10) + (S[I++] - 0xDC00);
    return c;
}

} // namespace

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
    if (Has(u, u"REAL") || Has(u, u"FLOA") || Has(u, u"DOUB") || Has(u, u"NUMERIC") || Has(u, u"DECIMAL") || Has(u, u"MONEY"))
        return {ftFloat};
    return {ftString, SizeIn(u)};
}

TFieldValue FromEngine(const TFieldValue& Raw, TFieldType Type)
{
    if (IsNullValue(Raw))
        return {};
    const auto* text = std::get_if<String>(&Raw);
    switch (StorageIndexOf(Type)) {
    case 1: { // whole numbers
        if (auto* l = std::get_if<long long>(&Raw))
            return *l;
        if (auto* d = std::get_if<double>(&Raw))
            return std::isfinite(*d) ? TFieldValue(static_cast<long long>(*d)) : TFieldValue();
        if (auto* b = std::get_if<bool>(&Raw))
            return static_cast<long long>(*b);
        long long v = 0;
        return ReadNumber(*text, v) ? TFieldValue(v) : TFieldValue();
    }
    case 2: { // floating numbers, dates and times
        if (auto* d = std::get_if<double>(&Raw))
            return *d;
        if (auto* l = std::get_if<long long>(&Raw))
            return static_cast<double>(*l);
        if (!text)
            return {};
        double v = 0;
        if (Type == ftDate || Type == ftTime || Type == ftDateTime)
            return ParseIso(StringToUTF8(*text), Type, v) ? TFieldValue(v) : TFieldValue();
        return ReadNumber(*text, v) ? TFieldValue(v) : TFieldValue();
    }
    case 3: { // Booleans
        if (auto* b = std::get_if<bool>(&Raw))
            return *b;
        if (auto* l = std::get_if<long long>(&Raw))
            return *l != 0;
        if (auto* d = std::get_if<double>(&Raw))
            return *d != 0;
        const String t = LowerCase(Trim(*text));
        if (t == u"1" || t == u"t" || t == u"true" || t == u"y" || t == u"yes")
            return true;
        if (t == u"0" || t == u"f" || t == u"false" || t == u"n" || t == u"no")
            return false;
        return {};
    }
    default: // text
        if (text)
            return *text;
        if (auto* l = std::get_if<long long>(&Raw))
            return IntToStr(*l);
        if (auto* d = std::get_if<double>(&Raw))
            return FloatToStr(*d);
        return String(std::get<bool>(Raw) ? u"1" : u"0");
    }
}

TFieldValue ToEngine(const TFieldValue& Value, TFieldType Type)
{
    if (auto* d = std::get_if<double>(&Value); d && (Type == ftDate || Type == ftTime || Type == ftDateTime))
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
        return a < b ? -1 : a > b ? 1 : ai ? -1 : 1;
    }
    if (ad && bd)
        return *ad < *bd ? -1 : *ad > *bd ? 1 : 0;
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
            char32_t x = CodePointAt(*a, i), y = CodePointAt(b, j);
            if (x != y)
                return x < y ? -1 : 1;
        }
        return i < a->size() ? 1 : j < b.size() ? -1 : 0;
    }
    return 0;
}
