// Reading dates and times typed by users: numbers in the order of the short date format,
// separated by the date separator; times as h:n[:s[.zzz]] with an optional am/pm marker.

#include "DateUtils.h"

#include "Exceptions.h"

#include <cmath>

namespace {

enum class TOrder { MDY, DMY, YMD };

// The first d, m or y in the format, in either case, settles the order and the rest is not looked
// at: "yyyy-mm-dd" gives YMD, "dd/mm/yyyy" gives DMY. A format with none of them counts as MDY.
TOrder OrderOf(const String& Format)
{
    for (char16_t c : Format) {
        switch (c) {
        case u'd': case u'D': return TOrder::DMY;
        case u'm': case u'M': return TOrder::MDY;
        case u'y': case u'Y': return TOrder::YMD;
        default: break;
        }
    }
    return TOrder::MDY;
}

// A cursor that only moves forward. Char and Word leave it in place when they do not match, so
// callers can try one alternative after another. It keeps a reference, so the text must outlive
// the scanner.
class TScanner {
public:
    explicit TScanner(const String& Text) : T(Text) {}

    void SkipBlanks()
    {
        while (I < T.size() && T[I] <= u' ')
            ++I;
    }
    bool AtEnd() const { return I >= T.size(); }
    bool Char(char16_t c)
    {
        if (I < T.size() && T[I] == c) {
            ++I;
            return true;
        }
        return false;
    }
    // Up to 9 digits; Digits answers how many were read.
    bool Number(int& Value, int& Digits)
    {
        Value = 0;
        Digits = 0;
        // Stopping at nine digits keeps the value within int (999999999 at most); a tenth digit
        // stays unread under the cursor.
        while (I < T.size() && T[I] >= u'0' && T[I] <= u'9' && Digits < 9) {
            Value = Value * 10 + (T[I] - u'0');
            ++I;
            ++Digits;
        }
        return Digits > 0;
    }
    // Ignores case for ASCII letters only; other characters must be equal. An empty W never
    // matches, so an empty marker in the settings does not count as found.
    bool Word(const String& W)
    {
        if (W.empty() || I + W.size() > T.size())
            return false;
        for (std::size_t k = 0; k < W.size(); ++k) {
            char16_t a = T[I + k], b = W[k];
            if (a >= u'a' && a <= u'z') a = static_cast<char16_t>(a - 32);
            if (b >= u'a' && b <= u'z') b = static_cast<char16_t>(b - 32);
            if (a != b)
                return false;
        }
        I += W.size();
        return true;
    }
    std::size_t Pos() const { return I; }

private:
    const String& T;
    std::size_t I = 0;
};

int CurrentYear()
{
    int y = 0, m = 0, d = 0;
    DecodeDate(Date(), y, m, d);
    return y;
}

// Puts a year of one or two digits into the hundred years that start TwoDigitYearCenturyWindow
// years ago. In 2025 with a window of 50 they start at 1975: 75 gives 1975, while 74 gives 1974
// first and then 2074. A window of 0 means the current century. Three or more digits are taken as
// typed, so 0025 is the year 25.
int ExpandYear(int Year, int Digits, const TFormatSettings& S)
{
    if (Digits > 2)
        return Year;
    const int century = CurrentYear() - S.TwoDigitYearCenturyWindow;
    int y = Year + century / 100 * 100;
    if (S.TwoDigitYearCenturyWindow > 0 && y < century)
        y += 100;
    return y;
}

// Reads up to three numbers and leaves what follows them to the caller, because a time may come
// next. A separator with no number after it fails the whole date.
bool ScanDate(TScanner& Sc, const TFormatSettings& S, TDateTime& Value)
{
    int n[3] = {0, 0, 0}, digits[3] = {0, 0, 0};
    int count = 0;
    Sc.SkipBlanks();
    for (; count < 3; ++count) {
        if (count > 0) {
            Sc.SkipBlanks();
            if (!Sc.Char(S.DateSeparator))
                break;
            Sc.SkipBlanks();
        }
        if (!Sc.Number(n[count], digits[count]))
            return count > 0 ? false : false;
    }
    // A lone number is no date. With '/' between date parts, "14:30" therefore fails here, and
    // TryStrToDateTime goes on to read it as a time.
    if (count < 2)
        return false;
    int y = 0, m = 0, d = 0, yDigits = 4;
    const TOrder order = OrderOf(S.ShortDateFormat);
    if (count == 2) {
        // Day and month only: this year.
        y = CurrentYear();
        // YMD without its year is month then day, the same as MDY.
        if (order == TOrder::DMY) { d = n[0]; m = n[1]; }
        else { m = n[0]; d = n[1]; }
    } else {
        switch (order) {
        case TOrder::MDY: m = n[0]; d = n[1]; y = n[2]; yDigits = digits[2]; break;
        case TOrder::DMY: d = n[0]; m = n[1]; y = n[2]; yDigits = digits[2]; break;
        case TOrder::YMD: y = n[0]; yDigits = digits[0]; m = n[1]; d = n[2]; break;
        }
        y = ExpandYear(y, yDigits, S);
    }
    return TryEncodeDate(y, m, d, Value);
}

bool ScanTime(TScanner& Sc, const TFormatSettings& S, TDateTime& Value)
{
    int h = 0, m = 0, s = 0, ms = 0, digits = 0;
    Sc.SkipBlanks();
    if (!Sc.Number(h, digits))
        return false;
    if (Sc.Char(S.TimeSeparator)) {
        if (!Sc.Number(m, digits))
            return false;
        if (Sc.Char(S.TimeSeparator)) {
            if (!Sc.Number(s, digits))
                return false;
            if (Sc.Char(S.DecimalSeparator) || Sc.Char(u'.')) {
                if (!Sc.Number(ms, digits) || digits > 3)
                    return false;
                // The digits are a decimal fraction, not a count of milliseconds: ".5" is read as
                // 5 and scaled to 500, ".05" to 50.
                for (; digits < 3; ++digits)
                    ms *= 10;
            }
        }
    } else if (Sc.AtEnd()) {
        return false; // a bare number is no time
    }
    Sc.SkipBlanks();
    bool pm = false, marked = false;
    // Word does not check what follows a match, so "AM" is tried before "A"; the other way round
    // the M would be left over and the caller would refuse the text.
    if (Sc.Word(S.TimeAMString) || Sc.Word(u"AM") || Sc.Word(u"A")) {
        marked = true;
    } else if (Sc.Word(S.TimePMString) || Sc.Word(u"PM") || Sc.Word(u"P")) {
        marked = pm = true;
    }
    if (marked) {
        if (h < 1 || h > 12)
            return false;
        // On the 12-hour clock 12 stands for zero: 12 am becomes 0, 12 pm becomes 12 and 3 pm
        // becomes 15.
        h = h % 12 + (pm ? 12 : 0);
    }
    return TryEncodeTime(h, m, s, ms, Value);
}

[[noreturn]] void Invalid(const String& Text, const char16_t* What)
{
    throw EConvertError(u"'" + Text + u"' is not a valid " + What);
}

} // namespace

// The whole text must be used up, apart from blanks at the end. Value is set only on success, so
// the caller's old value survives a failure.
bool TryStrToDate(const String& Text, TDateTime& Value, const TFormatSettings& Settings)
{
    TScanner sc(Text);
    TDateTime d = 0;
    if (!ScanDate(sc, Settings, d))
        return false;
    sc.SkipBlanks();
    if (!sc.AtEnd())
        return false;
    Value = d;
    return true;
}

bool TryStrToTime(const String& Text, TDateTime& Value, const TFormatSettings& Settings)
{
    TScanner sc(Text);
    TDateTime t = 0;
    if (!ScanTime(sc, Settings, t))
        return false;
    sc.SkipBlanks();
    if (!sc.AtEnd())
        return false;
    Value = t;
    return true;
}

bool TryStrToDateTime(const String& Text, TDateTime& Value, const TFormatSettings& Settings)
{
    TScanner sc(Text);
    TDateTime d = 0, t = 0;
    // Text that does not start with a date is read again from its beginning as a time alone.
    if (!ScanDate(sc, Settings, d))
        return TryStrToTime(Text, Value, Settings);
    sc.SkipBlanks();
    if (!sc.AtEnd() && !ScanTime(sc, Settings, t))
        return false;
    sc.SkipBlanks();
    if (!sc.AtEnd())
        return false;
    // In a TDateTime before day zero the fraction still counts forward from midnight, so it is
    // added to the magnitude: day -2 at 06:00 is -2.25, not -1.75.
    Value = d < 0 ? d - t : d + t;
    return true;
}

TDateTime StrToDate(const String& Text, const TFormatSettings& Settings)
{
    TDateTime v = 0;
    if (!TryStrToDate(Text, v, Settings))
        Invalid(Text, u"date");
    return v;
}

TDateTime StrToTime(const String& Text, const TFormatSettings& Settings)
{
    TDateTime v = 0;
    if (!TryStrToTime(Text, v, Settings))
        Invalid(Text, u"time");
    return v;
}

TDateTime StrToDateTime(const String& Text, const TFormatSettings& Settings)
{
    TDateTime v = 0;
    if (!TryStrToDateTime(Text, v, Settings))
        Invalid(Text, u"date and time");
    return v;
}

// These forms use the global FormatSettings as it stands at the moment of the call.
TDateTime StrToDate(const String& Text) { return StrToDate(Text, FormatSettings); }
TDateTime StrToTime(const String& Text) { return StrToTime(Text, FormatSettings); }
TDateTime StrToDateTime(const String& Text) { return StrToDateTime(Text, FormatSettings); }
