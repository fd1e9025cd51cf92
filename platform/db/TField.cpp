// TField: its properties, reading and writing values of the active record. Conversions to
// the stored kinds live in TFieldConversion.cpp, lookup fields in TFieldLookup.cpp.

#include "TField.h"

#include "DateUtils.h"
#include "Exceptions.h"
#include "SysUtils.h"
#include "TDataSet.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <typeinfo>

// FStorage keeps the index of the stored kind within TFieldValue, so the write paths can compare a
// number: 1 is an integer, 2 a double, 4 text.
TField::TField(TComponent* AOwner, TFieldType ADataType)
    : TComponent(AOwner), FDataType(ADataType), FStorage(static_cast<std::uint8_t>(StorageIndexOf(ADataType)))
{
}

TField::~TField()
{
    if (FDataSet)
        FDataSet->RemoveField(this);
}

void TField::Fail(const String& What) const
{
    throw EDatabaseError(What);
}

void TField::CannotConvert(const char16_t* Type) const
{
    Fail(u"Field '" + FFieldName + u"' of type " + FieldTypeName(FDataType) + u" cannot be used as " + Type);
}

// Both data sets must be closed, and this is checked before anything changes, so a refusal leaves
// the field where it was.
void TField::SetDataSet(TDataSet* ADataSet)
{
    if (ADataSet == FDataSet)
        return;
    if ((FDataSet && FDataSet->Active()) || (ADataSet && ADataSet->Active()))
        Fail(u"Field '" + FFieldName + u"': fields cannot be added to or removed from an open dataset");
    if (FDataSet)
        FDataSet->RemoveField(this);
    FDataSet = ADataSet;
    // A field number belongs to the old data set. At 0 the field counts as unbound, and
    // TDataSet::FieldValue reads it as null.
    FFieldNo = 0;
    if (FDataSet)
        FDataSet->AddField(this);
}

void TField::SetFieldName(const String& Value)
{
    if (Value == FFieldName)
        return;
    if (FDataSet && FDataSet->Active())
        Fail(u"Field '" + FFieldName + u"' cannot be renamed while its dataset is open");
    FFieldName = Value;
    if (FDataSet)
        FDataSet->Fields().FieldRenamed();
}

void TField::SetRequired(bool Value)
{
    if (Value == FRequired)
        return;
    FRequired = Value;
    if (FDataSet)
        FDataSet->Fields().RequiredChanged();
}

void TField::SetFieldKind(TFieldKind Value)
{
    if (Value == FFieldKind)
        return;
    if (FDataSet && FDataSet->Active())
        Fail(u"Field '" + FFieldName + u"': the kind cannot change while its dataset is open");
    FFieldKind = Value;
}

// The place in the data set's field list, counted from 0, which is unrelated to FieldNo; -1
// without a data set.
int TField::Index() const
{
    return FDataSet ? FDataSet->Fields().IndexOf(this) : -1;
}

void TField::SetSize(int Value)
{
    if (Value < 0)
        Fail(u"Field '" + FFieldName + u"': size " + IntToStr(Value) + u" is negative");
    FSize = Value;
}

// Nothing is sent while the data set is closed.
void TField::LayoutChanged()
{
    if (FDataSet && FDataSet->Active())
        FDataSet->DataEvent(deLayoutChange, 0);
}

void TField::SetReadOnly(bool Value)
{
    if (Value == FReadOnly)
        return;
    FReadOnly = Value;
    LayoutChanged();
}

void TField::SetVisible(bool Value)
{
    if (Value == FVisible)
        return;
    FVisible = Value;
    LayoutChanged();
}

void TField::SetDisplayLabel(const String& Value)
{
    // A label equal to the field name is stored as empty, so it does not count as a label of its
    // own.
    String stored = Value == FFieldName ? String() : Value;
    if (stored == FDisplayLabel)
        return;
    FDisplayLabel = stored;
    LayoutChanged();
}

// A width of 0 or less means not set, and the default for the field applies.
int TField::DisplayWidth() const
{
    return FDisplayWidth > 0 ? FDisplayWidth : DefaultDisplayWidth();
}

void TField::SetDisplayWidth(int Value)
{
    if (Value == FDisplayWidth)
        return;
    FDisplayWidth = Value;
    LayoutChanged();
}

void TField::SetAlignment(TAlignment Value)
{
    // Setting the value that FAlignment already holds still counts the first time, because it
    // turns a default into an explicit choice.
    if (FAlignmentSet && Value == FAlignment)
        return;
    FAlignment = Value;
    FAlignmentSet = true;
    LayoutChanged();
}

// A lookup field is written through its key fields, so it can change only if each of them can.
// Calculated fields answer false although OnCalcFields may fill them.
bool TField::CanModify() const
{
    if (FReadOnly || !FDataSet || !FDataSet->CanModify())
        return false;
    if (FFieldKind == fkData)
        return FFieldNo > 0;
    if (FFieldKind == fkLookup && !FKeyFields.empty() && FLookupDataSet) {
        for (TField* key : FDataSet->GetFieldList(FKeyFields))
            if (!key->CanModify())
                return false;
        return true;
    }
    return false;
}

// --- reading

TFieldValue TField::RawValue() const
{
    if (FFieldKind == fkLookup)
        return LookupValue();
    return FDataSet ? FDataSet->FieldValue(*this) : TFieldValue{};
}

bool TField::IsNull() const
{
    return IsNullValue(RawValue());
}

// The base version formats by the stored kind and ignores the display flag; null gives an empty
// string.
String TField::FormatText(const TFieldValue& V, bool) const
{
    if (const auto* i = std::get_if<long long>(&V))
        return IntToStr(*i);
    if (const auto* d = std::get_if<double>(&V))
        return FloatToStr(*d);
    if (const auto* b = std::get_if<bool>(&V))
        return *b ? u"True" : u"False";
    if (const auto* s = std::get_if<String>(&V))
        return *s;
    return {};
}

String TField::AsString() const
{
    TFieldValue v = RawValue();
    return IsNullValue(v) ? String() : FormatText(v, false);
}

// Null reads as 0. Fractions are rounded with halves away from zero, so 2.5 gives 3 and -2.5 gives
// -3.
long long TField::AsInteger() const
{
    TFieldValue v = RawValue();
    if (const auto* i = std::get_if<long long>(&v))
        return *i;
    if (const auto* d = std::get_if<double>(&v)) {
        // The bound lies just below the largest 64-bit integer, about 9.22e18, because llround has
        // no defined result beyond it. Infinities and NaN are refused for the same reason.
        if (IsDateTimeType(FDataType) || !std::isfinite(*d) || std::fabs(*d) > 9.2e18)
            CannotConvert(u"Integer");
        return std::llround(*d);
    }
    if (const auto* s = std::get_if<String>(&v)) {
        long long n = 0;
        if (!TryStrToInt64(*s, n))
            Fail(u"'" + *s + u"' of field '" + FFieldName + u"' is not a valid integer value");
        return n;
    }
    if (std::holds_alternative<bool>(v))
        CannotConvert(u"Integer");
    return 0;
}

// Null reads as 0, and a date comes back as its plain number.
double TField::FloatOfValue() const
{
    TFieldValue v = RawValue();
    if (const auto* i = std::get_if<long long>(&v))
        return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* s = std::get_if<String>(&v)) {
        double d = 0;
        TBcd decimal;
        // Decimal text is parsed by the BCD routine first, since it is stored in that form; text
        // it rejects still gets a try as a float.
        if (FDataType == ftFMTBcd && TryStrToBcd(*s, decimal))
            return BcdToDouble(decimal);
        if (!TryStrToFloat(*s, d))
            Fail(u"'" + *s + u"' of field '" + FFieldName + u"' is not a valid floating point value");
        return d;
    }
    if (std::holds_alternative<bool>(v))
        CannotConvert(u"Float");
    return 0;
}

// Null reads as false. Text must be True or False in any case; "1" or "yes" raises, while any
// integer other than 0 is true.
bool TField::AsBoolean() const
{
    TFieldValue v = RawValue();
    if (const auto* b = std::get_if<bool>(&v))
        return *b;
    if (const auto* i = std::get_if<long long>(&v))
        return *i != 0;
    if (const auto* s = std::get_if<String>(&v)) {
        if (SameText(*s, u"True"))
            return true;
        if (SameText(*s, u"False"))
            return false;
        Fail(u"'" + *s + u"' of field '" + FFieldName + u"' is not a valid boolean value");
    }
    if (std::holds_alternative<double>(v))
        CannotConvert(u"Boolean");
    return false;
}

// Any stored double is taken as a date, whatever the field type. Integers and booleans raise, and
// null gives 0.
TDateTime TField::AsDateTime() const
{
    TFieldValue v = RawValue();
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* s = std::get_if<String>(&v)) {
        TDateTime t = 0;
        if (!TryStrToDateTime(*s, t, FormatSettings))
            Fail(u"'" + *s + u"' of field '" + FFieldName + u"' is not a valid date and time");
        return t;
    }
    if (!IsNullValue(v))
        CannotConvert(u"DateTime");
    return 0;
}

TVariant TField::VariantOf(const TFieldValue& V) const
{
    if (const auto* i = std::get_if<long long>(&V))
        return TVariant(*i);
    // Dates and plain numbers are both stored as doubles, so the field type decides which variant
    // is made.
    if (const auto* d = std::get_if<double>(&V))
        return IsDateTimeType(FDataType) ? TVariant::FromDateTime(*d) : TVariant(*d);
    if (const auto* b = std::get_if<bool>(&V))
        return TVariant(*b);
    if (const auto* s = std::get_if<String>(&V))
        return TVariant(*s);
    return TVariant::Null();
}

TVariant TField::AsVariant() const
{
    return VariantOf(RawValue());
}

// Only a stored field has an earlier value; the other kinds return their present one.
TVariant TField::OldValue() const
{
    if (FFieldKind != fkData || !FDataSet)
        return AsVariant();
    return VariantOf(FDataSet->OldFieldValue(*this));
}

// The flag passed to OnGetText is false here and true in DisplayText, so one handler can serve
// both. Its text is used as it is, even when empty.
String TField::Text() const
{
    if (OnGetText) {
        String text;
        OnGetText(const_cast<TField*>(this), text, false);
        return text;
    }
    return AsString();
}

String TField::DisplayText() const
{
    if (OnGetText) {
        String text;
        OnGetText(const_cast<TField*>(this), text, true);
        return text;
    }
    TFieldValue v = RawValue();
    return IsNullValue(v) ? String() : FormatText(v, true);
}

// --- writing

void TField::NotWritable() const
{
    Fail(u"Field '" + FFieldName + (FDataSet ? u"' cannot be modified" : u"' has no dataset"));
}

void TField::CheckTextSize(const TFieldValue& Value) const
{
    if (const auto* s = std::get_if<String>(&Value))
        CheckTextLength(s->size());
}

void TField::TextTooLong(std::size_t Length) const
{
    Fail(u"Value of field '" + FFieldName + u"' is " + IntToStr(static_cast<long long>(Length)) +
         u" characters long; the field holds at most " + IntToStr(FSize));
}

// Goes through SetFieldValue, which checks again that the field is writable. Write below skips
// that check, so its callers run CheckWritable first.
void TField::Store(TFieldValue&& Value)
{
    CheckTextSize(Value);
    FDataSet->SetFieldValue(*this, std::move(Value));
}

void TField::Write(TFieldValue&& Value)
{
    CheckTextSize(Value);
    FDataSet->WriteFieldValue(*this, std::move(Value));
}

// Compares exact types, so a class derived from one of these is not included and its text still
// passes through ParseText, which it may override.
bool TField::TextKeptAsGiven() const
{
    if (FStorage != 4)
        return false;
    const std::type_info& type = typeid(*this);
    return type == typeid(TStringField) || type == typeid(TWideStringField) || type == typeid(TMemoField) ||
           type == typeid(TWideMemoField) || type == typeid(TField);
}

// No conversion takes place: the caller must supply a value of the field's stored kind.
void TField::SetRawValue(TFieldValue Value)
{
    CheckWritable();
    Write(std::move(Value));
}

// Each write checks that the field can be written before it converts, so a write in the
// wrong state says so instead of complaining about the value.
void TField::Clear()
{
    // A lookup field holds no value itself, so clearing it is handed to WriteLookup.
    if (FFieldKind == fkLookup) {
        WriteLookup(TVariant::Null());
        return;
    }
    CheckWritable();
    Write({});
}

void TField::SetAsString(const String& Value)
{
    if (FFieldKind == fkLookup) {
        WriteLookup(TVariant(Value));
        return;
    }
    CheckWritable();
    // The text goes directly into the buffer slot, which can reuse its memory. The length is
    // checked here because this path bypasses Store.
    if (StoresTextAsGiven()) {
        CheckTextLength(Value.size());
        FDataSet->WriteFieldText(*this, Value);
        return;
    }
    Store(ParseText(Value));
}

// A number into a field of its own kind is written in place, with no value made on the way.
void TField::SetAsInteger(long long Value)
{
    // Only stored fields take the short path below; a calculated one must go through Write, which
    // puts its value into FCalcBuffer.
    CheckWritable();
    // A value inside 32 bits fits every integer field but the small ones.
    if (FStorage == 1 && FFieldKind == fkData) {
        // The cast changes a value outside 32 bits: 3000000000 becomes -1294967296, so the range
        // is checked. 40000 survives the cast but may not fit a small field, so those types are
        // checked every time.
        if (Value != static_cast<std::int32_t>(Value) || FDataType == ftSmallint || FDataType == ftWord)
            CheckIntegerRange(Value);
        FDataSet->EditValue(FFieldNo) = Value;
        // Needed after a direct write to the slot, as WriteFieldValue is not there to report it.
        FDataSet->FieldWritten(*this);
        return;
    }
    Write(FromInteger(Value));
}

void TField::SetAsFloat(double Value)
{
    CheckWritable();
    // Date types and values that are not finite are left to FromFloat instead of being stored
    // directly.
    if (FStorage == 2 && FFieldKind == fkData && FDataType != ftDate && FDataType != ftTime && FDataType != ftDateTime &&
        std::isfinite(Value)) {
        FDataSet->EditValue(FFieldNo) = Value;
        FDataSet->FieldWritten(*this);
        return;
    }
    Write(FromFloat(Value));
}

void TField::SetAsBoolean(bool Value)
{
    CheckWritable();
    Write(FromBoolean(Value));
}

void TField::SetAsDateTime(TDateTime Value)
{
    CheckWritable();
    Write(FromDateTime(Value));
}

void TField::SetAsVariant(const TVariant& Value)
{
    if (FFieldKind == fkLookup) {
        WriteLookup(Value);
        return;
    }
    CheckWritable();
    Store(ConvertVariant(Value));
}

// A handler replaces the write entirely, so it has to set the field's value itself.
void TField::SetText(const String& Value)
{
    if (OnSetText)
        OnSetText(this, Value);
    else
        SetAsString(Value);
}

void TField::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TField::FocusControl()
{
    if (!FDataSet)
        return;
    TField* self = this;
    // Passes the address of the local pointer, not of the field as deFieldChange does. It is valid
    // only until DataEvent returns, so no receiver may keep it.
    FDataSet->DataEvent(deFocusControl, static_cast<long long>(reinterpret_cast<std::intptr_t>(&self)));
}
