#pragma once
// The canvas of a control. Inside a paint it draws on the paint's device context; outside one
// (an immediate paint) it creates a device context over the top-level window's backing store,
// at the control's client origin and clipped to what of the control is on the screen, and the
// window manager presents what was drawn. Its device contexts carry the control as owner tag,
// so a TDrawTrace(&Control) sees only that control's drawing.

#include "TCanvas.h"
#include "TickrowExport.h"

#include <memory>

class TControl;

class TICKROW_API TControlCanvas : public TCanvas {
public:
    using Inherited = TCanvas;

    explicit TControlCanvas(TControl* AControl) : FControl(AControl) {}
    ~TControlCanvas() override;

    TControl* Control() const { return FControl; }
    // Drops the device context (the window moved, was hidden or is going away).
    void FreeControlHandle();
    // Paint cycle: draw on DC (owned by the caller) until EndPaint.
    void BeginPaint(HDC DC);
    void EndPaint();

protected:
    void CreateHandle() override;

private:
    TControl* FControl;
    std::unique_ptr<TDeviceContext> FOwnDC;
    bool FPainting = false;
};
