/*
 * Sets up a lookup list as a hidden pop-up: CreateParams chooses the window style before the
 * window exists, and CreateWnd floats it once it does.
 */
#include "TPopupDataList.h"

#include "PopupWindow.h"

#include <algorithm>

TPopupDataList::TPopupDataList(TComponent* AOwner) : Inherited(AOwner)
{
    SetVisible(false);
    SetTabStop(false);
}

void TPopupDataList::CreateParams(TCreateParams& Params)
{
    Inherited::CreateParams(Params);
    SetPopupParams(Params, TPopupActivation::Never);
}

void TPopupDataList::CreateWnd()
{
    Inherited::CreateWnd();
    FloatOnDesktop(*this);
}

// With ItemHeight 16, Y = 17 gives row 1; Y = 0 gives -1 / 16, which truncates to row 0.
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
