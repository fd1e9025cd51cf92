#pragma once
// The grids' entries in the class registry: TColumnTitle, TColumn, TCustomGrid, TCustomDBGrid
// and TDBGrid.

#include "TClassRegistry.h"
#include "TickrowExport.h"

// Registers the grid classes into Registry.
TICKROW_API void RegisterGridClasses(TClassRegistry& Registry);
