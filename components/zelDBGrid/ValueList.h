#pragma once
// Value lists: the ';'-separated field texts a check-box column takes for checked or unchecked.
// Each entry loses its leading and trailing blanks and control characters (codes 0 to 32); a
// final ';' adds no entry, but "1;;0" holds three entries (the middle one empty) and a list of
// blanks only is one empty entry. An empty list has no entries.

#include "TickrowExport.h"
#include "UnicodeString.h"

namespace zelDBGrid {

// Whether Text (not trimmed) equals an entry of List, case ignored in the user's locale.
TICKROW_API bool ValueInList(const String& List, const String& Text);
// The first entry of List; empty when List has no entries.
TICKROW_API String FirstValueInList(const String& List);

} // namespace zelDBGrid
