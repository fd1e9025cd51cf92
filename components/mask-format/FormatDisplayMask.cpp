#include "FormatDisplayMask.h"

namespace mask_format {

String FormatDisplayMask(const String& Value, const String& Mask)
{
    String result;
    result.reserve(Mask.size() + Value.size());
    // Zero-based here; the read position may run past the end of Value, which '#' then
    // answers with a blank instead of reading on.
    std::size_t read = 0;
    for (const char16_t m : Mask) {
        switch (m) {
        case u'#':
            result += read < Value.size() ? Value[read] : u' ';
            ++read;
            break;
        case u'*':
            result += Value;
            read = Value.size();
            break;
        default:
            result += m;
            break;
        }
    }
    return result;
}

} // namespace mask_format
