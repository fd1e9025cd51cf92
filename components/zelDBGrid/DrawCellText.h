#pragma once
// The text of a plain cell of the extended grid: 2 pixels in from every edge, from the top,
// aligned as the column says, ampersands shown as themselves, line breaks kept, clipped to the
// cell; one line wider than the cell ends in an ellipsis. MultiLine wraps at word boundaries as
// an edit control does.

#include "DbTypes.h"
#include "Graphics.h"
#include "TickrowExport.h"

namespace zelDBGrid {

TICKROW_API void DrawCellText(TCanvas* Canvas, const TRect& Rect, const String& Text, bool MultiLine, TAlignment Alignment);

} // namespace zelDBGrid
