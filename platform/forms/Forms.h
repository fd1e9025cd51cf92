#pragma once
// Application object, forms, modal loops and message boxes, and the registration of TForm and
// the platform's other classes (each room's own table) as the program starts. Uses every
// platform layer below it: grids, stdctrls, controls, graphics, db, streaming and rtl.

#include "Dialogs.h"
#include "FormRegistration.h"
#include "StdCtrlsClasses.h"
#include "Streaming.h"
#include "TApplication.h"
#include "TForm.h"
#include "TMessageForm.h"
