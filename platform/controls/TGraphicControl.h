#pragma once
// A control without a window of its own: it paints on its parent's surface through its own
// canvas and receives mouse input routed by its parent window.

#include "TControl.h"
#include "TControlCanvas.h"
#include "TickrowExport.h"

class TICKROW_API TGraphicControl : public TControl {
public:
    using Inherited = TControl;

    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;

    TCanvas* Canvas() const { return FCanvas.get(); }

protected:
    void WndProc(TMessage& Message) override;
    virtual void Paint() {}
    virtual void WMPaint(TWMPaint& Message);

private:
    std::unique_ptr<TControlCanvas> FCanvas;
};
