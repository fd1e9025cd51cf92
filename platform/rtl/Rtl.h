#pragma once
// The run-time library: text, numbers and dates under the user's format settings,
// exceptions, scope guards and the component model. Uses only the C++ standard library.

#include "DateUtils.h"
#include "Events.h"
#include "Exceptions.h"
#include "ScopeGuard.h"
#include "StrCat.h"
#include "SysUtils.h"
#include "TCollection.h"
#include "TComponent.h"
#include "TNotice.h"
#include "TObject.h"
#include "TPersistent.h"
#include "TStrings.h"
#include "TVariant.h"
#include "Types.h"
#include "UnicodeString.h"
