#pragma once
// Unit Tickrow: the check-box selection grid TTickrow and the TDBGrid that a form gets when it
// uses this unit. Uses the platform grids and, for its published properties, the forms layer.

#include "TTickrow.h"
