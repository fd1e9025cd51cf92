// The paint cycle: dirty regions per top-level window, painted back to front and presented.

#include "WindowManager.h"

#include "Gdi.h"
#include "TControl.h"
#include "TControlCanvas.h"
#include "TDeviceContext.h"
#include "TWinControl.h"
#include "WinApi.h"

#include <algorithm>

namespace {

// Collects dirty regions per window, repaints them into the top-level's backing bitmap and hands
// the result to the backend. InvalidateWindowRect turns a request into top-level coordinates;
// MarkDirty stores it on the window and raises HasDirty on its top-level. PaintAll runs PaintTop
// for the top-levels, PaintTree recurses through the children, and the painted area gathers in
// Pending until PresentPending passes it on. Paint messages run control code that may invalidate,
// reparent or destroy windows, so dirty state is cleared before they are sent and records are
// tested with IsLive afterwards.
TRect Union(const TRect& A, const TRect& B)
{
    if (A.IsEmpty())
        return B;
    if (B.IsEmpty())
        return A;
    return UnionRect(A, B);
}

TRect Offset(TRect R, TPoint By)
{
    OffsetRect(R, By.X, By.Y);
    return R;
}

// Converts to TControl before the pointer loses its type: the same object can have another address
// as TWinControl, and tags can only be compared as addresses of one type.
const void* OwnerTag(const TWindow* W)
{
    return static_cast<const TControl*>(W->Control);
}

} // namespace

void TWindowManager::MarkDirty(TWindow* W, const TRect& R)
{
    TWindow* top = TopOf(W);
    if (!top || top->IsDesktop())
        return;
    TRect r = IntersectRect(R, Bounds(0, 0, top->Bounds.Width(), top->Bounds.Height()));
    if (r.IsEmpty())
        return;
    // The region stays on W while the flag goes on the top-level, where PaintTop looks before it
    // walks the tree.
    W->Dirty.Add(r);
    top->HasDirty = true;
}

void TWindowManager::InvalidateWindowRect(TWindow* W, const TRect* ClientRect, bool IncludeFrame)
{
    if (W->IsDesktop())
        return;
    TWindow* top = TopOf(W);
    if (!top || !top->VisibleBit())
        return;
    TRect r;
    // A given rectangle wins over IncludeFrame. With the client origin at (4, 4) and a client area
    // of 100 by 50, {90, 40, 120, 60} becomes {94, 44, 124, 64} and is cut to {94, 44, 104, 54}.
    if (ClientRect) {
        TPoint o = ClientOriginInTop(W);
        TRect c = ClientInWindow(W);
        r = IntersectRect(Offset(*ClientRect, o), Bounds(o.X, o.Y, c.Width(), c.Height()));
    } else if (IncludeFrame) {
        TPoint o = WindowOriginInTop(W);
        r = Bounds(o.X, o.Y, W->Bounds.Width(), W->Bounds.Height());
    } else {
        TPoint o = ClientOriginInTop(W);
        TRect c = ClientInWindow(W);
        r = Bounds(o.X, o.Y, c.Width(), c.Height());
    }
    if (W->Parent && !W->TopLevel()) {
        // Clip by the parents' client areas: what lies outside them is never shown.
        TWindow* p = W->Parent;
        TPoint po = ClientOriginInTop(p);
        TRect pc = ClientInWindow(p);
        r = IntersectRect(r, Bounds(po.X, po.Y, pc.Width(), pc.Height()));
    }
    MarkDirty(W, r);
}

void TWindowManager::AddPending(TWindow* Top, const TRect& R)
{
    if (!Top || !Top->TopLevel())
        return;
    TRect r = IntersectRect(R, Bounds(0, 0, Top->Bounds.Width(), Top->Bounds.Height()));
    if (!r.IsEmpty())
        Top->Pending = Union(Top->Pending, r);
}

bool TWindowManager::AnyDirty() const
{
    // Hidden top-levels are left out because PaintTop skips them with their flag still set, which
    // would use up PaintAll's rounds for nothing.
    for (TWindow* t : FDesktop.Children)
        if (t->VisibleBit() && t->HasDirty)
            return true;
    return false;
}

void TWindowManager::PaintFrame(TWindow* W, HDC DC)
{
    TRect r = Bounds(0, 0, W->Bounds.Width(), W->Bounds.Height());
    if (!SystemFrameDrawnBySystem(W)) {
        if (W->Style & (WS_THICKFRAME | WS_DLGFRAME)) {
            // BF_ADJUST shrinks r to the inside of the edge just drawn, so the rings and edges
            // that follow land within it.
            DrawEdge(DC, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
            int extra = (W->Style & WS_THICKFRAME) ? 2 : 1;
            for (int i = 0; i < extra; ++i) {
                FrameRect(DC, r, clBtnFace);
                InflateRect(r, -1, -1);
            }
        } else if (W->Style & WS_BORDER) {
            FrameRect(DC, r, clWindowFrame);
            InflateRect(r, -1, -1);
        }
    }
    if (W->ExStyle & WS_EX_CLIENTEDGE)
        DrawEdge(DC, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (W->ExStyle & WS_EX_STATICEDGE)
        DrawEdge(DC, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
}

bool TWindowManager::SystemFrameDrawnBySystem(const TWindow* W)
{
    // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME, so it needs the comparison: a
    // test for nonzero would take a plain border for a caption.
    return W->TopLevel() && (((W->Style & WS_CAPTION) == WS_CAPTION) || (W->Style & WS_THICKFRAME) != 0);
}

void TWindowManager::PaintTree(TWindow* W, TBitmap& Surface, TPoint Origin, const TRect& Clip, TDirtyRegion& Overdrawn)
{
    TRect wr = IntersectRect(Clip, Bounds(Origin.X, Origin.Y, W->Bounds.Width(), W->Bounds.Height()));
    // What this window must paint: its own dirty parts, and whatever a window beneath it
    // painted over in this pass.
    TDirtyRegion region = W->Dirty;
    // A parent that painted {0, 0, 100, 20} makes a child at {10, 10, 60, 60} repaint {10, 10, 60,
    // 20}, even if the child itself was clean.
    region.Add(Overdrawn.Intersect(wr));
    region = region.Intersect(wr);
    // Cleared before the paint messages, so that what a handler invalidates is kept for the next
    // round.
    W->Dirty.Clear();
    if (wr.IsEmpty())
        return;
    TRect cr = Offset(ClientInWindow(W), Origin);
    Overdrawn.Add(region);
    const bool framed = cr != Bounds(Origin.X, Origin.Y, W->Bounds.Width(), W->Bounds.Height());
    // Each part is a paint of its own: two rows far apart paint as two rows.
    for (const TRect& part : region.Rects()) {
        if (framed) {
            auto dc = CreateDeviceContext(Surface, Origin, Offset(part, {-Origin.X, -Origin.Y}));
            dc->SetOwner(OwnerTag(W));
            PaintFrame(W, dc.get());
            PaintScrollBars(W, dc.get());
        }
        TRect cc = IntersectRect(part, cr);
        if (!cc.IsEmpty()) {
            auto dc = CreateDeviceContext(Surface, cr.TopLeft(), Offset(cc, {-cr.Left, -cr.Top}));
            dc->SetOwner(OwnerTag(W));
            Send(W, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.get()), 0);
            if (!IsLive(W))
                return;
            Send(W, WM_PAINT, reinterpret_cast<WPARAM>(dc.get()), 0);
            if (!IsLive(W))
                return;
        }
    }
    TRect childClip = IntersectRect(wr, cr);
    // A copy, since a handler can change W's children; the loop skips those that died or moved to
    // another parent.
    std::vector<TWindow*> kids = W->Children;
    for (TWindow* k : kids)
        if (IsLive(k) && k->Parent == W && k->VisibleBit())
            PaintTree(k, Surface, {cr.Left + k->Bounds.Left, cr.Top + k->Bounds.Top}, childClip, Overdrawn);
}

void TWindowManager::PaintTop(TWindow* Top)
{
    if (!Top || !Top->Backing || !Top->HasDirty || !Top->VisibleBit())
        return;
    FreeCanvasHandles();
    Top->HasDirty = false;
    TDirtyRegion painted;
    PaintTree(Top, *Top->Backing, {0, 0}, Bounds(0, 0, Top->Bounds.Width(), Top->Bounds.Height()), painted);
    if (IsLive(Top))
        AddPending(Top, painted.Bounds());
}

void TWindowManager::PaintAll()
{
    // A paint handler may invalidate again or open windows; a few rounds settle it.
    for (int round = 0; round < 8 && AnyDirty(); ++round) {
        std::vector<TWindow*> tops = FDesktop.Children;
        for (TWindow* t : tops)
            if (IsLive(t))
                PaintTop(t);
    }
    PresentPending();
}

void TWindowManager::PresentPending()
{
    FreeCanvasHandles();
    if (!::BackendInstalled())
        return;
    for (TWindow* t : FDesktop.Children) {
        if (t->Pending.IsEmpty())
            continue;
        TRect r = t->Pending;
        // Dropped even where nothing is presented, as for a hidden window; without a backend the
        // return above keeps it.
        t->Pending = {};
        if (t->HasSurface && t->VisibleBit())
            CurrentBackend().Present(t->Handle, r);
    }
}

void TWindowManager::RegisterCanvas(TControlCanvas* Canvas)
{
    if (std::find(FCanvases.begin(), FCanvases.end(), Canvas) == FCanvases.end())
        FCanvases.push_back(Canvas);
}

void TWindowManager::UnregisterCanvas(TControlCanvas* Canvas)
{
    FCanvases.erase(std::remove(FCanvases.begin(), FCanvases.end(), Canvas), FCanvases.end());
}

void TWindowManager::FreeCanvasHandles()
{
    // Swapped out first, so the loop does not walk FCanvases itself while a call registers or
    // unregisters a canvas.
    std::vector<TControlCanvas*> list;
    list.swap(FCanvases);
    for (TControlCanvas* c : list)
        c->FreeControlHandle();
}
