#pragma once
// The text colour of the extended grid's selected cells, kept readable in every look.

#include "TColor.h"

namespace zelDBGrid {

// Fore, unless in the active style it reads too faintly on Back (a contrast below 4.5 to 1,
// as the dark style's light window text on the pale selection colour does); then black or
// white, whichever reads better on Back. clNone and clDefault stay as they are.
TColor ReadableSelectedForeColor(TColor Fore, TColor Back);

} // namespace zelDBGrid
