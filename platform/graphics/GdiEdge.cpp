// DrawEdge: up to two one-pixel rings (outer, inner) of 3-D colours on the chosen sides.
// Top and left lines are drawn first, so the bottom and right lines own the corners they
// share with them.

#include "Gdi.h"

#include "Exceptions.h"
#include "GraphicsInternal.h"

using namespace GraphicsInternal;

namespace {

struct TRing {
    TColor TopLeft;
    TColor BottomRight;
};

// Draws one ring on the sides chosen in Flags and moves R inward on just those sides, so the next
// ring or the fill starts where this one ended. With BF_RECT, {0, 0, 10, 10} becomes {1, 1, 9, 9};
// with BF_BOTTOM alone it becomes {0, 0, 10, 9}.
void DrawRing(TPixelPainter& P, TRect& R, unsigned Flags, const TRing& Ring)
{
    if (R.IsEmpty())
        return;
    if (Flags & BF_LEFT)
        P.VLine(R.Left, R.Top, R.Bottom, Ring.TopLeft);
    if (Flags & BF_TOP)
        P.HLine(R.Left, R.Right, R.Top, Ring.TopLeft);
    if (Flags & BF_RIGHT)
        P.VLine(R.Right - 1, R.Top, R.Bottom, Ring.BottomRight);
    if (Flags & BF_BOTTOM)
        P.HLine(R.Left, R.Right, R.Bottom - 1, Ring.BottomRight);
    if (Flags & BF_LEFT) ++R.Left;
    if (Flags & BF_TOP) ++R.Top;
    if (Flags & BF_RIGHT) --R.Right;
    if (Flags & BF_BOTTOM) --R.Bottom;
}

} // namespace

bool DrawEdge(HDC DC, TRect* Rect, unsigned Edge, unsigned Flags)
{
    TDeviceContext& dc = CheckDC(DC, "DrawEdge");
    if (!Rect)
        throw EInvalidOperation(u"DrawEdge: no rectangle");
    // Recording comes before the diagonal test, so a call that returns false is traced too.
    if (TDrawTrace::Active()) {
        TDrawCall c = MakeCall(dc, "DrawEdge", *Rect);
        c.Type = Edge;
        c.Flags = Flags;
        TDrawTrace::Record(c);
    }
    // Diagonal edges are not drawn by this platform layer.
    if (Flags & BF_DIAGONAL)
        return false;

    // Each half of Edge picks one ring: EDGE_ETCHED (0x0006) splits into a sunken outer and a
    // raised inner ring.
    unsigned outer = Edge & BDR_OUTER, inner = Edge & BDR_INNER;
    TRing outerRing{}, innerRing{};
    // BF_SOFT swaps the top-left colours between the outer and inner ring; the bottom-right
    // colours stay the same.
    bool soft = (Flags & BF_SOFT) != 0;
    if (outer == BDR_RAISEDOUTER)
        outerRing = {soft ? clBtnHighlight : cl3DLight, cl3DDkShadow};
    else if (outer == BDR_SUNKENOUTER)
        outerRing = {soft ? cl3DDkShadow : clBtnShadow, clBtnHighlight};
    if (inner == BDR_RAISEDINNER)
        innerRing = {soft ? cl3DLight : clBtnHighlight, clBtnShadow};
    else if (inner == BDR_SUNKENINNER)
        innerRing = {soft ? clBtnShadow : cl3DDkShadow, cl3DLight};
    // A half with both of its bits set, or neither, matches no case and draws no ring.
    bool hasOuter = outer == BDR_RAISEDOUTER || outer == BDR_SUNKENOUTER;
    bool hasInner = inner == BDR_RAISEDINNER || inner == BDR_SUNKENINNER;
    TColor middle = clBtnFace;
    // BF_MONO wins over BF_FLAT when both are given. Both replace only colours; which rings are
    // drawn is already decided.
    if (Flags & BF_MONO) {
        outerRing = {clWindowFrame, clWindowFrame};
        innerRing = {clWindow, clWindow};
        middle = clWindow;
    } else if (Flags & BF_FLAT) {
        outerRing = {clBtnShadow, clBtnShadow};
        innerRing = {clBtnFace, clBtnFace};
    }

    // Drawing shrinks this copy, so the caller's rectangle changes only under BF_ADJUST.
    TRect r = *Rect;
    {
        TPixelPainter p(dc);
        if (hasOuter)
            DrawRing(p, r, Flags, outerRing);
        if (hasInner)
            DrawRing(p, r, Flags, innerRing);
        // Fills what the rings left over, which is the whole rectangle when no ring was drawn.
        if ((Flags & BF_MIDDLE) && !r.IsEmpty())
            p.Fill(r, middle);
    }
    if (Flags & BF_ADJUST)
        *Rect = r;
    return true;
}

bool DrawEdge(HDC DC, const TRect& Rect, unsigned Edge, unsigned Flags)
{
    TRect r = Rect;
    return DrawEdge(DC, &r, Edge, Flags);
}
