#include "ReadableColor.h"

#include <algorithm>
#include <cmath>

namespace zelDBGrid {

namespace {

// Relative luminance of an RGB colour, 0 for black to 1 for white.
double Luminance(TColor Color)
{
    auto channel = [](std::uint8_t V) {
        const double c = V / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(Color)) + 0.7152 * channel(GetGValue(Color)) + 0.0722 * channel(GetBValue(Color));
}

double Contrast(TColor A, TColor B)
{
    const double a = Luminance(A), b = Luminance(B);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace

TColor ReadableSelectedForeColor(TColor Fore, TColor Back)
{
    // A colour given as RGB is the program's choice and stays; a system colour is the look's,
    // and the look may not have the selection colour in mind. clNone and clDefault have no RGB.
    if (!IsSystemColor(Fore) || Back == clNone || Back == clDefault)
        return Fore;
    const TColor fore = ColorToRGB(Fore);
    const TColor back = ColorToRGB(Back);
    // The usual threshold for body text; the selection's own colours pass it in the light looks.
    constexpr double Enough = 4.5;
    if (Contrast(fore, back) >= Enough)
        return Fore;
    return Contrast(clBlack, back) >= Contrast(clWhite, back) ? clBlack : clWhite;
}

} // namespace zelDBGrid
