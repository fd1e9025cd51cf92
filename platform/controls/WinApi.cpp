// The window manager's calls with the Windows names, over TWindowManager.

#include "WinApi.h"

#include "Backend.h"
#include "DesktopDensity.h"
#include "Exceptions.h"
#include "TWinControl.h"
#include "WindowManager.h"

#include <cstdlib>

// Offers the Windows-style window calls as a thin layer over the one window manager behind WM(). A
// handle is first turned into its record: calls that need a live window go through Live, while the
// tolerant ones use Find or IsLive and answer false, zero or nullptr for a dead handle.
// SendMessage runs the control's WindowProc at once and PostMessage queues. Handlers may destroy
// the window, so liveness is asked again after many such steps. The installed backend is owned
// here, and AnimateWindow stays nullptr unless that backend can animate, so callers must test it
// first.
TAnimateWindowProc AnimateWindow = nullptr;

namespace {

std::unique_ptr<TBackend>& InstalledBackend()
{
    // Made on first use, so installing a backend does not depend on the order in which static
    // objects are initialised. This pointer is the backend's owner.
    static std::unique_ptr<TBackend> Backend;
    return Backend;
}

BOOL BackendAnimateWindow(HWND Wnd, DWORD Time, DWORD Flags)
{
    if (!WM().IsLive(Wnd) || !BackendInstalled())
        return 0;
    CurrentBackend().Animate(Wnd, Time, Flags);
    return 1;
}

// For calls that cannot go on without a window: their callers use the record straight away, with
// no null test. Where names the call that was made.
TWindow* Live(HWND Wnd, const char* Where) { return WM().CheckWindow(Wnd, Where); }

HWND HandleOf(const TWindow* W) { return W ? W->Handle : nullptr; }

bool IsDesktop(HWND Wnd) { return Wnd == WM().Desktop()->Handle; }

} // namespace

// ---- backend --------------------------------------------------------------------------------

void InstallBackend(std::unique_ptr<TBackend> Backend)
{
    // A density setting that makes no sense fails here, before anything changed, not in a paint.
    if (Backend)
        (void)DesktopPixelsPerInch(Backend->ResourceDpi(), std::getenv("GDK_SCALE"), std::getenv("TICKROW_SCALE"));
    auto& slot = InstalledBackend();
    // The window manager hears of the removal while the old backend is still in place and can be
    // reached through CurrentBackend; only then is it destroyed.
    if (slot) {
        WM().OnBackendRemoving();
        slot.reset();
    }
    // Cleared before the change, so that a new backend that cannot animate, or none at all, does
    // not leave the old pointer standing.
    AnimateWindow = nullptr;
    slot = std::move(Backend);
    // Runs after the slot holds its new content, also when the backend is taken away with nullptr,
    // and before the window manager is told of the new one.
    DesktopDensityChanged();
    if (slot) {
        WM().OnBackendInstalled();
        if (slot->CanAnimate())
            AnimateWindow = &BackendAnimateWindow;
    }
}

TRect TBackend::WorkAreaAt(TPoint)
{
    // The default ignores the point and gives the whole screen: a size of 1920 by 1080 becomes {0,
    // 0, 1920, 1080}.
    const TSize s = ScreenSize();
    return {0, 0, s.cx, s.cy};
}

TBackend& CurrentBackend()
{
    auto& slot = InstalledBackend();
    // Having no backend is a normal state, so code that can run without one asks BackendInstalled
    // first.
    if (!slot)
        throw EInvalidOperation(u"No window backend is installed");
    return *slot;
}

bool BackendInstalled()
{
    return InstalledBackend() != nullptr;
}

void BackendCapabilitiesChanged()
{
    auto& slot = InstalledBackend();
    // InstallBackend reads CanAnimate once, so a backend whose answer changes later has to call
    // this for AnimateWindow to follow.
    AnimateWindow = slot && slot->CanAnimate() ? &BackendAnimateWindow : nullptr;
}

std::vector<HWND> WindowManagerTopLevels()
{
    // The handles are copied out, so the caller can open and close windows while going through
    // them.
    std::vector<HWND> tops;
    for (const TWindow* t : WM().Desktop()->Children)
        tops.push_back(t->Handle);
    return tops;
}

TBitmap& WindowBackingStore(HWND TopLevel)
{
    TWindow* w = Live(TopLevel, "WindowBackingStore");
    if (!w->Backing)
        throw EInvalidOperation(u"WindowBackingStore: not a top-level window");
    // The reference leads into the window's own record, so it must not be kept beyond the life of
    // the window.
    return *w->Backing;
}

TRect WindowScreenRect(HWND Wnd)
{
    TWindow* w = Live(Wnd, "WindowScreenRect");
    TPoint o = WM().ScreenOrigin(w);
    // The position comes from the screen origin and the size from the window's own bounds: an
    // origin of (300, 200) and a size of 100 by 50 reach to (400, 250).
    return Bounds(o.X, o.Y, w->Bounds.Width(), w->Bounds.Height());
}

DWORD WindowStyle(HWND Wnd) { return Live(Wnd, "WindowStyle")->Style; }
DWORD WindowExStyle(HWND Wnd) { return Live(Wnd, "WindowExStyle")->ExStyle; }
String WindowCaption(HWND Wnd) { return Live(Wnd, "WindowCaption")->Caption; }

void PaintDirtyWindows()
{
    WM().PaintAll();
}

// ---- windows --------------------------------------------------------------------------------

HWND GetDesktopWindow()
{
    return WM().Desktop()->Handle;
}

HWND CreateWindowEx(TWinControl* Control, const TCreateParams& Params)
{
    // A window needs its control because SendMessage delivers to it; a record without one would
    // answer 0 to everything.
    if (!Control)
        throw EInvalidPointer(u"CreateWindowEx: no control");
    return WM().Create(Control, Params)->Handle;
}

bool DestroyWindow(HWND Wnd)
{
    TWindow* w = WM().Find(Wnd);
    // The desktop cannot be destroyed. A second call with the same handle gets false, since Find
    // refuses stale handles.
    if (!w || IsDesktop(Wnd))
        return false;
    WM().Destroy(w);
    return true;
}

bool IsWindow(HWND Wnd) { return WM().IsLive(Wnd); }

TWinControl* FindControl(HWND Wnd)
{
    TWindow* w = WM().Find(Wnd);
    return w ? w->Control : nullptr;
}

HWND SetParent(HWND Wnd, HWND NewParent)
{
    TWindow* w = Live(Wnd, "SetParent");
    TWindow* parent = NewParent ? Live(NewParent, "SetParent") : nullptr;
    // Read before Reparent, which changes it.
    HWND old = HandleOf(w->Parent);
    WM().Reparent(w, parent);
    return old;
}

HWND GetParent(HWND Wnd)
{
    TWindow* w = Live(Wnd, "GetParent");
    // A top-level window answers nullptr instead of the desktop, so loops that climb with
    // GetParent, such as the search for the focus, end at the top-level window.
    return w->TopLevel() ? nullptr : HandleOf(w->Parent);
}

HWND GetTopLevelWindow(HWND Wnd) { return HandleOf(WM().TopOf(Live(Wnd, "GetTopLevelWindow"))); }

HWND GetWindow(HWND Wnd, UINT Cmd)
{
    TWindow* w = Live(Wnd, "GetWindow");
    if (Cmd != GW_OWNER)
        throw EInvalidOperation(u"GetWindow: only GW_OWNER is known, not " + IntToStr(static_cast<int>(Cmd)));
    // The owner is kept as a handle and may be gone by now, so it is checked before it is given
    // out.
    return w->TopLevel() && WM().IsLive(w->Owner) ? w->Owner : nullptr;
}

bool IsTopLevelWindow(HWND Wnd)
{
    TWindow* w = WM().Find(Wnd);
    return w && w->TopLevel();
}

bool SetWindowPos(HWND Wnd, HWND InsertAfter, int X, int Y, int CX, int CY, UINT Flags)
{
    WM().SetPos(Live(Wnd, "SetWindowPos"), InsertAfter, X, Y, CX, CY, Flags);
    return true;
}

bool MoveWindow(HWND Wnd, int X, int Y, int Width, int Height, bool Repaint)
{
    // Stacking order and activation stay as they are; nullptr for InsertAfter is ignored because
    // of SWP_NOZORDER.
    return SetWindowPos(Wnd, nullptr, X, Y, Width, Height, SWP_NOZORDER | SWP_NOACTIVATE | (Repaint ? 0u : static_cast<UINT>(SWP_NOREDRAW)));
}

bool ShowWindow(HWND Wnd, int CmdShow)
{
    TWindow* w = Live(Wnd, "ShowWindow");
    // Taken before the change, because the answer is whether the window was shown earlier, not
    // whether the call worked. It is the window's own bit, whatever its parents are.
    bool was = w->VisibleBit();
    switch (CmdShow) {
    case SW_HIDE:
        WM().SetPos(w, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
        break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
        WM().SetPos(w, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        break;
    // Any other command shows the window without SWP_NOACTIVATE, which is the difference from the
    // two cases above. The zero position and size are ignored because of the move and size flags.
    default:
        WM().SetPos(w, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
        break;
    }
    return was;
}

bool IsWindowVisible(HWND Wnd)
{
    TWindow* w = WM().Find(Wnd);
    return w && !IsDesktop(Wnd) && WM().IsVisible(w);
}

bool IsWindowEnabled(HWND Wnd)
{
    TWindow* w = WM().Find(Wnd);
    // Looks at this window's own bit alone. A caller that cares about disabled parents must climb
    // and ask for each of them.
    return w && !IsDesktop(Wnd) && w->EnabledBit();
}

bool EnableWindow(HWND Wnd, bool Enable)
{
    TWindow* w = Live(Wnd, "EnableWindow");
    bool wasDisabled = !w->EnabledBit();
    // The two being equal means a real change: enabling (true) a window that was disabled (true),
    // or disabling (false) one that was not (false). Otherwise no message is sent.
    if (Enable == wasDisabled) {
        if (Enable)
            w->Style &= ~WS_DISABLED;
        else
            w->Style |= WS_DISABLED;
        if (!Enable) {
            // A press or a scroll-bar drag in progress ends with the window's enabling.
            if (WM().Capture() == w || WM().BarTracker().On(w))
                SendMessage(Wnd, WM_CANCELMODE, 0, 0);
            WM().BarTracker().Cancel(w);
            // A control may handle WM_CANCELMODE in its own way and keep the capture, so it is
            // released here if the window is still alive and holds it.
            if (WM().IsLive(Wnd) && WM().Capture() == w)
                ReleaseCapture();
        }
        // The handlers called above may have destroyed the window, so w is used only after this
        // check. SendMessage below looks the handle up again by itself.
        if (WM().IsLive(Wnd))
            WM().InvalidateWindowRect(w, nullptr, true);
        SendMessage(Wnd, WM_ENABLE, Enable ? 1 : 0, 0);
    }
    return wasDisabled;
}

bool GetWindowRect(HWND Wnd, TRect* Rect)
{
    if (IsDesktop(Wnd)) {
        *Rect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        return true;
    }
    *Rect = WindowScreenRect(Wnd);
    return true;
}

bool GetClientRect(HWND Wnd, TRect* Rect)
{
    if (IsDesktop(Wnd))
        return GetWindowRect(Wnd, Rect);
    // The client area is measured inside the window and then moved to start at zero: {2, 22, 202,
    // 122} becomes {0, 0, 200, 100}.
    TRect c = WM().ClientInWindow(Live(Wnd, "GetClientRect"));
    *Rect = {0, 0, c.Width(), c.Height()};
    return true;
}

bool ClientToScreen(HWND Wnd, TPoint* Point)
{
    // The desktop's origin is zero, so its points stay as they are. With a client origin of (300,
    // 200), the point (5, 6) becomes (305, 206); ScreenToClient takes the same origin away again.
    TPoint o = IsDesktop(Wnd) ? TPoint{} : WM().ClientScreenOrigin(Live(Wnd, "ClientToScreen"));
    Point->X += o.X;
    Point->Y += o.Y;
    return true;
}

bool ScreenToClient(HWND Wnd, TPoint* Point)
{
    TPoint o = IsDesktop(Wnd) ? TPoint{} : WM().ClientScreenOrigin(Live(Wnd, "ScreenToClient"));
    Point->X -= o.X;
    Point->Y -= o.Y;
    return true;
}

HWND WindowFromPoint(TPoint ScreenPoint)
{
    // HitTest wants places for the area and the local point; this call needs neither.
    THitArea area;
    TPoint local;
    return HandleOf(WM().HitTest(ScreenPoint, &area, &local));
}

LONG GetWindowLong(HWND Wnd, int Index)
{
    TWindow* w = Live(Wnd, "GetWindowLong");
    switch (Index) {
    case GWL_STYLE: return static_cast<LONG>(w->Style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->ExStyle);
    }
    throw EInvalidOperation(u"GetWindowLong: unknown index " + IntToStr(Index));
}

LONG SetWindowLong(HWND Wnd, int Index, LONG Value)
{
    TWindow* w = Live(Wnd, "SetWindowLong");
    // Also serves as the check of Index: an unknown one throws here, before anything is changed.
    LONG old = GetWindowLong(Wnd, Index);
    DWORD v = static_cast<DWORD>(Value);
    if (Index == GWL_STYLE) {
        // Visibility and enabling go through their own calls, as the platform's does not.
        w->Style = (v & ~(WS_VISIBLE | WS_DISABLED)) | (w->Style & (WS_VISIBLE | WS_DISABLED));
        // The line above kept the old visible and disabled bits, so a difference from v is a
        // change still to be made. Going through ShowWindow and EnableWindow brings their messages
        // and repainting with it; SW_SHOWNA shows without activating.
        if ((w->Style & WS_VISIBLE) != (v & WS_VISIBLE))
            ShowWindow(Wnd, (v & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
        if (WM().IsLive(Wnd) && (w->Style & WS_DISABLED) != (v & WS_DISABLED))
            EnableWindow(Wnd, (v & WS_DISABLED) == 0);
    } else if (Index == GWL_EXSTYLE) {
        w->ExStyle = v;
    } else {
        throw EInvalidOperation(u"SetWindowLong: unknown index " + IntToStr(Index));
    }
    // Showing or disabling runs handlers that may destroy the window, so the record is used only
    // if it is still live.
    if (WM().IsLive(Wnd))
        WM().FrameChanged(w);
    return old;
}

bool SetWindowTextW(HWND Wnd, const String& Text)
{
    TWindow* w = Live(Wnd, "SetWindowTextW");
    // An unchanged caption costs nothing. The backend hears of a new one only if the window has a
    // surface there.
    if (w->Caption != Text) {
        w->Caption = Text;
        if (w->HasSurface && BackendInstalled())
            CurrentBackend().SurfaceCaptionChanged(Wnd);
    }
    return true;
}

// ---- messages -------------------------------------------------------------------------------

LRESULT SendMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    TWindow* w = WM().Find(Wnd);
    if (!w || !w->Control)
        return 0;
    TMessage m{Msg, WParam, LParam, 0};
    // Lives until the function returns, so it spans the whole WindowProc call, including messages
    // sent from inside it.
    TWindowManager::TDispatchScope dispatching;
    w->Control->WindowProc(m);
    return m.Result;
}

bool PostMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // True means only that the message was queued; no result of a handler comes back, unlike with
    // SendMessage.
    if (!WM().IsLive(Wnd))
        return false;
    TWindowManager::TPosted p;
    p.Wnd = Wnd;
    p.Message = {Msg, WParam, LParam, 0};
    WM().Post(std::move(p));
    return true;
}

// ---- focus, activation, capture ---------------------------------------------------------------

HWND GetFocus() { return HandleOf(WM().Focus()); }

HWND SetFocus(HWND Wnd)
{
    TWindow* w = Wnd ? Live(Wnd, "SetFocus") : nullptr;
    return HandleOf(WM().SetFocusTo(w));
}

HWND GetActiveWindow() { return HandleOf(WM().Active()); }

HWND SetActiveWindow(HWND Wnd)
{
    TWindow* w = Wnd ? Live(Wnd, "SetActiveWindow") : nullptr;
    // A child's handle activates the top-level window it belongs to; nullptr is passed on as no
    // window at all.
    return HandleOf(WM().Activate(w ? WM().TopOf(w) : nullptr, WA_ACTIVE));
}

bool IsApplicationActive() { return WM().AppActive(); }

HWND GetCapture() { return WM().IsLive(WM().Capture()) ? WM().Capture()->Handle : nullptr; }

HWND SetCapture(HWND Wnd)
{
    TWindow* w = Wnd ? Live(Wnd, "SetCapture") : nullptr;
    return HandleOf(WM().SetCaptureTo(w));
}

bool ReleaseCapture()
{
    WM().SetCaptureTo(nullptr);
    return true;
}

TControl* GetCaptureControl()
{
    HWND c = GetCapture();
    if (!c)
        return nullptr;
    // A graphic control has no window and captures through its parent's, so it is asked for first.
    // Otherwise the control of the capturing window is the answer.
    if (TControl* g = WM().CaptureControl())
        return g;
    return FindControl(c);
}

void SetCaptureControl(TControl* Control)
{
    // The old capture and the old graphic control are both dropped first, so nullptr simply ends
    // the capture and a graphic control from before cannot linger behind a new window.
    ReleaseCapture();
    WM().SetCaptureControlTo(nullptr);
    if (!Control)
        return;
    if (auto* w = dynamic_cast<TWinControl*>(Control)) {
        SetCapture(w->Handle());
        return;
    }
    TWinControl* parent = Control->Parent();
    if (!parent)
        return;
    // The parent's window takes the capture, and Control is then recorded as the real target,
    // which IsControlMouseMsg reads back through GetCaptureControl.
    SetCapture(parent->Handle());
    WM().SetCaptureControlTo(Control);
}

// ---- painting ----------------------------------------------------------------------------------

bool InvalidateRect(HWND Wnd, const TRect* Rect, bool)
{
    TWindow* w = WM().Find(Wnd);
    if (!w || IsDesktop(Wnd))
        return false;
    // A null Rect stands for the whole window. The unnamed third parameter of the call is ignored.
    WM().InvalidateWindowRect(w, Rect, Rect == nullptr);
    return true;
}

bool UpdateWindow(HWND Wnd)
{
    TWindow* w = WM().Find(Wnd);
    if (!w || IsDesktop(Wnd))
        return false;
    // Paints from the top-level window down, even when Wnd is a small child, and presents the
    // result at once.
    WM().PaintTop(WM().TopOf(w));
    WM().PresentPending();
    return true;
}

void PresentWindowRect(HWND TopLevel, const TRect& Rect)
{
    WM().AddPending(WM().TopOf(Live(TopLevel, "PresentWindowRect")), Rect);
}

// ---- input state ----------------------------------------------------------------------------

bool GetCursorPos(TPoint* Point)
{
    *Point = BackendInstalled() ? CurrentBackend().CursorPos() : WM().Cursor();
    return true;
}

bool SetCursorPos(int X, int Y)
{
    // The position goes to both the manager and the backend, because GetCursorPos reads whichever
    // applies. The control under the mouse is worked out last, from the new position.
    WM().SetCursor({X, Y});
    if (BackendInstalled())
        CurrentBackend().SetCursorPos({X, Y});
    WM().UpdateMouseControl();
    return true;
}

std::int16_t GetKeyState(int VirtualKey)
{
    // As a signed 16-bit value 0x8000 is -32768, which is why callers test for less than zero. The
    // low toggle bit of the Windows call is not set.
    return WM().KeyDown(VirtualKey) ? static_cast<std::int16_t>(0x8000) : 0;
}

std::int16_t GetAsyncKeyState(int VirtualKey) { return GetKeyState(VirtualKey); }

UINT GetDoubleClickTime() { return 500; }

// The cast keeps the low 32 bits, so the count wraps. Take differences in unsigned arithmetic:
// from 0xFFFFFFF0 to 0x10 gives 0x20, or 32.
DWORD GetTickCount() { return static_cast<DWORD>(WM().Now()); }
std::uint64_t GetTickCount64() { return WM().Now(); }

std::uintptr_t SetTimer(HWND Wnd, std::uintptr_t ID, UINT Elapse)
{
    Live(Wnd, "SetTimer");
    // Setting a timer with an ID already in use on this window replaces it, so the two do not tick
    // side by side.
    WM().Timers().RemoveWindowTimer(Wnd, ID);
    UINT interval = Elapse == 0 ? 1 : Elapse;
    // The callback holds the handle, not the record, and PostMessage refuses a dead handle, so a
    // tick after the window's end does nothing. An Elapse of 0 has become 1 by here.
    WM().Timers().Add(Wnd, ID, interval, interval, [Wnd, ID] { PostMessage(Wnd, WM_TIMER, ID, 0); });
    return ID;
}

bool KillTimer(HWND Wnd, std::uintptr_t ID)
{
    if (!WM().IsLive(Wnd))
        return false;
    return WM().Timers().RemoveWindowTimer(Wnd, ID);
}

bool MessageBeep(UINT)
{
    if (BackendInstalled())
        CurrentBackend().Beep();
    return true;
}
