#pragma once
// Application object, forms, modal loops and message boxes, and TForm's entry in the class
// registry (the platform's other classes are registered by streaming, on the registry's first
// use). Uses every platform layer below it: streaming, grids, stdctrls, controls, graphics, db
// and rtl.

#include "Dialogs.h"
#include "Streaming.h"
#include "TApplication.h"
#include "TForm.h"
#include "TMessageForm.h"
