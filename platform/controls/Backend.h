#pragma once
// The backend: what the window manager needs from the system. It owns the top-level surfaces,
// presents pixels from each top-level window's backing bitmap, and delivers raw input in screen
// coordinates, which the window manager routes. One backend is installed at a time.

#include "Messages.h"
#include "TickrowExport.h"
#include "Types.h"
#include "UnicodeString.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TBitmap;

enum class TRawEventKind {
    MouseMove,      // Pos
    MouseDown,      // Pos, Button
    MouseUp,        // Pos, Button
    Wheel,          // Pos, WheelDelta (positive: away from the user)
    KeyDown,        // Key (VK_*), Repeat
    KeyUp,          // Key
    Text,           // Text (UTF-16; each unit becomes a WM_CHAR)
    Composition,    // Text being composed by the input method (empty: the composition ended),
                    // CompositionCursor and CompositionSelLength within it
    AppActivate,    // the application gained the input focus
    AppDeactivate,  // it lost it to another application
    WindowMoved,    // Window, Pos: the system placed a top-level window's client area there
    WindowResized,  // Window, Size: the system resized it
    WindowClose,    // Window: the user asked to close it
    Expose,         // Window: its pixels must be presented again
    Quit,           // the system asks the program to end
};

enum class TRawButton { Left, Right, Middle };

// One input event as the backend delivers it: a mouse, wheel or key event in screen coordinates, or
// a quit.
struct TICKROW_API TRawEvent {
    TRawEventKind Kind = TRawEventKind::MouseMove;
    TPoint Pos;                    // screen coordinates
    TRawButton Button = TRawButton::Left;
    int WheelDelta = 0;
    WORD Key = 0;
    bool Repeat = false;
    String Text;
    int CompositionCursor = 0;
    int CompositionSelLength = 0;
    HWND Window = nullptr;
    TSize Size;
};

// What the window manager needs from the system: the screen, the top-level surfaces, presenting
// pixels, raw input and a clock.
class TICKROW_API TBackend {
public:
    virtual ~TBackend() = default;

    virtual const char* Name() const = 0;
    virtual TSize ScreenSize() = 0;
    // The work area (the part windows may cover) of the display holding P, else of the display
    // nearest to it; in screen coordinates. One display filling the screen unless overridden.
    virtual TRect WorkAreaAt(TPoint P);

    // Top-level surfaces. The window's geometry, styles and pixels are read back through the
    // window-manager queries below.
    virtual void CreateSurface(HWND Wnd) = 0;
    virtual void DestroySurface(HWND Wnd) = 0;
    virtual void ShowSurface(HWND Wnd, bool Show, bool Activate) = 0;
    // Position or size changed (a new backing bitmap after a resize).
    virtual void SurfaceBoundsChanged(HWND Wnd) = 0;
    virtual void SurfaceCaptionChanged(HWND) {}
    // The z-order of top-level windows changed (WindowManagerTopLevels answers the new one).
    virtual void ZOrderChanged() {}
    virtual void ActivateSurface(HWND) {}
    // Rect (the window's coordinates) of the window's backing bitmap is ready to be shown.
    virtual void Present(HWND Wnd, const TRect& Rect) = 0;

    // Input. PollEvent answers false when nothing is queued. WaitEvent blocks until an event
    // arrives or TimeoutMs passes (a real backend sleeps; the headless one advances nothing).
    virtual bool PollEvent(TRawEvent& Event) = 0;
    virtual void WaitEvent(int TimeoutMs) { (void)TimeoutMs; }
    // Ends a WaitEvent in progress (or the next one) early; the one call any thread may make.
    virtual void Wake() {}
    virtual std::uint64_t NowMs() = 0;
    virtual TPoint CursorPos() = 0;
    virtual void SetCursorPos(TPoint) {}
    virtual void SetCursorShape(int) {}
    virtual void Beep() {}

    // AnimateWindow: whether the backend can animate, and the animation itself.
    virtual bool CanAnimate() const { return false; }
    virtual void Animate(HWND, DWORD, DWORD) {}

    // Xft.dpi of the desktop's X resources, when it sets one (TScreen::PixelsPerInch).
    virtual std::optional<int> ResourceDpi() { return std::nullopt; }

    // The input method. SetTextInputRect: where the focused control's caret (or the text it
    // is composing) stands, in screen coordinates, so that candidate windows open beside it.
    virtual void SetTextInputRect(const TRect& Screen) { (void)Screen; }
    // The program ended the composition itself, keeping or dropping its Text: the input
    // method forgets it and does not deliver it again.
    virtual void ResetComposition(const String& Text) { (void)Text; }
    // Whether the input method is open (composing the language's script rather than typing
    // Latin letters); nullopt when the backend cannot tell. SetInputMethodOpen answers
    // whether the input method took the new state.
    virtual std::optional<bool> InputMethodOpen() { return std::nullopt; }
    virtual bool SetInputMethodOpen(bool Open) { (void)Open; return false; }

    // The desktop's clipboard, as text; an empty text empties it. Here it stays inside the
    // process (the headless desktop's, for tests); a backend with a system clipboard hands it
    // to the system.
    virtual bool HasClipboardText() { return !FClipboardText.empty(); }
    virtual String ClipboardText() { return FClipboardText; }
    virtual void SetClipboardText(const String& Text) { FClipboardText = Text; }

private:
    String FClipboardText;
};

// Installs Backend (the previous one's surfaces are destroyed first; their windows stay and
// get surfaces from the new backend). nullptr uninstalls.
TICKROW_API void InstallBackend(std::unique_ptr<TBackend> Backend);
// The installed backend; EInvalidOperation "No window backend is installed" when none is.
TICKROW_API TBackend& CurrentBackend();
TICKROW_API bool BackendInstalled();
// The backend's CanAnimate changed: AnimateWindow is looked up again.
TICKROW_API void BackendCapabilitiesChanged();

// ---- what a backend may ask the window manager
// Top-level windows from the bottom of the z-order to the top (visible or not).
TICKROW_API std::vector<HWND> WindowManagerTopLevels();
// The window's backing bitmap (top-level windows only), its window rectangle in screen
// coordinates.
TICKROW_API TBitmap& WindowBackingStore(HWND TopLevel);
TICKROW_API TRect WindowScreenRect(HWND Wnd);
TICKROW_API DWORD WindowStyle(HWND Wnd);
TICKROW_API DWORD WindowExStyle(HWND Wnd);
TICKROW_API String WindowCaption(HWND Wnd);
// Paints whatever is dirty in every top-level window and presents what changed. The message
// loop calls it when the queue is empty; a backend may call it before grabbing pixels.
TICKROW_API void PaintDirtyWindows();
