#pragma once
// The zelInplaceButton unit: the small owner-drawn push, combo or pop-up button that the
// extended grid lays over a button cell. Uses the controls layer, and streaming for its
// form-description table.

#include "TZelInplaceButton.h"
