#pragma once
// The extended grid's own event types; handlers are bound to an object (see Bind in Events.h).

#include "Grids.h"

#include <functional>

namespace zelDBGrid {

class TZelColumn;

// Asked for every data cell as it is painted; the colours enter as the cell would get them and
// are applied as the handler leaves them.
using TGetColumnColorEvent = std::function<void(TObject* Sender, int DataCol, TColumn* Column, TGridDrawState State,
                                                TColor& AForeColor, TColor& ABackColor)>;
// Asked before the in-place editor shows over a cell of Column.
using TCanEditCellEvent = std::function<void(TObject* Sender, TZelColumn* Column, bool& ACanEdit)>;
// The grid's data link became active (AActive) or inactive.
using TActiveChangeEvent = std::function<void(TObject* Sender, bool AActive)>;

} // namespace zelDBGrid
