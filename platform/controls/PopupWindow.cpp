/*
 * Turns creation parameters into a pop-up's, reparents its window to the desktop and computes its
 * screen position; the placement functions only calculate and move nothing.
 */
#include "PopupWindow.h"

#include "Messages.h"
#include "TScreen.h"
#include "TWinControl.h"
#include "WinApi.h"

#include <algorithm>

void SetPopupParams(TCreateParams& Params, TPopupActivation Activation)
{
    Params.Style = (Params.Style & ~DWORD{WS_CHILD}) | WS_POPUP | WS_BORDER;
    Params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    if (Activation == TPopupActivation::Never)
        Params.ExStyle |= WS_EX_NOACTIVATE;
    Params.WindowClassStyle |= CS_SAVEBITS;
}

void FloatOnDesktop(TWinControl& Popup)
{
    ::SetParent(Popup.Handle(), GetDesktopWindow());
}

TPopupPlacement PlacePopupUnder(const TRect& Anchor, TSize Size, TPopupEdges Edges)
{
    TPopupPlacement place{{Anchor.Left, Anchor.Bottom}, false};
    // On a screen 600 high, an anchor ending at 580 and a height of 50 reach 630, so the pop-up
    // flips above.
    if (place.Origin.Y + Size.cy > Screen->Height()) {
        place.Origin.Y = Anchor.Top - Size.cy;
        place.Above = true;
    }
    if (place.Origin.X + Size.cx > Screen->Width())
        place.Origin.X = Screen->Width() - Size.cx;
    // Clamped last, so an oversized pop-up keeps its top left visible.
    if (Edges == TPopupEdges::All) {
        place.Origin.X = std::max(place.Origin.X, 0);
        place.Origin.Y = std::max(place.Origin.Y, 0);
    }
    return place;
}

TPoint PlacePopupAt(TPoint At, TSize Size)
{
    // The inner max keeps clamp's upper bound from falling below 0, which would be undefined.
    return {std::clamp(At.X, 0, std::max(Screen->Width() - Size.cx, 0)),
            std::clamp(At.Y, 0, std::max(Screen->Height() - Size.cy, 0))};
}
