#pragma once
// Internal to the controls layer: the window records behind HWND and the window manager that
// owns them, routes raw input, keeps focus, capture, the queue and the dirty regions, and holds
// the timer queue and the scroll-bar tracker.
//
// Call flow of one raw mouse event:
//   backend PollEvent -> TWindowManager::HandleRaw -> scroll-bar tracking, or the capture
//   holder, or WindowFromPoint (topmost enabled, visible window) -> WM_xBUTTONDOWN / DBLCLK /
//   UP / WM_MOUSEMOVE in client coordinates to the window's control -> TWinControl routes to a
//   graphic child (IsControlMouseMsg) -> TControl decodes into MouseDown/Move/Up/Click; then
//   CM_MOUSELEAVE / CM_MOUSEENTER for the control now under the cursor.
// Painting: InvalidateRect unions into the window's own Dirty; PaintDirtyWindows walks each
// top-level back to front (frame, scroll bars, WM_ERASEBKGND, WM_PAINT, children), repainting
// also what lies above anything it painted over, and presents.

#include "Backend.h"
#include "ControlTypes.h"
#include "Messages.h"
#include "TBitmap.h"
#include "TDeviceContext.h"
#include "TDirtyRegion.h"
#include "TScrollBarTracker.h"
#include "TTimerQueue.h"
#include "TWindowTable.h"
#include "TickrowExport.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class TWinControl;
class TControl;
class TControlCanvas;

// A window's standard scroll bar: its range, page and position, and which arrows are disabled.
struct TICKROW_API TScrollBarState {
    SCROLLINFO Info{sizeof(SCROLLINFO), 0, 0, 100, 0, 0, 0};
    UINT DisabledArrows = 0;    // ESB_*
    bool DisableNoScroll = false;
};

// The record behind one HWND: its control, parent and children in z-order, bounds, styles, scroll
// bars and dirty region.
struct TICKROW_API TWindow {
    HWND Handle = nullptr;
    TWinControl* Control = nullptr;
    TWindow* Parent = nullptr;            // the desktop record for top-level windows
    std::vector<TWindow*> Children;       // z-order, bottom first
    TRect Bounds;                         // in the parent's client coordinates
    DWORD Style = 0;
    DWORD ExStyle = 0;
    UINT ClassStyle = 0;
    String Caption;
    TScrollBarState Bars[2];              // SB_HORZ, SB_VERT

    // Top-level windows only.
    std::unique_ptr<TBitmap> Backing;
    bool HasSurface = false;
    TDirtyRegion Dirty;                   // top-level coordinates; empty: clean
    TRect Pending;                        // drawn but not presented yet
    bool HasDirty = false;                // some window of this top-level has a Dirty rect
    HWND LastFocus = nullptr;
    HWND Owner = nullptr;                 // stays above this top-level window (may be stale)

    bool IsDesktop() const { return Control == nullptr && Parent == nullptr; }
    bool TopLevel() const { return Parent != nullptr && Parent->IsDesktop(); }
    bool VisibleBit() const { return (Style & WS_VISIBLE) != 0; }
    bool EnabledBit() const { return (Style & WS_DISABLED) == 0; }
};

// Where the thumb of a standard scroll bar lies, in window coordinates along the bar.
struct TICKROW_API TBarThumb {
    int Start = 0;
    int Length = 0;              // 0: no thumb (no room, or nothing to scroll)
    int TrackStart = 0;          // the track between the arrows
    int TrackLength = 0;
};

// Where a point falls on a window.
enum class THitArea { Nowhere, Client, Border, VScroll, HScroll, SizeBox };

// The window manager: owns the window records, routes raw input, keeps focus, capture, the message
// queue, the timers and the dirty regions.
class TICKROW_API TWindowManager {
public:
    static TWindowManager& Instance();

    TWindow* Desktop() { return &FDesktop; }
    // The record of a live handle or the desktop's; nullptr for a stale one.
    TWindow* Find(HWND Wnd) const;
    bool IsLive(HWND Wnd) const { return FTable.Find(Wnd) != nullptr; }
    // W is a record not yet freed (records of destroyed windows live until the next pump step
    // outside any message handler, so a caller may still test one it sent a message to).
    bool IsLive(const TWindow* W) const { return W && IsLive(W->Handle); }
    // The live record of Wnd (or the desktop's), else EInvalidOperation naming Where.
    TWindow* CheckWindow(HWND Wnd, const char* Where) const;
    std::size_t WindowSlots() const { return FTable.SlotCount(); }

    // Message handlers running (SendMessage, Perform); destroyed records are freed only at 0.
    class TDispatchScope {
    public:
        TDispatchScope() { ++Instance().FDispatchDepth; }
        ~TDispatchScope() { --Instance().FDispatchDepth; }
        TDispatchScope(const TDispatchScope&) = delete;
        TDispatchScope& operator=(const TDispatchScope&) = delete;
    };
    // Frees the records of destroyed windows unless a handler is running (the pump calls it
    // before each message).
    void FreeDestroyed();
    std::size_t DestroyedRecords() const { return FDestroyed.size(); }

    // ---- geometry
    // Frame thickness on each side (border, client edge) that this system draws itself.
    static TRect FrameInsets(const TWindow* W);
    bool BarVisible(const TWindow* W, int Bar) const;
    // The client area in window coordinates.
    TRect ClientInWindow(const TWindow* W) const;
    // Window and client origins in the top-level window's coordinates.
    TPoint WindowOriginInTop(const TWindow* W) const;
    TPoint ClientOriginInTop(const TWindow* W) const;
    TPoint ScreenOrigin(const TWindow* W) const;        // the window's top left on the screen
    TPoint ClientScreenOrigin(const TWindow* W) const;
    TWindow* TopOf(TWindow* W) const;
    // What of W's client area is on the screen, in top-level coordinates (clipped by parents).
    TRect VisibleClientInTop(const TWindow* W) const;
    bool IsVisible(const TWindow* W) const;             // the window and its parents
    // Deepest window under a screen point and where on it; enabled windows only.
    TWindow* HitTest(TPoint Screen, THitArea* Area, TPoint* Local);

    // ---- life
    TWindow* Create(TWinControl* Control, const TCreateParams& Params);
    void Destroy(TWindow* W);
    void Reparent(TWindow* W, TWindow* NewParent);
    void SetPos(TWindow* W, HWND InsertAfter, int X, int Y, int CX, int CY, UINT Flags);
    void FrameChanged(TWindow* W);

    // ---- painting
    void InvalidateWindowRect(TWindow* W, const TRect* ClientRect, bool IncludeFrame);
    // Marks R (top-level coordinates) of W for repainting.
    void MarkDirty(TWindow* W, const TRect& R);
    void PaintTop(TWindow* Top);
    void PaintAll();
    void PresentPending();
    bool AnyDirty() const;
    void AddPending(TWindow* Top, const TRect& R);
    // Control canvases that drew outside the paint cycle; their device contexts are dropped
    // after each message and whenever windows move.
    void RegisterCanvas(TControlCanvas* Canvas);
    void UnregisterCanvas(TControlCanvas* Canvas);
    void FreeCanvasHandles();

    // ---- input
    void HandleRaw(const TRawEvent& Event);
    void ControlDestroyed(TControl* Control);
    bool KeyDown(int VirtualKey) const { return VirtualKey >= 0 && VirtualKey < 256 && FKeys[VirtualKey]; }
    TPoint Cursor() const { return FCursor; }
    void SetCursor(TPoint P) { FCursor = P; }
    // Sends CM_MOUSELEAVE/CM_MOUSEENTER as the control under the cursor changes.
    void UpdateMouseControl();

    // ---- the input method's composition (WindowIme.cpp)

    // The composition in progress: the window it belongs to, its text and cursor.
    struct TComposition {
        TWindow* Owner = nullptr;
        String Text;
        int Cursor = 0;
        int SelLength = 0;
        // While the owner is told of the start: a focus it moves then takes the composition
        // along (a grid handing it to its editor).
        bool Starting = false;
    };
    const TComposition& Composition() const { return FComposition; }
    // Ends the composition in progress, its text sent as WM_CHAR when Commit; false when none.
    bool EndComposition(bool Commit);

    // ---- focus, activation, capture
    TWindow* Focus() const { return FFocus; }
    TWindow* SetFocusTo(TWindow* W);
    TWindow* Active() const { return FActive; }
    TWindow* Activate(TWindow* W, WORD How);
    bool AppActive() const { return FAppActive; }
    void SetAppActive(bool Active);
    TWindow* Capture() const { return FCapture; }
    TWindow* SetCaptureTo(TWindow* W);
    TControl* CaptureControl() const { return FCaptureControl; }
    void SetCaptureControlTo(TControl* C) { FCaptureControl = C; }

    // ---- queue, timers, clock

    // A posted message, or a call to run, waiting in the queue.
    struct TPosted {
        HWND Wnd = nullptr;
        TMessage Message;
        std::function<void()> Call;
    };
    void Post(TPosted P) { FPosted.push_back(std::move(P)); }
    bool HasPosted() const { return !FPosted.empty(); }
    bool DispatchPosted();
    TTimerQueue& Timers() { return FTimers; }
    // The backend's clock (a steady clock while none is installed).
    std::uint64_t Now();

    // ---- backend
    void OnBackendInstalled();
    void OnBackendRemoving();

    // Standard scroll bars (ScrollBars.cpp).
    TScrollBarTracker& BarTracker() { return FBarTracker; }
    void PaintScrollBars(TWindow* W, HDC DC);
    TRect BarRect(const TWindow* W, int Bar) const;
    // The thumb of W's bar when the bar stands at Pos.
    TBarThumb BarThumb(const TWindow* W, int Bar, int Pos) const;
    TBarPart BarPartAt(const TWindow* W, int Bar, TPoint Local) const;
    // The bar has something to scroll and is not disabled with EnableScrollBar.
    bool BarUsable(const TWindow* W, int Bar) const;
    // The position whose thumb starts at ThumbStart (window coordinates along the bar).
    int ThumbPosFor(const TWindow* W, int Bar, int ThumbStart) const;
    void ScrollBarChanged(TWindow* W, int Bar);
    // A right click on a bar: its context menu, where the bar can scroll.
    void OpenBarMenu(TWindow* W, int Bar, TPoint Local, TPoint Screen);
    // Where "Scroll Here" at Local (window coordinates) moves the thumb to.
    int BarPosAt(const TWindow* W, int Bar, TPoint Local) const;

private:
    TWindowManager();
    void RouteMouse(const TRawEvent& Event);
    void RouteKey(const TRawEvent& Event);
    void RouteWheel(const TRawEvent& Event);
    void RouteComposition(const TRawEvent& Event);
    // A key that the composition in progress answers instead of the focused window, or that
    // ends it first.
    bool CompositionTakesKey(const TRawEvent& Event);
    void CompositionWindowGone(TWindow* W);
    void PaintTree(TWindow* W, TBitmap& Surface, TPoint Origin, const TRect& Clip, TDirtyRegion& Overdrawn);
    void PaintFrame(TWindow* W, HDC DC);
    static bool SystemFrameDrawnBySystem(const TWindow* W);
    void InsertChild(TWindow* Parent, TWindow* W, HWND InsertAfter);
    // Moves owned top-level windows that lie below their owner to just above it.
    void KeepOwnedAbove();
    void RemoveChild(TWindow* W);
    void SendSizeMove(TWindow* W, bool Moved, bool Sized);
    void DestroyTree(TWindow* W);
    TControl* ControlUnder(TPoint Screen);
    // SendMessage to a record, which may be one just destroyed (then nothing is sent).
    static LRESULT Send(TWindow* W, UINT Msg, WPARAM WParam, LPARAM LParam);
    // A window as a message parameter: its handle.
    static WPARAM AsParam(const TWindow* W) { return reinterpret_cast<WPARAM>(W ? W->Handle : nullptr); }
    WORD MouseKeys() const;

    TWindowTable FTable;
    TWindow FDesktop;
    // Destroyed records, freed by FreeDestroyed.
    std::vector<std::unique_ptr<TWindow>> FDestroyed;
    int FDispatchDepth = 0;
    TWindow* FFocus = nullptr;
    TComposition FComposition;
    TWindow* FActive = nullptr;
    TWindow* FCapture = nullptr;
    TControl* FCaptureControl = nullptr;
    TControl* FMouseControl = nullptr;
    int FShownCursor = 0;
    bool FAppActive = true;
    TPoint FCursor;
    bool FKeys[256] = {};
    std::vector<TControlCanvas*> FCanvases;
    std::deque<TPosted> FPosted;

    TTimerQueue FTimers{[this] { return Now(); }};
    TScrollBarTracker FBarTracker;

    // The last press, for double clicks.
    struct TLastPress {
        TWindow* Wnd = nullptr;
        TRawButton Button = TRawButton::Left;
        TPoint Pos;
        std::uint64_t Time = 0;
        bool WasDouble = false;
        bool Valid = false;
    } FLastPress;
};

inline TWindowManager& WM() { return TWindowManager::Instance(); }
