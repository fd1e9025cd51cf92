#pragma once
// The words of a lock wait that ran out, the same from either engine.

#include "UnicodeString.h"

String LockWaitEnded(const String& Engine, int LockWaitMs);
