#pragma once
// Registers TForm for form descriptions once; later calls return the same class.

#include "TClassInfo.h"
#include "TickrowExport.h"

TICKROW_API const TClassInfo& RegisterFormClass();
