#pragma once
// How a data grid asks the user before it deletes records. The forms layer installs a handler
// that shows a confirmation dialog; it answers whether to go ahead. While none is installed the
// grid cannot ask, so it deletes nothing that needs a question.

#include "UnicodeString.h"

#include <functional>

extern std::function<bool(const String& Question)> GridConfirmHook;
