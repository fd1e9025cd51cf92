#include "THintWindow.h"

#include "Gdi.h"
#include "PopupWindow.h"
#include "TCanvas.h"

namespace {

// Room between the text and the border.
constexpr int Margin = 3;

} // namespace

THintWindow::THintWindow(TComponent* AOwner) : Inherited(AOwner)
{
    SetVisible(false);
    SetColor(clInfoBk);
}

void THintWindow::CreateParams(TCreateParams& Params)
{
    Inherited::CreateParams(Params);
    SetPopupParams(Params, TPopupActivation::Never);
    // The mouse goes through to what lies under the hint.
    Params.ExStyle |= WS_EX_TRANSPARENT;
}

void THintWindow::CreateWnd()
{
    Inherited::CreateWnd();
    FloatOnDesktop(*this);
}

void THintWindow::ActivateHint(TPoint At, const String& Text)
{
    FText = Text;
    HandleNeeded();
    Canvas()->Font()->Assign(*Font());
    // The border of the pop-up takes a pixel on every side.
    const TSize size{Canvas()->TextWidth(Text) + 2 * Margin + 2, Canvas()->TextHeight(Text) + 2 * Margin};
    const TPoint p = PlacePopupAt(At, size);
    // Made anew where it shows: on X the desktop leaves a pop-up that was moved while hidden
    // where its window was first made.
    DestroyHandle();
    SetBounds(p.X, p.Y, size.cx, size.cy);
    HandleNeeded();
    Invalidate();
    SetVisible(true);
}

void THintWindow::Paint()
{
    TCanvas* c = Canvas();
    c->Brush()->SetColor(clInfoBk);
    c->FillRect(ClientRect());
    c->Font()->Assign(*Font());
    c->Font()->SetColor(clInfoText);
    SetBkMode(c->Handle(), TRANSPARENT);
    c->TextOut(Margin, Margin - 1, FText);
}
