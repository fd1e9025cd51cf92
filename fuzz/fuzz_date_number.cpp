// Feeds arbitrary bytes to the date and number conversions, built with clang so that the
// undefined-behaviour checks include float-to-int overflow. The first eight bytes are also a
// double as it is, so that extreme values (huge, tiny, negative zero, NaN, infinities) reach
// the date decoding and the fields' conversions. Conversions may refuse with an Exception;
// none may crash, and a number written by FloatToStr must read back to the same text.

#include "DateUtils.h"
#include "Db.h"
#include "Rtl.h"
#include "SysUtils.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

template <typename F>
void Refusable(F Fn)
{
    try {
        Fn();
    } catch (const Exception&) {
    }
}

TFormatSettings Comma()
{
    TFormatSettings s = TFormatSettings::Invariant();
    s.DecimalSeparator = u',';
    s.ThousandSeparator = u'.';
    s.DateSeparator = u'.';
    s.ShortDateFormat = u"dd.mm.yyyy";
    return s;
}

void Numbers(const String& Text, const TFormatSettings& Settings)
{
    double d = 0;
    if (TryStrToFloat(Text, d, Settings)) {
        Check(std::isfinite(d));
        const String written = FloatToStr(d, Settings);
        double again = 0;
        Check(TryStrToFloat(written, again, Settings));
        Check(FloatToStr(again, Settings) == written);
    }
    long long n = 0;
    if (TryStrToInt64(Text, n))
        Check(StrToInt64(IntToStr(n)) == n);
    TDateTime t = 0;
    if (TryStrToDateTime(Text, t, Settings))
        (void)DateTimeToStr(t, Settings);
    if (TryStrToDate(Text, t, Settings))
        (void)DateToStr(t, Settings);
    if (TryStrToTime(Text, t, Settings))
        (void)TimeToStr(t, Settings);
}

void Dates(double Value, const String& Format)
{
    Refusable([&] {
        int y, m, d, h, n, s, z;
        DecodeDateTime(Value, y, m, d, h, n, s, z);
        Check(m >= 1 && m <= 12 && d >= 1 && d <= 31 && h >= 0 && h < 24);
    });
    Refusable([&] { (void)DayOfWeek(Value); });
    Refusable([&] { (void)DateOf(Value); });
    Refusable([&] { (void)TimeOf(Value); });
    Refusable([&] { (void)IncDay(Value, std::isfinite(Value) ? static_cast<int>(std::fmod(Value, 1e6)) : 1); });
    Refusable([&] { (void)DateTimeToStr(Value); });
    Refusable([&] { (void)FormatDateTime(Format, Value); });
    Refusable([&] { (void)FloatToStr(Value); });
}

// The fields' conversions between numbers, dates and text, both ways.
void Fields(double Value, const String& Text)
{
    static TClientDataSet* ds = [] {
        auto* d = new TClientDataSet(nullptr);
        d->FieldDefs().Add(u"I", ftInteger);
        d->FieldDefs().Add(u"S", ftSmallint);
        d->FieldDefs().Add(u"L", ftLargeint);
        d->FieldDefs().Add(u"F", ftFloat);
        d->FieldDefs().Add(u"C", ftCurrency);
        d->FieldDefs().Add(u"D", ftDate);
        d->FieldDefs().Add(u"T", ftTime);
        d->FieldDefs().Add(u"DT", ftDateTime);
        d->CreateDataSet();
        d->Append();
        return d;
    }();
    for (TField* f : ds->Fields()) {
        Refusable([&] { f->SetAsFloat(Value); });
        Refusable([&] { (void)f->AsInteger(); });
        Refusable([&] { (void)f->AsFloat(); });
        Refusable([&] { (void)f->AsDateTime(); });
        Refusable([&] { (void)f->AsString(); });
        Refusable([&] { (void)f->DisplayText(); });
        Refusable([&] { f->SetAsDateTime(Value); });
        Refusable([&] { f->SetAsString(Text); });
        Refusable([&] { (void)f->AsInteger(); });
        Refusable([&] { (void)f->DisplayText(); });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    double raw = 0;
    std::memcpy(&raw, Data, Size < sizeof raw ? Size : sizeof raw);
    const std::string bytes(reinterpret_cast<const char*>(Data), Size);
    const std::size_t split = bytes.find('\0');
    const String text = UTF8ToString(bytes.substr(0, split));
    const String format = split == std::string::npos ? String(u"yyyy-mm-dd hh:nn:ss.zzz") : UTF8ToString(bytes.substr(split + 1));

    Numbers(text, TFormatSettings::Invariant());
    Numbers(text, Comma());
    Dates(raw, format);
    double parsed = 0;
    if (TryStrToFloat(text, parsed, TFormatSettings::Invariant()))
        Dates(parsed, format);
    Fields(raw, text);
    return 0;
}
