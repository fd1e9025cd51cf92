#pragma once
// The standard controls' entries in the class registry, and the named modal results that a
// button's ModalResult is written with.

#include "ControlClasses.h"
#include "TickrowExport.h"

TICKROW_API const TIdentList& ModalResultIdents();

// Registers the standard controls into Registry.
TICKROW_API void RegisterStdCtrlsClasses(TClassRegistry& Registry);
