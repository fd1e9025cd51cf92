#include "ValueList.h"

#include "SysUtils.h"

namespace zelDBGrid {

namespace {

// Cuts the entry that starts at Pos (zero-based, below List.size()) and moves Pos past the ';'
// that ends it.
String NextEntry(const String& List, std::size_t& Pos)
{
    const std::size_t end = List.find(u';', Pos);
    const std::size_t stop = end == String::npos ? List.size() : end;
    String entry = Trim(List.substr(Pos, stop - Pos));
    Pos = end == String::npos ? List.size() : end + 1;
    return entry;
}

} // namespace

bool ValueInList(const String& List, const String& Text)
{
    std::size_t pos = 0;
    while (pos < List.size())
        if (AnsiCompareText(NextEntry(List, pos), Text) == 0)
            return true;
    return false;
}

String FirstValueInList(const String& List)
{
    std::size_t pos = 0;
    return List.empty() ? String() : NextEntry(List, pos);
}

} // namespace zelDBGrid
