#pragma once
// A field reads and writes one column of the record that its data set's active buffer holds.
// The data set owns the values; a field converts them (AsString, AsFloat, ...), formats them
// for display (DisplayText) and for editing (Text), and refuses a write it cannot take with
// an EDatabaseError that leaves the record as it was.

#include "DbTypes.h"
#include "FMTBcd.h"
#include "TComponent.h"
#include "TDataSet.h"
#include "TVariant.h"
#include "TickrowExport.h"

#include <cstdint>
#include <vector>

class TICKROW_API TField : public TComponent {
public:
    using Inherited = TComponent;

    TField(TComponent* AOwner, TFieldType ADataType);
    ~TField() override;

    // The data set the field belongs to; setting it adds the field to that data set's Fields.
    // Raises EDatabaseError while either data set is open.
    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* ADataSet);

    const String& FieldName() const { return FFieldName; }
    void SetFieldName(const String& Value);
    TFieldType DataType() const { return FDataType; }
    TFieldKind FieldKind() const { return FFieldKind; }
    void SetFieldKind(TFieldKind Value);
    // 1-based position of a data field in the data set's record; 0 for other kinds.
    int FieldNo() const { return FFieldNo; }
    // Position in the data set's Fields.
    int Index() const;

    // Characters for string fields, 0 for the rest.
    int Size() const { return FSize; }
    void SetSize(int Value);
    bool Required() const { return FRequired; }
    void SetRequired(bool Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    // Whether a write can succeed now: field and data set writable, the data set open.
    bool CanModify() const;
    bool Calculated() const { return FFieldKind == fkCalculated || FFieldKind == fkInternalCalc; }
    bool Lookup() const { return FFieldKind == fkLookup; }

    // The field name unless set.
    String DisplayLabel() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
    void SetDisplayLabel(const String& Value);
    String DisplayName() const { return DisplayLabel(); }
    // Characters a column should show; from the field's size or type unless set.
    int DisplayWidth() const;
    void SetDisplayWidth(int Value);
    TAlignment Alignment() const { return FAlignmentSet ? FAlignment : DefaultAlignment(); }
    void SetAlignment(TAlignment Value);

    // Reading: null reads as "", 0, False. A value that cannot be read as the asked type
    // raises EDatabaseError naming the field and the value.
    bool IsNull() const;
    String AsString() const;
    long long AsInteger() const;
    long long AsLargeInt() const { return AsInteger(); }
    // Inline: loops over many records read a stored number in place, with no call.
    double AsFloat() const
    {
        double number = 0;
        if (FFieldKind == fkData && FFieldNo > 0 && FDataSet && FDataSet->FieldNumber(FFieldNo, number))
            return number;
        return FloatOfValue();
    }
    bool AsBoolean() const;
    TDateTime AsDateTime() const;
    TVariant AsVariant() const;
    TVariant Value() const { return AsVariant(); }
    TVariant OldValue() const;

    // Writing needs the data set in edit or insert mode on its current record; a value the
    // field cannot hold raises EDatabaseError and changes nothing.
    void Clear();
    void SetAsString(const String& Value);
    void SetAsInteger(long long Value);
    void SetAsLargeInt(long long Value) { SetAsInteger(Value); }
    void SetAsFloat(double Value);
    void SetAsBoolean(bool Value);
    void SetAsDateTime(TDateTime Value);
    void SetAsVariant(const TVariant& Value);
    void SetValue(const TVariant& Value) { SetAsVariant(Value); }

    // The edit form (what an editor starts from) and the display form, through OnGetText.
    String Text() const;
    void SetText(const String& Value);
    String DisplayText() const;

    // Lookup fields: the value of LookupResultField in the LookupDataSet record whose
    // LookupKeyFields equal this data set's KeyFields (';' separates several names).
    TDataSet* LookupDataSet() const { return FLookupDataSet; }
    void SetLookupDataSet(TDataSet* Value);
    const String& LookupKeyFields() const { return FLookupKeyFields; }
    void SetLookupKeyFields(const String& Value) { FLookupKeyFields = Value; }
    const String& LookupResultField() const { return FLookupResultField; }
    void SetLookupResultField(const String& Value) { FLookupResultField = Value; }
    const String& KeyFields() const { return FKeyFields; }
    void SetKeyFields(const String& Value) { FKeyFields = Value; }
    // EDatabaseError naming this lookup field and the key field its data set lacks; the data set
    // asks as it opens, so that a missing key refuses the open instead of failing every read.
    void CheckLookupKeys() const;

    // Asks the data links to focus the control that edits this field.
    void FocusControl();

    TFieldGetTextEvent OnGetText;
    TFieldSetTextEvent OnSetText;
    TFieldNotifyEvent OnChange;

    // The data set's side: binding to a record position and raw access.
    void Bind(int AFieldNo) { FFieldNo = AFieldNo; }
    TFieldValue RawValue() const;
    void SetRawValue(TFieldValue Value);
    void Changed();
    // The stored form of a variant for this field, and back; EDatabaseError when it does not fit.
    TFieldValue ConvertVariant(const TVariant& Value) const;
    TVariant VariantOf(const TFieldValue& Value) const;

protected:
    // The display or edit text of a non-null value; OnGetText is asked before this.
    virtual String FormatText(const TFieldValue& V, bool ADisplayText) const;
    // Turns a text into the stored value, raising EDatabaseError when it is no value of the
    // field's type; an empty text is null for every type but strings.
    virtual TFieldValue ParseText(const String& Value) const;
    virtual TAlignment DefaultAlignment() const { return taLeftJustify; }
    virtual int DefaultDisplayWidth() const { return 10; }

    void Notification(TComponent* AComponent, TOperation Operation) override;

    [[noreturn]] void Fail(const String& What) const;
    [[noreturn]] void CannotConvert(const char16_t* Type) const;
    void LayoutChanged();

private:
    double FloatOfValue() const;
    TFieldValue FromInteger(long long Value) const;
    // EDatabaseError when an integer field of this type cannot hold Value.
    void CheckIntegerRange(long long Value) const;
    TFieldValue FromFloat(double Value) const;
    TFieldValue FromBoolean(bool Value) const;
    TFieldValue FromDateTime(TDateTime Value) const;
    void CheckWritable() const
    {
        if (!FDataSet || FReadOnly)
            NotWritable();
        FDataSet->CheckFieldWritable(*this);
    }
    [[noreturn]] void NotWritable() const;
    [[noreturn]] void OutOfRange(long long Value, long long Min, long long Max) const;
    // "... is not a valid <What>value for field ...".
    [[noreturn]] void NotAValue(double Value, const char16_t* What) const;
    [[noreturn]] void TextTooLong(std::size_t Length) const;
    // EDatabaseError when Value is a text longer than the field holds.
    void CheckTextSize(const TFieldValue& Value) const;
    void CheckTextLength(std::size_t Length) const
    {
        if (FSize > 0 && Length > static_cast<std::size_t>(FSize) && (FDataType == ftString || FDataType == ftWideString))
            TextTooLong(Length);
    }
    // Into the edit buffer after a program's code may have run (ParseText): checked again.
    void Store(TFieldValue&& Value);
    // Into the edit buffer straight after CheckWritable and a conversion of our own.
    void Write(TFieldValue&& Value);
    // Whether ParseText keeps a text as it is: a text field whose class is one of ours. The
    // class never changes, so it is asked once.
    bool StoresTextAsGiven() const
    {
        if (FTextAsGiven < 0)
            FTextAsGiven = TextKeptAsGiven() ? 1 : 0;
        return FTextAsGiven != 0;
    }
    bool TextKeptAsGiven() const;
    TFieldValue LookupValue() const;
    void WriteLookup(const TVariant& Value);

    TDataSet* FDataSet = nullptr;
    mutable std::int8_t FTextAsGiven = -1;   // StoresTextAsGiven's answer, -1 until asked
    String FFieldName;
    TFieldType FDataType;
    std::uint8_t FStorage;   // StorageIndexOf(FDataType)
    TFieldKind FFieldKind = fkData;
    int FFieldNo = 0;
    int FSize = 0;
    bool FRequired = false;
    bool FReadOnly = false;
    bool FVisible = true;
    String FDisplayLabel;
    int FDisplayWidth = 0;
    TAlignment FAlignment = taLeftJustify;
    bool FAlignmentSet = false;
    TDataSet* FLookupDataSet = nullptr;
    String FLookupKeyFields;
    String FLookupResultField;
    String FKeyFields;
};

// Text of at most Size characters.
class TICKROW_API TStringField : public TField {
public:
    using Inherited = TField;
    explicit TStringField(TComponent* AOwner, TFieldType ADataType = ftString);

protected:
    int DefaultDisplayWidth() const override { return Size() > 0 ? Size() : 20; }
};

// Text of at most Size characters, declared as wide text.
class TICKROW_API TWideStringField : public TStringField {
public:
    using Inherited = TStringField;
    explicit TWideStringField(TComponent* AOwner) : TStringField(AOwner, ftWideString) {}
};

// The base of the number fields: right-aligned.
class TICKROW_API TNumericField : public TField {
public:
    using Inherited = TField;
    using TField::TField;

protected:
    TAlignment DefaultAlignment() const override { return taRightJustify; }
};

// A whole number within the range of its type (MinValue to MaxValue).
class TICKROW_API TIntegerField : public TNumericField {
public:
    using Inherited = TNumericField;
    explicit TIntegerField(TComponent* AOwner, TFieldType ADataType = ftInteger);
    long long MinValue() const;
    long long MaxValue() const;

protected:
    int DefaultDisplayWidth() const override { return 10; }
};

// A whole number of 16 bits.
class TICKROW_API TSmallintField : public TIntegerField {
public:
    using Inherited = TIntegerField;
    explicit TSmallintField(TComponent* AOwner) : TIntegerField(AOwner, ftSmallint) {}
};

// A whole number of 64 bits.
class TICKROW_API TLargeintField : public TIntegerField {
public:
    using Inherited = TIntegerField;
    explicit TLargeintField(TComponent* AOwner) : TIntegerField(AOwner, ftLargeint) {}

protected:
    int DefaultDisplayWidth() const override { return 15; }
};

// A whole number of the auto-increment type.
class TICKROW_API TAutoIncField : public TIntegerField {
public:
    using Inherited = TIntegerField;
    explicit TAutoIncField(TComponent* AOwner) : TIntegerField(AOwner, ftAutoInc) {}
};

// A floating-point number.
class TICKROW_API TFloatField : public TNumericField {
public:
    using Inherited = TNumericField;
    // Shown through FloatToStr: 15 significant digits, the locale's decimal separator.
    explicit TFloatField(TComponent* AOwner, TFieldType ADataType = ftFloat);
};

// An amount of money, stored as a floating-point number.
class TICKROW_API TCurrencyField : public TFloatField {
public:
    using Inherited = TFloatField;
    explicit TCurrencyField(TComponent* AOwner) : TFloatField(AOwner, ftCurrency) {}
};

// An exact decimal number of at most Precision digits, Size of them after the decimal point
// (0 for either: as many as the value has). Stored as its digits with a full stop ("12.50"),
// shown and typed with the locale's decimal separator; AsFloat gives the nearest double.
class TICKROW_API TFMTBCDField : public TNumericField {
public:
    using Inherited = TNumericField;
    explicit TFMTBCDField(TComponent* AOwner);
    int Precision() const { return FPrecision; }
    void SetPrecision(int Value);
    // EDatabaseError when the field holds no decimal number (an engine's text it could not read).
    TBcd AsBCD() const;
    // EDatabaseError, and nothing written, when Value does not fit Precision and Size.
    void SetAsBCD(const TBcd& Value);
    // Value as stored, or rounded to Size digits after the point; EDatabaseError when it does
    // not fit.
    String StoredText(TBcd Value, bool Round) const;

protected:
    String FormatText(const TFieldValue& V, bool ADisplayText) const override;
    TFieldValue ParseText(const String& Value) const override;
    int DefaultDisplayWidth() const override { return FPrecision > 0 ? FPrecision + 2 : 20; }

private:
    int FPrecision = 0;
};

// True or False, shown and read back through DisplayValues.
class TICKROW_API TBooleanField : public TField {
public:
    using Inherited = TField;
    explicit TBooleanField(TComponent* AOwner);
    // "True;False": the texts of the two values, for display and for reading text back.
    const String& DisplayValues() const { return FDisplayValues; }
    void SetDisplayValues(const String& Value);

protected:
    String FormatText(const TFieldValue& V, bool ADisplayText) const override;
    TFieldValue ParseText(const String& Value) const override;
    int DefaultDisplayWidth() const override;

private:
    String FDisplayValues = u"True;False";
    String FTrueText = u"True";
    String FFalseText = u"False";
};

// Dates, times and both together; shown in the format settings' short date and long time
// formats (the time left out at midnight) unless DisplayFormat says otherwise.
class TICKROW_API TDateTimeField : public TField {
public:
    using Inherited = TField;
    explicit TDateTimeField(TComponent* AOwner, TFieldType ADataType = ftDateTime);
    const String& DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const String& Value);

protected:
    String FormatText(const TFieldValue& V, bool ADisplayText) const override;
    int DefaultDisplayWidth() const override;

private:
    String FDisplayFormat;
};

// A date without a time.
class TICKROW_API TDateField : public TDateTimeField {
public:
    using Inherited = TDateTimeField;
    explicit TDateField(TComponent* AOwner) : TDateTimeField(AOwner, ftDate) {}
};

// A time of day without a date.
class TICKROW_API TTimeField : public TDateTimeField {
public:
    using Inherited = TDateTimeField;
    explicit TTimeField(TComponent* AOwner) : TDateTimeField(AOwner, ftTime) {}
};

// Long text: DisplayText shows "(MEMO)" for any value, AsString the whole text.
class TICKROW_API TMemoField : public TField {
public:
    using Inherited = TField;
    explicit TMemoField(TComponent* AOwner, TFieldType ADataType = ftMemo);

protected:
    String FormatText(const TFieldValue& V, bool ADisplayText) const override;
};

// Long text, declared as wide text.
class TICKROW_API TWideMemoField : public TMemoField {
public:
    using Inherited = TMemoField;
    explicit TWideMemoField(TComponent* AOwner) : TMemoField(AOwner, ftWideMemo) {}
};

inline void TDataSet::FieldWritten(TField& Field)
{
    const auto slot = static_cast<std::size_t>(Field.FieldNo() - 1);
    TICKROW_ASSERT(slot < FWrittenIn.size());
    FWrittenIn[slot] = FEditNumber;
    FChangedIn[slot] = FEditNumber;
    FModified = true;
    FCalcRow = -2;
    // Nobody hears anything while the controls are disabled: not even the call.
    if (Field.OnChange || !ControlsDisabled())
        TellFieldWritten(Field);
}

inline void TDataSet::CheckFieldWritable(const TField& Field) const
{
    // The usual case first, in a few comparisons: a data field of the record being edited.
    if ((FState == dsEdit || FState == dsInsert) && FActiveRow == FCurRow && Field.FieldKind() == fkData &&
        Field.FieldNo() > 0 && FEditLocks.empty())
        return;
    FieldNotWritable(Field);
}

// The field class a data set creates for a field type; EDatabaseError for a type it has none for.
TICKROW_API TField* CreateFieldOfType(TComponent* AOwner, TFieldType Type);
