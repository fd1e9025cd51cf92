/*
 * Turns numbers into text and text into numbers, and does small jobs on strings such as trimming,
 * quoting and splitting field lists. Integer readers all end in one 64-bit parser, and
 * floating-point readers in the TryStrToFloat that takes settings, so a change to the accepted
 * syntax belongs there. On bad input the Try forms return false and leave the caller's value
 * alone, the Def forms answer the default, and the plain forms throw EConvertError. Floating-point
 * calls without a settings argument use the global FormatSettings.
 */
#include "SysUtils.h"

#include "Exceptions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// A double holds any decimal of 15 significant digits faithfully; rounding there hides binary
// noise, so 0.1 + 0.2 is shown as 0.3.
constexpr int GeneralDigits = 15;

// Control characters, tabs and line ends included, count as blank; a no-break space (U+00A0) does
// not.
bool IsBlank(char16_t c) { return c <= u' '; }

// The ASCII form of Text, or false when it holds anything else (no number does).
bool ToAscii(const String& Text, std::string& Out)
{
    Out.clear();
    Out.reserve(Text.size());
    for (char16_t c : Text) {
        if (c >= 0x80 || c == 0)
            return false;
        Out.push_back(static_cast<char>(c));
    }
    return true;
}

// Accepts leading blanks, one sign, then decimal digits or hexadecimal ones after "$" or "0x":
// "-$10" is -16. Trailing blanks are not skipped, so "12 " is refused.
bool ParseInt64(const String& Text, long long& Value)
{
    std::string s;
    if (!ToAscii(Text, s))
        return false;
    std::size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Nothing is left after the blanks, sign or prefix, as in "", "-" or "0x".
    if (i >= s.size())
        return false;
    // The magnitude is read unsigned because that of the smallest value, 9223372036854775808, does
    // not fit a long long. It also means that a second sign is refused.
    unsigned long long magnitude = 0;
    const char* first = s.data() + i;
    const char* last = s.data() + s.size();
    auto [end, ec] = std::from_chars(first, last, magnitude, base);
    if (ec != std::errc{} || end != last)
        return false;
    constexpr auto maxPositive = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    if (negative) {
        if (magnitude > maxPositive + 1)
            return false;
        // Negating 2^63 as a long long would overflow, so the minimum is named outright.
        Value = magnitude == maxPositive + 1 ? std::numeric_limits<long long>::min() : -static_cast<long long>(magnitude);
    } else {
        // Hexadecimal input is a magnitude too, not a bit pattern: "$FFFFFFFFFFFFFFFF" is refused
        // rather than read as -1.
        if (magnitude > maxPositive)
            return false;
        Value = static_cast<long long>(magnitude);
    }
    return true;
}

} // namespace

// Starts from the type's own defaults, not from the global FormatSettings, so the user's settings
// do not show through.
TFormatSettings TFormatSettings::Invariant()
{
    TFormatSettings s;
    s.ShortTimeFormat = u"hh:nn";
    s.LongTimeFormat = u"hh:nn:ss";
    return s;
}

String FloatToStr(double Value)
{
    return FloatToStr(Value, FormatSettings);
}

String FloatToStr(double Value, const TFormatSettings& Settings)
{
    // These texts are for display only; TryStrToFloat refuses them.
    if (std::isnan(Value))
        return u"NAN";
    if (std::isinf(Value))
        return Value > 0 ? u"INF" : u"-INF";
    // Negative zero ends here as well and loses its sign.
    if (Value == 0)
        return u"0";

    // d.dddddddddddddde[+-]x: the 15 significant digits, rounded, and the decimal exponent.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(Value), std::chars_format::scientific, GeneralDigits - 1);
    TICKROW_ASSERT(res.ec == std::errc{});
    const std::string text(buf, res.ptr);
    const auto e = text.find('e');
    // Drops the point at index 1. For 1234.5 the text is "1.23450000000000e+03", which leaves the
    // digits 12345, once the zeros are stripped, and the exponent 3.
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    const int exponent = std::stoi(text.substr(e + 1));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    String out;
    if (Value < 0)
        out.push_back(u'-');
    auto put = [&](const std::string& s) { out.append(s.begin(), s.end()); };
    // Plain notation covers exponents from -5 to 14: 0.00001 stays as it is, while 0.000001
    // becomes "1E-6" and 10^15 becomes "1E15".
    if (exponent >= GeneralDigits || exponent < -5) {
        put(digits.substr(0, 1));
        if (digits.size() > 1) {
            out.push_back(Settings.DecimalSeparator);
            put(digits.substr(1));
        }
        out.push_back(u'E');
        put(std::to_string(exponent));
    } else if (exponent < 0) {
        out.push_back(u'0');
        out.push_back(Settings.DecimalSeparator);
        out.append(static_cast<std::size_t>(-exponent - 1), u'0');
        put(digits);
    } else {
        // The number of digits before the separator. 1234.5 has 4, giving "1234" and "5"; 1200 has
        // 4 but only the digits 12 left, so two zeros are put back.
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            put(digits);
            out.append(whole - digits.size(), u'0');
        } else {
            put(digits.substr(0, whole));
            out.push_back(Settings.DecimalSeparator);
            put(digits.substr(whole));
        }
    }
    return out;
}

bool TryStrToInt64(const String& Text, long long& Value)
{
    return ParseInt64(Text, Value);
}

long long StrToInt64(const String& Text)
{
    long long v = 0;
    if (!ParseInt64(Text, v))
        throw EConvertError(u"'" + Text + u"' is not a valid integer value");
    return v;
}

long long StrToInt64Def(const String& Text, long long Default)
{
    long long v = 0;
    return ParseInt64(Text, v) ? v : Default;
}

bool TryStrToInt(const String& Text, int& Value)
{
    long long v = 0;
    // Parsed in 64 bits and then checked, so "$FFFFFFFF" (4294967295) fails instead of wrapping to
    // -1.
    if (!ParseInt64(Text, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    Value = static_cast<int>(v);
    return true;
}

int StrToInt(const String& Text)
{
    int v = 0;
    if (!TryStrToInt(Text, v))
        throw EConvertError(u"'" + Text + u"' is not a valid integer value");
    return v;
}

int StrToIntDef(const String& Text, int Default)
{
    int v = 0;
    return TryStrToInt(Text, v) ? v : Default;
}

bool TryStrToFloat(const String& Text, double& Value, const TFormatSettings& Settings)
{
    const String trimmed = Trim(Text);
    std::string s;
    s.reserve(trimmed.size());
    for (char16_t c : trimmed) {
        // from_chars knows only '.', whatever the locale, so the user's separator is translated.
        // With a comma set, "1,5" is read as 1.5 and "1.5" is refused.
        if (c == Settings.DecimalSeparator)
            s.push_back('.');
        else if (c >= 0x80 || c == 0 || c == u'.')
            return false; // '.' is only a separator when the settings say so
        else
            s.push_back(static_cast<char>(c));
    }
    bool negative = false;
    std::size_t i = 0;
    // from_chars takes no '+', so the sign is handled here; a second one fails the test on the
    // first character of body.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    const std::string body = s.substr(i);
    // Digits must come first: from_chars would take hexadecimal forms, and "inf" and "nan",
    // which the fields and the stored data refuse as no numbers, so they are refused here too.
    if (body.empty() || !((body[0] >= '0' && body[0] <= '9') || body[0] == '.'))
        return false;
    double v = 0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::general);
    // Refuses values out of range, such as "1e999", and leftovers: "1.2.3" stops at the second
    // point and "0x10" at the x.
    if (ec != std::errc{} || end != body.data() + body.size())
        return false;
    Value = negative ? -v : v;
    return true;
}

bool TryStrToFloat(const String& Text, double& Value)
{
    return TryStrToFloat(Text, Value, FormatSettings);
}

double StrToFloat(const String& Text, const TFormatSettings& Settings)
{
    double v = 0;
    if (!TryStrToFloat(Text, v, Settings))
        throw EConvertError(u"'" + Text + u"' is not a valid floating point value");
    return v;
}

double StrToFloat(const String& Text)
{
    return StrToFloat(Text, FormatSettings);
}

double StrToFloatDef(const String& Text, double Default)
{
    double v = 0;
    return TryStrToFloat(Text, v) ? v : Default;
}

// Steps through a list separated by semicolons; Pos is 1-based and moves to the start of the next
// name. For "Id; Name" it goes from 1 to 4, then to 9, past the end. An empty name can also come
// from "A;;B", so a loop should test Pos against the length, not the result.
String ExtractFieldName(const String& Fields, int& Pos)
{
    // Pos - 1 would wrap to a huge index below.
    if (Pos < 1)
        throw EListError(u"ExtractFieldName: position " + IntToStr(Pos) + u" is before the start of '" + Fields + u"'");
    const auto len = static_cast<long long>(Fields.size());
    if (Pos > len)
        return String();
    std::size_t i = static_cast<std::size_t>(Pos - 1);
    const std::size_t start = i;
    while (i < Fields.size() && Fields[i] != u';')
        ++i;
    String name = Trim(Fields.substr(start, i - start));
    if (i < Fields.size())
        ++i;
    Pos = static_cast<int>(i + 1);
    return name;
}

String TrimLeft(const String& Text)
{
    std::size_t b = 0;
    while (b < Text.size() && IsBlank(Text[b]))
        ++b;
    return Text.substr(b);
}

String TrimRight(const String& Text)
{
    std::size_t e = Text.size();
    while (e > 0 && IsBlank(Text[e - 1]))
        --e;
    return Text.substr(0, e);
}

// Quotes inside the text are doubled: it's becomes 'it''s' when Quote is an apostrophe.
String QuotedStr(const String& Text, char16_t Quote)
{
    String r(1, Quote);
    for (char16_t c : Text) {
        r.push_back(c);
        if (c == Quote)
            r.push_back(c);
    }
    r.push_back(Quote);
    return r;
}

String StringReplaceAll(const String& Text, const String& From, const String& To)
{
    // An empty From would be found at pos each time without moving it, and the loop would never
    // end.
    if (From.empty())
        return Text;
    String r;
    std::size_t pos = 0;
    for (;;) {
        const auto hit = Text.find(From, pos);
        if (hit == String::npos)
            break;
        r.append(Text, pos, hit - pos);
        r.append(To);
        // Going on behind the hit in Text means inserted text is not searched again, so replacing
        // "a" with "aa" ends, and "aaa" with "aa" replaced by "b" gives "ba".
        pos = hit + From.size();
    }
    r.append(Text, pos, String::npos);
    return r;
}
