#pragma once
// Unit zelDateEdit: the month calendar that drops down under a date edit, its drop-down
// window, and the date edit that owns one. Uses the drop-down window, the standard controls
// and form-description streaming.

#include "TDateDropDownWindow.h"
#include "TZelDateEdit.h"
#include "TZelMonthCalendar.h"
