#pragma once
// The text colour of the extended grid's selected cells, kept readable in every look.

#include "TColor.h"
#include "TickrowExport.h"

namespace zelDBGrid {

// Fore, unless it is a system colour that in the active style reads too faintly on Back (a
// contrast below 4.5 to 1, as the dark style's light window text on the default pale selection
// colour does); then black or white, whichever reads better on Back. A colour given as RGB,
// and clNone or clDefault, stay as they are.
TICKROW_API TColor ReadableSelectedForeColor(TColor Fore, TColor Back);

} // namespace zelDBGrid
