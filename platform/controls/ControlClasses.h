#pragma once
// The controls layer's entries in the class registry: TControl, TWinControl and
// TCustomControl, and the pieces that the tables of controls above share.

#include "ControlTypes.h"
#include "GraphicsClasses.h"
#include "TColor.h"

const TIdentList& CursorIdents();

// A control's Cursor, stored when it differs from Default.
TPropInfo CursorProp(TCursor Default);
// For controls that keep their own colour: Color stored when it differs from Default, and
// ParentColor false by default.
TPropInfo OwnColor(TColor Default);
TPropInfo OwnParentColor();

// Registers the control classes into Registry.
void RegisterControlClasses(TClassRegistry& Registry);
