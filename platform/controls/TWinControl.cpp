// TWinControl: the window's life, child controls and z-order, layout, painting.

#include "TWinControl.h"

#include "Exceptions.h"
#include "Gdi.h"
#include "ScopeGuard.h"
#include "TDeviceContext.h"
#include "WinApi.h"
#include "WindowManager.h"

#include <algorithm>

namespace {

// The window record of a handle the control holds (always live).
TWindow* Record(HWND Wnd) { return WM().Find(Wnd); }

// One axis of an anchored control whose parent grew by Delta: anchored to both edges it
// stretches, to the far edge alone it moves, to neither it keeps its place in the middle.
void FollowAnchors(bool Near, bool Far, int Delta, int& Pos, int& Size)
{
    if (Far) {
        if (Near)
            Size += Delta;
        else
            Pos += Delta;
    } else if (!Near) {
        // The division truncates, so a Delta of 5 moves the control by 2. The loss does not add
        // up, because AlignControls starts from the remembered bounds each time.
        Pos += Delta / 2;
    }
}

} // namespace

TWinControl::TWinControl(TComponent* AOwner) : Inherited(AOwner)
{
}

TWinControl::~TWinControl()
{
    // The window goes first, while the children are still listed and DestroyHandle can reach them.
    // Derived parts are already destroyed here, so virtual calls end in this class's own versions.
    DestroyHandle();
    // The controls a window holds go with it, also those owned by another component.
    while (!FControls.empty()) {
        TControl* c = FControls.back();
        // Unlinking before the delete shortens the list, which ends the loop, and clears the
        // child's parent link before its destructor runs.
        RemoveControl(c);
        delete c;
    }
}

// ---- the window ---------------------------------------------------------------------------

HWND TWinControl::Handle()
{
    HandleNeeded();
    return FHandle;
}

void TWinControl::HandleNeeded()
{
    if (FHandle)
        return;
    // Parents come first, up to the root. Creating the parent's window may already create this one
    // through UpdateShowing; CreateHandle then finds FHandle set and returns.
    if (FParent)
        FParent->HandleNeeded();
    CreateHandle();
}

void TWinControl::CreateParams(TCreateParams& Params)
{
    Params = {};
    Params.Caption = Text();
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (FTabStop)
        Params.Style |= WS_TABSTOP;
    if (!Enabled())
        Params.Style |= WS_DISABLED;
    Params.X = FLeft;
    Params.Y = FTop;
    Params.Width = FWidth;
    Params.Height = FHeight;
    // Parent's Handle() creates its window on demand, so merely filling in the parameters can
    // create windows further up.
    Params.WndParent = FParent ? FParent->Handle() : FParentWindow;
    Params.WindowClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    Params.WinClassName = ClassName();
}

void TWinControl::CreateWindowHandle(const TCreateParams& Params)
{
    CreateWindowEx(this, Params);
}

void TWinControl::CreateWnd()
{
    TCreateParams params;
    CreateParams(params);
    // A control may do without a parent window only if its CreateParams override drops WS_CHILD.
    if (!params.WndParent && (params.Style & WS_CHILD))
        throw EInvalidOperation(u"Control '" + Name() + u"' has no parent window");
    CreateWindowHandle(params);
    // The handle arrives through SetHandleLink during creation rather than as a return value,
    // hence the check of the field.
    if (!FHandle)
        throw EOutOfResources(u"Error creating window for control '" + Name() + u"'");
}

void TWinControl::CreateHandle()
{
    if (FHandle || FCreatingHandle)
        return;
    // Until FHandle is set, a message handled during creation could lead back here and make a
    // second window; this flag stops that. The guards reset both marks even when CreateWnd throws.
    FCreatingHandle = true;
    TScopeGuard done([this] { FCreatingHandle = false; });
    FControlState << csCreating;
    TScopeGuard created([this] { FControlState >> csCreating; });
    CreateWnd();
    // Keep the window's place in its parent's z-order where the control stands among its siblings.
    if (FParent && FParent->FHandle && Record(FHandle)->Parent == Record(FParent->FHandle)) {
        auto& list = FParent->FControls;
        auto it = std::find(list.begin(), list.end(), this);
        // FControls runs from bottom to top, so the first later sibling with a window under the
        // same parent is the one just above. SetWindowPos puts the new window directly behind it:
        // with windows for A and C, a new B lands below C. With no such sibling the window stays
        // where it was created.
        for (++it; it != list.end(); ++it) {
            auto* w = dynamic_cast<TWinControl*>(*it);
            if (w && w->FHandle && Record(w->FHandle)->Parent == Record(FHandle)->Parent) {
                SetWindowPos(FHandle, w->FHandle, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                break;
            }
        }
    }
    CreateSubClasses();
    // Children that should be visible can get their windows only now that this one exists.
    for (TWinControl* w : WinControls())
        w->UpdateShowing();
}

void TWinControl::DestroyWnd()
{
    if (FHandle)
        DestroyWindow(FHandle);
    FHandle = nullptr;
}

void TWinControl::DestroyHandle()
{
    if (!FHandle)
        return;
    FControlState << csDestroyingHandle;
    TScopeGuard done([this] { FControlState >> csDestroyingHandle; });
    // Children are taken down one by one before the parent, so that each passes through its own
    // DestroyWnd override.
    for (TWinControl* w : WinControls())
        w->DestroyHandle();
    DestroyWnd();
    // Reset so that the next UpdateShowing that finds the control showing sees a change and sends
    // CM_SHOWINGCHANGED again.
    FShowing = false;
}

void TWinControl::RecreateWnd()
{
    if (!FHandle)
        return;
    // The focus has to be read before the window that holds it is gone.
    bool wasFocused = Focused();
    FControlState << csRecreating;
    TScopeGuard done([this] { FControlState >> csRecreating; });
    DestroyHandle();
    // Creates the window only if the control is showing. A hidden one stays without a window until
    // its handle is next asked for.
    UpdateShowing();
    if (wasFocused && FHandle)
        ::SetFocus(FHandle);
}

bool TWinControl::IsShowing() const
{
    if (!Visible())
        return false;
    if (FParent)
        return FParent->IsShowing();
    // A parentless control shows only when it can stand alone on the desktop (a form).
    TCreateParams p;
    const_cast<TWinControl*>(this)->CreateParams(p);
    return p.WndParent != nullptr || (p.Style & WS_CHILD) == 0;
}

void TWinControl::UpdateShowing()
{
    // Brings the window in line with IsShowing. It creates a missing window only when it is to be
    // shown; hiding keeps the window.
    bool show = IsShowing() && !FControlState.Contains(csReadingState);
    if (show) {
        if (!FHandle)
            CreateHandle();
        if (FHandle && !Record(FHandle)->VisibleBit())
            ShowWindow(FHandle, Record(FHandle)->TopLevel() ? SW_SHOW : SW_SHOWNA);
    } else if (FHandle && Record(FHandle)->VisibleBit()) {
        ShowWindow(FHandle, SW_HIDE);
    }
    if (show != FShowing) {
        // The new state is stored before the message goes out, so a nested call from a handler
        // finds no change and does not announce it twice. Children are visited only on a change,
        // because their own IsShowing depends on this control.
        FShowing = show;
        Perform(CM_SHOWINGCHANGED, 0, 0);
        for (TWinControl* w : WinControls())
            w->UpdateShowing();
    }
}

// ---- children ---------------------------------------------------------------------------------

TControl* TWinControl::Controls(int Index) const
{
    CheckListIndex(Index, ControlCount());
    return FControls[static_cast<size_t>(Index)];
}

std::vector<TWinControl*> TWinControl::WinControls() const
{
    // Answers a snapshot, so callers can loop over it while FControls is being changed. It does
    // not keep the controls alive.
    std::vector<TWinControl*> list;
    for (TControl* c : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(c))
            list.push_back(w);
    return list;
}

void TWinControl::InsertControl(TControl* AControl)
{
    if (!AControl)
        throw EInvalidPointer(u"InsertControl: no control");
    if (AControl->FParent == this)
        return;
    // Leaving the old parent first keeps a control in one child list at a time.
    if (AControl->FParent)
        AControl->FParent->RemoveControl(AControl);
    // The end of the list is the top of the z-order, so a new child lies above its siblings.
    FControls.push_back(AControl);
    // The link must be in place before the calls below, which take settings from the parent and
    // may create the child's window under it.
    AControl->SetParentLink(this);
    auto* w = dynamic_cast<TWinControl*>(AControl);
    if (w)
        FTabList.push_back(w);
    AControl->ApplyParentFont();
    AControl->ApplyParentColor();
    AControl->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    if (w) {
        w->Perform(CM_PARENTCTL3DCHANGED, 0, 0);
        w->UpdateShowing();
    } else {
        AControl->Invalidate();
    }
    // Sets the baseline from which later parent growth is measured for this child's anchors.
    RememberAnchors(AControl);
    if (AControl->Align() != alNone)
        AlignAll();
}

void TWinControl::RemoveControl(TControl* AControl)
{
    auto it = std::find(FControls.begin(), FControls.end(), AControl);
    if (it == FControls.end())
        return;
    auto* w = dynamic_cast<TWinControl*>(AControl);
    // Only a window that really lies inside this one is destroyed; one that is top-level or under
    // another parent stays.
    if (w && w->FHandle && FHandle && Record(w->FHandle)->Parent == Record(FHandle))
        w->DestroyHandle();
    // A graphic child has no window of its own, so its area must be invalidated while it can still
    // reach the parent.
    if (!w)
        AControl->Invalidate();
    // Searched again, because destroying the window or invalidating can run code that changes the
    // list and makes the first iterator stale.
    FControls.erase(std::find(FControls.begin(), FControls.end(), AControl));
    if (w)
        FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), w), FTabList.end());
    AControl->SetParentLink(nullptr);
    if (w)
        w->FShowing = false;
    if (AControl->Align() != alNone)
        AlignAll();
}

bool TWinControl::ContainsControl(const TControl* AControl) const
{
    for (const TControl* c = AControl; c; c = c->Parent())
        if (c == this)
            return true;
    return false;
}

TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls) const
{
    // Runs backwards, from the topmost child down, so the first hit is the one the user sees.
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        bool windowed = dynamic_cast<TWinControl*>(c) != nullptr;
        if (windowed && !AllowWinControls)
            continue;
        if (!c->Visible() || (!c->Enabled() && !AllowDisabled))
            continue;
        if (windowed) {
            auto* w = static_cast<TWinControl*>(c);
            if (w->FHandle && Record(w->FHandle)->TopLevel())
                continue;    // a window of its own on the desktop
        }
        if (!c->BoundsRect().Contains(Pos))
            continue;
        // The test point is made relative to the child: 50,40 on a child at 30,10 becomes 20,30. A
        // result of 0 lets the search go on to whatever lies beneath.
        if (c->Perform(CM_HITTEST, 0, PointToLParam({Pos.X - c->Left(), Pos.Y - c->Top()})) != 0)
            return c;
    }
    return nullptr;
}

TControl* TWinControl::FindChildControl(const String& ControlName) const
{
    for (TControl* c : FControls)
        if (c->Name() == ControlName)
            return c;
    return nullptr;
}

void TWinControl::Broadcast(TMessage& Message)
{
    // Handlers may add or remove children, so the loop runs over a copy. The check below skips
    // those removed meanwhile, and children added during the loop do not get the message.
    std::vector<TControl*> list = FControls;
    for (TControl* c : list) {
        if (std::find(FControls.begin(), FControls.end(), c) == FControls.end())
            continue;
        c->WindowProc(Message);
        if (Message.Result != 0)
            return;
    }
}

void TWinControl::SetChildOrder(TControl* Child, int Order)
{
    auto it = std::find(FControls.begin(), FControls.end(), Child);
    if (it == FControls.end())
        return;
    // Erasing comes before the clamp, so the highest valid index is the number of remaining
    // children: with three children, an Order of 5 becomes 2, the top.
    FControls.erase(it);
    Order = std::clamp(Order, 0, static_cast<int>(FControls.size()));
    FControls.insert(FControls.begin() + Order, Child);
    if (auto* w = dynamic_cast<TWinControl*>(Child); w && w->FHandle && FHandle && Record(w->FHandle)->Parent == Record(FHandle)) {
        // The window goes behind the nearest windowed sibling above it, or to the top when there
        // is none. Graphic children in between have no place in the window order and are passed
        // over.
        HWND after = HWND_TOP;
        for (auto n = std::find(FControls.begin(), FControls.end(), Child) + 1; n != FControls.end(); ++n) {
            auto* s = dynamic_cast<TWinControl*>(*n);
            if (s && s->FHandle && Record(s->FHandle)->Parent == Record(FHandle)) {
                after = s->FHandle;
                break;
            }
        }
        SetWindowPos(w->FHandle, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } else {
        Child->Invalidate();
    }
}

void TWinControl::ShowControl(TControl*)
{
    // Each level passes itself on, so an override higher up learns which of its direct children
    // holds the control to be shown.
    if (FParent)
        FParent->ShowControl(this);
}

// ---- geometry -----------------------------------------------------------------------------------

TRect TWinControl::ClientRect() const
{
    if (FHandle) {
        TRect r;
        GetClientRect(FHandle, &r);
        return r;
    }
    // Without a window there is no frame to subtract, so the full size stands in for the client
    // area.
    return {0, 0, FWidth, FHeight};
}

TPoint TWinControl::ClientOrigin() const
{
    if (FHandle) {
        TPoint p;
        ::ClientToScreen(FHandle, &p);
        return p;
    }
    return Inherited::ClientOrigin();
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight)
        return;
    bool moved = ALeft != FLeft || ATop != FTop;
    bool sized = AWidth != FWidth || AHeight != FHeight;
    // The fields are set before the window moves. The WM_SIZE that SetWindowPos causes then finds
    // them equal to the window's bounds, and WMSize does not call Resize a second time.
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    BoundsChanged(moved, sized);
}

void TWinControl::BoundsChanged(bool, bool Sized)
{
    WM().FreeCanvasHandles();
    // With a window, the layout of the children follows from WMSize; without one no such message
    // comes, so a size change calls AlignAll directly.
    if (FHandle)
        SetWindowPos(FHandle, nullptr, FLeft, FTop, FWidth, FHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    else if (Sized)
        AlignAll();
    // A move made by the parent's own layout must not become the new anchor baseline; one made
    // from outside does.
    if (FParent && !FParent->FControlState.Contains(csAligning))
        FParent->RememberAnchors(this);
    RequestAlign();
    if (Sized)
        Resize();
}

void TWinControl::WMSize(TWMSize&)
{
    if (FHandle) {
        int w = Record(FHandle)->Bounds.Width();
        int h = Record(FHandle)->Bounds.Height();
        if (w != FWidth || h != FHeight) {
            // The system resized the window (a user dragging a frame).
            FWidth = w;
            FHeight = h;
            Resize();
        }
    }
    // Runs even when the size was already known, since this is how a SetBounds on a control with a
    // window gets its children laid out.
    AlignAll();
}

void TWinControl::WMMove(TWMMove&)
{
    if (FHandle && (Record(FHandle)->Bounds.Left != FLeft || Record(FHandle)->Bounds.Top != FTop)) {
        FLeft = Record(FHandle)->Bounds.Left;
        FTop = Record(FHandle)->Bounds.Top;
    }
}

// ---- layout -----------------------------------------------------------------------------------

void TWinControl::DisableAlign()
{
    ++FAlignLevel;
}

void TWinControl::EnableAlign()
{
    // Only the outermost call lays out, and only if something asked for it meanwhile: two
    // DisableAlign, five requests and two EnableAlign give one AlignAll. A surplus call leaves the
    // level at 0.
    if (FAlignLevel > 0 && --FAlignLevel == 0 && FAlignPending) {
        FAlignPending = false;
        AlignAll();
    }
}

void TWinControl::Realign()
{
    AlignAll();
}

void TWinControl::AdjustClientRect(TRect&)
{
}

void TWinControl::AlignAll()
{
    // The request is remembered and made good by EnableAlign or Loaded. If the other of the two
    // conditions still holds then, AlignAll comes back here and sets the flag again.
    if (FAlignLevel > 0 || ComponentState().Contains(csLoading)) {
        FAlignPending = true;
        return;
    }
    // Moving children during a layout can ask for another one. Such requests are dropped, which
    // ends the recursion.
    if (FControlState.Contains(csAligning))
        return;
    {
        FControlState << csAligning;
        TScopeGuard done([this] { FControlState >> csAligning; });
        TRect r = ClientRect();
        AdjustClientRect(r);
        AlignControls(nullptr, r);
    }
    // Stands outside the block so that csAligning is off again, and a size change made by
    // AdjustSize can lay out the children anew.
    if (AutoSize())
        AdjustSize();
}

void TWinControl::AlignControls(TControl*, TRect& Rect)
{
    auto place = [&](TAlign kind) {
        std::vector<TControl*> list;
        for (TControl* c : FControls)
            if (c->Visible() && c->Align() == kind)
                list.push_back(c);
        // Children on the same side are placed from the outside in, by where they stand now. For
        // alBottom, lower edges at 100 and 80 give keys -100 and -80, so the lower one gets the
        // edge. The stable sort leaves ties in z-order.
        auto key = [kind](TControl* c) {
            switch (kind) {
            case alTop: return c->Top();
            case alBottom: return -(c->Top() + c->Height());
            case alLeft: return c->Left();
            case alRight: return -(c->Left() + c->Width());
            default: return 0;
            }
        };
        std::stable_sort(list.begin(), list.end(), [&](TControl* a, TControl* b) { return key(a) < key(b); });
        for (TControl* c : list) {
            int w = c->Width();
            int h = c->Height();
            switch (kind) {
            case alTop:
                c->SetBounds(Rect.Left, Rect.Top, std::max(Rect.Width(), 0), h);
                // The height is read back after SetBounds, which an override may answer with a
                // different size than was asked for.
                Rect.Top += c->Height();
                break;
            case alBottom:
                c->SetBounds(Rect.Left, Rect.Bottom - h, std::max(Rect.Width(), 0), h);
                Rect.Bottom -= c->Height();
                break;
            case alLeft:
                c->SetBounds(Rect.Left, Rect.Top, w, std::max(Rect.Height(), 0));
                Rect.Left += c->Width();
                break;
            case alRight:
                c->SetBounds(Rect.Right - w, Rect.Top, w, std::max(Rect.Height(), 0));
                Rect.Right -= c->Width();
                break;
            case alClient:
                // Rect is not reduced here, so several alClient children lie on top of each other
                // in the same area.
                c->SetBounds(Rect.Left, Rect.Top, std::max(Rect.Width(), 0), std::max(Rect.Height(), 0));
                break;
            default:
                break;
            }
        }
    };
    // The order decides who gets the corners: top and bottom take the full width, left and right
    // the height that remains. In 200 by 100, a top child 20 high and a left one 50 wide leave
    // alClient 150 by 80 at 50,20.
    place(alTop);
    place(alBottom);
    place(alLeft);
    place(alRight);
    place(alClient);
    // Anchored controls keep their distances to the anchored edges of the client area.
    TRect client = ClientRect();
    for (TControl* c : FControls) {
        if (c->Align() != alNone || !c->FAnchorsKnown)
            continue;
        TAnchors a = c->Anchors();
        if (a == TAnchors{akLeft, akTop})
            continue;
        const TRect& ab = c->FAnchorBounds;
        // Growth is measured from the remembered size. If the parent went from 200 to 260 wide, a
        // child at 150 anchored only to the right moves to 210; anchored to both sides, it stays
        // at 150 and becomes 60 wider.
        int dx = client.Width() - c->FAnchorParentSize.cx;
        int dy = client.Height() - c->FAnchorParentSize.cy;
        int l = ab.Left, w = ab.Width(), t = ab.Top, h = ab.Height();
        FollowAnchors(a.Contains(akLeft), a.Contains(akRight), dx, l, w);
        FollowAnchors(a.Contains(akTop), a.Contains(akBottom), dy, t, h);
        c->SetBounds(l, t, std::max(w, 0), std::max(h, 0));
    }
}

void TWinControl::RememberAnchors(TControl* Child)
{
    if (FControlState.Contains(csAligning))
        return;
    TRect client = ClientRect();
    Child->FAnchorBounds = Child->BoundsRect();
    Child->FAnchorParentSize = {client.Width(), client.Height()};
    Child->FAnchorsKnown = true;
}

bool TWinControl::CanAutoSize(int& NewWidth, int& NewHeight)
{
    int right = 0, bottom = 0;
    bool any = false;
    for (TControl* c : FControls) {
        // An alClient child takes its size from this control, so counting it would make the
        // control depend on its own size.
        if (!c->Visible() || c->Align() == alClient)
            continue;
        auto* w = dynamic_cast<TWinControl*>(c);
        if (w && w->FHandle && Record(w->FHandle)->TopLevel())
            continue;
        any = true;
        right = std::max(right, c->Left() + c->Width());
        bottom = std::max(bottom, c->Top() + c->Height());
    }
    if (!any)
        return false;
    TRect client = ClientRect();
    // The frame is added to the extent of the children: with a width of 210, a client width of 200
    // and a rightmost edge of 150, the result is 160.
    NewWidth = right + (FWidth - client.Width());
    NewHeight = bottom + (FHeight - client.Height());
    return true;
}

void TWinControl::Loaded()
{
    // The inherited call comes first because AlignAll only postpones the layout while csLoading is
    // set.
    Inherited::Loaded();
    if (FAlignPending) {
        FAlignPending = false;
        AlignAll();
    }
}

// ---- painting -----------------------------------------------------------------------------------

void TWinControl::Invalidate()
{
    // An opaque control covers its whole area itself, so the background erase is left out.
    if (FHandle)
        InvalidateRect(FHandle, nullptr, !FControlStyle.Contains(csOpaque));
}

void TWinControl::Update()
{
    if (FHandle)
        UpdateWindow(FHandle);
}

void TWinControl::Repaint()
{
    Invalidate();
    Update();
}

void TWinControl::WMPaint(TWMPaint& Message)
{
    PaintHandler(Message);
}

void TWinControl::PaintHandler(TWMPaint& Message)
{
    HDC dc = reinterpret_cast<HDC>(Message.WParam);
    if (!dc)
        return;
    // The window's own content comes first and the graphic children are drawn over it. Windowed
    // children are left to their own WM_PAINT.
    PaintWindow(dc);
    PaintControls(dc, nullptr);
}

void TWinControl::PaintWindow(HDC)
{
}

void TWinControl::WMEraseBkgnd(TWMEraseBkgnd& Message)
{
    HDC dc = reinterpret_cast<HDC>(Message.WParam);
    if (dc && !FControlStyle.Contains(csOpaque))
        FillRect(dc, ClientRect(), Color());
    // Reports the background as handled even when nothing was filled, as for an opaque control.
    Message.Result = 1;
}

void TWinControl::PaintControls(HDC DC, TControl* First)
{
    // With First given, the children below it in the z-order are skipped; if it is not a child,
    // nothing is painted.
    bool started = First == nullptr;
    std::vector<TControl*> list = FControls;
    for (TControl* c : list) {
        if (!started) {
            if (c != First)
                continue;
            started = true;
        }
        if (dynamic_cast<TWinControl*>(c) || !c->Visible())
            continue;
        if (std::find(FControls.begin(), FControls.end(), c) == FControls.end())
            continue;
        if (IntersectRect(c->BoundsRect(), DC->ClipRect()).IsEmpty())
            continue;
        int saved = DC->Save();
        const void* owner = DC->Owner();
        // Restores the device context before the next child is painted, also when a paint handler
        // throws.
        TScopeGuard restore([&] {
            DC->SetOwner(owner);
            DC->Restore(saved);
        });
        // The origin moves first, so the clip rectangle is in the child's own coordinates: for a
        // child of 50 by 20 at 30,10 it covers 30 to 80 across and 10 to 30 down in the parent.
        DC->OffsetOrigin(c->Left(), c->Top());
        DC->IntersectClipRect({0, 0, c->Width(), c->Height()});
        DC->SetOwner(static_cast<const TControl*>(c));
        c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
    }
}
