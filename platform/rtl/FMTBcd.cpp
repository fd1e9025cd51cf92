/*
 * Does exact decimal arithmetic on strings of digits, with the sign and the scale kept apart.
 * Addition pads both numbers to the larger scale and then adds or subtracts magnitudes by the
 * signs; subtraction and comparison are built on it. Operations that can leave leading zeros end
 * in Normalize, which restores the stored form, where zero is an empty string without a sign. Text
 * is the way in for doubles too: DoubleToBcd prints the value and parses it with TryStrToBcd.
 */
#include "FMTBcd.h"

#include "Exceptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Exponents past this would make numbers of more digits than any engine keeps.
constexpr long MaxExponent = 100000;

// Length decides first, so this is numeric order for digit strings of one scale without leading
// zeros: "125" is above "99", though it sorts before it as text.
int CompareMagnitudes(const std::string& A, const std::string& B)
{
    if (A.size() != B.size())
        return A.size() < B.size() ? -1 : 1;
    const int c = A.compare(B);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// A + B for digit strings of the same scale.
std::string AddMagnitudes(const std::string& A, const std::string& B)
{
    std::string sum;
    int carry = 0;
    // Digits are taken from the right and reversed at the end. The loop runs on while a carry is
    // left, so "99" + "1" grows to "100".
    for (std::size_t i = 0; i < std::max(A.size(), B.size()) || carry; ++i) {
        int d = carry;
        if (i < A.size())
            d += A[A.size() - 1 - i] - '0';
        if (i < B.size())
            d += B[B.size() - 1 - i] - '0';
        sum.push_back(static_cast<char>('0' + d % 10));
        carry = d / 10;
    }
    std::reverse(sum.begin(), sum.end());
    return sum;
}

// A - B for A >= B.
std::string SubtractMagnitudes(const std::string& A, const std::string& B)
{
    std::string diff;
    int borrow = 0;
    for (std::size_t i = 0; i < A.size(); ++i) {
        // For "150" - "25" the last place is 0 - 5 = -5, stored as 5 with a borrow, then 5 - 1 - 2
        // = 2, then 1: "125". Leading zeros can stay, as in "100" - "99" = "001".
        int d = A[A.size() - 1 - i] - '0' - borrow - (i < B.size() ? B[B.size() - 1 - i] - '0' : 0);
        borrow = d < 0;
        diff.push_back(static_cast<char>('0' + (d + 10) % 10));
    }
    std::reverse(diff.begin(), diff.end());
    return diff;
}

} // namespace

void TBcd::Normalize()
{
    // Only the digits are stripped, not the scale: "005" with scale 2 becomes "5" with scale 2,
    // still 0.05.
    const auto first = FDigits.find_first_not_of('0');
    FDigits.erase(0, first == std::string::npos ? FDigits.size() : first);
    if (FDigits.empty())
        FNegative = false;
}

int TBcd::WholeDigits() const
{
    return std::max(0, static_cast<int>(FDigits.size()) - FScale);
}

TBcd TBcd::operator-() const
{
    TBcd r = *this;
    // Zero keeps its positive sign, as the class requires.
    r.FNegative = !FNegative && !FDigits.empty();
    return r;
}

TBcd operator+(const TBcd& A, const TBcd& B)
{
    TBcd r;
    // Equal scales let the digit strings be handled as whole numbers: 1.5 + -0.25 becomes "150"
    // and "25", giving "125" with scale 2.
    r.FScale = std::max(A.FScale, B.FScale);
    const std::string a = A.FDigits + std::string(static_cast<std::size_t>(r.FScale - A.FScale), '0');
    const std::string b = B.FDigits + std::string(static_cast<std::size_t>(r.FScale - B.FScale), '0');
    if (A.FNegative == B.FNegative) {
        r.FDigits = AddMagnitudes(a, b);
        r.FNegative = A.FNegative;
    } else if (CompareMagnitudes(a, b) >= 0) {
        r.FDigits = SubtractMagnitudes(a, b);
        r.FNegative = A.FNegative;
    } else {
        r.FDigits = SubtractMagnitudes(b, a);
        r.FNegative = B.FNegative;
    }
    // Opposite numbers cancel to a row of zeros that still carries A's sign; this empties it and
    // clears the sign. The scale stays, so 1.50 - 1.50 has scale 2.
    r.Normalize();
    return r;
}

int CompareBcd(const TBcd& A, const TBcd& B)
{
    const TBcd d = A - B;
    return d.IsZero() ? 0 : d.FNegative ? -1 : 1;
}

TBcd TBcd::Rounded(int Digits) const
{
    TBcd r = *this;
    if (Digits >= FScale) {
        // For zero the appended digits are stripped again by Normalize, and only the scale
        // changes.
        r.FDigits.append(static_cast<std::size_t>(Digits - FScale), '0');
        r.FScale = Digits;
        r.Normalize();
        return r;
    }
    const std::size_t cut = static_cast<std::size_t>(FScale - Digits);
    std::string kept = cut < FDigits.size() ? FDigits.substr(0, FDigits.size() - cut) : std::string();
    // The first dropped digit decides. When every digit is cut it can still round up: 0.5 to 0
    // places has cut 1, kept "" and yields "1". For 0.05 cut is 2 with one digit stored, so the
    // first dropped digit is an implied 0. The sign plays no part, so -2.5 becomes -3.
    const bool up = cut <= FDigits.size() && FDigits[FDigits.size() - cut] >= '5';
    r.FDigits = up ? AddMagnitudes(kept, "1") : kept;
    r.FScale = Digits;
    r.Normalize();
    return r;
}

TBcd TBcd::Trimmed() const
{
    TBcd r = *this;
    // The scale bounds the loop, so the zeros of 100 are kept.
    while (r.FScale > 0 && !r.FDigits.empty() && r.FDigits.back() == '0') {
        r.FDigits.pop_back();
        --r.FScale;
    }
    if (r.FDigits.empty())
        r.FScale = 0;
    return r;
}

bool TryStrToBcd(const String& Text, TBcd& Value, char16_t Separator)
{
    std::size_t i = 0, n = Text.size();
    while (i < n && Text[i] == u' ')
        ++i;
    while (n > i && Text[n - 1] == u' ')
        --n;
    // The number is built in r and moved to Value at the end, so a failed parse leaves Value as it
    // was.
    TBcd r;
    if (i < n && (Text[i] == u'-' || Text[i] == u'+'))
        r.FNegative = Text[i++] == u'-';
    bool digits = false, point = false;
    for (; i < n; ++i) {
        const char16_t c = Text[i];
        if (c >= u'0' && c <= u'9') {
            r.FDigits.push_back(static_cast<char>(c));
            digits = true;
            if (point)
                ++r.FScale;
        } else if (c == Separator && !point) {
            point = true;
        } else {
            break;
        }
    }
    // One digit on either side of the point is enough, so "5." and ".5" both pass.
    if (!digits)
        return false;
    if (i < n && (Text[i] == u'e' || Text[i] == u'E')) {
        ++i;
        bool negative = false;
        if (i < n && (Text[i] == u'-' || Text[i] == u'+'))
            negative = Text[i++] == u'-';
        long exponent = 0;
        const std::size_t from = i;
        // Checking at each digit stops a long exponent before it can overflow.
        for (; i < n && Text[i] >= u'0' && Text[i] <= u'9'; ++i)
            if ((exponent = exponent * 10 + (Text[i] - u'0')) > MaxExponent)
                return false;
        if (i == from)
            return false;
        // The exponent only moves the point: 1.5e3 has scale 1 - 3 = -2, so two zeros are appended
        // for 1500, while 1.5e-3 has scale 4, 0.0015.
        const long scale = r.FScale + (negative ? exponent : -exponent);
        if (scale < 0)
            r.FDigits.append(static_cast<std::size_t>(-scale), '0');
        r.FScale = static_cast<int>(std::max(0L, scale));
        if (scale > MaxExponent)
            return false;
    }
    if (i != n)
        return false;
    r.Normalize();
    Value = std::move(r);
    return true;
}

TBcd StrToBcd(const String& Text, char16_t Separator)
{
    TBcd v;
    if (!TryStrToBcd(Text, v, Separator))
        throw EConvertError(u"'" + Text + u"' is not a valid decimal number");
    return v;
}

String BcdToStr(const TBcd& Value, char16_t Separator)
{
    std::string digits = Value.FDigits;
    const auto scale = static_cast<std::size_t>(Value.FScale);
    // Zeros are added until one digit stands before the point: "5" with scale 2 becomes "005",
    // printed as 0.05, and an empty zero becomes "0".
    if (digits.size() <= scale)
        digits.insert(0, scale + 1 - digits.size(), '0');
    String text = Value.FNegative ? u"-" : u"";
    text.reserve(digits.size() + 2);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i == digits.size() - scale && scale > 0)
            text.push_back(Separator);
        text.push_back(static_cast<char16_t>(digits[i]));
    }
    return text;
}

double BcdToDouble(const TBcd& Value)
{
    // 12.50 is written as "1250e-2", so no point is needed and from_chars does the one rounding.
    const std::string text = (Value.FNegative ? "-" : "") + (Value.FDigits.empty() ? std::string("0") : Value.FDigits) + "e" +
                             std::to_string(-Value.FScale);
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    // Past the range from_chars answers out of range and leaves d: the nearest is an infinity.
    if (Value.WholeDigits() > 309)
        d = Value.FNegative ? -HUGE_VAL : HUGE_VAL;
    return d;
}

TBcd DoubleToBcd(double Value)
{
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, Value).ptr;
    TBcd v;
    // Infinities and NaN print without digits, so the parser refuses them.
    if (!TryStrToBcd(UTF8ToString(std::string_view(buf, static_cast<std::size_t>(end - buf))), v))
        throw EConvertError(u"A floating point number that is not finite has no decimal value");
    return v;
}
