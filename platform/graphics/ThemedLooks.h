#pragma once
// Internal to the style services: the part numbers, face colours and painting of the themed
// and the dark look (ThemedLooks.cpp), used by TCustomStyleServices.cpp.

#include "TColor.h"
#include "TDeviceContext.h"
#include "TCustomStyleServices.h"
#include "TThemedElements.h"
#include "TickrowExport.h"

namespace ThemedLooks {

using TLook = TCustomStyleServices::TLook;

// Part numbers of the elements that have no window-theme number of their own here.
enum : int {
    GridCell = 1, GridFixed, GridClassicCell, GridClassicFixed, GridGradientCell, GridGradientFixed,
    ScrollArrow = 1, ScrollThumbHorz = 2, ScrollThumbVert = 3, ScrollLowerHorz = 4, ScrollUpperHorz = 5,
    ScrollLowerVert = 6, ScrollUpperVert = 7, ScrollSizeBox = 10,
    WindowClose = 18, WindowRestore = 21,
};

enum class TKind { Normal, Hot, Pressed, Disabled, Defaulted, Selected, Focused };

// The colours of one element in one state of a look: border, fill from top to bottom, glyph and
// text.
struct TICKROW_API TFace {
    TColor Border;
    TColor Top;    // fill at the top row
    TColor Bottom; // fill at the bottom row
    TColor Glyph;
    TColor Text;
};

TICKROW_API TKind KindOf(int State, int PerGroup = 4);
TICKROW_API TFace ButtonFace(TLook Look, TKind K);
TICKROW_API TFace CheckFace(TLook Look, TKind K);
TICKROW_API TFace FixedCellFace(TLook Look, TKind K);

// Draws one element in Look into R on DC (its clip already set).
TICKROW_API void PaintElement(TDeviceContext& DC, TLook Look, const TThemedElementDetails& D, const TRect& R);

} // namespace ThemedLooks
