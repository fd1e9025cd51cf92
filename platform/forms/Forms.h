#pragma once
// Application object, forms, modal loops and message boxes, and the registration of the platform's
// classes for form descriptions. Uses every platform layer below it: streaming, grids,
// stdctrls, controls, graphics, db and rtl.

#include "Dialogs.h"
#include "Streaming.h"
#include "TApplication.h"
#include "TForm.h"
#include "TMessageForm.h"
