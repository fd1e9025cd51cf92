#pragma once
// The graphics layer: colours, fonts, brushes, pens, bitmaps, device contexts and the
// Windows-named drawing calls, canvases, style services and the drawing trace; TFont's entry
// in the class registry (GraphicsClasses.h). Uses the run-time library and streaming's
// registry; cairo and pango stay inside its .cpp files.

#include "CheckGlyph.h"
#include "Gdi.h"
#include "GraphicsClasses.h"
#include "TBitmap.h"
#include "TBrush.h"
#include "TCanvas.h"
#include "TColor.h"
#include "TDeviceContext.h"
#include "TDrawTrace.h"
#include "TFont.h"
#include "TGraphicsObject.h"
#include "TPen.h"
#include "TStyleManager.h"
#include "TThemedElements.h"
