#pragma once
// The standard controls: push button, edit and masked edit, list box, month calendar, and the
// clipboard they share, and their entries in the class registry (StdCtrlsClasses.h). Built on
// the controls layer's window classes; uses graphics, streaming's registry and the run-time
// library.

#include "EditMask.h"
#include "StdCtrlsClasses.h"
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
