#pragma once
// The fields of a data set in their order. The list does not own them: default fields
// belong to the data set, persistent ones to the component that created them.

#include "UnicodeString.h"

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
    TField* FindField(const String& FieldName) const;
    // EDatabaseError "Field 'Name' not found" when absent.
    TField* FieldByName(const String& FieldName) const;
    int IndexOf(const TField* Field) const;
    TDataSet* DataSet() const { return FDataSet; }

    void Add(TField* Field);
    void Remove(TField* Field);
    void Clear() { FList.clear(); }

    auto begin() const { return FList.begin(); }
    auto end() const { return FList.end(); }

private:
    TDataSet* FDataSet;
    std::vector<TField*> FList;
};
