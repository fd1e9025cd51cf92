/*
 * Copies a string list to a vector and back; AssignLines fills a temporary list, so Target changes
 * through one Assign.
 */
#include "PropertyTables.h"

#include "TStrings.h"

std::vector<String> LinesOf(const TStrings& Strings)
{
    std::vector<String> out;
    for (int i = 0; i < Strings.Count(); ++i)
        out.push_back(Strings.Strings(i));
    return out;
}

void AssignLines(TStrings& Target, const std::vector<String>& Lines)
{
    TStringList list;
    for (const String& s : Lines)
        list.Add(s);
    Target.Assign(list);
}
