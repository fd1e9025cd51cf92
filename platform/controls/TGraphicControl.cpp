/*
 * Paints when WM_PAINT brings a device context in WParam, and does nothing without one. WndProc
 * passes the message to WMPaint, which runs Paint between the canvas's BeginPaint and EndPaint,
 * even if Paint throws.
 */
#include "TGraphicControl.h"

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : Inherited(AOwner), FCanvas(std::make_unique<TControlCanvas>(this))
{
}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::WndProc(TMessage& Message)
{
    if (Message.Msg == WM_PAINT) {
        WMPaint(reinterpret_cast<TWMPaint&>(Message));
        return;
    }
    Inherited::WndProc(Message);
}

void TGraphicControl::WMPaint(TWMPaint& Message)
{
    HDC dc = reinterpret_cast<HDC>(Message.WParam);
    if (!dc)
        return;
    FCanvas->BeginPaint(dc);
    struct TEnd {
        TControlCanvas* C;
        ~TEnd() { C->EndPaint(); }
    } end{FCanvas.get()};
    Paint();
}
