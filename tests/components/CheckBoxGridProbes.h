#pragma once
// Which state an indicator box shows, read back from the grid window's pixels: one probe per
// look, each knowing where its look puts the glyph in the rectangle DrawIndicatorCheck gets
// and which pixels tell the states apart.

#include "DesktopFixture.h"
#include "TCheckBoxDBGrid.h"

#include <algorithm>
#include <ostream>

namespace Tickrow {

// Failures name the state instead of its byte.
inline void PrintTo(TIndicatorCheckState State, std::ostream* Out)
{
    static constexpr const char* names[] = {"Unchecked", "Checked", "Grayed"};
    *Out << names[static_cast<int>(State)];
}

} // namespace Tickrow

using TIndicatorCheckState = Tickrow::TIndicatorCheckState;

// The classic frame control: a 14 x 14 square centred with truncation, a two-pixel 3-D border,
// a window-coloured face with a text-coloured tick when checked, and a button-face face with
// a shadow-coloured tick when grayed.
inline TIndicatorCheckState ProbeClassicBox(TTestDesktop& Desktop, const TControl& Grid, const TRect& R)
{
    const int left = R.Left + R.Width() / 2 - 7;
    const int top = R.Top + R.Height() / 2 - 7;
    if (ColorToRGB(Desktop.Pixel(Grid, {left + 2, top + 2})) == ColorToRGB(clBtnFace))
        return TIndicatorCheckState::Grayed;
    for (int y = top + 2; y < top + 12; ++y)
        for (int x = left + 2; x < left + 12; ++x)
            if (ColorToRGB(Desktop.Pixel(Grid, {x, y})) == ColorToRGB(clWindowText))
                return TIndicatorCheckState::Checked;
    return TIndicatorCheckState::Unchecked;
}

// The styled looks (the system's themed look and the dark custom style): a 13 x 13 element
// centred in the rectangle less its first column, a one-pixel border, a plain face; mixed
// fills a square that reaches three pixels in from the corner, checked strokes a tick that
// keeps clear of that corner.
inline TIndicatorCheckState ProbeStyledBox(TTestDesktop& Desktop, const TControl& Grid, const TRect& R)
{
    const TRect element = Rect(R.Left + 1, R.Top, R.Right, R.Bottom);
    const int size = std::min({13, element.Width(), element.Height()});
    const int left = element.Left + (element.Width() - size) / 2;
    const int top = element.Top + (element.Height() - size) / 2;
    const TColor face = Desktop.Pixel(Grid, {left + 1, top + 1});
    if (Desktop.Pixel(Grid, {left + 3, top + 3}) != face)
        return TIndicatorCheckState::Grayed;
    for (int y = top + 1; y < top + size - 1; ++y)
        for (int x = left + 1; x < left + size - 1; ++x)
            if (Desktop.Pixel(Grid, {x, y}) != face)
                return TIndicatorCheckState::Checked;
    return TIndicatorCheckState::Unchecked;
}
