#include "TPopupListbox.h"

#include "WinApi.h"

TPopupListbox::TPopupListbox(TComponent* AOwner) : Inherited(AOwner)
{
    SetVisible(false);
    SetTabStop(false);
    SetBorderStyle(bsNone);
}

void TPopupListbox::CreateParams(TCreateParams& Params)
{
    Inherited::CreateParams(Params);
    Params.Style = (Params.Style & ~WS_CHILD) | WS_POPUP | WS_BORDER;
    Params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    Params.WindowClassStyle |= CS_SAVEBITS;
}

void TPopupListbox::CreateWnd()
{
    Inherited::CreateWnd();
    ::SetParent(Handle(), GetDesktopWindow());
}

void TPopupListbox::MouseMove(TShiftState Shift, int X, int Y)
{
    const int index = ItemAtPos({X, Y}, true);
    if (index >= 0 && index != ItemIndex())
        SetItemIndex(index);
    Inherited::MouseMove(Shift, X, Y);
}
