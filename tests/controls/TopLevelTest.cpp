/*
 * Checks windows on a simulated desktop: pop-ups that float in screen coordinates, capture,
 * activation and focus, reuse of window slots, the animation lookup, and the message pump with its
 * timers and modal loops. The probes write what they receive into a shared log, which the tests
 * compare with the exact entries expected. Input and posted work take effect when the desktop is
 * pumped, so the fixtures pump and then clear the log before a test acts. Coordinates in the
 * expectations follow from the bounds given to the fixture's windows.
 */
#include "ControlProbes.h"

#include "MessagePump.h"
#include "WindowManager.h"

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// A pop-up like a drop-down list: a child of its owner for the class library, but its window
// moved to the desktop right after creation, so Left/Top become screen coordinates.
class TPopup : public TWinProbe {
public:
    using TWinProbe::TWinProbe;

protected:
    // The inherited parameters come first because the style is then replaced as a whole, while the
    // extended style only gains bits.
    void CreateParams(TCreateParams& Params) override
    {
        TWinProbe::CreateParams(Params);
        Params.Style = WS_CHILD | WS_CLIPCHILDREN | WS_BORDER;
        Params.ExStyle |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE;
    }
    // The window must exist before it can be moved, so the inherited creation runs first. Only the
    // window changes its parent; the control keeps the one it was given.
    void CreateWnd() override
    {
        TWinProbe::CreateWnd();
        SetParent(Handle(), GetDesktopWindow());
    }
};

class TopLevel : public TDesktopTest {
protected:
    // The pop-up is hidden before it gets its owner, so the pump here does not show it. Clearing
    // the log last leaves each test with its own entries only.
    void SetUp() override
    {
        Owner = new TWinProbe(Window.get(), "owner", Bounds(10, 10, 100, 20), Log);
        Popup = new TPopup(nullptr, "popup", Bounds(0, 0, 120, 80), Log);
        Popup->SetVisible(false);
        Popup->SetParent(Owner);
        Inner = new TWinProbe(Popup, "inner", Bounds(0, 0, 118, 78), Log);
        Desktop.PumpUntilIdle();
        Log.clear();
    }

    // Places the pop-up directly under its owner: the window starts at {100, 100} and the owner's
    // lower left corner is {10, 10 + 20} in it, which gives {110, 130} on the screen. The capture
    // goes to the inner control only after the pop-up is visible, as a drop-down list does it.
    void Open()
    {
        TPoint anchor = Window->ClientToScreen({Owner->Left(), Owner->Top() + Owner->Height()});
        Popup->SetBounds(anchor.X, anchor.Y, 120, 80);
        Popup->SetVisible(true);
        SetCaptureControl(Inner);
        Desktop.PumpUntilIdle();
        Log.clear();
    }

    TLog Log;
    // Declared after the log and therefore destroyed before it, so the log outlives the window and
    // the probes placed on it.
    std::unique_ptr<TTestWindow> Window = std::make_unique<TTestWindow>(Bounds(100, 100, 400, 300));
    TWinProbe* Owner = nullptr;
    TPopup* Popup = nullptr;
    TWinProbe* Inner = nullptr;
};

TEST_F(TopLevel, AWindowMovedToTheDesktopFloatsInScreenCoordinates)
{
    Open();
    ASSERT_TRUE(IsTopLevelWindow(Popup->Handle()));
    EXPECT_EQ(Popup->Parent(), Owner) << "still the owner's child control";
    TRect wr;
    GetWindowRect(Popup->Handle(), &wr);
    EXPECT_EQ(wr, Bounds(110, 130, 120, 80));
    EXPECT_EQ(Inner->ClientToScreen({0, 0}), (TPoint{111, 131})) << "inside the 1-pixel border";
    // Not clipped by the owner: its pixels show on the desktop below the owner.
    Inner->Fill = clRed;
    Inner->Invalidate();
    Desktop.PumpUntilIdle();
    // The owner ends at y = 130 on the screen, so a pop-up clipped to it could not colour {150,
    // 200}. The inner control covers that point, as it spans x 111 to 228 and y 131 to 208.
    EXPECT_EQ(Desktop.DesktopPixel({150, 200}), clRed);
    // A later ordinary window stays below the topmost pop-up.
    auto later = std::make_unique<TTestWindow>(Bounds(100, 100, 300, 300));
    Desktop.PumpUntilIdle();
    EXPECT_EQ(Desktop.DesktopPixel({150, 200}), clRed);
    EXPECT_EQ(WindowFromPoint({150, 200}), Inner->Handle());
}

TEST_F(TopLevel, TheInnerControlHoldsTheCaptureForClicksAnywhere)
{
    Open();
    Desktop.Click(*Window, {300, 250});
    // The point {300, 250} in the window is {400, 350} on the screen; less the inner control's
    // origin {111, 131} that is {289, 219}. The release lies outside the 118 by 78 control, so no
    // click entry follows.
    EXPECT_EQ(Clicks(Log), (TLog{"inner.down L 289,219", "inner.up L 289,219"}));
}

TEST_F(TopLevel, ApplicationDeactivationReachesEveryTopLevelWindow)
{
    struct TActivationLog : TTestWindow {
        TLog* Log = nullptr;
        using TTestWindow::TTestWindow;
        void WndProc(TMessage& M) override
        {
            if (M.Msg == WM_ACTIVATEAPP)
                Log->push_back("window.activateapp " + std::to_string(M.WParam));
            TTestWindow::WndProc(M);
        }
    };
    // Created before Open, whose pump and clearing of the log remove the entries caused by showing
    // this window.
    auto second = std::make_unique<TActivationLog>(Bounds(600, 100, 100, 100));
    second->Log = &Log;
    Open();
    Desktop.DeactivateApp();
    EXPECT_FALSE(IsApplicationActive());
    // The owner and the inner control write to the same log but add nothing, because they are
    // child windows and the notice goes to top-level ones.
    EXPECT_EQ(Log, (TLog{"window.activateapp 0", "popup.activateapp 0"}));
    Log.clear();
    Desktop.DeactivateApp();
    EXPECT_TRUE(Log.empty()) << "no second deactivation";
    Desktop.ActivateApp();
    EXPECT_EQ(Log, (TLog{"window.activateapp 1", "popup.activateapp 1"}));
}

TEST_F(TopLevel, SetWindowPosHidesWithoutActivating)
{
    Open();
    HWND active = GetActiveWindow();
    // The zeros for place and size are ignored because of SWP_NOMOVE and SWP_NOSIZE; the call only
    // hides.
    SetWindowPos(Popup->Handle(), nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    EXPECT_FALSE(IsWindowVisible(Popup->Handle()));
    EXPECT_EQ(GetActiveWindow(), active);
    EXPECT_NE(Desktop.DesktopPixel({150, 200}), clRed);
    // Moves, resizes and shows in one call. The numbers are screen coordinates, since the window's
    // parent is the desktop.
    SetWindowPos(Popup->Handle(), nullptr, 300, 400, 50, 60, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    EXPECT_EQ(Popup->BoundsRect(), Bounds(300, 400, 50, 60)) << "the control follows its window";
    EXPECT_EQ(GetActiveWindow(), active);
}

TEST_F(TopLevel, ClickingAnotherWindowActivatesIt)
{
    auto second = std::make_unique<TTestWindow>(Bounds(600, 100, 100, 100));
    Desktop.PumpUntilIdle();
    EXPECT_EQ(GetActiveWindow(), second->Handle()) << "showing activates";
    // The point {5, 5} is bare window, as the owner starts only at {10, 10}.
    Desktop.Click(*Window, {5, 5});
    EXPECT_EQ(GetActiveWindow(), Window->Handle());
    Open();
    Desktop.Click(*Inner, {5, 5});
    EXPECT_EQ(GetActiveWindow(), Window->Handle()) << "a pop-up never takes the activation";
}

// Each case focuses the owner, activates the second window, changes the owner with Take and
// activates the first window again. If the owner is hidden or disabled by then, the focus falls to
// the window itself.
TEST_F(TopLevel, ActivationGivesTheFocusBackOnlyToAControlThatCanStillTakeIt)
{
    struct Case {
        const char* Name;
        std::function<void()> Take;
        std::function<void()> Give;
        bool Back;
    } cases[] = {
        {"unchanged", [] {}, [] {}, true},
        {"hidden meanwhile", [&] { Owner->SetVisible(false); }, [&] { Owner->SetVisible(true); }, false},
        {"disabled meanwhile", [&] { Owner->SetEnabled(false); }, [&] { Owner->SetEnabled(true); }, false},
    };
    auto second = std::make_unique<TTestWindow>(Bounds(600, 100, 100, 100));
    Desktop.PumpUntilIdle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Owner->SetFocus();
        SetActiveWindow(second->Handle());
        ASSERT_FALSE(Owner->Focused());
        c.Take();
        SetActiveWindow(Window->Handle());
        EXPECT_EQ(GetFocus(), c.Back ? Owner->Handle() : Window->Handle());
        // Undone after the check, so that the next case starts with an owner that can take the
        // focus.
        c.Give();
    }
}

TEST_F(TopLevel, AClosedPopupsHandleStaysRefusedAfterItsSlotHoldsANewWindow)
{
    // A program that opens pop-ups for hours reuses the slots of closed windows: the table
    // does not grow, and an old handle never names the window that now has its slot.
    Owner->HandleNeeded();
    Popup->HandleNeeded();
    Inner->HandleNeeded();
    const HWND popup = Popup->Handle();
    const HWND inner = Inner->Handle();
    ASSERT_TRUE(IsWindow(popup) && IsTopLevelWindow(popup));
    // Counted while all three windows have handles, so that the later comparison shows whether new
    // windows needed further slots.
    const std::size_t slots = WM().WindowSlots();
    delete Popup;
    Popup = nullptr;
    Inner = nullptr;
    // The two records belong to the pop-up and to the inner window that went with it.
    EXPECT_EQ(WM().DestroyedRecords(), 2u) << "kept until the loop runs again";
    Desktop.PumpUntilIdle();
    EXPECT_EQ(WM().DestroyedRecords(), 0u);
    auto fresh = std::make_unique<TPopup>(nullptr, "fresh", Bounds(0, 0, 120, 80), Log);
    fresh->SetParent(Owner);
    auto freshInner = std::make_unique<TWinProbe>(fresh.get(), "freshInner", Bounds(0, 0, 118, 78), Log);
    freshInner->HandleNeeded();
    for (HWND stale : {popup, inner}) {
        SCOPED_TRACE(stale == popup ? "pop-up" : "inner");
        // Either new window may have taken a given slot, so the order of reuse is left open.
        EXPECT_TRUE(TWindowTable::SlotOf(fresh->Handle()) == TWindowTable::SlotOf(stale)
                    || TWindowTable::SlotOf(freshInner->Handle()) == TWindowTable::SlotOf(stale))
            << "the slot is reused";
        EXPECT_NE(fresh->Handle(), stale);
        EXPECT_NE(freshInner->Handle(), stale);
        EXPECT_FALSE(IsWindow(stale));
        EXPECT_EQ(FindControl(stale), nullptr);
        EXPECT_FALSE(PostMessage(stale, WM_NULL, 0, 0));
        EXPECT_THROW(SetWindowTextW(stale, u"x"), EInvalidOperation);
        EXPECT_THROW(SetWindowPos(stale, nullptr, 0, 0, 10, 10, SWP_NOZORDER), EInvalidOperation);
    }
    EXPECT_EQ(WM().WindowSlots(), slots);
    for (int i = 0; i < 50; ++i) {
        auto popupAgain = std::make_unique<TPopup>(nullptr, "again", Bounds(0, 0, 120, 80), Log);
        popupAgain->SetParent(Owner);
        popupAgain->HandleNeeded();
        popupAgain.reset();
        Desktop.PumpUntilIdle();
    }
    // The two fresh windows still hold the slots freed earlier, so the first round needs one more;
    // the other 49 rounds use that one again.
    EXPECT_EQ(WM().WindowSlots(), slots + 1);
}

TEST(AnimateWindowLookup, PresentOrAbsentBySetting)
{
    {
        // This desktop cannot animate at first, and the name then compares equal to null. Callers
        // must test it before each use, as the answer follows the setting even while the desktop
        // lives.
        TTestDesktop desktop({800, 600}, false);
        EXPECT_EQ(AnimateWindow, nullptr);
        desktop.Backend().SetCanAnimate(true);
        EXPECT_NE(AnimateWindow, nullptr);
    }
    TTestDesktop desktop({800, 600}, true);
    ASSERT_NE(AnimateWindow, nullptr);
    // Created hidden, so that the visibility checked below can only come from the animation.
    TTestWindow window(Bounds(10, 10, 50, 50), false);
    AnimateWindow(window.Handle(), 180, AW_SLIDE | AW_VER_POSITIVE);
    ASSERT_EQ(desktop.Backend().Animations().size(), 1u);
    EXPECT_EQ(desktop.Backend().Animations()[0].Flags, DWORD{AW_SLIDE | AW_VER_POSITIVE});
    EXPECT_TRUE(IsWindowVisible(window.Handle())) << "an animation that is not a hide shows the window";
    EXPECT_EQ(Screen->DesktopWidth(), 800);
    EXPECT_EQ(Screen->DesktopHeight(), 600);
}

class Pump : public TDesktopTest {
protected:
    TLog Log;
    std::unique_ptr<TTestWindow> Window = std::make_unique<TTestWindow>(Bounds(100, 100, 200, 200));
};

TEST_F(Pump, AnEscapingExceptionGoesToTheHostOrOutOfThePump)
{
    auto* probe = new TWinProbe(Window.get(), "probe", Bounds(0, 0, 50, 50), Log);
    probe->OnClick = [](TObject*) { throw std::runtime_error("handler failed"); };
    // With no handler set on the host, the exception passes through the pump to the caller.
    EXPECT_THROW(Desktop.Click(*probe, {5, 5}), std::runtime_error);

    std::vector<std::string> reported;
    Desktop.Host().OnException = [&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            reported.push_back(x.what());
        }
    };
    Desktop.AdvanceClock(1000);
    Desktop.Click(*probe, {5, 5});
    PostCall([&] { reported.push_back("later"); });
    Desktop.PumpUntilIdle();
    EXPECT_EQ(reported, (std::vector<std::string>{"handler failed", "later"})) << "the loop goes on after a report";
    // The press had taken the capture, and it must be released even though the click handler
    // threw.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Pump, ModalLoopRunsUntilDoneAndTimersFollowTheClock)
{
    bool done = false;
    int ticks = 0;
    struct TTimed : TWinProbe {
        using TWinProbe::TWinProbe;
        int* Ticks = nullptr;
        void WndProc(TMessage& M) override
        {
            if (M.Msg == WM_TIMER)
                ++*Ticks;
            TWinProbe::WndProc(M);
        }
    };
    auto* timed = new TTimed(Window.get(), "timed", Bounds(0, 0, 10, 10), Log);
    timed->Ticks = &ticks;
    SetTimer(timed->Handle(), 1, 100);
    Desktop.AdvanceClock(350);
    // An interval of 100 fires at 100, 200 and 300 within 350, hence three ticks.
    EXPECT_EQ(ticks, 3);
    PostCall([&] { done = true; });
    EXPECT_TRUE(RunModalLoop([&] { return done; }));
    KillTimer(timed->Handle(), 1);
    // The timer is gone and nothing is queued, so the condition could never change; the loop
    // raises instead of waiting.
    EXPECT_THROW(RunModalLoop([] { return false; }), EInvalidOperation) << "nothing could ever end it";
    PostQuitMessage(3);
    // The quit ends the modal loop with false but is not used up: the message loop below still
    // receives it and returns its code 3.
    EXPECT_FALSE(RunModalLoop([] { return false; }));
    EXPECT_EQ(RunMessageLoop(), 3);
    ResetTerminated();
}

TEST_F(Pump, AHandlerThatNeverLetsTheLoopRestFailsInsteadOfHanging)
{
    struct TRestless : TWinProbe {
        using TWinProbe::TWinProbe;
        // Every paint asks for the next one, so the pump never becomes idle and has to give up
        // with an exception.
        void Paint() override { Invalidate(); }
    };
    new TRestless(Window.get(), "restless", Bounds(0, 0, 10, 10), Log);
    EXPECT_THROW(Desktop.PumpUntilIdle(), EInvalidOperation);
}

} // namespace
