// TFMTBCDField: exact decimals, stored as their digits so that nothing on the way rounds them.

#include "Exceptions.h"
#include "SysUtils.h"
#include "TField.h"

TFMTBCDField::TFMTBCDField(TComponent* AOwner) : TNumericField(AOwner, ftFMTBcd) {}

// 0 means no limit: StoredText checks the digits only for a precision above 0.
void TFMTBCDField::SetPrecision(int Value)
{
    if (Value < 0)
        Fail(u"Field '" + FieldName() + u"': precision " + IntToStr(Value) + u" is negative");
    FPrecision = Value;
}

// A null gives a TBcd as constructed, without an error; only text that is no decimal raises.
TBcd TFMTBCDField::AsBCD() const
{
    const TFieldValue v = RawValue();
    TBcd number;
    if (const auto* s = std::get_if<String>(&v); s && !TryStrToBcd(*s, number))
        Fail(u"'" + *s + u"' of field '" + FieldName() + u"' is not a valid decimal value");
    return number;
}

// Written with the user's decimal separator because SetAsString leads to ParseText, which tries
// that separator first.
void TFMTBCDField::SetAsBCD(const TBcd& Value)
{
    SetAsString(BcdToStr(Value, FormatSettings.DecimalSeparator));
}

// Size is the number of decimals, and 0 sets no limit on them. With size 2, 1.234 raises when
// Round is false and is brought to two decimals when it is true.
String TFMTBCDField::StoredText(TBcd Value, bool Round) const
{
    const int scale = Size();
    if (scale > 0 && Value.Scale() > scale && !Round)
        Fail(BcdToStr(Value, FormatSettings.DecimalSeparator) + u" has more than " + IntToStr(scale) +
             u" digits after the decimal point for field '" + FieldName() + u"'");
    if (scale > 0)
        Value = Value.Rounded(scale);
    // Checked after rounding, which can add a whole digit: 99.999 becomes 100.00. Precision 4 with
    // scale 2 leaves room for two whole digits, so that value is refused.
    if (FPrecision > 0 && Value.WholeDigits() > FPrecision - scale)
        Fail(BcdToStr(Value, FormatSettings.DecimalSeparator) + u" is out of range for field '" + FieldName() + u"' (" +
             IntToStr(FPrecision) + u" digits, " + IntToStr(scale) + u" of them after the decimal point)");
    // No separator is passed, so the stored text does not depend on the user's format settings.
    return BcdToStr(Value);
}

String TFMTBCDField::FormatText(const TFieldValue& V, bool) const
{
    const String* s = std::get_if<String>(&V);
    TBcd number;
    // Text an engine gave that is no decimal ("NaN") is shown as it came.
    if (!s || !TryStrToBcd(*s, number))
        return s ? *s : String();
    // An engine that stores binary numbers hands back 12.5 for 12.50: shown to the scale.
    if (number.Scale() < Size())
        number = number.Rounded(Size());
    return BcdToStr(number, FormatSettings.DecimalSeparator);
}

// Blank text becomes null. Surplus decimals are refused, not rounded, because Round is passed as
// false.
TFieldValue TFMTBCDField::ParseText(const String& Value) const
{
    if (Trim(Value).empty())
        return {};
    TBcd number;
    // The user's separator is tried first, then the default form in which values are stored.
    if (!TryStrToBcd(Value, number, FormatSettings.DecimalSeparator) && !TryStrToBcd(Value, number))
        Fail(u"'" + Value + u"' is not a valid decimal value for field '" + FieldName() + u"'");
    return StoredText(number, false);
}
