#pragma once
// A value of one of a few kinds, with Null for "no value" as fields give it.

#include "DateUtils.h"
#include "TickrowExport.h"
#include "UnicodeString.h"

enum class TVarType { Empty, Null, Boolean, Integer, Float, DateTime, String };

class TICKROW_API TVariant {
public:
    TVariant() = default;
    TVariant(bool Value);
    TVariant(int Value);
    TVariant(long Value);
    TVariant(long long Value);
    TVariant(double Value);
    TVariant(const String& Value);
    TVariant(String&& Value);
    TVariant(const char16_t* Value);
    // A narrow literal would silently become a Boolean.
    TVariant(const char*) = delete;

    static TVariant Null();
    static TVariant FromDateTime(TDateTime Value);

    TVarType VarType() const { return FType; }
    bool IsNull() const { return FType == TVarType::Null; }
    bool IsEmpty() const { return FType == TVarType::Empty; }

    // Empty reads as false, 0 or ""; Null and text that is no value of the kind raise
    // EConvertError naming the value. Floats become integers rounded half to even.
    bool AsBoolean() const;
    long long AsInteger() const;
    double AsFloat() const;
    String AsString() const;
    TDateTime AsDateTime() const;

    // Same kind and value; Integer, Float and DateTime compare by number. Null equals Null.
    friend TICKROW_API bool operator==(const TVariant& A, const TVariant& B);

private:
    String Describe() const;
    [[noreturn]] void CannotConvert(const char16_t* To) const;

    TVarType FType = TVarType::Empty;
    bool FBool = false;
    long long FInt = 0;
    double FFloat = 0;
    String FString;
};

TICKROW_API bool VarIsNull(const TVariant& Value);
TICKROW_API bool VarIsEmpty(const TVariant& Value);
// Null or Empty: true.
TICKROW_API bool VarIsClear(const TVariant& Value);
// "" for Null and Empty.
TICKROW_API String VarToStr(const TVariant& Value);
TICKROW_API String VarTypeName(TVarType Type);
