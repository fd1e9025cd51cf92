#pragma once
// Joins byte-string pieces (literals, std::string, std::string_view) into one std::string,
// sized once. Written instead of `"literal" + std::string(...)`, which g++ 12 reports as an
// overlapping copy (-Wrestrict) in optimised builds although the copy is sound.

#include <string>
#include <string_view>

template <typename... Pieces>
std::string StrCat(const Pieces&... Piece)
{
    std::string joined;
    joined.reserve((std::string_view(Piece).size() + ... + 0));
    (joined.append(std::string_view(Piece)), ...);
    return joined;
}
