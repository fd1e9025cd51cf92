#pragma once
// The fields of a data set in their order. The list does not own them: default fields
// belong to the data set, persistent ones to the component that created them.

#include "TickrowExport.h"
#include "UnicodeString.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

class TDataSet;
class TField;

class TICKROW_API TFields {
public:
    explicit TFields(TDataSet* ADataSet) : FDataSet(ADataSet) {}

    int Count() const { return static_cast<int>(FList.size()); }
    // EListError outside 0..Count-1.
    TField* Fields(int Index) const;
    TField* operator[](int Index) const { return Fields(Index); }
    // Names compare without regard to case; nullptr when absent.
    TField* FindField(std::u16string_view FieldName) const
    {
        if (FLastName) {
            // Loops ask for the same name record after record: the last field found answers
            // without a search.
            if (SameSpelling(*FLastName, FieldName))
                return FLastFound;
            // And they read a record's fields in the same order each time: the field after
            // the last one found comes next. It answers only while no two fields are spelled
            // alike, since the first so spelled must win.
            const std::size_t next = FLastIndex + 1 < FNames.size() ? FLastIndex + 1 : 0;
            if (FSpellingsUnique && SameSpelling(*FNames[next], FieldName))
                return Remember(next);
        }
        return SearchField(FieldName);
    }
    // A literal's length is known without counting it. An array holding a shorter name has
    // a NUL inside, which no field name has: that search finds nothing, and the counted
    // length decides.
    template <std::size_t N>
    TField* FindField(const char16_t (&FieldName)[N]) const
    {
        const std::u16string_view whole(FieldName, N - 1);
        if (TField* f = FindField(whole))
            return f;
        const std::size_t counted = whole.find(u'\0');
        return counted == whole.npos ? nullptr : FindField(whole.substr(0, counted));
    }
    // EDatabaseError "Field 'Name' not found" when absent.
    TField* FieldByName(std::u16string_view FieldName) const
    {
        TField* f = FindField(FieldName);
        if (!f)
            NotFound(FieldName);
        return f;
    }
    template <std::size_t N>
    TField* FieldByName(const char16_t (&FieldName)[N]) const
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
        FNames.clear();
        Forget();
    }
    // A field of the list took another name.
    void FieldRenamed() { Forget(); }
    // The fields marked Required, in order: a post checks only them.
    const std::vector<TField*>& RequiredFields() const
    {
        if (!FRequiredKnown)
            FindRequired();
        return FRequired;
    }
    // A field of the list was marked Required or no longer.
    void RequiredChanged() { FRequiredKnown = false; }

    auto begin() const { return FList.begin(); }
    auto end() const { return FList.end(); }

private:
    // Names are short: compared inline in two overlapping words of the same size, so that
    // the only branch is on the length's size class, beats a call into memcmp.
    static bool SameSpelling(const String& Name, std::u16string_view Wanted)
    {
        if (Name.size() != Wanted.size())
            return false;
        const char* a = reinterpret_cast<const char*>(Name.data());
        const char* b = reinterpret_cast<const char*>(Wanted.data());
        const std::size_t bytes = Wanted.size() * sizeof(char16_t);
        if (bytes >= 8) {
            std::size_t at = 0;
            for (; at + 16 < bytes; at += 8)
                if (Word<std::uint64_t>(a + at) != Word<std::uint64_t>(b + at))
                    return false;
            const std::size_t last = bytes - 8;
            return ((Word<std::uint64_t>(a + at) ^ Word<std::uint64_t>(b + at)) |
                    (Word<std::uint64_t>(a + last) ^ Word<std::uint64_t>(b + last))) == 0;
        }
        if (bytes >= 4)
            return ((Word<std::uint32_t>(a) ^ Word<std::uint32_t>(b)) |
                    (Word<std::uint32_t>(a + bytes - 4) ^ Word<std::uint32_t>(b + bytes - 4))) == 0;
        return bytes == 0 || Word<std::uint16_t>(a) == Word<std::uint16_t>(b);
    }
    template <typename T>
    static T Word(const char* At)
    {
        T value;
        std::memcpy(&value, At, sizeof value);
        return value;
    }
    TField* SearchField(std::u16string_view FieldName) const;
    void FindRequired() const;
    [[noreturn]] void NotFound(std::u16string_view FieldName) const;
    TField* Remember(std::size_t Index) const
    {
        FLastIndex = Index;
        FLastFound = FList[Index];
        FLastName = FNames[Index];
        return FLastFound;
    }
    void Forget()
    {
        FLastFound = nullptr;
        FLastName = nullptr;
        FSpellingsKnown = false;
        FSpellingsUnique = false;
        FRequiredKnown = false;
    }

    TDataSet* FDataSet;
    std::vector<TField*> FList;
    // Each field's own name, beside it, for the searches made here.
    std::vector<const String*> FNames;
    // The first field spelled exactly as the last search asked, its place and its name: it
    // stays the first so spelled while the list and the names stay as they are.
    mutable TField* FLastFound = nullptr;
    mutable const String* FLastName = nullptr;
    mutable std::size_t FLastIndex = 0;
    // Whether no two fields are spelled alike (false until a search has worked it out).
    mutable bool FSpellingsKnown = false;
    mutable bool FSpellingsUnique = false;
    mutable std::vector<TField*> FRequired;
    mutable bool FRequiredKnown = false;
};
