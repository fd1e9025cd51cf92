#pragma once
// The standard controls' entries in the class registry, and the named modal results that a
// button's ModalResult is written with.

#include "ControlClasses.h"

const TIdentList& ModalResultIdents();

// Registers the standard controls into Registry.
void RegisterStdCtrlsClasses(TClassRegistry& Registry);
