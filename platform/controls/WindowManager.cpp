// Window records: life, geometry, z-order, focus, activation, capture, the queue.

#include "WindowManager.h"

#include "Exceptions.h"
#include "Gdi.h"
#include "ScrollBarMenu.h"
#include "THints.h"
#include "TControlCanvas.h"
#include "TWinControl.h"
#include "WinApi.h"

#include <algorithm>
#include <chrono>

namespace {

bool Activatable(const TWindow* W)
{
    // WindowInput.cpp has its own copy of this test for clicks. Change both together, or clicking
    // and showing would disagree on which windows take the activation.
    return W && W->TopLevel() && (W->Style & WS_CHILD) == 0 && (W->ExStyle & WS_EX_NOACTIVATE) == 0;
}

bool SystemFrame(const TWindow* W)
{
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared: a
    // plain border alone is no caption. For such windows FrameInsets leaves the frame out of the
    // window's bounds.
    return W->TopLevel() && (((W->Style & WS_CAPTION) == WS_CAPTION) || (W->Style & WS_THICKFRAME) != 0);
}

} // namespace

TWindowManager& TWindowManager::Instance()
{
    static TWindowManager Manager;
    return Manager;
}

TWindowManager::TWindowManager()
{
    FDesktop.Handle = TWindowTable::Reserved();
    FDesktop.Style = WS_VISIBLE;
}

TWindow* TWindowManager::Find(HWND Wnd) const
{
    // The desktop's record is a member and not an entry of FTable, so it is matched first. Code
    // that calls FTable.Find directly therefore does not get the desktop.
    if (Wnd == FDesktop.Handle)
        return const_cast<TWindow*>(&FDesktop);
    return FTable.Find(Wnd);
}

TWindow* TWindowManager::CheckWindow(HWND Wnd, const char* Where) const
{
    TWindow* w = Find(Wnd);
    if (!w)
        throw EInvalidOperation(u"Invalid window handle in " + UTF8ToString(Where));
    return w;
}

LRESULT TWindowManager::Send(TWindow* W, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    return SendMessage(W->Handle, Msg, WParam, LParam);
}

void TWindowManager::FreeDestroyed()
{
    // A nonzero depth means handlers are still running that may hold a TWindow pointer. Freeing
    // the records then would leave those pointers dangling.
    if (FDispatchDepth == 0)
        FDestroyed.clear();
}

// ---- geometry ------------------------------------------------------------------------------

TRect TWindowManager::FrameInsets(const TWindow* W)
{
    // The frame styles exclude each other, thickest first, while the extended edges add to them.
    // WS_BORDER with WS_EX_CLIENTEDGE gives 1 + 2 = 3 on each side, so a window 100 wide has 94
    // left before the bars.
    int b = 0;
    if (!SystemFrame(W)) {
        if (W->Style & WS_THICKFRAME)
            b += 4;
        else if (W->Style & WS_DLGFRAME)
            b += 3;
        else if (W->Style & WS_BORDER)
            b += 1;
    }
    if (W->ExStyle & WS_EX_CLIENTEDGE)
        b += 2;
    if (W->ExStyle & WS_EX_STATICEDGE)
        b += 1;
    return {b, b, b, b};
}

bool TWindowManager::BarVisible(const TWindow* W, int Bar) const
{
    return (W->Style & (Bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
}

TRect TWindowManager::ClientInWindow(const TWindow* W) const
{
    if (W->IsDesktop())
        return W->Bounds;
    TRect ins = FrameInsets(W);
    TRect r{ins.Left, ins.Top, W->Bounds.Width() - ins.Right, W->Bounds.Height() - ins.Bottom};
    if (BarVisible(W, SB_VERT))
        r.Right -= GetSystemMetrics(SM_CXVSCROLL);
    if (BarVisible(W, SB_HORZ))
        r.Bottom -= GetSystemMetrics(SM_CYHSCROLL);
    // A window smaller than its frame and bars gets an empty client area, not one with negative
    // width or height.
    r.Right = std::max(r.Right, r.Left);
    r.Bottom = std::max(r.Bottom, r.Top);
    return r;
}

TPoint TWindowManager::WindowOriginInTop(const TWindow* W) const
{
    // This and ClientOriginInTop call each other up the parents until a top-level window answers
    // (0, 0). A child at (10, 20) in a window whose client area starts at (2, 2) lies at (12, 22).
    if (W->IsDesktop() || W->TopLevel() || W->Parent == nullptr)
        return {0, 0};
    TPoint p = ClientOriginInTop(W->Parent);
    return {p.X + W->Bounds.Left, p.Y + W->Bounds.Top};
}

TPoint TWindowManager::ClientOriginInTop(const TWindow* W) const
{
    TPoint p = WindowOriginInTop(W);
    TRect c = ClientInWindow(W);
    if (W->IsDesktop())
        return {0, 0};
    return {p.X + c.Left, p.Y + c.Top};
}

TWindow* TWindowManager::TopOf(TWindow* W) const
{
    while (W && !W->IsDesktop() && !W->TopLevel())
        W = W->Parent;
    return W;
}

TPoint TWindowManager::ScreenOrigin(const TWindow* W) const
{
    if (W->IsDesktop())
        return {0, 0};
    const TWindow* top = TopOf(const_cast<TWindow*>(W));
    // Only a top-level window's Bounds are on the screen, so the offset within it is added to
    // them.
    TPoint o = WindowOriginInTop(W);
    return {top->Bounds.Left + o.X, top->Bounds.Top + o.Y};
}

TPoint TWindowManager::ClientScreenOrigin(const TWindow* W) const
{
    if (W->IsDesktop())
        return {0, 0};
    const TWindow* top = TopOf(const_cast<TWindow*>(W));
    TPoint o = ClientOriginInTop(W);
    return {top->Bounds.Left + o.X, top->Bounds.Top + o.Y};
}

TRect TWindowManager::VisibleClientInTop(const TWindow* W) const
{
    if (!IsVisible(W))
        return {};
    TPoint o = ClientOriginInTop(W);
    TRect c = ClientInWindow(W);
    TRect r = Bounds(o.X, o.Y, c.Width(), c.Height());
    // Cuts the client area down by the client area of each parent, all in top-level coordinates.
    // If W reaches to 100 and a parent's client area ends at 60, the result ends at 60.
    for (const TWindow* p = W; p && !p->TopLevel() && p->Parent && !p->Parent->IsDesktop(); p = p->Parent) {
        const TWindow* parent = p->Parent;
        TPoint po = ClientOriginInTop(parent);
        TRect pc = ClientInWindow(parent);
        r = IntersectRect(r, Bounds(po.X, po.Y, pc.Width(), pc.Height()));
    }
    return r;
}

bool TWindowManager::IsVisible(const TWindow* W) const
{
    for (; W && !W->IsDesktop(); W = W->Parent)
        if (!W->VisibleBit())
            return false;
    // Null means the chain ended without reaching the desktop, and such a window counts as
    // invisible. The desktop itself counts as visible.
    return W != nullptr;
}

TWindow* TWindowManager::HitTest(TPoint Screen, THitArea* Area, TPoint* Local)
{
    *Area = THitArea::Nowhere;
    // Children lists run from the bottom of the z-order to the top, so walking them backwards
    // meets the uppermost window first. InsertChild and the searches for a window to activate rely
    // on the same order.
    const auto& tops = FDesktop.Children;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        TWindow* cur = *it;
        // A top-level window marked transparent (a hint) lets the mouse through.
        if (!cur->VisibleBit() || (cur->ExStyle & WS_EX_TRANSPARENT) || !cur->Bounds.Contains(Screen))
            continue;
        if (!cur->EnabledBit())
            return nullptr;      // a disabled top-level window (under a modal one) takes nothing
        TPoint local{Screen.X - cur->Bounds.Left, Screen.Y - cur->Bounds.Top};
        // Goes one level deeper per round. local counts from cur's window corner, cl from its
        // client corner, where the children's Bounds count from. With local (30, 40) and a client
        // corner at (2, 2), cl is (28, 38), and a child at (20, 30) continues with (8, 8).
        for (;;) {
            TRect client = ClientInWindow(cur);
            // Outside the client area Local stays relative to the window's corner; for
            // THitArea::Client it is relative to the client corner.
            if (!client.Contains(local)) {
                *Local = local;
                if (BarVisible(cur, SB_VERT) && BarRect(cur, SB_VERT).Contains(local))
                    *Area = THitArea::VScroll;
                else if (BarVisible(cur, SB_HORZ) && BarRect(cur, SB_HORZ).Contains(local))
                    *Area = THitArea::HScroll;
                else
                    *Area = THitArea::Border;
                return cur;
            }
            TPoint cl{local.X - client.Left, local.Y - client.Top};
            TWindow* next = nullptr;
            for (auto c = cur->Children.rbegin(); c != cur->Children.rend(); ++c) {
                TWindow* child = *c;
                // A hidden or disabled child is passed over, so the point falls to a sibling below
                // it or to the parent.
                if (child->VisibleBit() && child->EnabledBit() && child->Bounds.Contains(cl)) {
                    next = child;
                    break;
                }
            }
            if (!next) {
                *Area = THitArea::Client;
                *Local = cl;
                return cur;
            }
            local = {cl.X - next->Bounds.Left, cl.Y - next->Bounds.Top};
            cur = next;
        }
    }
    return nullptr;
}

// ---- life ----------------------------------------------------------------------------------

void TWindowManager::InsertChild(TWindow* Parent, TWindow* W, HWND InsertAfter)
{
    // W must already be out of its former list, as an earlier entry is not looked for here.
    auto& list = Parent->Children;
    W->Parent = Parent;
    bool topmost = (W->ExStyle & WS_EX_TOPMOST) != 0 && Parent->IsDesktop();
    // Topmost windows stay above the others among the top-level windows.
    auto firstTopmost = std::find_if(list.begin(), list.end(), [](TWindow* w) { return (w->ExStyle & WS_EX_TOPMOST) != 0; });
    // Child windows have no topmost group, so for them the end of the list is simply the top.
    if (!Parent->IsDesktop())
        firstTopmost = list.end();
    if (InsertAfter == HWND_BOTTOM) {
        // A topmost window sent to the bottom goes only to the bottom of the topmost group, still
        // above the ordinary windows.
        list.insert(topmost ? firstTopmost : list.begin(), W);
    } else if (InsertAfter == HWND_TOP || InsertAfter == HWND_TOPMOST || InsertAfter == HWND_NOTOPMOST || !IsLive(InsertAfter)) {
        // With T topmost in [a, b, T], an ordinary window goes in as [a, b, W, T] and a topmost
        // one as [a, b, T, W]. A handle that is not live is treated like HWND_TOP.
        list.insert(topmost ? list.end() : firstTopmost, W);
    } else {
        // Below InsertAfter, as the platform places a window after its partner in z-order.
        auto at = std::find(list.begin(), list.end(), Find(InsertAfter));
        // Inserting in front of the partner means below it, since the list starts at the bottom.
        list.insert(at, W);
    }
    if (Parent->IsDesktop())
        KeepOwnedAbove();
}

void TWindowManager::KeepOwnedAbove()
{
    auto& list = FDesktop.Children;
    // Each pass lifts one owned window; a chain of owners settles in as many passes.
    for (std::size_t pass = 0; pass < list.size(); ++pass) {
        bool moved = false;
        for (std::size_t i = 0; i < list.size() && !moved; ++i) {
            // The search starts at the owned window, so the owner is found only when it lies above
            // and the order is wrong. [owned, x, owner] becomes [x, owner, owned].
            TWindow* owner = FTable.Find(list[i]->Owner);
            auto at = std::find(list.begin() + static_cast<std::ptrdiff_t>(i), list.end(), owner);
            if (!owner || at == list.end())
                continue;
            TWindow* owned = list[i];
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            // The erase has shifted the elements, so the owner is searched again instead of using
            // at.
            list.insert(std::find(list.begin(), list.end(), owner) + 1, owned);
            moved = true;
        }
        if (!moved)
            return;
    }
}

void TWindowManager::RemoveChild(TWindow* W)
{
    if (!W->Parent)
        return;
    auto& list = W->Parent->Children;
    list.erase(std::remove(list.begin(), list.end(), W), list.end());
}

TWindow* TWindowManager::Create(TWinControl* Control, const TCreateParams& Params)
{
    auto w = std::make_unique<TWindow>();
    TWindow* W = w.get();
    W->Control = Control;
    // WS_VISIBLE is held back until WM_CREATE has been handled. The window is then shown through
    // SetPos, with the same messages and activation as a later show.
    W->Style = Params.Style & ~WS_VISIBLE;
    W->ExStyle = Params.ExStyle;
    W->ClassStyle = Params.WindowClassStyle;
    W->Caption = Params.Caption;
    // The owner is stored as the handle of its top-level window. Once that window is destroyed the
    // handle no longer resolves, so no pointer is left dangling.
    if (const TWindow* owner = Params.WndOwner ? CheckWindow(Params.WndOwner, "CreateWindowEx") : nullptr)
        W->Owner = TopOf(const_cast<TWindow*>(owner))->Handle;
    W->Bounds = Bounds(Params.X, Params.Y, std::max(Params.Width, 0), std::max(Params.Height, 0));
    // Both handles are checked before anything is linked, so an invalid one throws without leaving
    // a half-made window behind.
    TWindow* parent = Params.WndParent ? CheckWindow(Params.WndParent, "CreateWindowEx") : &FDesktop;
    InsertChild(parent, W, HWND_TOP);
    FTable.Add(std::move(w));
    Control->SetHandleLink(W->Handle);
    if (W->TopLevel()) {
        // Only top-level windows have a bitmap of their own. It is at least 1 x 1, even for a
        // window of size 0.
        W->Backing = std::make_unique<TBitmap>(std::max(W->Bounds.Width(), 1), std::max(W->Bounds.Height(), 1));
        if (::BackendInstalled()) {
            CurrentBackend().CreateSurface(W->Handle);
            W->HasSurface = true;
            CurrentBackend().ZOrderChanged();
        }
    }
    Send(W, WM_CREATE, 0, 0);
    // The WM_CREATE handler may have destroyed the window, so the pointer returned is not proof of
    // a live one.
    if (IsLive(W) && (Params.Style & WS_VISIBLE))
        SetPos(W, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    return W;
}

void TWindowManager::DestroyTree(TWindow* W)
{
    // A copy, because each DestroyTree takes its window out of W->Children.
    auto kids = W->Children;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (IsLive(*it))
            DestroyTree(*it);
    if (!IsLive(W))
        return;
    // Sent while the handle, the parent and the control are still linked. The handler may destroy
    // W itself, in which case the nested call has done all of the rest.
    Send(W, WM_DESTROY, 0, 0);
    if (!IsLive(W))
        return;
    // From here on references to W are dropped silently: it gets no WM_KILLFOCUS, WM_ACTIVATE or
    // WM_CAPTURECHANGED after WM_DESTROY.
    if (FFocus == W)
        FFocus = nullptr;
    CompositionWindowGone(W);
    if (FCapture == W) {
        FCapture = nullptr;
        FCaptureControl = nullptr;
    }
    if (FActive == W)
        FActive = nullptr;
    FBarTracker.Cancel(W);
    if (FLastPress.Wnd == W)
        FLastPress.Valid = false, FLastPress.Wnd = nullptr;
    for (TWindow* t : FDesktop.Children)
        if (t->LastFocus == W->Handle)
            t->LastFocus = nullptr;
    FTimers.RemoveOwner(W->Handle);
    // Entries are blanked in place and stay in the queue; DispatchPosted passes over WM_NULL
    // without a window.
    for (auto& p : FPosted)
        if (p.Wnd == W->Handle)
            p.Wnd = nullptr, p.Message.Msg = WM_NULL;
    // Must come before RemoveChild, while W still has the parent whose area it uncovers.
    if (W->VisibleBit() && !W->TopLevel())
        InvalidateWindowRect(W, nullptr, true);
    bool top = W->TopLevel();
    RemoveChild(W);
    if (W->HasSurface && ::BackendInstalled())
        CurrentBackend().DestroySurface(W->Handle);
    if (top && ::BackendInstalled())
        CurrentBackend().ZOrderChanged();
    if (W->Control)
        W->Control->SetHandleLink(nullptr);
    W->Control = nullptr;
    W->HasSurface = false;
    // The handle is refused from now on; the record itself goes at the next FreeDestroyed, as
    // the handlers still running may hold it.
    FDestroyed.push_back(FTable.Remove(W->Handle));
}

void TWindowManager::Destroy(TWindow* W)
{
    if (!IsLive(W))
        return;
    FreeCanvasHandles();
    DestroyTree(W);
    // Done once after the whole tree is gone, so the activation cannot land on a window that is
    // about to be destroyed. The uppermost visible window that accepts it is chosen, and only
    // while the application is active.
    if (FActive == nullptr) {
        for (auto it = FDesktop.Children.rbegin(); it != FDesktop.Children.rend(); ++it)
            if ((*it)->VisibleBit() && Activatable(*it) && FAppActive) {
                Activate(*it, WA_ACTIVE);
                break;
            }
    }
}

void TWindowManager::Reparent(TWindow* W, TWindow* NewParent)
{
    TWindow* np = NewParent ? NewParent : &FDesktop;
    if (np == W->Parent)
        return;
    // The walk starts at the new parent itself, so making W its own parent is refused as well.
    // Such a loop would keep the walks up the parents from ending.
    for (TWindow* p = np; p && !p->IsDesktop(); p = p->Parent)
        if (p == W)
            throw EInvalidOperation(u"SetParent: a window cannot become its own descendant's child");
    FreeCanvasHandles();
    // Marks the place W leaves; the call at the end marks the place it arrives at.
    if (W->VisibleBit())
        InvalidateWindowRect(W, nullptr, true);
    bool wasTop = W->TopLevel();
    RemoveChild(W);
    // Bounds keep their numbers here although they now count from the new parent, so converting
    // the position is up to the caller.
    InsertChild(np, W, HWND_TOP);
    bool isTop = W->TopLevel();
    if (wasTop && !isTop) {
        if (W->HasSurface && ::BackendInstalled())
            CurrentBackend().DestroySurface(W->Handle);
        W->HasSurface = false;
        W->Backing.reset();
        if (FActive == W)
            FActive = nullptr;
    } else if (!wasTop && isTop) {
        // The new bitmap starts without W's former picture, and the invalidation at the end has it
        // painted.
        W->Backing = std::make_unique<TBitmap>(std::max(W->Bounds.Width(), 1), std::max(W->Bounds.Height(), 1));
        if (::BackendInstalled()) {
            CurrentBackend().CreateSurface(W->Handle);
            W->HasSurface = true;
            if (W->VisibleBit())
                CurrentBackend().ShowSurface(W->Handle, true, false);
        }
    }
    if (::BackendInstalled() && (wasTop || isTop))
        CurrentBackend().ZOrderChanged();
    if (W->VisibleBit())
        InvalidateWindowRect(W, nullptr, true);
}

void TWindowManager::SendSizeMove(TWindow* W, bool Moved, bool Sized)
{
    if (Moved && IsLive(W)) {
        TRect c = ClientInWindow(W);
        // The position sent is that of the client area, not of the window: a window at (10, 10)
        // with a frame of 2 reports (12, 12).
        Send(W, WM_MOVE, 0, MakeLParam(W->Bounds.Left + c.Left, W->Bounds.Top + c.Top));
    }
    if (Sized && IsLive(W)) {
        // Computed afresh, as the WM_MOVE handler may have changed the size or the frame.
        TRect c = ClientInWindow(W);
        Send(W, WM_SIZE, SIZE_RESTORED, MakeLParam(c.Width(), c.Height()));
    }
}

void TWindowManager::SetPos(TWindow* W, HWND InsertAfter, int X, int Y, int CX, int CY, UINT Flags)
{
    // The steps run in a fixed order: bounds, z-order, visibility, and last WM_MOVE and WM_SIZE,
    // so those handlers find the window in its final state.
    TRect old = W->Bounds;
    TRect nb = old;
    if (!(Flags & SWP_NOMOVE))
        nb = Bounds(X, Y, old.Width(), old.Height());
    if (!(Flags & SWP_NOSIZE))
        nb = Bounds(nb.Left, nb.Top, std::max(CX, 0), std::max(CY, 0));
    bool moved = nb.TopLeft() != old.TopLeft();
    bool sized = nb.Width() != old.Width() || nb.Height() != old.Height();
    bool top = W->TopLevel();
    if (moved || sized) {
        FreeCanvasHandles();
        // A child uncovers part of its parent, so its old place is marked before Bounds change and
        // the new one after.
        if (W->VisibleBit() && !top)
            InvalidateWindowRect(W, nullptr, true);
        W->Bounds = nb;
        if (top && W->Backing && sized)
            W->Backing->SetSize(std::max(nb.Width(), 1), std::max(nb.Height(), 1));
        if (W->VisibleBit())
            InvalidateWindowRect(W, nullptr, true);
        if (top && W->HasSurface && ::BackendInstalled())
            CurrentBackend().SurfaceBoundsChanged(W->Handle);
    }
    if (!(Flags & SWP_NOZORDER) && W->Parent) {
        TWindow* parent = W->Parent;
        // The style bit changes first, because InsertChild reads it to choose the group.
        if (InsertAfter == HWND_TOPMOST)
            W->ExStyle |= WS_EX_TOPMOST;
        else if (InsertAfter == HWND_NOTOPMOST)
            W->ExStyle &= ~WS_EX_TOPMOST;
        // Placed after itself, W would be removed and then not found in the list, and so end up on
        // top.
        if (InsertAfter != W->Handle) {
            RemoveChild(W);
            InsertChild(parent, W, InsertAfter);
        }
        if (W->VisibleBit())
            InvalidateWindowRect(W, nullptr, true);
        if (top && ::BackendInstalled())
            CurrentBackend().ZOrderChanged();
    }
    // A window that is already visible is not activated again by SWP_SHOWWINDOW.
    if ((Flags & SWP_SHOWWINDOW) && !W->VisibleBit()) {
        W->Style |= WS_VISIBLE;
        InvalidateWindowRect(W, nullptr, true);
        bool activate = !(Flags & SWP_NOACTIVATE) && Activatable(W) && FAppActive;
        if (top && W->HasSurface && ::BackendInstalled())
            CurrentBackend().ShowSurface(W->Handle, true, activate);
        Send(W, WM_SHOWWINDOW, 1, 0);
        if (activate && IsLive(W))
            Activate(W, WA_ACTIVE);
    } else if ((Flags & SWP_HIDEWINDOW) && W->VisibleBit()) {
        if (!top)
            InvalidateWindowRect(W, nullptr, true);
        FreeCanvasHandles();
        W->Style &= ~WS_VISIBLE;
        if (top && W->HasSurface && ::BackendInstalled())
            CurrentBackend().ShowSurface(W->Handle, false, false);
        Send(W, WM_SHOWWINDOW, 0, 0);
        if (IsLive(W) && FActive == W) {
            // Cleared first, so Activate finds no previous window and sends the hidden one no
            // WM_ACTIVATE.
            FActive = nullptr;
            for (auto it = FDesktop.Children.rbegin(); it != FDesktop.Children.rend(); ++it)
                if (*it != W && (*it)->VisibleBit() && Activatable(*it)) {
                    Activate(*it, WA_ACTIVE);
                    break;
                }
        }
    }
    // Only a real change is reported. A WM_SIZE handler that sets the size the window already has
    // therefore does not start another round.
    if ((moved || sized) && IsLive(W) && !(Flags & SWP_NOSENDCHANGING))
        SendSizeMove(W, moved, sized);
}

void TWindowManager::FrameChanged(TWindow* W)
{
    FreeCanvasHandles();
    if (W->VisibleBit())
        InvalidateWindowRect(W, nullptr, true);
    // The bounds are unchanged, but a border or bar has changed the client area, so WM_SIZE goes
    // out without WM_MOVE.
    SendSizeMove(W, false, true);
}

// ---- focus, activation, capture ---------------------------------------------------------------

TWindow* TWindowManager::SetFocusTo(TWindow* W)
{
    TWindow* old = FFocus;
    if (W == old)
        return old;
    if (W && !IsLive(W))
        return old;
    // The syllable being composed is finished in the window it was typed into, while that
    // window still has the focus.
    if (FComposition.Owner && FComposition.Owner == old && FComposition.Starting && W) {
        // A composition still being announced moves along with the focus. The loop in
        // RouteComposition then sees the new owner and sends it WM_IME_STARTCOMPOSITION.
        FComposition.Owner = W;
    } else if (FComposition.Owner && FComposition.Owner == old) {
        EndComposition(true);
        // Committing sends WM_CHAR, whose handler may move the focus or destroy W; this change of
        // focus is then given up.
        if (FFocus != old || (W && !IsLive(W)))
            return old;
    }
    // Set before any message, so a handler that moves the focus again starts from the new state.
    // The tests of FFocus below notice that and leave the remaining messages to the nested call.
    FFocus = W;
    if (W)
        TopOf(W)->LastFocus = W->Handle;
    if (old && IsLive(old))
        Send(old, WM_KILLFOCUS, AsParam(W), 0);
    if (W && IsLive(W)) {
        TWindow* top = TopOf(W);
        if (top != FActive && Activatable(top) && FAppActive)
            Activate(top, WA_ACTIVE);
    }
    if (FFocus != W)
        return old;
    // Exit the controls the focus leaves, outermost last; enter those it reaches, outermost first.
    TWinControl* oldC = old && IsLive(old) ? old->Control : nullptr;
    TWinControl* newC = W ? W->Control : nullptr;
    // From Edit1 in Panel1 to Edit2 in Panel2 on one form, CM_EXIT goes to Edit1 and Panel1, then
    // CM_ENTER to Panel2 and Edit2. The form is in both chains and gets neither. Without a common
    // parent, stop stays null and both chains run to their ends.
    std::vector<TWinControl*> newChain;
    for (TWinControl* c = newC; c; c = c->Parent())
        newChain.push_back(c);
    auto common = [&](TWinControl* c) { return std::find(newChain.begin(), newChain.end(), c) != newChain.end(); };
    TWinControl* stop = nullptr;
    for (TWinControl* c = oldC; c; c = c->Parent())
        if (common(c)) {
            stop = c;
            break;
        }
    for (TWinControl* c = oldC; c && c != stop; c = c->Parent())
        c->Perform(CM_EXIT, 0, 0);
    if (FFocus != W)
        return old;
    std::vector<TWinControl*> enter;
    for (TWinControl* c = newC; c && c != stop; c = c->Parent())
        enter.push_back(c);
    for (auto it = enter.rbegin(); it != enter.rend(); ++it)
        (*it)->Perform(CM_ENTER, 0, 0);
    // Comes after the CM_ENTER messages, and only if none of their handlers moved the focus or
    // destroyed W.
    if (FFocus == W && W && IsLive(W))
        Send(W, WM_SETFOCUS, AsParam(IsLive(old) ? old : nullptr), 0);
    return old;
}

TWindow* TWindowManager::Activate(TWindow* W, WORD How)
{
    TWindow* old = FActive;
    if (W == old)
        return old;
    // Set before the messages, so a handler may activate another window. The test before the
    // second WM_ACTIVATE then keeps W from being told it is active.
    FActive = W;
    if (W && W->HasSurface && ::BackendInstalled())
        CurrentBackend().ActivateSurface(W->Handle);
    if (old && IsLive(old))
        Send(old, WM_ACTIVATE, MakeWParam(WA_INACTIVE, 0), static_cast<LPARAM>(AsParam(W)));
    if (W && IsLive(W) && FActive == W)
        Send(W, WM_ACTIVATE, MakeWParam(How, 0), static_cast<LPARAM>(AsParam(IsLive(old) ? old : nullptr)));
    return old;
}

void TWindowManager::SetAppActive(bool Active)
{
    if (Active == FAppActive)
        return;
    FAppActive = Active;
    // A copy, since the WM_ACTIVATEAPP handlers may create or destroy top-level windows.
    std::vector<TWindow*> tops = FDesktop.Children;
    for (TWindow* t : tops)
        if (IsLive(t))
            Send(t, WM_ACTIVATEAPP, Active ? 1 : 0, 0);
    // Kept as a handle: if the window is destroyed meanwhile, FTable.Find gives null and the
    // uppermost window that accepts the activation takes its place.
    static HWND LastActive = nullptr;
    if (!Active) {
        LastActive = FActive ? FActive->Handle : nullptr;
        if (FActive && IsLive(FActive)) {
            TWindow* a = FActive;
            // Cleared before the message, as is FFocus below, so the handlers already see the
            // application without an active window or focus.
            FActive = nullptr;
            Send(a, WM_ACTIVATE, MakeWParam(WA_INACTIVE, 0), 0);
        }
        FActive = nullptr;
        if (FFocus && IsLive(FFocus)) {
            TWindow* f = FFocus;
            FFocus = nullptr;
            Send(f, WM_KILLFOCUS, 0, 0);
        }
    } else {
        TWindow* a = FTable.Find(LastActive);
        if (!a)
            for (auto it = FDesktop.Children.rbegin(); it != FDesktop.Children.rend(); ++it)
                if ((*it)->VisibleBit() && Activatable(*it)) {
                    a = *it;
                    break;
                }
        if (a)
            Activate(a, WA_ACTIVE);
    }
}

TWindow* TWindowManager::SetCaptureTo(TWindow* W)
{
    TWindow* old = FCapture;
    if (W && !IsLive(W))
        return old;
    FCapture = W;
    if (W != old) {
        // The control belongs to the former capture window, so a caller that wants one has to set
        // it after this call. Capturing the same window again keeps the control and sends no
        // message.
        FCaptureControl = nullptr;
        if (old && IsLive(old))
            Send(old, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(AsParam(W)));
    }
    return old;
}

void TWindowManager::ControlDestroyed(TControl* Control)
{
    THints::Instance().ControlDestroyed(Control);
    if (FMouseControl == Control)
        FMouseControl = nullptr;
    // A graphic control captures through its parent's window, which lives on. The capture is
    // dropped here, or that window would go on receiving all mouse input.
    if (FCaptureControl == Control) {
        FCaptureControl = nullptr;
        FCapture = nullptr;
    }
}

// ---- queue and clock --------------------------------------------------------------------------

bool TWindowManager::DispatchPosted()
{
    // Runs at most one entry per call and answers whether it took one. Entries whose window is
    // gone are skipped and do not count.
    while (!FPosted.empty()) {
        TPosted p = std::move(FPosted.front());
        // Taken off the queue before it runs, so the handler may post more or dispatch the queue
        // itself.
        FPosted.pop_front();
        if (p.Call) {
            p.Call();
            return true;
        }
        if (p.Message.Msg == WM_NULL && p.Wnd == nullptr)
            continue;    // its window went away
        if (p.Wnd && !IsLive(p.Wnd))
            continue;
        if (p.Wnd)
            SendMessage(p.Wnd, p.Message.Msg, p.Message.WParam, p.Message.LParam);
        return true;
    }
    return false;
}

std::uint64_t TWindowManager::Now()
{
    // The backend's clock and the fallback have unrelated starting points, so times taken before
    // and after a backend change cannot be compared.
    if (::BackendInstalled())
        return CurrentBackend().NowMs();
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// ---- backend --------------------------------------------------------------------------------

void TWindowManager::OnBackendInstalled()
{
    for (TWindow* t : FDesktop.Children) {
        // Windows made before there was a backend get their surfaces now; child windows have none.
        CurrentBackend().CreateSurface(t->Handle);
        t->HasSurface = true;
        if (t->VisibleBit()) {
            CurrentBackend().ShowSurface(t->Handle, true, false);
            MarkDirty(t, Bounds(0, 0, t->Bounds.Width(), t->Bounds.Height()));
        }
    }
    TSize s = CurrentBackend().ScreenSize();
    SetSystemMetric(SM_CXSCREEN, s.cx);
    SetSystemMetric(SM_CYSCREEN, s.cy);
    FAppActive = true;
    // A release that happened under the former backend will not arrive here, so a button or
    // modifier held then would otherwise stay down.
    FKeys[VK_LBUTTON] = FKeys[VK_RBUTTON] = FKeys[VK_MBUTTON] = false;
    FKeys[VK_SHIFT] = FKeys[VK_CONTROL] = FKeys[VK_MENU] = false;
    // The stored time comes from another clock and could pair wrongly with the next press.
    FLastPress = {};
    FMouseControl = nullptr;
    FShownCursor = crDefault;
}

void TWindowManager::OnBackendRemoving()
{
    // All this runs while the backend can still be called.
    TScrollBarMenu::DestroyCurrent();
    THints::Instance().Reset();
    FreeCanvasHandles();
    FBarTracker.Stop();
    // Only the surfaces go. The windows and their bitmaps stay, and OnBackendInstalled gives them
    // new surfaces.
    for (TWindow* t : FDesktop.Children)
        if (t->HasSurface) {
            CurrentBackend().DestroySurface(t->Handle);
            t->HasSurface = false;
        }
    // Timers run on the backend's clock; a new backend starts a new clock.
    FTimers.Clear();
}
