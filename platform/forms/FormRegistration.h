#pragma once
// Registers TForm for form descriptions once; later calls return the same class.

#include "TClassInfo.h"

const TClassInfo& RegisterFormClass();
