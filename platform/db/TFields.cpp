/*
 * Keeps the fields and pointers to their names in two parallel lists and searches them by name,
 * exact spelling first, then ignoring case. An exact hit is remembered, which lets the inline
 * FindField answer a repeated or in-order request without a search; Add and Remove drop what was
 * remembered.
 */
#include "TFields.h"

#include "Exceptions.h"
#include "SysUtils.h"
#include "TField.h"

#include <algorithm>

TField* TFields::Fields(int Index) const
{
    CheckListIndex(Index, Count());
    return FList[static_cast<std::size_t>(Index)];
}

TField* TFields::SearchField(std::u16string_view FieldName) const
{
    // Programs mostly spell a name as it was declared: a plain comparison, which looks at
    // the lengths first, finds it without folding case.
    for (std::size_t i = 0; i < FNames.size(); ++i)
        if (SameSpelling(*FNames[i], FieldName)) {
            // Worked out at the first exact hit after a change: sorting brings equal spellings
            // side by side, where adjacent_find sees them.
            if (!FSpellingsKnown) {
                std::vector<std::u16string_view> names;
                names.reserve(FNames.size());
                for (const String* name : FNames)
                    names.emplace_back(*name);
                std::sort(names.begin(), names.end());
                FSpellingsUnique = std::adjacent_find(names.begin(), names.end()) == names.end();
                FSpellingsKnown = true;
            }
            return Remember(i);
        }
    const String wanted(FieldName);
    // A hit found here is not remembered, so a name in another case costs both scans each time.
    for (TField* f : FList)
        if (SameText(f->FieldName(), wanted))
            return f;
    return nullptr;
}

void TFields::FindRequired() const
{
    FRequired.clear();
    for (TField* f : FList)
        if (f->Required())
            FRequired.push_back(f);
    FRequiredKnown = true;
}

void TFields::NotFound(std::u16string_view FieldName) const
{
    throw EDatabaseError(u"Field '" + String(FieldName) + u"' not found");
}

int TFields::IndexOf(const TField* Field) const
{
    auto it = std::find(FList.begin(), FList.end(), Field);
    return it == FList.end() ? -1 : static_cast<int>(it - FList.begin());
}

void TFields::Add(TField* Field)
{
    Forget();
    if (IndexOf(Field) >= 0)
        return;
    FList.push_back(Field);
    // Points at the field's own name, so a field must leave the list before it is destroyed.
    FNames.push_back(&Field->FieldName());
}

void TFields::Remove(TField* Field)
{
    Forget();
    const int index = IndexOf(Field);
    if (index < 0)
        return;
    FList.erase(FList.begin() + index);
    FNames.erase(FNames.begin() + index);
}
