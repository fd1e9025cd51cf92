/*
 * Gives a list box pop-up behaviour in two stages, style before creation and floating after it.
 */
#include "TPopupListbox.h"

#include "PopupWindow.h"

TPopupListbox::TPopupListbox(TComponent* AOwner) : Inherited(AOwner)
{
    SetVisible(false);
    SetTabStop(false);
    SetBorderStyle(bsNone);
}

void TPopupListbox::CreateParams(TCreateParams& Params)
{
    Inherited::CreateParams(Params);
    SetPopupParams(Params, TPopupActivation::Never);
}

void TPopupListbox::CreateWnd()
{
    Inherited::CreateWnd();
    FloatOnDesktop(*this);
}

void TPopupListbox::MouseMove(TShiftState Shift, int X, int Y)
{
    const int index = ItemAtPos({X, Y}, true);
    // A negative index keeps the highlight; moves within the current item do not set it again.
    if (index >= 0 && index != ItemIndex())
        SetItemIndex(index);
    Inherited::MouseMove(Shift, X, Y);
}
