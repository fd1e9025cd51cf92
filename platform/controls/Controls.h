#pragma once
// The controls layer: the window manager (handles, messages, the queue, focus, capture, hit
// testing, the paint cycle, standard scroll bars), the control classes, the screen and mouse
// objects, the message loop, and the backend and host interfaces; the control classes' entries
// in the class registry (ControlClasses.h). Uses graphics, streaming's registry and the
// run-time library.

#include "Backend.h"
#include "ControlClasses.h"
#include "ControlTypes.h"
#include "MessagePump.h"
#include "Messages.h"
#include "TControl.h"
#include "TControlCanvas.h"
#include "TCustomControl.h"
#include "TGraphicControl.h"
#include "THost.h"
#include "TMouse.h"
#include "TScreen.h"
#include "TWinControl.h"
#include "WinApi.h"
