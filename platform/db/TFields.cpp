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
    for (TField* f : FList)
        if (SameSpelling(f->FieldName(), FieldName)) {
            FLastFound = f;
            FLastName = &f->FieldName();
            return f;
        }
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
