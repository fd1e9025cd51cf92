#pragma once
// Drop-down windows on the headless desktop: a window to put an owner control on, an owner
// that logs the messages a drop-down sends it and closes the drop-down on CB_SHOWDROPDOWN 0,
// and a drop-down of our own whose contents are one plain control.

#include "DesktopFixture.h"
#include "StdCtrls.h"
#include "zelDateEdit.h"
#include "zelDropDown.h"

#include <memory>
#include <string>
#include <vector>

// One message to the owner: "CB_SHOWDROPDOWN 0 0".
using TMessageLog = std::vector<std::string>;

// A masked edit without a mask (its text is what the test sets) that logs the drop-down's
// messages and hides the drop-down when asked, as a date-edit owner must.
class TLoggingOwner : public TCustomMaskEdit {
public:
    using Inherited = TCustomMaskEdit;
    explicit TLoggingOwner(TComponent* AOwner) : Inherited(AOwner) {}

    zelDropDown::TDropDownWindow* DropDown = nullptr;
    TMessageLog Log;

protected:
    void WndProc(TMessage& Message) override;
};

// A drop-down whose contents are one windowed control, counting what Show asks of it.
class TProbeDropDown : public zelDropDown::TDropDownWindow {
public:
    using Inherited = zelDropDown::TDropDownWindow;
    explicit TProbeDropDown(TComponent* AOwner);

    TWinControl* Inner() const { return FInnerControl; }
    TSize DropDownSize{140, 90};
    int SizeQueries = 0;
    int Prepared = 0;
    // (Visible, Left) at every visibility change, and whether the contents were ready then.
    std::vector<std::string> Steps;

protected:
    int GetDropDownWidth() override;
    int GetDropDownHeight() override;
    void PrepareContents() override;
    void CMVisibleChanged(TMessage& Message) override;
};

class TDropDownTest : public TDesktopTest {
protected:
    // A window at WindowBounds (screen) with an owner at OwnerBounds (window client).
    void Build(TRect WindowBounds = Bounds(100, 100, 400, 300), TRect OwnerBounds = Bounds(20, 30, 120, 22));
    // The messages of the owner's log since the last call.
    TMessageLog TakeLog();

    std::unique_ptr<TTestWindow> Window;
    TLoggingOwner* Owner = nullptr;
};
