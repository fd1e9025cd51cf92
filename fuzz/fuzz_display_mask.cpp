// Feeds arbitrary bytes to the display mask of the extended grid's columns: the bytes before the
// first zero byte are the mask, the rest is a cell's text (a field's value, so outside input).
// Every mask must format every text, and the result's length follows from the two lengths.

#include "MaskFormat.h"
#include "SysUtils.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string bytes(reinterpret_cast<const char*>(Data), Size);
    const std::size_t split = bytes.find('\0');
    const String mask = UTF8ToString(bytes.substr(0, split));
    const String value = split == std::string::npos ? String() : UTF8ToString(bytes.substr(split + 1));

    const String result = mask_format::FormatDisplayMask(value, mask);

    // Each star stands for the whole value, every other mask character for one character.
    const auto stars = static_cast<std::size_t>(std::count(mask.begin(), mask.end(), u'*'));
    if (result.size() != mask.size() - stars + stars * value.size())
        std::abort();
    // Without a star, literals stay where the mask has them.
    if (stars == 0)
        for (std::size_t i = 0; i < mask.size(); ++i)
            if (mask[i] != u'#' && result[i] != mask[i])
                std::abort();
    return 0;
}
