#include "CellTextFit.h"

namespace {

constexpr char16_t Ellipsis[] = u"\u2026";

} // namespace

String FitCellText(TCanvas& Canvas, const String& Text, int Width)
{
    if (Text.empty() || Canvas.TextWidth(Text) <= Width)
        return Text;
    // The longest start that fits with the mark; widths grow with the characters taken.
    std::size_t lo = 0, hi = Text.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        if (Canvas.TextWidth(Text.substr(0, mid) + Ellipsis) <= Width)
            lo = mid;
        else
            hi = mid - 1;
    }
    // Never half a surrogate pair.
    if (lo > 0 && Text[lo - 1] >= 0xD800 && Text[lo - 1] < 0xDC00)
        --lo;
    return Text.substr(0, lo) + Ellipsis;
}
