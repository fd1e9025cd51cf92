// org.a11y.atspi.Text, for reading only; offsets count UTF-16 units of our text.

#include "AtspiCall.h"

#include <algorithm>

namespace atspi {

namespace {

int GetCharacterCount(sd_bus*, const char* Path, const char*, const char*, sd_bus_message* Reply, void* U, sd_bus_error* E)
{
    // Counts UTF-16 units, the same measure as GetText's offsets, so a character outside the basic
    // plane counts as two.
    return AppendProperty(Path, U, E, Reply, "i", [](TCall& C) { return ClampToInt(static_cast<long long>(C.Object->Text().size())); });
}
int GetCaretOffset(sd_bus*, const char*, const char*, const char*, sd_bus_message* Reply, void*, sd_bus_error*)
{
    return sd_bus_message_append(Reply, "i", 0);
}
int GetText(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithArgs<int, int>(M, U, E, "ii", [&](TCall& C, int start, int end) {
        // One copy serves both the size and the cut, so the offsets fit the text they are applied
        // to.
        const String text = C.Object->Text();
        const int size = static_cast<int>(text.size());
        // The start is clamped first because it is the lower bound for the end. With 8 units, 5
        // and -1 give the last three; 9 and 2 become 8 and 8, an empty string.
        start = std::clamp(start, 0, size);
        end = end < 0 ? size : std::clamp(end, start, size);
        return sd_bus_reply_method_return(M, "s", Utf8(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start))).c_str());
    });
}

} // namespace

const sd_bus_vtable TextVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("CharacterCount", "i", GetCharacterCount, 0, 0),
    SD_BUS_PROPERTY("CaretOffset", "i", GetCaretOffset, 0, 0),
    SD_BUS_METHOD("GetText", "ii", "s", GetText, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

} // namespace atspi
