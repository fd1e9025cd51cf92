#pragma once
// The headless desktop: a deterministic virtual screen (1920 x 1080 unless set) with a virtual
// clock and a scripted input queue. Top-level windows are composed in z-order into a desktop
// image on request; every script call queues raw events exactly as a real backend would
// deliver them, and the message loop routes them.
//
//   auto& Desktop = THeadlessBackend::Install();      // a fresh desktop for this test
//   Desktop.Click(Button.ClientToScreen({5, 5}));
//   Desktop.PumpUntilIdle();

#include "Backend.h"
#include "ControlTypes.h"
#include "TColor.h"
#include "TickrowExport.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TBitmap;
class TControl;

class TICKROW_API THeadlessBackend : public TBackend {
public:
    explicit THeadlessBackend(TSize ScreenSize = {1920, 1080});
    ~THeadlessBackend() override;

    // Installs a new headless desktop as the backend and answers it.
    static THeadlessBackend& Install(TSize ScreenSize = {1920, 1080}, bool CanAnimate = true);
    // The installed headless desktop; EInvalidOperation when another backend (or none) is in.
    static THeadlessBackend& Current();

    // ---- settings
    void SetScreenSize(TSize Value);
    // The work areas of the displays, in screen coordinates (empty: one display, the whole
    // screen). The screen stays one picture; the displays only say where windows may go.
    void SetWorkAreas(std::vector<TRect> Value) { FWorkAreas = std::move(Value); }
    // Whether AnimateWindow exists (null when not). Animations finish at once, showing or
    // hiding the window; each is recorded.
    void SetCanAnimate(bool Value);
    // Xft.dpi as the desktop's X resources would give it (none: they set no density).
    void SetResourceDpi(std::optional<int> Value);
    std::optional<int> ResourceDpi() override { return FResourceDpi; }
    // One AnimateWindow call as it was asked for.
    struct TAnimation { HWND Wnd = nullptr; DWORD TimeMs = 0; DWORD Flags = 0; };
    const std::vector<TAnimation>& Animations() const { return FAnimations; }

    // ---- the virtual clock
    std::uint64_t NowMs() override { return FNow; }
    // Moves the clock on, dispatching timers as they fall due and painting afterwards.
    void AdvanceClock(std::uint64_t Ms);

    // ---- scripted input, screen coordinates (queued; the loop routes them)
    void MoveTo(TPoint P);
    void Press(TPoint P, TMouseButton Button = mbLeft);
    void Release(TPoint P, TMouseButton Button = mbLeft);
    // Press and release at P (moving there first).
    void Click(TPoint P, TMouseButton Button = mbLeft);
    // Press, release, press, release: the second press arrives with ssDouble.
    void DoubleClick(TPoint P, TMouseButton Button = mbLeft);
    // One wheel message per call; Delta positive turns away from the user (WHEEL_DELTA = 120).
    void Wheel(int Delta, TPoint P);
    void Wheel(int Delta);
    // Modifier keys in Shift are pressed before and released after (ssShift, ssCtrl, ssAlt).
    void KeyDown(WORD Key, TShiftState Shift = {});
    void KeyUp(WORD Key, TShiftState Shift = {});
    void PressKey(WORD Key, TShiftState Shift = {});
    // Text input: each UTF-16 unit becomes a WM_CHAR for the focused window.
    void Type(const String& Text);
    // The input method: Text being composed with the cursor in it (-1: at its end); an empty
    // Text ends the composition. What it commits arrives with Type.
    void Compose(const String& Text, int Cursor = -1, int SelLength = 0);
    // What the program told the input method: the caret's screen rectangle, the compositions
    // it ended itself (their text), and the open state (nullopt: no input method to switch).
    const TRect& TextInputRect() const { return FTextInputRect; }
    const std::vector<String>& ResetCompositions() const { return FResetCompositions; }
    void SetInputMethod(std::optional<bool> Open) { FInputMethodOpen = Open; }
    // Held modifiers / buttons change what later events carry.
    void HoldModifiers(TShiftState Shift);
    void ReleaseModifiers(TShiftState Shift);
    // WM_ACTIVATEAPP to the top-level windows.
    void ActivateApp();
    void DeactivateApp();
    // The user closes a top-level window (WM_CLOSE).
    void CloseWindow(HWND Wnd);

    // ---- control-coordinate helpers
    static TPoint ScreenPoint(const TControl& Control, TPoint Client);
    void Click(const TControl& Control, TPoint Client, TMouseButton Button = mbLeft) { Click(ScreenPoint(Control, Client), Button); }
    void DoubleClick(const TControl& Control, TPoint Client, TMouseButton Button = mbLeft) { DoubleClick(ScreenPoint(Control, Client), Button); }

    // Routes everything queued, runs posted messages and due timers, paints.
    void PumpUntilIdle();

    // ---- pixels
    // The desktop composed from the visible top-level windows in z-order (background colour
    // 0x808000 where no window is).
    std::unique_ptr<TBitmap> ComposeDesktop();
    TColor DesktopPixel(TPoint Screen);
    // A control's pixel at client coordinates, as shown (its window's backing store).
    static TColor ControlPixel(const TControl& Control, TPoint Client);
    void SaveDesktopPng(const std::string& Path);
    // The top-level window holding Control, or the part of it that Control covers.
    static void SaveControlPng(const TControl& Control, const std::string& Path);

    // ---- TBackend
    const char* Name() const override { return "headless"; }
    TSize ScreenSize() override { return FScreen; }
    TRect WorkAreaAt(TPoint P) override;
    void CreateSurface(HWND Wnd) override;
    void DestroySurface(HWND Wnd) override;
    void ShowSurface(HWND Wnd, bool Show, bool Activate) override;
    void SurfaceBoundsChanged(HWND Wnd) override;
    void Present(HWND Wnd, const TRect& Rect) override;
    bool PollEvent(TRawEvent& Event) override;
    // Nothing arrives while waiting: the clock moves on to the timer waited for; waiting
    // without a timer raises EInvalidOperation (a modal loop nobody can end).
    void WaitEvent(int TimeoutMs) override;
    TPoint CursorPos() override { return FCursor; }
    void SetCursorPos(TPoint P) override { FCursor = P; }
    void SetCursorShape(int Cursor) override { FCursorShape = Cursor; }
    // The cursor shape shown now (crDefault, crHandPoint, ...).
    int CursorShape() const { return FCursorShape; }
    bool CanAnimate() const override { return FCanAnimate; }
    void Animate(HWND Wnd, DWORD TimeMs, DWORD Flags) override;
    void SetTextInputRect(const TRect& Screen) override { FTextInputRect = Screen; }
    void ResetComposition(const String& Text) override { FResetCompositions.push_back(Text); }
    std::optional<bool> InputMethodOpen() override { return FInputMethodOpen; }
    bool SetInputMethodOpen(bool Open) override;

    // What was presented (for tests of the paint cycle): count and the last rectangle per call.
    int PresentCount() const { return FPresentCount; }

private:
    void Queue(TRawEvent Event);
    static TRawButton ToRaw(TMouseButton Button);
    void ModifierKeys(TShiftState Shift, bool Down);
    void QueueButton(TRawEventKind Kind, TPoint P, TMouseButton Button);

    TSize FScreen;
    std::vector<TRect> FWorkAreas;
    bool FCanAnimate = true;
    std::optional<int> FResourceDpi;
    std::uint64_t FNow = 0;
    TPoint FCursor;
    int FCursorShape = 0;
    TPoint FQueuedCursor;     // where the queued mouse events leave the cursor
    std::deque<TRawEvent> FQueue;
    std::vector<TAnimation> FAnimations;
    int FPresentCount = 0;
    TRect FTextInputRect;
    std::vector<String> FResetCompositions;
    std::optional<bool> FInputMethodOpen;
};
