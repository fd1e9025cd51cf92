#pragma once
// Unit zelDBGrid: the extended data grid TZelDBGrid, its column class TZelColumn, its in-place
// editor and the value-list rules. Uses Tickrow's check-box selection, the owner-drawn
// check-box state, the display mask, the platform grids and, for published properties, the
// streaming layer.

#include "DrawCellText.h"
#include "TControlStyle.h"
#include "TZelColumn.h"
#include "TZelDBGrid.h"
#include "TZelDBGridEvents.h"
#include "TZelDBGridInplaceEdit.h"
#include "ValueList.h"
