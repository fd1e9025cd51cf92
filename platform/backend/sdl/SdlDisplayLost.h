#pragma once

#include "TickrowExport.h"
// What happens when the X server goes away under a running program.

// From now on a lost X connection ends the process at once: a message on stderr naming the
// display, then status 1. Nothing runs after it (no destructor, no atexit handler), since
// each of them would talk to the dead connection again. Without Xlib at build time it does
// nothing.
TICKROW_API void EndProcessWhenTheDisplayIsLost();
