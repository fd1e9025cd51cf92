#include "TPopupDataList.h"

#include "WinApi.h"

#include <algorithm>

TPopupDataList::TPopupDataList(TComponent* AOwner) : Inherited(AOwner)
{
    SetVisible(false);
    SetTabStop(false);
}

void TPopupDataList::CreateParams(TCreateParams& Params)
{
    Inherited::CreateParams(Params);
    Params.Style = (Params.Style & ~WS_CHILD) | WS_POPUP | WS_BORDER;
    Params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    Params.WindowClassStyle |= CS_SAVEBITS;
}

void TPopupDataList::CreateWnd()
{
    Inherited::CreateWnd();
    ::SetParent(Handle(), GetDesktopWindow());
}

void TPopupDataList::MouseMove(TShiftState Shift, int X, int Y)
{
    // The choice follows the pointer, as in a pick list.
    if (Y >= 0 && Y < ClientHeight() && X >= 0 && X < ClientWidth())
        ChooseRow((Y - 1) / std::max(1, ItemHeight()));
    Inherited::MouseMove(Shift, X, Y);
}

void TPopupDataList::UpdateSize()
{
    const int width = Parent() ? Parent()->Width() : Width();
    SetBounds(Left(), Top(), width, RowCount() * ItemHeight() + 2);
}
