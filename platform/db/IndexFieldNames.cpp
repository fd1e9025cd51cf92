/*
 * Cuts a semicolon-separated order text into field names and sort directions, peeling at most one
 * trailing direction word off each name.
 */
#include "IndexFieldNames.h"

#include "SysUtils.h"

std::vector<TIndexFieldName> SplitIndexFieldNames(const String& Names)
{
    std::vector<TIndexFieldName> fields;
    int pos = 1;
    while (pos <= static_cast<int>(Names.size())) {
        String name = ExtractFieldName(Names, pos);
        if (name.empty())
            continue;
        bool descending = false;
        for (const String suffix : {u" DESC", u" ASC"}) {
            // Requiring a name longer than the suffix leaves something to sort by: "Salary DESC"
            // becomes "Salary", descending.
            if (name.size() > suffix.size() && SameText(name.substr(name.size() - suffix.size()), suffix)) {
                descending = suffix == u" DESC";
                name = Trim(name.substr(0, name.size() - suffix.size()));
                break;
            }
        }
        fields.push_back({std::move(name), descending});
    }
    return fields;
}
