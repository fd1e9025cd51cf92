#pragma once
// A grid cell's one-line text cut to the width it has, visibly: a number wider than its column
// must not pass for another number, as it would with its leading digits clipped away.

#include "TickrowExport.h"
#include "Graphics.h"

// Text whole when it fits Width pixels in Canvas's font; else as many of its leading characters
// as fit before an ellipsis, which marks where it was cut.
TICKROW_API String FitCellText(TCanvas& Canvas, const String& Text, int Width);
