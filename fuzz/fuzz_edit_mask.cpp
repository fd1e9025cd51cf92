// Feeds arbitrary bytes to the edit-mask parser and engine: the bytes before the first zero
// byte are the mask, the rest is text a program or a user hands a masked edit. A mask may be
// refused with EConvertError; a mask that parses must answer every question about itself
// without crashing, and keep its edit text exactly one character a slot.

#include "EditMask.h"
#include "Exceptions.h"
#include "SysUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string bytes(reinterpret_cast<const char*>(Data), Size);
    const std::size_t split = bytes.find('\0');
    const String maskText = UTF8ToString(bytes.substr(0, split));
    const String text = split == std::string::npos ? String() : UTF8ToString(bytes.substr(split + 1));

    TEditMask mask;
    try {
        mask = TEditMask(maskText);
    } catch (const EConvertError&) {
        return 0;
    }
    try {
        (void)FormatMaskText(maskText, text);
    } catch (const EConvertError&) {
        std::abort(); // the same mask parsed a moment ago
    }

    const int length = mask.Length();
    const String blank = mask.BlankEditText();
    Check(static_cast<int>(blank.size()) == length);
    Check(mask.TextFromEditText(blank).size() <= blank.size());

    // Laid over the mask, any text gives an edit text of one character a slot, whose literals
    // stand where the mask has them; reading it back and laying it again changes nothing.
    const String edit = mask.EditTextFromText(text);
    if (mask.IsMasked()) {
        Check(static_cast<int>(edit.size()) == length);
        for (int i = 0; i < length; ++i)
            if (mask.IsLiteral(i))
                Check(edit[static_cast<std::size_t>(i)] == mask.Slot(i).Literal);
    } else {
        Check(edit == text);
    }
    const int missing = mask.FirstMissing(edit);
    Check(missing >= -1 && missing < length);
    (void)mask.TextFromEditText(edit);
    (void)mask.TextFromEditText(text); // an edit text of the wrong length is no crash either

    // Typing the text slot by slot, as the masked edit does.
    String typed = blank;
    int pos = mask.NextInput(0);
    for (char16_t c : text) {
        if (pos >= length)
            break;
        Check(pos >= 0 && !mask.IsLiteral(pos));
        if (auto accepted = mask.Accept(pos, c)) {
            typed[static_cast<std::size_t>(pos)] = *accepted;
            pos = mask.NextInput(pos + 1);
        }
    }
    (void)mask.TextFromEditText(typed);
    (void)mask.FirstMissing(typed);
    for (int p = -2; p <= length + 2; ++p) {
        const int next = mask.NextInput(p);
        const int prev = mask.PrevInput(p);
        Check(next >= 0 && next <= length);
        Check(prev >= -1 && prev < length);
        Check(!mask.Accept(p, u'0') || (p >= 0 && p < length && !mask.IsLiteral(p)));
    }
    return 0;
}
