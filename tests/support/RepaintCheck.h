#pragma once
// Whether a window shows what a fresh paint of all of it would show: a test acts, then calls
// ExpectSameAsFreshPaint on the top-level window. Pixels left over from before the action
// differ from the fresh paint; on a difference the pixels as they were are written to
// "<Suite>.<Test>.<Label>.png" beside the desktop picture of the failure.

#include "Controls.h"
#include "Headless.h"

#include <string>

void ExpectSameAsFreshPaint(THeadlessBackend& Desktop, TWinControl& TopLevel, const std::string& Label);
