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

TField* TFields::FindField(const String& FieldName) const
{
    // Programs mostly spell a name as it was declared: a plain comparison, which looks at
    // the lengths first, finds it without folding case.
    const std::size_t length = FieldName.size();
    for (TField* f : FList) {
        const String& name = f->FieldName();
        if (name.size() != length)
            continue;
        // Names are short: a plain loop beats a call into the library's memcmp.
        std::size_t i = 0;
        while (i < length && name[i] == FieldName[i])
            ++i;
        if (i == length)
            return f;
    }
    for (TField* f : FList)
        if (AnsiSameText(f->FieldName(), FieldName))
            return f;
    return nullptr;
}

TField* TFields::FieldByName(const String& FieldName) const
{
    TField* f = FindField(FieldName);
    if (!f)
        throw EDatabaseError(u"Field '" + FieldName + u"' not found");
    return f;
}

int TFields::IndexOf(const TField* Field) const
{
    auto it = std::find(FList.begin(), FList.end(), Field);
    return it == FList.end() ? -1 : static_cast<int>(it - FList.begin());
}

void TFields::Add(TField* Field)
{
    if (IndexOf(Field) < 0)
        FList.push_back(Field);
}

void TFields::Remove(TField* Field)
{
    FList.erase(std::remove(FList.begin(), FList.end(), Field), FList.end());
}
