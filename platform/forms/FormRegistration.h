#pragma once
// Registers the platform's classes for form descriptions once: each room's own (graphics,
// controls, stdctrls, db, grids) and TForm. TForm.cpp makes the call as the program starts; a
// program that reads descriptions without linking TForm in makes it itself. Later calls
// return TForm's class.

#include "TClassInfo.h"
#include "TickrowExport.h"

TICKROW_API const TClassInfo& RegisterFormClass();
