#pragma once
// The window of a hint: a small pop-up on the desktop with one text in the info colours,
// which never takes the focus or activation.

#include "TCustomControl.h"
#include "TickrowExport.h"

class TICKROW_API THintWindow : public TCustomControl {
public:
    using Inherited = TCustomControl;

    explicit THintWindow(TComponent* AOwner);

    // Shows Text with the window's top left at the screen point At, moved to stay on the screen.
    void ActivateHint(TPoint At, const String& Text);
    const String& Text() const { return FText; }

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void Paint() override;

private:
    String FText;
};
