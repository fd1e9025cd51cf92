#pragma once
// The schema of a data set's records: a name, a type and, for strings, a width per field.

#include "DbTypes.h"
#include "TickrowExport.h"

#include <vector>

// One field of a schema: its name, type, width and whether a value is required.
struct TICKROW_API TFieldDef {
    String Name;
    TFieldType DataType = ftUnknown;
    // Characters for string fields; 0 otherwise.
    int Size = 0;
    bool Required = false;
    friend bool operator==(const TFieldDef&, const TFieldDef&) = default;
};

class TICKROW_API TFieldDefs {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    // EListError outside 0..Count-1.
    const TFieldDef& Items(int Index) const;
    const TFieldDef& operator[](int Index) const { return Items(Index); }
    // EDatabaseError for an empty or duplicate name, an unsupported type, or a string field
    // without a positive size.
    void Add(const String& Name, TFieldType DataType, int Size = 0, bool Required = false);
    void Clear() { FItems.clear(); }
    // -1 when absent; case ignored.
    int IndexOf(const String& Name) const;

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }
    friend bool operator==(const TFieldDefs&, const TFieldDefs&) = default;

private:
    std::vector<TFieldDef> FItems;
};
