#pragma once
// A windowed control that paints itself: Paint on its Canvas inside WM_PAINT, or on the
// same Canvas at any time for an immediate paint.

#include "TControlCanvas.h"
#include "TWinControl.h"
#include "TickrowExport.h"

class TICKROW_API TCustomControl : public TWinControl {
public:
    using Inherited = TWinControl;

    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;

    TCanvas* Canvas() const { return FCanvas.get(); }

protected:
    virtual void Paint();
    void PaintWindow(HDC DC) override;
    void DestroyWnd() override;

private:
    std::unique_ptr<TControlCanvas> FCanvas;
};
