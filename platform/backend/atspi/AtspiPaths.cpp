/*
 * Converts accessible ids to object path text and back. Both directions share one suffix grammar:
 * nothing for a control, _i and a row for an item, _r and a row for a row, then _c and a column
 * for a cell. A change on one side needs the same change on the other.
 */
#include "Atspi.h"

#include "AtspiBus.h"

#include <charconv>

namespace {

// Consumes the number from the front of Text so the caller can go on with what follows; on
// failure, overflow included, Text is left as it was. A minus sign is accepted, so callers check
// the range themselves.
bool ReadNumber(std::string_view& Text, long long& Value)
{
    const char* end = Text.data() + Text.size();
    auto [ptr, ec] = std::from_chars(Text.data(), end, Value);
    if (ec != std::errc() || ptr == Text.data())
        return false;
    Text.remove_prefix(static_cast<std::size_t>(ptr - Text.data()));
    return true;
}

} // namespace

std::string AccessiblePath(const TAccessibleId& Id)
{
    std::string path = std::string(AtspiObjectPrefix) + "/" + std::to_string(Id.Object);
    switch (Id.Part) {
    case TAccessiblePart::Control: break;
    case TAccessiblePart::Item: path += "_i" + std::to_string(Id.Row); break;
    case TAccessiblePart::Row:
    case TAccessiblePart::Cell:
        // A negative row is written as h: row -1, column 2 of object 7 ends in /7_rh_c2 and parses
        // back to row -1.
        path += Id.Row < 0 ? std::string("_rh") : "_r" + std::to_string(Id.Row);
        if (Id.Part == TAccessiblePart::Cell)
            path += "_c" + std::to_string(Id.Column);
        break;
    }
    return path;
}

std::optional<TAccessibleId> AccessibleIdOfPath(std::string_view Path)
{
    const std::string_view prefix = AtspiObjectPrefix;
    // The size test comes before the index, so the slash is read within bounds and has at least
    // one character after it.
    if (Path.substr(0, prefix.size()) != prefix || Path.size() <= prefix.size() + 1 || Path[prefix.size()] != '/')
        return std::nullopt;
    std::string_view rest = Path.substr(prefix.size() + 1);
    long long serial = 0;
    if (!ReadNumber(rest, serial) || serial <= 0)
        return std::nullopt;
    TAccessibleId id{static_cast<std::uint64_t>(serial), TAccessiblePart::Control, 0, 0};
    long long value = 0;
    if (rest.empty())
        return id;
    if (rest.substr(0, 2) == "_i") {
        rest.remove_prefix(2);
        if (!ReadNumber(rest, value) || value < 0 || !rest.empty())
            return std::nullopt;
        return TAccessibleId{id.Object, TAccessiblePart::Item, static_cast<int>(value), 0};
    }
    if (rest.substr(0, 2) != "_r")
        return std::nullopt;
    rest.remove_prefix(2);
    if (rest.substr(0, 1) == "h") {
        value = -1;
        rest.remove_prefix(1);
    } else if (!ReadNumber(rest, value) || value < 0) {
        return std::nullopt;
    }
    id = {id.Object, TAccessiblePart::Row, static_cast<int>(value), 0};
    if (rest.empty())
        return id;
    if (rest.substr(0, 2) != "_c")
        return std::nullopt;
    rest.remove_prefix(2);
    long long column = 0;
    if (!ReadNumber(rest, column) || column < 0 || !rest.empty())
        return std::nullopt;
    return TAccessibleId{id.Object, TAccessiblePart::Cell, id.Row, static_cast<int>(column)};
}
