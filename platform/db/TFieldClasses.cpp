// The field classes: what each type shows and reads back as text.

#include "DateUtils.h"
#include "Exceptions.h"
#include "SysUtils.h"
#include "TField.h"

#include <limits>

// Defines how the field classes differ from plain TField in text, width and limits, and which
// class serves which type. Constructors only pass the type down, and it then selects limits,
// formats and widths. Numeric and string classes keep the inherited text conversion; Boolean, date
// and memo classes replace FormatText, and only TBooleanField replaces ParseText as well. Its pair
// of words is split once in SetDisplayValues and then shared by showing, reading back and
// measuring.
TStringField::TStringField(TComponent* AOwner, TFieldType ADataType) : TField(AOwner, ADataType) {}

TIntegerField::TIntegerField(TComponent* AOwner, TFieldType ADataType) : TNumericField(AOwner, ADataType) {}

// Only reports the limit; writes are checked against IntegerRange in TFieldConversion.cpp, so the
// two must agree. The default covers ftInteger and ftAutoInc.
long long TIntegerField::MinValue() const
{
    switch (DataType()) {
    case ftSmallint: return -32768;
    case ftWord: return 0;
    case ftLargeint: return std::numeric_limits<long long>::min();
    default: return std::numeric_limits<int>::min();
    }
}

long long TIntegerField::MaxValue() const
{
    switch (DataType()) {
    case ftSmallint: return 32767;
    case ftWord: return 65535;
    case ftLargeint: return std::numeric_limits<long long>::max();
    default: return std::numeric_limits<int>::max();
    }
}

TFloatField::TFloatField(TComponent* AOwner, TFieldType ADataType) : TNumericField(AOwner, ADataType) {}

TBooleanField::TBooleanField(TComponent* AOwner) : TField(AOwner, ftBoolean) {}

void TBooleanField::SetDisplayValues(const String& Value)
{
    auto sep = Value.find(u';');
    // Exactly one semicolon with text on both sides is accepted: "Yes;No" passes, while ";No",
    // "Yes;" and "a;b;c" are refused before any member changes.
    if (sep == String::npos || sep == 0 || sep + 1 >= Value.size() || Value.find(u';', sep + 1) != String::npos)
        Fail(u"'" + Value + u"' is not a valid pair of display values for field '" + FieldName() +
             u"': write them as True;False");
    FDisplayValues = Value;
    FTrueText = Value.substr(0, sep);
    FFalseText = Value.substr(sep + 1);
    LayoutChanged();
}

String TBooleanField::FormatText(const TFieldValue& V, bool) const
{
    if (const String* s = std::get_if<String>(&V))
        return *s;   // an engine's text that is no Boolean, shown as it came
    const bool* b = std::get_if<bool>(&V);
    return b && *b ? FTrueText : FFalseText;
}

TFieldValue TBooleanField::ParseText(const String& Value) const
{
    String text = Trim(Value);
    // Without this an empty text would count as the start of both words and end in the error below
    // instead of null.
    if (text.empty())
        return {};
    // A leading part of either word will do ("T", "fal"), as users type them.
    auto starts = [&](const String& Word) { return text.size() <= Word.size() && AnsiSameText(Word.substr(0, text.size()), text); };
    bool isTrue = starts(FTrueText);
    bool isFalse = starts(FFalseText);
    // A start that fits just one word decides. With "On;Off", "of" gives False, but "o" fits both
    // and goes on to the whole-word tests, where it fails.
    if (isTrue != isFalse)
        return isTrue;
    // Needed when one word begins the other: with "No;Not", "no" starts both and only the
    // whole-word match makes it True.
    if (AnsiSameText(text, FTrueText))
        return true;
    if (AnsiSameText(text, FFalseText))
        return false;
    Fail(u"'" + Value + u"' is not a valid boolean value for field '" + FieldName() + u"'");
}

int TBooleanField::DefaultDisplayWidth() const
{
    // The longer word sets the width: 5 for "True;False".
    return static_cast<int>(std::max(FTrueText.size(), FFalseText.size()));
}

TDateTimeField::TDateTimeField(TComponent* AOwner, TFieldType ADataType) : TField(AOwner, ADataType) {}

void TDateTimeField::SetDisplayFormat(const String& Value)
{
    if (Value == FDisplayFormat)
        return;
    FDisplayFormat = Value;
    LayoutChanged();
}

String TDateTimeField::FormatText(const TFieldValue& V, bool ADisplayText) const
{
    if (const String* s = std::get_if<String>(&V))
        return *s;   // an engine's text that no date holds (infinity, a year BC), as it came
    const double* d = std::get_if<double>(&V);
    if (!d)
        return {};
    if (ADisplayText && !FDisplayFormat.empty())
        return FormatDateTime(FDisplayFormat, *d);
    switch (DataType()) {
    case ftDate: return DateToStr(*d);
    case ftTime: return TimeToStr(*d);
    default: return DateTimeToStr(*d);
    }
}

int TDateTimeField::DefaultDisplayWidth() const
{
    switch (DataType()) {
    case ftDate: return 10;
    case ftTime: return 10;
    default: return 18;
    }
}

TMemoField::TMemoField(TComponent* AOwner, TFieldType ADataType) : TField(AOwner, ADataType) {}

String TMemoField::FormatText(const TFieldValue& V, bool ADisplayText) const
{
    // Does not look at the value; a null memo still shows as empty because DisplayText returns
    // before calling this.
    if (ADisplayText)
        return u"(MEMO)";
    const String* s = std::get_if<String>(&V);
    return s ? *s : String();
}

TField* CreateFieldOfType(TComponent* AOwner, TFieldType Type)
{
    switch (Type) {
    case ftString: return new TStringField(AOwner);
    case ftWideString: return new TWideStringField(AOwner);
    case ftSmallint: return new TSmallintField(AOwner);
    case ftInteger: return new TIntegerField(AOwner);
    case ftWord: return new TIntegerField(AOwner, ftWord);
    case ftAutoInc: return new TAutoIncField(AOwner);
    case ftLargeint: return new TLargeintField(AOwner);
    case ftBoolean: return new TBooleanField(AOwner);
    case ftFloat: return new TFloatField(AOwner);
    case ftCurrency: return new TCurrencyField(AOwner);
    case ftFMTBcd: return new TFMTBCDField(AOwner);
    case ftDate: return new TDateField(AOwner);
    case ftTime: return new TTimeField(AOwner);
    case ftDateTime: return new TDateTimeField(AOwner);
    case ftMemo: return new TMemoField(AOwner);
    case ftWideMemo: return new TWideMemoField(AOwner);
    default: throw EDatabaseError(u"No field class for type " + FieldTypeName(Type));
    }
}
