#pragma once
// The grids' entries in the class registry: TColumnTitle, TColumn, TCustomGrid, TCustomDBGrid
// and TDBGrid.

#include "TClassRegistry.h"

// Registers the grid classes into Registry.
void RegisterGridClasses(TClassRegistry& Registry);
