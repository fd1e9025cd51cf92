#pragma once
// The run-time library: text, numbers and dates under the user's format settings,
// exceptions, scope guards and the component model. Uses only the C++ standard library.

#include "Events.h"
#include "Exceptions.h"
#include "ScopeGuard.h"
#include "TComponent.h"
#include "TObject.h"
#include "TPersistent.h"
#include "Types.h"
#include "UnicodeString.h"
