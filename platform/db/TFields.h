#pragma once
// The fields of a data set in their order. The list does not own them: default fields
// belong to the data set, persistent ones to the component that created them.

#include "UnicodeString.h"

#include <algorithm>
#include <string_view>

#include <vector>

class TDataSet;
class TField;

class TFields {
public:
    explicit TFields(TDataSet* ADataSet) : FDataSet(ADataSet) {}

    int Count() const { return static_cast<int>(FList.size()); }
    // EListError outside 0..Count-1.
    TField* Fields(int Index) const;
    TField* operator[](int Index) const { return Fields(Index); }
    // Names compare without regard to case; nullptr when absent.
    TField* FindField(std::u16string_view FieldName) const
    {
        // Loops ask for the same name record after record: the last field found answers
        // without a search.
        if (FLastName && FLastName->size() == FieldName.size() &&
            std::equal(FieldName.begin(), FieldName.end(), FLastName->data()))
            return FLastFound;
        return SearchField(FieldName);
    }
    // EDatabaseError "Field 'Name' not found" when absent.
    TField* FieldByName(std::u16string_view FieldName) const
    {
        TField* f = FindField(FieldName);
        if (!f)
            NotFound(FieldName);
        return f;
    }
    int IndexOf(const TField* Field) const;
    TDataSet* DataSet() const { return FDataSet; }

    void Add(TField* Field);
    void Remove(TField* Field);
    void Clear()
    {
        FList.clear();
        Forget();
    }
    // A field of the list took another name.
    void FieldRenamed() { Forget(); }

    auto begin() const { return FList.begin(); }
    auto end() const { return FList.end(); }

private:
    TField* SearchField(std::u16string_view FieldName) const;
    [[noreturn]] void NotFound(std::u16string_view FieldName) const;
    void Forget()
    {
        FLastFound = nullptr;
        FLastName = nullptr;
    }

    TDataSet* FDataSet;
    std::vector<TField*> FList;
    // The first field spelled exactly as the last search asked, and that field's own name:
    // it stays the first so spelled while the list and the names stay as they are.
    mutable TField* FLastFound = nullptr;
    mutable const String* FLastName = nullptr;
};
