/*
 * Holds one value under a kind tag, and converts, describes and compares it by that tag. A
 * constructor sets the tag and the one field that counts for it. Each As method switches on the
 * tag; a kind or text it cannot read breaks out of the switch into CannotConvert, which throws
 * with the wording Describe builds. Equality reads the fields directly and goes through AsFloat
 * only when two numeric kinds differ or are not integers.
 */
#include "TVariant.h"

#include "Exceptions.h"

#include <cmath>
#include <limits>

TVariant::TVariant(bool Value) : FType(TVarType::Boolean), FBool(Value) {}
TVariant::TVariant(int Value) : FType(TVarType::Integer), FInt(Value) {}
TVariant::TVariant(long Value) : FType(TVarType::Integer), FInt(Value) {}
TVariant::TVariant(long long Value) : FType(TVarType::Integer), FInt(Value) {}
TVariant::TVariant(double Value) : FType(TVarType::Float), FFloat(Value) {}
TVariant::TVariant(const String& Value) : FType(TVarType::String), FString(Value) {}
TVariant::TVariant(String&& Value) : FType(TVarType::String), FString(std::move(Value)) {}
// A null pointer gives an empty String value, not Null or Empty.
TVariant::TVariant(const char16_t* Value) : FType(TVarType::String), FString(Value ? Value : u"") {}

TVariant TVariant::Null()
{
    TVariant v;
    v.FType = TVarType::Null;
    return v;
}

TVariant TVariant::FromDateTime(TDateTime Value)
{
    // The number is kept in FFloat and just the tag changes, so Float and DateTime share a field
    // and the conversions can often treat them as one case.
    TVariant v(Value);
    v.FType = TVarType::DateTime;
    return v;
}

String VarTypeName(TVarType Type)
{
    switch (Type) {
    case TVarType::Empty: return u"Empty";
    case TVarType::Null: return u"Null";
    case TVarType::Boolean: return u"Boolean";
    case TVarType::Integer: return u"Integer";
    case TVarType::Float: return u"Float";
    case TVarType::DateTime: return u"DateTime";
    case TVarType::String: return u"String";
    }
    return u"?";
}

// Integer 5 gives "5 (Integer)", the text abc gives 'abc' in quotes, and Null gives "(Null)". Null
// must not reach the default case: AsString refuses it through CannotConvert, which calls Describe
// again without end.
String TVariant::Describe() const
{
    // Appended piece by piece: GCC 12 at -O3 takes "literal" + temporary for an overlapping
    // copy (-Wrestrict), a false alarm that would fail a warnings-as-errors build.
    String r;
    switch (FType) {
    case TVarType::Empty:
    case TVarType::Null:
        r.append(u"(").append(VarTypeName(FType)).append(u")");
        break;
    case TVarType::String:
        r.append(u"'").append(FString).append(u"'");
        break;
    default:
        r.append(AsString()).append(u" (").append(VarTypeName(FType)).append(u")");
        break;
    }
    return r;
}

void TVariant::CannotConvert(const char16_t* To) const
{
    // Always throws, and is declared [[noreturn]], which is why the As methods may end on this
    // call without a return.
    throw EConvertError(u"Could not convert variant " + Describe() + u" into type " + To);
}

bool TVariant::AsBoolean() const
{
    switch (FType) {
    case TVarType::Empty: return false;
    case TVarType::Boolean: return FBool;
    case TVarType::Integer: return FInt != 0;
    case TVarType::Float:
    case TVarType::DateTime: return FFloat != 0;
    case TVarType::String: {
        // The words are tried first, in any ASCII case and with outer blanks trimmed, then the
        // text as a number, where nonzero is true. NaN text is refused as neither.
        if (SameText(Trim(FString), u"True"))
            return true;
        if (SameText(Trim(FString), u"False"))
            return false;
        double d = 0;
        if (TryStrToFloat(FString, d) && !std::isnan(d))
            return d != 0;
        break;
    }
    case TVarType::Null: break;
    }
    CannotConvert(u"Boolean");
}

long long TVariant::AsInteger() const
{
    switch (FType) {
    case TVarType::Empty: return 0;
    case TVarType::Boolean: return FBool ? 1 : 0;
    case TVarType::Integer: return FInt;
    case TVarType::Float:
    case TVarType::DateTime: {
        // Half to even, as the platform rounds; values no 64-bit integer holds are refused.
        const double r = std::nearbyint(FFloat);
        // The limits are -2^63, which a long long holds, and 2^63, which it does not, hence >=
        // below but < above. Casting a double outside them, or a NaN, is undefined behaviour.
        if (std::isfinite(r) && r >= -9.2233720368547758e18 && r < 9.2233720368547758e18)
            return static_cast<long long>(r);
        break;
    }
    case TVarType::String: {
        long long v = 0;
        // Whole numbers are parsed as integers first because a double is exact only up to 2^53:
        // 9007199254740993 would come back as 9007199254740992. Other numeric text is then read as
        // a double and rounded like a Float.
        if (TryStrToInt64(Trim(FString), v))
            return v;
        double d = 0;
        if (TryStrToFloat(FString, d)) {
            const double r = std::nearbyint(d);
            if (std::isfinite(r) && r >= -9.2233720368547758e18 && r < 9.2233720368547758e18)
                return static_cast<long long>(r);
        }
        break;
    }
    case TVarType::Null: break;
    }
    CannotConvert(u"Integer");
}

double TVariant::AsFloat() const
{
    switch (FType) {
    case TVarType::Empty: return 0;
    case TVarType::Boolean: return FBool ? 1 : 0;
    // Beyond 2^53 the nearest double is returned, so low digits may be lost.
    case TVarType::Integer: return static_cast<double>(FInt);
    case TVarType::Float:
    case TVarType::DateTime: return FFloat;
    case TVarType::String: {
        double d = 0;
        if (TryStrToFloat(FString, d))
            return d;
        break;
    }
    case TVarType::Null: break;
    }
    CannotConvert(u"Float");
}

String TVariant::AsString() const
{
    switch (FType) {
    case TVarType::Empty: return String();
    // AsBoolean reads these same words back.
    case TVarType::Boolean: return FBool ? u"True" : u"False";
    case TVarType::Integer: return IntToStr(FInt);
    case TVarType::Float: return FloatToStr(FFloat);
    case TVarType::DateTime: return DateTimeToStr(FFloat);
    case TVarType::String: return FString;
    case TVarType::Null: break;
    }
    CannotConvert(u"String");
}

TDateTime TVariant::AsDateTime() const
{
    switch (FType) {
    case TVarType::Empty: return 0;
    case TVarType::Integer: return static_cast<double>(FInt);
    case TVarType::Float:
    case TVarType::DateTime: return FFloat;
    case TVarType::String: {
        TDateTime d = 0;
        if (TryStrToDateTime(FString, d, FormatSettings))
            return d;
        break;
    }
    case TVarType::Boolean:
    // Boolean is refused here, although AsFloat reads it as 1 or 0.
    case TVarType::Null: break;
    }
    CannotConvert(u"DateTime");
}

bool operator==(const TVariant& A, const TVariant& B)
{
    auto numeric = [](TVarType t) { return t == TVarType::Integer || t == TVarType::Float || t == TVarType::DateTime; };
    if (numeric(A.FType) && numeric(B.FType)) {
        // Two integers are compared as integers, since 9007199254740992 and 9007199254740993
        // become the same double. Mixed kinds meet as doubles, so Integer 2 equals Float 2.0.
        if (A.FType == TVarType::Integer && B.FType == TVarType::Integer)
            return A.FInt == B.FInt;
        return A.AsFloat() == B.AsFloat();
    }
    // Boolean is not among the numeric kinds, so True does not equal Integer 1; nor does Null
    // equal Empty.
    if (A.FType != B.FType)
        return false;
    switch (A.FType) {
    case TVarType::Empty:
    case TVarType::Null: return true;
    case TVarType::Boolean: return A.FBool == B.FBool;
    case TVarType::String: return A.FString == B.FString;
    default: return false;
    }
}

bool VarIsNull(const TVariant& Value) { return Value.IsNull(); }
bool VarIsEmpty(const TVariant& Value) { return Value.IsEmpty(); }
bool VarIsClear(const TVariant& Value) { return Value.IsNull() || Value.IsEmpty(); }
// Null is tested first because AsString throws for it; Empty already reads as "".
String VarToStr(const TVariant& Value) { return Value.IsNull() ? String() : Value.AsString(); }
