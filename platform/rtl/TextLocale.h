#pragma once
// The language whose rules user text follows: the order of sorted text, case-insensitive
// matching and case mapping (AnsiCompareText, AnsiCompareStr, AnsiUpperCase, AnsiLowerCase).
// Identifiers (field, component and property names) never go through it: CompareText and
// SameText stay ASCII-only.

#include "TickrowExport.h"
#include "UnicodeString.h"

#include <string>

// The locale in effect, as a name like "de_DE" ("" is the root rules, for C and POSIX): the
// one set by SetTextLocale, else the user's from LC_ALL, LC_COLLATE or LANG.
TICKROW_API std::string TextLocale();
// Sets the locale user text follows from now on (a name like "sv_SE" or "de_DE.UTF-8"); ""
// returns to the user's. For every thread.
TICKROW_API void SetTextLocale(const std::string& Name);

// Bytes whose plain order (std::string's operator<) is the order AnsiCompareText
// (IgnoreCase) or AnsiCompareStr gives, texts the rules cannot tell apart having equal keys:
// a sort compares these once made instead of going through the language's rules each time.
TICKROW_API std::string AnsiSortKey(const String& Text, bool IgnoreCase);
