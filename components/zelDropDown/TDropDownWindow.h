#pragma once
// TDropDownWindow: a pop-up that opens directly under its owner control, the way a combo box
// drops its list. It stays one of the owner's child controls (destroyed with it), but its
// window floats on the desktop, so Left and Top are screen coordinates once it has a window.
// While it is visible the control inside it holds the mouse capture. It never closes itself:
// it asks the owner with CB_SHOWDROPDOWN (0, 0), and the owner calls Hide.
//
//   Show: first opening only, shown and hidden once off screen (the window comes into being)
//         -> under the owner (above it when the desktop ends first; right edge clamped)
//         -> PrepareContents -> slide in where AnimateWindow exists -> Visible

#include "TCustomControl.h"
#include "TickrowExport.h"

namespace zelDropDown {

class TICKROW_API TDropDownWindow : public TCustomControl {
public:
    using Inherited = TCustomControl;

    // AOwner is the owner control (a windowed control) and the parent; nullptr makes a
    // drop-down that is never shown.
    explicit TDropDownWindow(TComponent* AOwner);
    ~TDropDownWindow() override;

    // Closes the window (Visible False, which also gives up the mouse capture).
    virtual void Hide();
    // Positions the window under its owner and opens it. EInvalidOperation without an owner
    // control that has a parent.
    virtual void Show();

    TWinControl* OwnerControl() const { return FOwnerControl; }
    TWinControl* InnerControl() const { return FInnerControl; }

protected:
    // The size Show gives the window while AutoSize is off.
    virtual int GetDropDownWidth();
    virtual int GetDropDownHeight();
    // Fills the contents from the owner control, each time before the window becomes visible.
    virtual void PrepareContents() = 0;

    // Readers see a window of the program's, named by the owner control, holding the inner
    // control (its list's items, its calendar's days).
    std::shared_ptr<TControlAccessible> CreateAccessible() override;
    // WS_CHILD | WS_CLIPCHILDREN | WS_BORDER; a topmost tool window.
    void CreateParams(TCreateParams& Params) override;
    // The window is made a window of the desktop right after it is created.
    void CreateWnd() override;
    void CMVisibleChanged(TMessage& Message) override;
    // Another application activated while open: the owner is asked to close the window.
    void WMActivateApp(TWMActivateApp& Message) override;

    TWinControl* FOwnerControl = nullptr;
    TWinControl* FInnerControl = nullptr;

private:
    bool FOnceShowed = false;
};

} // namespace zelDropDown
