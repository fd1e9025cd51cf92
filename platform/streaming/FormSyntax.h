#pragma once
// The parsed form of a description (see FORMAT.md): objects with their property lines and
// nested objects, and the typed values on the right of each `=`. Every node keeps where it
// was written, so that the reader's errors can point at it.

#include "TickrowExport.h"
#include "UnicodeString.h"

#include <cstdint>
#include <vector>

// A place in a form description: line and column, from 1.
struct TICKROW_API TSourcePos {
    int Line = 1;
    int Column = 1;
};

enum class TValueKind { Integer, Float, String, Ident, Set, List, Collection, Binary };

struct TFormItem;


// A property's value as written: a number, a string, an identifier, a set, a list, binary data or a
// collection.
struct TICKROW_API TFormValue {
    TValueKind Kind = TValueKind::Integer;
    TSourcePos Pos;
    long long Int = 0;
    double Float = 0;
    String Text;                      // String and Ident
    std::vector<String> Names;        // Set members, in written order
    std::vector<TFormValue> Items;    // List elements
    std::vector<TFormItem> Elements;  // Collection items
    std::vector<std::uint8_t> Bytes;  // Binary

    static TFormValue Integer(long long V);
    static TFormValue FloatValue(double V);
    static TFormValue StringValue(String V);
    static TFormValue Ident(String V);
    static TFormValue SetValue(std::vector<String> V);
    static TFormValue BinaryValue(std::vector<std::uint8_t> V);

    // Compares the value, not where it was written; identifiers and set members ignore case.
    friend TICKROW_API bool operator==(const TFormValue& A, const TFormValue& B);
};

// One property assignment of an object, as written.
struct TICKROW_API TFormProperty {
    TSourcePos Pos;
    String Name;  // dotted path as written: "TitleFont.Name"
    TFormValue Value;
};

// One item of a collection value: `item ... end`.
struct TICKROW_API TFormItem {
    TSourcePos Pos;
    std::vector<TFormProperty> Properties;
};

// One object of a form description: its name, its class, its properties and the objects inside it.
struct TICKROW_API TFormObject {
    TSourcePos Pos;
    String Name;
    String ClassName;
    TSourcePos ClassPos;
    std::vector<TFormProperty> Properties;
    std::vector<TFormObject> Children;
};

inline TFormValue TFormValue::Integer(long long V)
{
    TFormValue r;
    r.Kind = TValueKind::Integer;
    r.Int = V;
    return r;
}

inline TFormValue TFormValue::FloatValue(double V)
{
    TFormValue r;
    r.Kind = TValueKind::Float;
    r.Float = V;
    return r;
}

inline TFormValue TFormValue::StringValue(String V)
{
    TFormValue r;
    r.Kind = TValueKind::String;
    r.Text = std::move(V);
    return r;
}

inline TFormValue TFormValue::Ident(String V)
{
    TFormValue r;
    r.Kind = TValueKind::Ident;
    r.Text = std::move(V);
    return r;
}

inline TFormValue TFormValue::SetValue(std::vector<String> V)
{
    TFormValue r;
    r.Kind = TValueKind::Set;
    r.Names = std::move(V);
    return r;
}

inline TFormValue TFormValue::BinaryValue(std::vector<std::uint8_t> V)
{
    TFormValue r;
    r.Kind = TValueKind::Binary;
    r.Bytes = std::move(V);
    return r;
}

// Names of the value kinds for messages: "an integer", "a string", ...
TICKROW_API String ValueKindText(TValueKind Kind);
