// FormatDateTime: a scan over the format, letters taken case-insensitively and in runs
// ("dd", "mmmm"); an 'm' right after an hour means minutes.

#include "DateUtils.h"

#include "Exceptions.h"

namespace {

// Month and WeekDay count from 1; the formatter subtracts 1 to index the name tables.
struct TParts {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Min = 0, Sec = 0, MSec = 0, WeekDay = 1;
};

// Changes ASCII letters only; other characters pass through.
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// MinDigits is a minimum: 5 with 2 digits gives "05", while 123 with 1 digit stays whole.
void AppendNumber(String& Out, int Value, int MinDigits)
{
    String s = IntToStr(Value);
    if (static_cast<int>(s.size()) < MinDigits)
        Out.append(static_cast<std::size_t>(MinDigits) - s.size(), u'0');
    Out += s;
}

// The bounds test comes before each character is read, so an i at or past the end of F is allowed
// and returns false for a non-empty word.
bool StartsWithNoCase(const String& F, std::size_t i, const char16_t* Word)
{
    for (std::size_t k = 0; Word[k]; ++k)
        if (i + k >= F.size() || Upper(F[i + k]) != Upper(Word[k]))
            return false;
    return true;
}

// Walks a format once from left to right and appends to the caller's string. It keeps references
// to the settings and the parts, so both must outlive it.
class TFormatter {
public:
    TFormatter(const TFormatSettings& Settings, const TParts& Parts) : S(Settings), P(Parts) {}

    void Format(const String& F, String& Out, int Depth)
    {
        // Nested formats (ddddd, c, t) cannot recurse without end, but a format that names
        // itself through the settings could; stop there.
        if (Depth > 3)
            return;
        // The last field letter seen in this format. Separators and quoted text leave it alone, so
        // the "mm" in "hh:mm" still follows an H and means minutes. A nested format starts with
        // its own.
        char16_t lastToken = 0;
        std::size_t i = 0;
        while (i < F.size()) {
            const char16_t c = F[i];
            const char16_t u = Upper(c);
            if (c == u'"' || c == u'\'') {
                // An unclosed quote takes the rest of the format as literal text.
                const auto end = F.find(c, i + 1);
                const auto stop = end == String::npos ? F.size() : end;
                Out.append(F, i + 1, stop - i - 1);
                i = stop == F.size() ? stop : stop + 1;
                continue;
            }
            // Counts equal letters regardless of case. Each case may then cut run down to the
            // letters it used, and the loop reads the rest as a new field.
            std::size_t run = 1;
            while (i + run < F.size() && Upper(F[i + run]) == u)
                ++run;
            switch (u) {
            case u'Y':
                // For 2024, "yy" gives "24" and three or more letters give "2024"; the whole run
                // is used up.
                if (run <= 2)
                    AppendNumber(Out, P.Year % 100, 2);
                else
                    AppendNumber(Out, P.Year, 4);
                break;
            case u'M':
                if (lastToken == u'H') {
                    AppendNumber(Out, P.Min, run >= 2 ? 2 : 1);
                    run = std::min<std::size_t>(run, 2);
                } else if (run <= 2) {
                    AppendNumber(Out, P.Month, static_cast<int>(run));
                } else if (run == 3) {
                    Out += S.ShortMonthNames[static_cast<std::size_t>(P.Month - 1)];
                } else {
                    Out += S.LongMonthNames[static_cast<std::size_t>(P.Month - 1)];
                    // A fifth "m" is left for the next pass, where it prints the month number.
                    run = 4;
                }
                break;
            case u'D':
                if (run <= 2)
                    AppendNumber(Out, P.Day, static_cast<int>(run));
                else if (run == 3)
                    Out += S.ShortDayNames[static_cast<std::size_t>(P.WeekDay - 1)];
                else if (run == 4)
                    Out += S.LongDayNames[static_cast<std::size_t>(P.WeekDay - 1)];
                else if (run == 5)
                    Format(S.ShortDateFormat, Out, Depth + 1);
                else {
                    Format(S.LongDateFormat, Out, Depth + 1);
                    run = 6;
                }
                break;
            case u'H':
                // Both lookups start after the whole run of h's. Starting inside it, HourFor would
                // meet another H and return the 24-hour value.
                if (StartsWithAmPm(F, i + run))
                    AppendNumber(Out, Hour12(), run >= 2 ? 2 : 1);
                else
                    AppendNumber(Out, HourFor(F, i + run), run >= 2 ? 2 : 1);
                run = std::min<std::size_t>(run, 2);
                break;
            case u'N':
                AppendNumber(Out, P.Min, run >= 2 ? 2 : 1);
                run = std::min<std::size_t>(run, 2);
                break;
            case u'S':
                AppendNumber(Out, P.Sec, run >= 2 ? 2 : 1);
                run = std::min<std::size_t>(run, 2);
                break;
            case u'Z':
                // 7 ms gives "007" for "zzz" and "7" for "z".
                AppendNumber(Out, P.MSec, run >= 3 ? 3 : 1);
                run = run >= 3 ? 3 : 1;
                break;
            case u'T':
                Format(run >= 2 ? S.LongTimeFormat : S.ShortTimeFormat, Out, Depth + 1);
                run = std::min<std::size_t>(run, 2);
                break;
            case u'C':
                Format(S.ShortDateFormat, Out, Depth + 1);
                // The time is left out only when all four parts are zero, so one millisecond past
                // midnight still shows it.
                if (P.Hour || P.Min || P.Sec || P.MSec) {
                    Out.push_back(u' ');
                    Format(S.LongTimeFormat, Out, Depth + 1);
                }
                run = 1;
                break;
            case u'A':
                // The marker is longer than its run of one 'a', so AmPm returns the length to
                // skip.
                run = AmPm(F, i, Out);
                break;
            case u'/':
                Out.push_back(S.DateSeparator);
                run = 1;
                break;
            case u':':
                Out.push_back(S.TimeSeparator);
                run = 1;
                break;
            default:
                // Copies the run from the format itself, which keeps its original case.
                Out.append(F, i, run);
                break;
            }
            if (u >= u'A' && u <= u'Z')
                lastToken = u;
            i += run;
        }
    }

private:
    // Hours 0 and 12 both show as 12, and 15 as 3.
    int Hour12() const { return P.Hour % 12 == 0 ? 12 : P.Hour % 12; }

    // An hour followed later by an am/pm marker is shown on the 12-hour clock.
    int HourFor(const String& F, std::size_t From) const
    {
        // A marker inside quotes is literal text and does not switch the clock. The scan sees just
        // the format it is given, so a marker in an outer format does not affect an hour in a
        // nested one.
        bool quoted = false;
        char16_t quote = 0;
        for (std::size_t k = From; k < F.size(); ++k) {
            const char16_t c = F[k];
            if (quoted) {
                quoted = c != quote;
                continue;
            }
            if (c == u'"' || c == u'\'') {
                quoted = true;
                quote = c;
            } else if (Upper(c) == u'H') {
                return P.Hour; // the next hour field decides for itself
            } else if (StartsWithAmPm(F, k)) {
                return Hour12();
            }
        }
        return P.Hour;
    }

    // Must accept the same spellings as AmPm: this test picks the 12-hour clock, and AmPm prints
    // the marker.
    static bool StartsWithAmPm(const String& F, std::size_t k)
    {
        return StartsWithNoCase(F, k, u"am/pm") || StartsWithNoCase(F, k, u"a/p") || StartsWithNoCase(F, k, u"ampm");
    }

    std::size_t AmPm(const String& F, std::size_t i, String& Out) const
    {
        const bool pm = P.Hour >= 12;
        if (StartsWithNoCase(F, i, u"am/pm")) {
            // The first letter sets the case of the whole marker: "am/pm" gives "pm", "AM/PM"
            // gives "PM".
            const bool lower = F[i] == u'a';
            Out += pm ? (lower ? u"pm" : u"PM") : (lower ? u"am" : u"AM");
            return 5;
        }
        if (StartsWithNoCase(F, i, u"a/p")) {
            const bool lower = F[i] == u'a';
            Out.push_back(pm ? (lower ? u'p' : u'P') : (lower ? u'a' : u'A'));
            return 3;
        }
        if (StartsWithNoCase(F, i, u"ampm")) {
            // This spelling takes its text from the settings, whatever its case in the format.
            Out += pm ? S.TimePMString : S.TimeAMString;
            return 4;
        }
        // An 'a' that starts no marker is copied as it stands.
        Out.push_back(F[i]);
        return 1;
    }

    const TFormatSettings& S;
    const TParts& P;
};

} // namespace

String FormatDateTime(const String& Format, TDateTime Value, const TFormatSettings& Settings)
{
    TParts p;
    // Throws EConvertError for a value out of range before anything is formatted, so the name
    // tables are indexed with a valid month.
    DecodeDateTime(Value, p.Year, p.Month, p.Day, p.Hour, p.Min, p.Sec, p.MSec);
    p.WeekDay = DayOfWeek(Value);
    String out;
    // An empty format acts as "c". The temporary formatter ends with this statement, while p and
    // Settings are still alive.
    TFormatter(Settings, p).Format(Format.empty() ? String(u"c") : Format, out, 0);
    return out;
}

String FormatDateTime(const String& Format, TDateTime Value)
{
    return FormatDateTime(Format, Value, FormatSettings);
}

// These wrappers pass a single field that Format expands from the settings one level down, so
// changing the settings changes their output.
String DateToStr(TDateTime Value, const TFormatSettings& Settings) { return FormatDateTime(u"ddddd", Value, Settings); }
String DateToStr(TDateTime Value) { return DateToStr(Value, FormatSettings); }
String TimeToStr(TDateTime Value, const TFormatSettings& Settings) { return FormatDateTime(u"tt", Value, Settings); }
String TimeToStr(TDateTime Value) { return TimeToStr(Value, FormatSettings); }
String DateTimeToStr(TDateTime Value, const TFormatSettings& Settings) { return FormatDateTime(u"c", Value, Settings); }
String DateTimeToStr(TDateTime Value) { return DateTimeToStr(Value, FormatSettings); }
