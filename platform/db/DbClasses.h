#pragma once
// The data classes' entries in the class registry: TDataSource, TDataSet and TClientDataSet.

#include "TClassRegistry.h"

// Registers the data classes into Registry.
void RegisterDbClasses(TClassRegistry& Registry);
