// Format settings from a C locale: separators from LC_NUMERIC, date and time formats and
// names from LC_TIME, the C format directives turned into FormatDateTime letters.

#include "SysUtils.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <string>

namespace {

bool IsCLocale(const std::string& Name)
{
    return Name.empty() || Name == "C" || Name == "POSIX" || Name.rfind("C.", 0) == 0;
}

// The locale name a C program would use for one category.
std::string EnvironmentLocale(const char* Category)
{
    for (const char* var : {"LC_ALL", Category, "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v)
            return v;
    }
    return "C";
}

// Texts of the locale in its own character set; only UTF-8, ASCII and Latin-1 are read,
// anything else keeps the English default.
bool Decode(const char* Text, const char* Codeset, String& Out)
{
    if (!Text)
        return false;
    const std::string cs = Codeset ? Codeset : "";
    if (cs == "UTF-8" || cs == "utf8" || cs == "ANSI_X3.4-1968") {
        Out = UTF8ToString(Text);
        return true;
    }
    if (cs == "ISO-8859-1" || cs == "ISO-8859-15") {
        Out.clear();
        for (const char* p = Text; *p; ++p)
            Out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
        return true;
    }
    return false;
}

// Quotes a literal run for FormatDateTime.
void AppendLiteral(String& Out, char16_t c)
{
    const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (letter || c == u'"' || c == u'\'') {
        const char16_t q = c == u'"' ? u'\'' : u'"';
        Out.push_back(q);
        Out.push_back(c);
        Out.push_back(q);
    } else {
        Out.push_back(c);
    }
}

} // namespace

// C's strftime directives in FormatDateTime's letters. %m and %d keep their zero padding.
String ConvertCDateFormat(const String& C)
{
    String out;
    for (std::size_t i = 0; i < C.size(); ++i) {
        const char16_t c = C[i];
        if (c != u'%' || i + 1 >= C.size()) {
            AppendLiteral(out, c);
            continue;
        }
        char16_t d = C[++i];
        bool noPad = false;
        while ((d == u'-' || d == u'_' || d == u'0' || d == u'^' || d == u'#' || d == u'E' || d == u'O') && i + 1 < C.size()) {
            noPad = noPad || d == u'-';
            d = C[++i];
        }
        switch (d) {
        case u'd': out += noPad ? u"d" : u"dd"; break;
        case u'e': out += u"d"; break;
        case u'm': out += noPad ? u"m" : u"mm"; break;
        case u'y': out += u"yy"; break;
        case u'Y': out += u"yyyy"; break;
        case u'C': out += u"yy"; break;
        case u'b': case u'h': out += u"mmm"; break;
        case u'B': out += u"mmmm"; break;
        case u'a': out += u"ddd"; break;
        case u'A': out += u"dddd"; break;
        case u'H': out += noPad ? u"h" : u"hh"; break;
        case u'k': case u'I': case u'l': out += d == u'I' && !noPad ? u"hh" : u"h"; break;
        case u'M': out += u"nn"; break;
        case u'S': out += u"ss"; break;
        case u'p': case u'P': out += u"AMPM"; break;
        case u'T': out += u"hh:nn:ss"; break;
        case u'R': out += u"hh:nn"; break;
        case u'r': out += u"hh:nn:ss AMPM"; break;
        case u'D': out += u"mm/dd/yy"; break;
        case u'F': out += u"yyyy-mm-dd"; break;
        case u'n': case u't': out += u" "; break;
        case u'%': out += u"%"; break;
        default: break; // time zone, week numbers: nothing FormatDateTime shows
        }
    }
    return out;
}

namespace {

// The first character between two fields of a converted format: the date or time separator.
char16_t SeparatorOf(const String& Format, char16_t Default)
{
    for (char16_t c : Format) {
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (!letter && c != u'"' && c != u'\'' && c != u' ')
            return c;
    }
    return Default;
}

// The short time format is the long one without its seconds.
String WithoutSeconds(const String& Format)
{
    auto pos = Format.find(u"ss");
    if (pos == String::npos)
        return Format;
    std::size_t start = pos;
    while (start > 0 && Format[start - 1] != u'n')
        --start;
    String r = Format.substr(0, start) + Format.substr(pos + 2);
    return r;
}

void ReadNumeric(TFormatSettings& s, locale_t loc)
{
    String radix, thousands;
    const char* cs = nl_langinfo_l(CODESET, loc);
    if (Decode(nl_langinfo_l(RADIXCHAR, loc), cs, radix) && !radix.empty())
        s.DecimalSeparator = radix[0];
    if (Decode(nl_langinfo_l(THOUSEP, loc), cs, thousands) && !thousands.empty())
        s.ThousandSeparator = thousands[0];
    else
        s.ThousandSeparator = s.DecimalSeparator == u',' ? u'.' : u',';
    if (s.ThousandSeparator == s.DecimalSeparator)
        s.ThousandSeparator = s.DecimalSeparator == u',' ? u'.' : u',';
}

void ReadTime(TFormatSettings& s, locale_t loc)
{
    const char* cs = nl_langinfo_l(CODESET, loc);
    String text;
    if (Decode(nl_langinfo_l(D_FMT, loc), cs, text) && !text.empty()) {
        s.ShortDateFormat = ConvertCDateFormat(text);
        s.DateSeparator = SeparatorOf(s.ShortDateFormat, u'/');
    }
    if (Decode(nl_langinfo_l(T_FMT, loc), cs, text) && !text.empty()) {
        s.LongTimeFormat = ConvertCDateFormat(text);
        s.TimeSeparator = SeparatorOf(s.LongTimeFormat, u':');
        s.ShortTimeFormat = WithoutSeconds(s.LongTimeFormat);
    }
    if (Decode(nl_langinfo_l(AM_STR, loc), cs, text) && !text.empty())
        s.TimeAMString = text;
    if (Decode(nl_langinfo_l(PM_STR, loc), cs, text) && !text.empty())
        s.TimePMString = text;
    for (int i = 0; i < 12; ++i) {
        if (Decode(nl_langinfo_l(static_cast<nl_item>(ABMON_1 + i), loc), cs, text) && !text.empty())
            s.ShortMonthNames[static_cast<std::size_t>(i)] = text;
        if (Decode(nl_langinfo_l(static_cast<nl_item>(MON_1 + i), loc), cs, text) && !text.empty())
            s.LongMonthNames[static_cast<std::size_t>(i)] = text;
    }
    for (int i = 0; i < 7; ++i) {
        if (Decode(nl_langinfo_l(static_cast<nl_item>(ABDAY_1 + i), loc), cs, text) && !text.empty())
            s.ShortDayNames[static_cast<std::size_t>(i)] = text;
        if (Decode(nl_langinfo_l(static_cast<nl_item>(DAY_1 + i), loc), cs, text) && !text.empty())
            s.LongDayNames[static_cast<std::size_t>(i)] = text;
    }
}

// Reads one category (with LC_CTYPE for the character set) of the named locale.
template <typename F>
void ReadCategory(const std::string& Name, int Mask, F Read)
{
    if (IsCLocale(Name))
        return;
    // The character set belongs to LC_CTYPE; take it from the same locale.
    locale_t loc = newlocale(Mask | LC_CTYPE_MASK, Name.c_str(), static_cast<locale_t>(nullptr));
    if (!loc)
        return;
    Read(loc);
    freelocale(loc);
}

} // namespace

TFormatSettings FormatSettingsFromLocale(const char* Name)
{
    TFormatSettings s = TFormatSettings::Invariant();
    const bool fromEnvironment = !Name || !*Name;
    const std::string numeric = fromEnvironment ? EnvironmentLocale("LC_NUMERIC") : Name;
    const std::string time = fromEnvironment ? EnvironmentLocale("LC_TIME") : Name;
    ReadCategory(numeric, LC_NUMERIC_MASK, [&](locale_t l) { ReadNumeric(s, l); });
    ReadCategory(time, LC_TIME_MASK, [&](locale_t l) { ReadTime(s, l); });
    return s;
}

// Ready before the static objects of every other file, which may format numbers.
TFormatSettings FormatSettings __attribute__((init_priority(200))) = FormatSettingsFromLocale(nullptr);
