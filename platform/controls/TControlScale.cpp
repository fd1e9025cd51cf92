// A form's scaling from the density it was laid out at: every control scales its bounds and
// own font, windows their children, and classes with sizes of their own (a grid's rows and
// columns) add those in their override.

#include "TControl.h"
#include "TWinControl.h"

#include "Gdi.h"
#include "ScopeGuard.h"

int TControl::ScaleValue(int V) const
{
    return MulDiv(V, FCurrentPPI, 96);
}

void TControl::ChangeScale(int M, int D)
{
    // The right and bottom edges scale as points, so that neighbours stay flush.
    const int left = MulDiv(FLeft, M, D);
    const int top = MulDiv(FTop, M, D);
    SetBounds(left, top, MulDiv(FLeft + FWidth, M, D) - left, MulDiv(FTop + FHeight, M, D) - top);
    if (!FParentFont)
        FFont->SetHeight(MulDiv(FFont->Height(), M, D));
    FCurrentPPI = MulDiv(FCurrentPPI, M, D);
}

void TWinControl::ChangeScale(int M, int D)
{
    DisableAlign();
    TScopeGuard enable([this] { EnableAlign(); });
    Inherited::ChangeScale(M, D);
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->ChangeScale(M, D);
}
