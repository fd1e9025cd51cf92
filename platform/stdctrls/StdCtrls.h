#pragma once
// The standard controls: push button, edit and masked edit, list box, month calendar, and the
// clipboard they share. Built on the controls layer's window classes; uses graphics and the
// run-time library.

#include "EditMask.h"
#include "TButton.h"
#include "TClipboard.h"
#include "TCustomEdit.h"
#include "TCustomEditBuffer.h"
#include "TCustomListBox.h"
#include "TCustomMaskEdit.h"
#include "TEdit.h"
#include "TListBox.h"
#include "TMaskEdit.h"
#include "TMonthCalendar.h"
#include "TMonthCalendarModel.h"
