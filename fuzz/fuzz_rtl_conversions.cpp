// Feeds arbitrary bytes to the run-time library's conversions of outside text: UTF-8, numbers,
// dates and comma text. Each may refuse the text with EConvertError; none may crash, and what
// UTF-8 decoding gives must encode and decode to itself.

#include "Rtl.h"
#include "DateUtils.h"
#include "SysUtils.h"
#include "TStrings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string bytes(reinterpret_cast<const char*>(Data), Size);
    const String text = UTF8ToString(bytes);
    if (UTF8ToString(StringToUTF8(text)) != text)
        std::abort();

    int i = 0;
    (void)TryStrToInt(text, i);
    double d = 0;
    (void)TryStrToFloat(text, d);
    try {
        (void)StrToDateTime(text);
    } catch (const EConvertError&) {
    }
    TStringList list;
    list.SetCommaText(text);
    TStringList again;
    again.SetCommaText(list.CommaText());
    if (again.Text() != list.Text())
        std::abort();
    int pos = 1;
    while (pos <= static_cast<int>(text.size())) {
        const int before = pos;
        (void)ExtractFieldName(text, pos);
        if (pos == before)
            break;
    }
    return 0;
}
