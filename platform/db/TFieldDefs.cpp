/*
 * Builds a schema one checked field at a time and finds fields by position or by name. Add makes
 * all its checks before it touches the list, so a throw leaves the schema as it was.
 */
#include "TFieldDefs.h"

#include "Exceptions.h"
#include "SysUtils.h"

const TFieldDef& TFieldDefs::Items(int Index) const
{
    // Checked before the cast, which would turn a negative index into a huge one.
    CheckListIndex(Index, Count());
    return FItems[static_cast<std::size_t>(Index)];
}

int TFieldDefs::IndexOf(const String& Name) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (SameText(FItems[i].Name, Name))
            return static_cast<int>(i);
    return -1;
}

void TFieldDefs::Add(const String& Name, TFieldType DataType, int Size, bool Required)
{
    if (Trim(Name).empty())
        throw EDatabaseError(u"A field needs a name");
    if (IndexOf(Name) >= 0)
        throw EDatabaseError(u"Duplicate field name '" + Name + u"'");
    if (StorageIndexOf(DataType) == 0)
        throw EDatabaseError(u"Field '" + Name + u"': type " + FieldTypeName(DataType) + u" is not supported");
    // Other types lose a given size, so it cannot make equal schemas compare unequal.
    bool sized = DataType == ftString || DataType == ftWideString;
    if (sized && Size <= 0)
        throw EDatabaseError(u"Field '" + Name + u"': a string field needs a size above 0");
    // A decimal's size is its digits after the point.
    if (!sized && DataType != ftFMTBcd)
        Size = 0;
    FItems.push_back({Name, DataType, Size, Required});
}
