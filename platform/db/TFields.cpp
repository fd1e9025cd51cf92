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

bool TFields::SpellingsUnique() const
{
    if (!FSpellingsKnown) {
        std::vector<std::u16string_view> names;
        names.reserve(FList.size());
        for (const TField* f : FList)
            names.emplace_back(f->FieldName());
        std::sort(names.begin(), names.end());
        FSpellingsUnique = std::adjacent_find(names.begin(), names.end()) == names.end();
        FSpellingsKnown = true;
    }
    return FSpellingsUnique;
}

TField* TFields::SearchField(std::u16string_view FieldName) const
{
    const auto remember = [this](std::size_t Index) {
        FLastIndex = Index;
        FLastFound = FList[Index];
        FLastName = &FLastFound->FieldName();
        return FLastFound;
    };
    // Programs read a record's fields in the same order record after record: the field
    // after the last one found is usually asked for next. It answers only when no other
    // field is spelled the same, since the first so spelled must win.
    if (FLastName && FList.size() > 1) {
        const std::size_t next = FLastIndex + 1 < FList.size() ? FLastIndex + 1 : 0;
        if (SameSpelling(FList[next]->FieldName(), FieldName) && SpellingsUnique())
            return remember(next);
    }
    // Programs mostly spell a name as it was declared: a plain comparison, which looks at
    // the lengths first, finds it without folding case.
    for (std::size_t i = 0; i < FList.size(); ++i)
        if (SameSpelling(FList[i]->FieldName(), FieldName))
            return remember(i);
    const String wanted(FieldName);
    for (TField* f : FList)
        if (AnsiSameText(f->FieldName(), wanted))
            return f;
    return nullptr;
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
    if (IndexOf(Field) < 0)
        FList.push_back(Field);
}

void TFields::Remove(TField* Field)
{
    if (Field == FLastFound)
        Forget();
    FList.erase(std::remove(FList.begin(), FList.end(), Field), FList.end());
}
