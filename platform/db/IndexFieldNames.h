#pragma once
// The text of an IndexFieldNames setting, as both kinds of data set read it: field names
// separated by semicolons, each followed by " DESC" or " ASC" (the default) if its order is
// given.

#include "TickrowExport.h"
#include "UnicodeString.h"

#include <vector>

// One field of an IndexFieldNames setting: its name as written, and whether it runs downwards.
struct TICKROW_API TIndexFieldName {
    String Name;
    bool Descending = false;
};

// The fields of Names in their order; empty names between semicolons are skipped.
TICKROW_API std::vector<TIndexFieldName> SplitIndexFieldNames(const String& Names);
