#pragma once
// The desktop shared by widget tests: a fresh headless desktop per test, input helpers that act
// as a user would (each one queues the raw events and pumps until idle), pixel probes, PNGs.
//
//   class GridTest : public TDesktopTest { ... };
//   TEST_F(GridTest, ClickSelects) {
//       Desktop.Click(Grid, Grid.CellCenter(1, 2));
//       EXPECT_EQ(...);
//   }
//
// Two presses at one spot within GetDoubleClickTime() (500 ms of the virtual clock) make a
// double click, as they would for a user; AdvanceClock(600) between two Clicks keeps them apart.
// Each desktop installs a TFakeHost for its life (Desktop.Host()): a test tells it how to take
// an escaping exception or answer a question instead of installing hooks of its own.
// When a test has failed, TDesktopTest writes the desktop to "<Suite>.<Test>.png" in the
// folder named by TICKROW_TEST_OUTPUT (the working folder when unset).

#include "Controls.h"
#include "Headless.h"
#include "TFakeHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

class TTestDesktop {
public:
    explicit TTestDesktop(TSize ScreenSize = {1920, 1080}, bool CanAnimate = true);
    ~TTestDesktop();
    TTestDesktop(const TTestDesktop&) = delete;
    TTestDesktop& operator=(const TTestDesktop&) = delete;

    THeadlessBackend& Backend() { return *FBackend; }
    // The fake host; EInvalidOperation once something else (Application->Initialize) replaced it.
    TFakeHost& Host();

    // ---- mouse, screen coordinates or a control's client coordinates
    void MoveTo(TPoint Screen, TShiftState Shift = {});
    void MoveTo(const TControl& Control, TPoint Client, TShiftState Shift = {});
    void Press(TPoint Screen, TMouseButton Button = mbLeft, TShiftState Shift = {});
    void Press(const TControl& Control, TPoint Client, TMouseButton Button = mbLeft, TShiftState Shift = {});
    void Release(TPoint Screen, TMouseButton Button = mbLeft, TShiftState Shift = {});
    void Release(const TControl& Control, TPoint Client, TMouseButton Button = mbLeft, TShiftState Shift = {});
    void Click(TPoint Screen, TMouseButton Button = mbLeft, TShiftState Shift = {});
    void Click(const TControl& Control, TPoint Client, TMouseButton Button = mbLeft, TShiftState Shift = {});
    void DoubleClick(TPoint Screen, TMouseButton Button = mbLeft, TShiftState Shift = {});
    void DoubleClick(const TControl& Control, TPoint Client, TMouseButton Button = mbLeft, TShiftState Shift = {});
    // At the cursor (where the last mouse action left it) or over a control's client point.
    void Wheel(int Delta, TShiftState Shift = {});
    void Wheel(const TControl& Control, TPoint Client, int Delta, TShiftState Shift = {});

    // ---- keyboard (to the focused window)
    void KeyDown(WORD Key, TShiftState Shift = {});
    void KeyUp(WORD Key, TShiftState Shift = {});
    void PressKey(WORD Key, TShiftState Shift = {});
    void Type(const String& Text);
    // The input method composing Text (the cursor at -1: its end); an empty Text ends it.
    void Compose(const String& Text, int Cursor = -1);

    // ---- application activation (WM_ACTIVATEAPP)
    void ActivateApp();
    void DeactivateApp();

    // ---- the loop and the clock
    void PumpUntilIdle();
    void AdvanceClock(std::uint64_t Ms);

    // Run after every scripted action above, once the loop is idle: a suite's invariant
    // checks (the selected-record list's CheckInvariants, say), so a broken state fails the
    // action that made it. Not run by a bare PumpUntilIdle.
    std::function<void()> AfterEachAction;

    // ---- pixels
    TColor Pixel(const TControl& Control, TPoint Client);
    TColor DesktopPixel(TPoint Screen);
    void SavePng(const TControl& Control, const std::string& Path);
    void SaveDesktopPng(const std::string& Path);

private:
    void WithModifiers(TShiftState Shift, const std::function<void()>& Action);
    // Pumps until idle, then runs AfterEachAction.
    void Settle();

    THeadlessBackend* FBackend;
    TFakeHost* FHost;
};

// A plain top-level window to put controls on, for layers below forms (no caption, no frame).
// Shown at once: new TTestWindow(Bounds(100, 100, 400, 300)) with delete or a unique_ptr.
class TTestWindow : public TCustomControl {
public:
    using Inherited = TCustomControl;
    explicit TTestWindow(TRect ScreenBounds = Bounds(100, 100, 400, 300), bool Show = true);

protected:
    void CreateParams(TCreateParams& Params) override;
};

// A GoogleTest fixture owning a TTestDesktop; writes the desktop as PNG when the test failed.
class TDesktopTest : public ::testing::Test {
public:
    TTestDesktop Desktop;

protected:
    TDesktopTest() = default;
    void TearDown() override;
};
