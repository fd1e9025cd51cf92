// TField: turning integers, floats, Booleans, dates, texts and variants into the kind of
// value the field stores, refusing what it cannot hold.

#include "DateUtils.h"
#include "Exceptions.h"
#include "SysUtils.h"
#include "TField.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Turns a value of any accepted kind into the one the field stores, or raises. FStorage selects
// the target: 1 integer, 2 double, 3 Boolean, 4 text. ConvertVariant picks the converter by the
// variant's kind and ParseText reads texts; both pass integers on to FromInteger and dates to
// FromDateTime, so the same limits hold whichever way a value comes in. Nothing here touches the
// record: results are returned, and the writing methods store them afterwards.
void IntegerRange(TFieldType Type, long long& Min, long long& Max)
{
    switch (Type) {
    case ftSmallint: Min = -32768; Max = 32767; return;
    case ftWord: Min = 0; Max = 65535; return;
    case ftLargeint:
        Min = std::numeric_limits<long long>::min();
        Max = std::numeric_limits<long long>::max();
        return;
    default:
        Min = std::numeric_limits<std::int32_t>::min();
        Max = std::numeric_limits<std::int32_t>::max();
        return;
    }
}

} // namespace

// --- conversion to the stored kind

void TField::CheckIntegerRange(long long Value) const
{
    long long lo = 0, hi = 0;
    IntegerRange(FDataType, lo, hi);
    // Both limits are allowed values. 40000 is above 32767 and raises for ftSmallint, but passes
    // for ftWord, which reaches 65535.
    if (Value < lo || Value > hi)
        OutOfRange(Value, lo, hi);
}

void TField::OutOfRange(long long Value, long long Min, long long Max) const
{
    Fail(IntToStr(Value) + u" is out of range for field '" + FFieldName + u"' (" + IntToStr(Min) + u".." + IntToStr(Max) +
         u")");
}

void TField::NotAValue(double Value, const char16_t* What) const
{
    // What brings its own trailing space: "integer " gives "not a valid integer value", an empty
    // one "not a valid value".
    Fail(FloatToStr(Value) + u" is not a valid " + What + u"value for field '" + FFieldName + u"'");
}

TFieldValue TField::FromInteger(long long Value) const
{
    switch (FStorage) {
    case 1: CheckIntegerRange(Value); return Value;
    case 2:
        if (IsDateTimeType(FDataType))
            CannotConvert(u"Integer");
        return static_cast<double>(Value);
    case 3: return Value != 0;
    case 4:
        if (FDataType == ftFMTBcd)
            return static_cast<const TFMTBCDField*>(this)->StoredText(StrToBcd(IntToStr(Value)), false);
        return IntToStr(Value);
    default: CannotConvert(u"Integer");
    }
}

TFieldValue TField::FromFloat(double Value) const
{
    if (!std::isfinite(Value))
        NotAValue(Value, u"");
    switch (FStorage) {
    case 1:
        if (Value != std::floor(Value) || std::fabs(Value) > 9.2e18)
            NotAValue(Value, u"integer ");
        return FromInteger(static_cast<long long>(Value));
    case 2: return IsDateTimeType(FDataType) ? FromDateTime(Value) : TFieldValue{Value};
    case 4:
        // A decimal takes the double's shortest digits, rounded to its scale.
        if (FDataType == ftFMTBcd)
            return static_cast<const TFMTBCDField*>(this)->StoredText(DoubleToBcd(Value), true);
        return FloatToStr(Value);
    default: CannotConvert(u"Float");
    }
}

TFieldValue TField::FromBoolean(bool Value) const
{
    if (FDataType == ftFMTBcd)
        CannotConvert(u"Boolean");
    switch (FStorage) {
    case 1: return FromInteger(Value ? 1 : 0);
    case 3: return Value;
    case 4: return String(Value ? u"True" : u"False");
    default: CannotConvert(u"Boolean");
    }
}

TFieldValue TField::FromDateTime(TDateTime Value) const
{
    if (!std::isfinite(Value))
        Fail(u"Not a valid date and time for field '" + FFieldName + u"'");
    if (IsDateTimeType(FDataType)) {
        CheckDateInYears(Value);
        if (FDataType == ftDate)
            return DateOf(Value);
        if (FDataType == ftTime)
            return TimeOf(Value);
        return Value;
    }
    if (FDataType == ftFloat || FDataType == ftCurrency)
        return Value;
    if (FStorage == 4 && FDataType != ftFMTBcd)
        return DateTimeToStr(Value);
    CannotConvert(u"DateTime");
}

TFieldValue TField::ParseText(const String& Value) const
{
    const std::size_t kind = FStorage;
    if (kind == 4)
        return Value;
    String text = Trim(Value);
    if (text.empty())
        return {};
    switch (kind) {
    case 1: {
        long long n = 0;
        if (!TryStrToInt64(text, n))
            Fail(u"'" + Value + u"' is not a valid integer value for field '" + FFieldName + u"'");
        return FromInteger(n);
    }
    case 2: {
        TDateTime t = 0;
        bool ok = true;
        if (FDataType == ftDate)
            ok = TryStrToDate(text, t, FormatSettings);
        else if (FDataType == ftTime)
            ok = TryStrToTime(text, t, FormatSettings);
        else if (FDataType == ftDateTime)
            ok = TryStrToDateTime(text, t, FormatSettings);
        else
            ok = TryStrToFloat(text, t);
        if (!ok || !std::isfinite(t))
            Fail(u"'" + Value + u"' is not a valid " + (IsDateTimeType(FDataType) ? String(u"date and time") : String(u"floating point")) +
                 u" value for field '" + FFieldName + u"'");
        return IsDateTimeType(FDataType) ? FromDateTime(t) : TFieldValue{t};
    }
    case 3:
        if (SameText(text, u"True"))
            return true;
        if (SameText(text, u"False"))
            return false;
        Fail(u"'" + Value + u"' is not a valid boolean value for field '" + FFieldName + u"'");
    default:
        CannotConvert(u"String");
    }
}

TFieldValue TField::ConvertVariant(const TVariant& Value) const
{
    switch (Value.VarType()) {
    case TVarType::Empty:
    case TVarType::Null: return {};
    case TVarType::Boolean: return FromBoolean(Value.AsBoolean());
    case TVarType::Integer: return FromInteger(Value.AsInteger());
    case TVarType::Float: return FromFloat(Value.AsFloat());
    case TVarType::DateTime: return FromDateTime(Value.AsDateTime());
    // ParseText is virtual, so a string variant is read by the same rules as a text given to
    // SetAsString.
    case TVarType::String: return ParseText(Value.AsString());
    }
    return {};
}
