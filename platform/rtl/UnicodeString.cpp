/*
 * Converts between UTF-8 bytes and UTF-16 strings and does small text chores on the latter.
 * Decoding reads one sequence at a time and hands each code point to AppendCodePoint, which splits
 * it into surrogates where needed. Two readers of UTF-8 apply the same validity rules with
 * different outcomes: UTF8ToString replaces what is invalid and goes on, InvalidUTF8Offset stops
 * and reports where. A change to what counts as valid has to be made in both.
 */
#include "UnicodeString.h"

String UTF8ToString(std::string_view in)
{
    String out;
    // Enough for any input: a sequence of one to three bytes yields one unit, four bytes yield
    // two.
    out.reserve(in.size());
    const auto* p = reinterpret_cast<const unsigned char*>(in.data());
    const std::size_t n = in.size();
    std::size_t i = 0;
    // The bounds test comes first, so a sequence cut off at the end of the input is never read
    // past.
    auto cont = [&](std::size_t k) { return k < n && (p[k] & 0xC0) == 0x80; };
    while (i < n) {
        unsigned c = p[i];
        // The defaults stand for a bad byte: one U+FFFD, then on by a single byte. E2 82 41 gives
        // U+FFFD, U+FFFD, "A", so a valid character after a broken sequence survives.
        char32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if (c >= 0xC2 && c <= 0xDF && cont(i + 1)) {
            cp = ((c & 0x1F) << 6) | (p[i + 1] & 0x3F);
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF && cont(i + 1) && cont(i + 2)) {
            char32_t v = ((c & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F);
            // Overlong forms (E0 80 80) and encoded surrogates (ED A0 80) keep the defaults, so
            // each of their three bytes becomes its own U+FFFD.
            if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) {
                cp = v;
                len = 3;
            }
        } else if (c >= 0xF0 && c <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            char32_t v = ((c & 0x07) << 18) | ((p[i + 1] & 0x3F) << 12) | ((p[i + 2] & 0x3F) << 6) | (p[i + 3] & 0x3F);
            if (v >= 0x10000 && v <= 0x10FFFF) {
                cp = v;
                len = 4;
            }
        }
        i += len;
        AppendCodePoint(out, cp);
    }
    return out;
}

std::size_t InvalidUTF8Offset(std::string_view Utf8)
{
    const auto* s = reinterpret_cast<const unsigned char*>(Utf8.data());
    const std::size_t n = Utf8.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned c = s[i];
        // The leading bits give the length; 0 marks a byte that cannot start a sequence.
        const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // Written as n - i, which cannot wrap because i is below n.
        if (len == 0 || len > n - i)
            return i;
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        for (std::size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return i;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Indexed by length: the smallest code point that needs that many bytes. C0 80 decodes to
        // 0, below 0x80, so it is refused as overlong.
        static constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < Least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return i;
        i += len;
    }
    return std::string_view::npos;
}

void AppendCodePoint(String& Out, char32_t CodePoint)
{
    if (CodePoint >= 0x10000) {
        // U+1F600 leaves 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten, 0x200,
        // give DE00.
        CodePoint -= 0x10000;
        Out.push_back(static_cast<char16_t>(0xD800 + (CodePoint >> 10)));
        Out.push_back(static_cast<char16_t>(0xDC00 + (CodePoint & 0x3FF)));
    } else {
        // A lone surrogate is stored as is, which lets the case functions hand it through.
        Out.push_back(static_cast<char16_t>(CodePoint));
    }
}

std::string StringToUTF8(std::u16string_view in)
{
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        char32_t cp = in[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (in[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        // Each byte after the first carries six bits: U+20AC becomes E2 82 AC.
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

String IntToStr(long long Value)
{
    const std::string s = std::to_string(Value);
    return String(s.begin(), s.end());
}

String Trim(const String& Text)
{
    std::size_t b = 0, e = Text.size();
    // Strips everything up to U+0020, so tabs, line ends and control characters too, but not
    // U+00A0. Text of blanks alone ends with b equal to e and gives "".
    while (b < e && Text[b] <= u' ')
        ++b;
    while (e > b && Text[e - 1] <= u' ')
        --e;
    return Text.substr(b, e - b);
}

String UpperCase(const String& Text)
{
    String r = Text;
    for (auto& c : r)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - 32);
    return r;
}

String LowerCase(const String& Text)
{
    String r = Text;
    for (auto& c : r)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + 32);
    return r;
}
