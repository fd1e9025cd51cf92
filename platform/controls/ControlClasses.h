#pragma once
// The controls layer's entries in the class registry: TControl, TWinControl and
// TCustomControl, and the pieces that the tables of controls above share.

#include "ControlTypes.h"
#include "GraphicsClasses.h"
#include "TColor.h"
#include "TickrowExport.h"

TICKROW_API const TIdentList& CursorIdents();

// A control's Cursor, stored when it differs from Default.
TICKROW_API TPropInfo CursorProp(TCursor Default);
// For controls that keep their own colour: Color stored when it differs from Default, and
// ParentColor false by default.
TICKROW_API TPropInfo OwnColor(TColor Default);
TICKROW_API TPropInfo OwnParentColor();

// Registers the control classes into Registry.
TICKROW_API void RegisterControlClasses(TClassRegistry& Registry);
