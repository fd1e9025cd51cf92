/*
 * Builds what the drop-down tests stand on: a window with a logging owner edit, and a probe
 * drop-down that records how it is shown. Four message kinds reaching the owner become text lines,
 * and the probe counts size queries and preparations and notes its position at visibility changes.
 * Build has to run before TakeLog, which reads the log through Owner.
 */
#include "DropDownFixture.h"

void TLoggingOwner::WndProc(TMessage& Message)
{
    const char* name = nullptr;
    switch (Message.Msg) {
    case CB_SHOWDROPDOWN: name = "CB_SHOWDROPDOWN"; break;
    case CB_SETCURSEL: name = "CB_SETCURSEL"; break;
    case EM_SETSEL: name = "EM_SETSEL"; break;
    case WM_SETTEXT: name = "WM_SETTEXT"; break;
    }
    if (name)
        Log.push_back(std::string(name) + " " + std::to_string(static_cast<long long>(Message.WParam)) + " " +
                      std::to_string(static_cast<long long>(Message.LParam)));
    // The request is already logged above and ends here, without reaching the inherited handler.
    // With DropDown still null it is passed on like the other messages.
    if (Message.Msg == CB_SHOWDROPDOWN && Message.WParam == 0 && DropDown) {
        DropDown->Hide();
        return;
    }
    Inherited::WndProc(Message);
}

TProbeDropDown::TProbeDropDown(TComponent* AOwner) : Inherited(AOwner)
{
    auto* inner = new TCustomControl(this);
    inner->SetParent(this);
    inner->SetBounds(0, 0, 148, 98);   // with the border: 150 x 100
    FInnerControl = inner;
    SetBounds(0, 0, 150, 100);
}

int TProbeDropDown::GetDropDownWidth()
{
    ++SizeQueries;
    return DropDownSize.cx;
}

int TProbeDropDown::GetDropDownHeight()
{
    ++SizeQueries;
    return DropDownSize.cy;
}

void TProbeDropDown::PrepareContents()
{
    ++Prepared;
}

void TProbeDropDown::CMVisibleChanged(TMessage& Message)
{
    Inherited::CMVisibleChanged(Message);
    Steps.push_back(std::string(Visible() ? "shown" : "hidden") + " at " + std::to_string(Left()) + " prepared " +
                    std::to_string(Prepared));
}

void TDropDownTest::Build(TRect WindowBounds, TRect OwnerBounds)
{
    Window = std::make_unique<TTestWindow>(WindowBounds);
    Owner = new TLoggingOwner(Window.get());
    Owner->SetParent(Window.get());
    Owner->SetBoundsRect(OwnerBounds);
    Desktop.PumpUntilIdle();
}

TMessageLog TDropDownTest::TakeLog()
{
    TMessageLog log;
    // The swap leaves the owner's log empty, so a later call returns only what arrived in between.
    log.swap(Owner->Log);
    return log;
}
