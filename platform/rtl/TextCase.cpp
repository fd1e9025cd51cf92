// Comparison that no language changes: ASCII case for identifiers, and a fold of every script's
// case by code point for orders kept in a structure. The simple mappings come from the C.UTF-8
// locale object, never from the process locale, so the result does not depend on setlocale.
// User text goes through TextLocale.cpp instead.

#include "SysUtils.h"

#include <clocale>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

namespace {

locale_t CaseLocale()
{
    // Opened once, on first use, and shared by all later calls. The names are tried in order; if
    // none can be opened the result is null, and letters beyond ASCII then keep their case.
    static const locale_t loc = [] {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
            if (locale_t l = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr)))
                return l;
        }
        return static_cast<locale_t>(nullptr);
    }();
    return loc;
}

// Reads one code point at i and moves i past it, by two units for a surrogate pair. D83D DE00
// gives 0x10000 + 0xF400 + 0x200 = U+1F600. An unpaired surrogate is returned as it stands. i must
// be below s.size().
char32_t NextCodePoint(const String& s, std::size_t& i)
{
    char32_t c = s[i++];
    if (c >= 0xD800 && c <= 0xDBFF && i < s.size() && s[i] >= 0xDC00 && s[i] <= 0xDFFF)
        c = 0x10000 + ((c - 0xD800) << 10) + (s[i++] - 0xDC00);
    return c;
}

char32_t ToUpper(char32_t c)
{
    // ASCII is answered without the locale, so it works even when CaseLocale returns null.
    if (c < 0x80)
        return c >= 'a' && c <= 'z' ? c - 32 : c;
    if (c >= 0xD800 && c <= 0xDFFF)
        return c;
    locale_t l = CaseLocale();
    return l ? static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), l)) : c;
}

char32_t ToLower(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    if (c >= 0xD800 && c <= 0xDFFF)
        return c;
    locale_t l = CaseLocale();
    return l ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), l)) : c;
}

// Lower of upper: folds the letters with several cases (final sigma, Kelvin sign) together.
char32_t Fold(char32_t c) { return ToLower(ToUpper(c)); }

// Orders by mapped code point, not by code unit: U+FF5E sorts before U+1F600, although the
// latter's first unit, D83D, is smaller. When one text is a prefix of the other, the shorter comes
// first.
template <typename F>
int CompareBy(const String& A, const String& B, F Map)
{
    std::size_t i = 0, j = 0;
    while (i < A.size() && j < B.size()) {
        const char32_t a = Map(NextCodePoint(A, i));
        const char32_t b = Map(NextCodePoint(B, j));
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (i < A.size())
        return 1;
    if (j < B.size())
        return -1;
    return 0;
}

// Folding goes to lower case, so "_" (0x5F) sorts before every letter.
char32_t AsciiFold(char32_t c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }
char32_t Same(char32_t c) { return c; }

} // namespace

int CompareFoldedText(const String& A, const String& B) { return CompareBy(A, B, Fold); }
int CompareText(const String& A, const String& B) { return CompareBy(A, B, AsciiFold); }
bool SameText(const String& A, const String& B) { return CompareText(A, B) == 0; }
int CompareStr(const String& A, const String& B) { return CompareBy(A, B, Same); }
