#pragma once
// The headless backend: a deterministic virtual desktop with scripted input, a virtual clock
// and PNG pictures of windows and of the desktop. Uses the controls layer only.

#include "THeadlessBackend.h"
