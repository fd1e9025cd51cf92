// The headless desktop: virtual screen, clock and input queue; composition and PNGs.

#include "THeadlessBackend.h"

#include "DesktopDensity.h"
#include "Exceptions.h"
#include "MessagePump.h"
#include "TBitmap.h"
#include "TCanvas.h"
#include "TControl.h"
#include "TWinControl.h"
#include "WinApi.h"

#include <algorithm>

namespace {

// ComposeDesktop fills with this colour and DesktopPixel returns it where no window lies, so a
// picture and a single pixel agree.
constexpr TColor DesktopBackground = static_cast<TColor>(0x808000);

// Does not own the backend: Install hands ownership to InstallBackend and keeps only this pointer,
// which the destructor clears.
THeadlessBackend* Installed = nullptr;

// The window whose backing store shows Control, and Control's client origin in it.
HWND ShowingWindow(const TControl& Control, TPoint& ClientInTop)
{
    const TControl* c = &Control;
    auto* w = dynamic_cast<const TWinControl*>(c);
    TPoint offset{0, 0};
    // A control without a window of its own is drawn in its parent's, so its place there is added
    // to the parent's client origin. A windowed control needs no offset.
    if (!w) {
        w = Control.Parent();
        offset = {Control.Left(), Control.Top()};
    }
    // Catches both a control without a parent and one whose window does not exist yet, before the
    // handle is used.
    if (!w || !w->HandleAllocated())
        throw EInvalidOperation(u"Control '" + Control.Name() + u"' is not on the desktop (no window)");
    HWND wnd = const_cast<TWinControl*>(w)->Handle();
    HWND top = GetTopLevelWindow(wnd);
    TPoint client{0, 0};
    ClientToScreen(wnd, &client);
    TRect topRect = WindowScreenRect(top);
    // Backing stores start at the top-level window's outer corner, so screen positions are made
    // relative to it. With a client origin at 110,130, a top window at 100,100 and a label at 5,8
    // the result is 15,38.
    ClientInTop = {client.X - topRect.Left + offset.X, client.Y - topRect.Top + offset.Y};
    return top;
}

} // namespace

THeadlessBackend::THeadlessBackend(TSize ScreenSize) : FScreen(ScreenSize)
{
    FCursor = {ScreenSize.cx / 2, ScreenSize.cy / 2};
    // FCursor is where the events already handed out have left the mouse; FQueuedCursor is where
    // it will be once the queue is empty. They start out equal.
    FQueuedCursor = FCursor;
}

THeadlessBackend::~THeadlessBackend()
{
    if (Installed == this)
        Installed = nullptr;
}

THeadlessBackend& THeadlessBackend::Install(TSize ScreenSize, bool CanAnimate)
{
    auto backend = std::make_unique<THeadlessBackend>(ScreenSize);
    backend->FCanAnimate = CanAnimate;
    // The plain pointer is taken before the move empties the unique_ptr, and Installed is set only
    // after InstallBackend has returned, so an exception there leaves it unchanged.
    THeadlessBackend* raw = backend.get();
    InstallBackend(std::move(backend));
    Installed = raw;
    return *raw;
}

THeadlessBackend& THeadlessBackend::Current()
{
    // BackendInstalled comes before CurrentBackend so that the backend is asked for only when
    // there is one. Comparing addresses finds the case where another backend has taken over since.
    if (!Installed || !BackendInstalled() || &CurrentBackend() != Installed)
        throw EInvalidOperation(u"The headless desktop is not the installed backend");
    return *Installed;
}

TRect THeadlessBackend::WorkAreaAt(TPoint P)
{
    if (FWorkAreas.empty())
        return TBackend::WorkAreaAt(P);
    // Manhattan distance to each area; 0 inside.
    auto distance = [P](const TRect& R) {
        // Right and Bottom are exclusive, hence the + 1: for an area from 0 to 100, X = 99 gives
        // 0, X = 100 gives 1 and X = -3 gives 3.
        const int dx = P.X < R.Left ? R.Left - P.X : P.X >= R.Right ? P.X - R.Right + 1 : 0;
        const int dy = P.Y < R.Top ? R.Top - P.Y : P.Y >= R.Bottom ? P.Y - R.Bottom + 1 : 0;
        return dx + dy;
    };
    // The list is not empty here, so the result can be dereferenced. Of equally near areas the
    // first one wins.
    return *std::min_element(FWorkAreas.begin(), FWorkAreas.end(),
                             [&](const TRect& A, const TRect& B) { return distance(A) < distance(B); });
}

void THeadlessBackend::SetScreenSize(TSize Value)
{
    if (Value.cx <= 0 || Value.cy <= 0)
        throw EInvalidOperation(u"THeadlessBackend::SetScreenSize: the screen needs a positive size");
    FScreen = Value;
    // The system metrics are global, so only the installed backend may write them.
    if (Installed == this) {
        SetSystemMetric(SM_CXSCREEN, Value.cx);
        SetSystemMetric(SM_CYSCREEN, Value.cy);
    }
}

void THeadlessBackend::SetCanAnimate(bool Value)
{
    FCanAnimate = Value;
    // The field is set before the notice, so whoever asks in response sees the new value.
    if (Installed == this)
        BackendCapabilitiesChanged();
}

void THeadlessBackend::SetResourceDpi(std::optional<int> Value)
{
    FResourceDpi = Value;
    if (Installed == this)
        DesktopDensityChanged();
}

// ---- clock ------------------------------------------------------------------------------------

void THeadlessBackend::AdvanceClock(std::uint64_t Ms)
{
    // Fixed before the first pump, so that time passed by a handler that waits in WaitEvent counts
    // towards Ms.
    std::uint64_t target = FNow + Ms;
    PumpUntilIdle();
    // Step to each timer's due time in turn, so that every timer sees the clock it expects.
    while (FNow < target) {
        // A negative result means no timer. With a timer every 100 ms, advancing by 250 from 0
        // stops at 100, 200 and 250. A step is at least 1 ms, or a timer that is already due could
        // hold the loop in place.
        long long next = MillisecondsToNextTimer();
        if (next < 0 || FNow + static_cast<std::uint64_t>(next) > target)
            FNow = target;
        else
            FNow += static_cast<std::uint64_t>(std::max<long long>(next, 1));
        PumpUntilIdle();
    }
}

// ---- scripted input ---------------------------------------------------------------------------

void THeadlessBackend::Queue(TRawEvent Event)
{
    // Tracks the position at the end of the queue, which lets the next scripted press decide
    // whether it needs a move first.
    if (Event.Kind == TRawEventKind::MouseMove || Event.Kind == TRawEventKind::MouseDown || Event.Kind == TRawEventKind::MouseUp
        || Event.Kind == TRawEventKind::Wheel)
        FQueuedCursor = Event.Pos;
    FQueue.push_back(std::move(Event));
}

TRawButton THeadlessBackend::ToRaw(TMouseButton Button)
{
    switch (Button) {
    case mbLeft: return TRawButton::Left;
    case mbRight: return TRawButton::Right;
    case mbMiddle: return TRawButton::Middle;
    }
    return TRawButton::Left;
}

void THeadlessBackend::MoveTo(TPoint P)
{
    TRawEvent e;
    e.Kind = TRawEventKind::MouseMove;
    e.Pos = P;
    Queue(e);
}

void THeadlessBackend::QueueButton(TRawEventKind Kind, TPoint P, TMouseButton Button)
{
    // The cursor gets there first, as a real mouse moves before it presses.
    if (FQueuedCursor != P)
        MoveTo(P);
    TRawEvent e;
    e.Kind = Kind;
    e.Pos = P;
    e.Button = ToRaw(Button);
    Queue(e);
}

void THeadlessBackend::Press(TPoint P, TMouseButton Button) { QueueButton(TRawEventKind::MouseDown, P, Button); }
void THeadlessBackend::Release(TPoint P, TMouseButton Button) { QueueButton(TRawEventKind::MouseUp, P, Button); }

void THeadlessBackend::Click(TPoint P, TMouseButton Button)
{
    Press(P, Button);
    Release(P, Button);
}

// Queuing takes no time on the virtual clock, so the clicks are not spread out here. From another
// position this queues move, down, up, down, up: the second click finds the cursor in place.
void THeadlessBackend::DoubleClick(TPoint P, TMouseButton Button)
{
    Click(P, Button);
    Click(P, Button);
}

void THeadlessBackend::Wheel(int Delta, TPoint P)
{
    if (FQueuedCursor != P)
        MoveTo(P);
    TRawEvent e;
    e.Kind = TRawEventKind::Wheel;
    e.Pos = P;
    e.WheelDelta = Delta;
    Queue(e);
}

// Turns the wheel where the mouse will be after the events queued so far, not where it is now.
void THeadlessBackend::Wheel(int Delta)
{
    Wheel(Delta, FQueuedCursor);
}

void THeadlessBackend::ModifierKeys(TShiftState Shift, bool Down)
{
    // Modifiers are sent as key events of their own, in the order Shift, Ctrl, Alt for pressing
    // and releasing alike.
    const std::pair<TShiftStateItem, WORD> keys[] = {{ssShift, VK_SHIFT}, {ssCtrl, VK_CONTROL}, {ssAlt, VK_MENU}};
    for (auto [item, vk] : keys) {
        if (!Shift.Contains(item))
            continue;
        TRawEvent e;
        e.Kind = Down ? TRawEventKind::KeyDown : TRawEventKind::KeyUp;
        e.Key = vk;
        Queue(e);
    }
}

void THeadlessBackend::HoldModifiers(TShiftState Shift) { ModifierKeys(Shift, true); }
void THeadlessBackend::ReleaseModifiers(TShiftState Shift) { ModifierKeys(Shift, false); }

// Leaves the modifiers held: call KeyUp with the same Shift to let them go.
void THeadlessBackend::KeyDown(WORD Key, TShiftState Shift)
{
    ModifierKeys(Shift, true);
    TRawEvent e;
    e.Kind = TRawEventKind::KeyDown;
    e.Key = Key;
    Queue(e);
}

void THeadlessBackend::KeyUp(WORD Key, TShiftState Shift)
{
    TRawEvent e;
    e.Kind = TRawEventKind::KeyUp;
    e.Key = Key;
    Queue(e);
    ModifierKeys(Shift, false);
}

// Ctrl+Shift+A gives Shift down, Ctrl down, A down, A up, Shift up, Ctrl up, so the modifiers
// enclose the key.
void THeadlessBackend::PressKey(WORD Key, TShiftState Shift)
{
    KeyDown(Key, Shift);
    KeyUp(Key, Shift);
}

// Queues the text as one event, without any key events around it.
void THeadlessBackend::Type(const String& Text)
{
    TRawEvent e;
    e.Kind = TRawEventKind::Text;
    e.Text = Text;
    Queue(e);
}

void THeadlessBackend::Compose(const String& Text, int Cursor, int SelLength)
{
    TRawEvent e;
    e.Kind = TRawEventKind::Composition;
    e.Text = Text;
    // A negative cursor stands for the end of the text: 3 units put it at 3.
    e.CompositionCursor = Cursor < 0 ? static_cast<int>(Text.size()) : Cursor;
    e.CompositionSelLength = SelLength;
    Queue(e);
}

bool THeadlessBackend::SetInputMethodOpen(bool Open)
{
    if (!FInputMethodOpen)
        return false;
    FInputMethodOpen = Open;
    return true;
}

void THeadlessBackend::ActivateApp()
{
    TRawEvent e;
    e.Kind = TRawEventKind::AppActivate;
    Queue(e);
}

void THeadlessBackend::DeactivateApp()
{
    TRawEvent e;
    e.Kind = TRawEventKind::AppDeactivate;
    Queue(e);
}

// Only queues the request; the window is still there until the loop has taken the event.
void THeadlessBackend::CloseWindow(HWND Wnd)
{
    TRawEvent e;
    e.Kind = TRawEventKind::WindowClose;
    e.Window = Wnd;
    Queue(e);
}

TPoint THeadlessBackend::ScreenPoint(const TControl& Control, TPoint Client)
{
    return Control.ClientToScreen(Client);
}

// The body's leading :: picks the free function; without it this method would call itself without
// end.
void THeadlessBackend::PumpUntilIdle()
{
    ::PumpUntilIdle();
}

// ---- pixels -----------------------------------------------------------------------------------

std::unique_ptr<TBitmap> THeadlessBackend::ComposeDesktop()
{
    // Windows waiting for a repaint are painted first, since the picture is put together from
    // their backing stores.
    PaintDirtyWindows();
    auto result = std::make_unique<TBitmap>(FScreen.cx, FScreen.cy);
    TBitmap& desktop = *result;
    desktop.Fill(DesktopBackground);
    // Drawn in list order, so later windows cover earlier ones; the list has to run from bottom to
    // top.
    for (HWND w : WindowManagerTopLevels()) {
        if (!IsWindowVisible(w))
            continue;
        TRect r = WindowScreenRect(w);
        DrawBitmap(desktop.Canvas()->Handle(), r.Left, r.Top, WindowBackingStore(w));
    }
    return result;
}

TColor THeadlessBackend::DesktopPixel(TPoint Screen)
{
    PaintDirtyWindows();
    auto tops = WindowManagerTopLevels();
    // Walks the same list backwards, so the first visible window that contains the point is the
    // topmost. For a window at 100,50 the screen point 130,70 is read at 30,20 of its store.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        if (!IsWindowVisible(*it))
            continue;
        TRect r = WindowScreenRect(*it);
        if (r.Contains(Screen))
            return WindowBackingStore(*it).Pixel(Screen.X - r.Left, Screen.Y - r.Top);
    }
    return DesktopBackground;
}

// Reads the window's own store, so other top-level windows lying over the control do not show up
// in the result.
TColor THeadlessBackend::ControlPixel(const TControl& Control, TPoint Client)
{
    PaintDirtyWindows();
    TPoint origin;
    HWND top = ShowingWindow(Control, origin);
    return WindowBackingStore(top).Pixel(origin.X + Client.X, origin.Y + Client.Y);
}

void THeadlessBackend::SaveDesktopPng(const std::string& Path)
{
    ComposeDesktop()->SaveToPngFile(Path);
}

void THeadlessBackend::SaveControlPng(const TControl& Control, const std::string& Path)
{
    PaintDirtyWindows();
    TPoint origin;
    HWND top = ShowingWindow(Control, origin);
    TBitmap& store = WindowBackingStore(top);
    const auto* w = dynamic_cast<const TWinControl*>(&Control);
    int width = Control.Width();
    int height = Control.Height();
    // The origin is that of the client area, so a windowed control is pictured without its frame;
    // other controls are taken at full size.
    if (w) {
        TRect c = w->ClientRect();
        width = c.Width();
        height = c.Height();
    }
    // An empty control still makes a picture of one pixel by one.
    TBitmap part(std::max(width, 1), std::max(height, 1));
    for (int y = 0; y < part.Height(); ++y)
        for (int x = 0; x < part.Width(); ++x) {
            int sx = origin.X + x, sy = origin.Y + y;
            // A control may reach past its window, and there is nothing to read outside the store.
            if (sx >= 0 && sy >= 0 && sx < store.Width() && sy < store.Height())
                part.SetPixel(x, y, store.Pixel(sx, sy));
        }
    part.SaveToPngFile(Path);
}

// ---- TBackend -----------------------------------------------------------------------------------

void THeadlessBackend::CreateSurface(HWND) {}
void THeadlessBackend::DestroySurface(HWND) {}
void THeadlessBackend::ShowSurface(HWND, bool, bool) {}
void THeadlessBackend::SurfaceBoundsChanged(HWND) {}

void THeadlessBackend::Present(HWND, const TRect&)
{
    // There is no screen to copy to; pictures come from the backing stores, and only the number of
    // calls is kept.
    ++FPresentCount;
}

bool THeadlessBackend::PollEvent(TRawEvent& Event)
{
    if (FQueue.empty())
        return false;
    Event = std::move(FQueue.front());
    FQueue.pop_front();
    // The cursor moves when the event is handed out, not when it was queued, so handlers see the
    // position that belongs to their event.
    if (Event.Kind == TRawEventKind::MouseMove || Event.Kind == TRawEventKind::MouseDown || Event.Kind == TRawEventKind::MouseUp
        || Event.Kind == TRawEventKind::Wheel)
        FCursor = Event.Pos;
    return true;
}

void THeadlessBackend::WaitEvent(int TimeoutMs)
{
    // Nobody will type on this desktop: waiting only makes sense for a timer, whose time is
    // reached by moving the clock on.
    if (TimeoutMs < 0)
        throw EInvalidOperation(u"The message loop waits for input that never comes on the headless desktop (queue input or a timer first)");
    // Even a timeout of 0 moves the clock by 1 ms, so repeated waits cannot leave time standing
    // still.
    FNow += static_cast<std::uint64_t>(std::max(TimeoutMs, 1));
}

void THeadlessBackend::Animate(HWND Wnd, DWORD TimeMs, DWORD Flags)
{
    // Records what was asked for, then goes straight to the final state with no frames between.
    // AW_HIDE is tested first and so wins over AW_ACTIVATE.
    FAnimations.push_back({Wnd, TimeMs, Flags});
    if (Flags & AW_HIDE)
        ShowWindow(Wnd, SW_HIDE);
    else
        ShowWindow(Wnd, (Flags & AW_ACTIVATE) ? SW_SHOW : SW_SHOWNA);
}
