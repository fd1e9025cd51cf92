#pragma once
// The data classes' entries in the class registry: TDataSource, TDataSet and TClientDataSet.

#include "TClassRegistry.h"
#include "TickrowExport.h"

// Registers the data classes into Registry.
TICKROW_API void RegisterDbClasses(TClassRegistry& Registry);
