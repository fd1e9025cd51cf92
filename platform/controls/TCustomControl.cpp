/*
 * Brackets each Paint between BeginPaint and EndPaint of the control's canvas, even when Paint
 * throws, and has the canvas drop its handle before the window goes.
 */
#include "TCustomControl.h"

TCustomControl::TCustomControl(TComponent* AOwner)
    : Inherited(AOwner), FCanvas(std::make_unique<TControlCanvas>(this))
{
}

TCustomControl::~TCustomControl()
{
    FCanvas->FreeControlHandle();
}

void TCustomControl::Paint()
{
}

void TCustomControl::PaintWindow(HDC DC)
{
    FCanvas->BeginPaint(DC);
    struct TEnd {
        TControlCanvas* C;
        ~TEnd() { C->EndPaint(); }
    } end{FCanvas.get()};
    Paint();
}

void TCustomControl::DestroyWnd()
{
    FCanvas->FreeControlHandle();
    Inherited::DestroyWnd();
}
