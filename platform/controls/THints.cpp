// Call flow: MouseAt -> the control's HintAt for the point -> same area and text: nothing |
// another: hide, then show at once if one was showing, else start the pause timer -> Show ->
// the hide timer. UserActed hides and suppresses until the mouse leaves the area.

#include "THints.h"

#include "THintWindow.h"
#include "TControl.h"
#include "WindowManager.h"

namespace {

// Under the cursor's arrow, as desktops place their hints.
constexpr int BelowCursor = 20;

} // namespace

THints& THints::Instance()
{
    static THints hints;
    return hints;
}

THints::THints() = default;

THints::~THints()
{
    // NOTE: at the program's end the window system may be gone before this: a hint still on
    // show is left to the process's end instead of being destroyed.
    (void)FWindow.release();
}

void THints::MouseAt(TControl* Control, TPoint Screen)
{
    FCursor = Screen;
    TRect area;
    String text;
    if (Control) {
        text = Control->HintAt(Control->ScreenToClient(Screen), area);
        const TPoint origin = Control->ClientToScreen({0, 0});
        OffsetRect(area, origin.X, origin.Y);
    }
    if (Control == FControl && text == FText && area == FArea)
        return;
    const bool wasShown = Shown() != nullptr;
    Hide();
    FSuppressed = false;
    FControl = text.empty() ? nullptr : Control;
    FText = FControl ? text : String();
    FArea = FControl ? area : TRect{};
    if (!FControl)
        return;
    if (wasShown) {
        Show();
        return;
    }
    FTimer = WM().Timers().Add(nullptr, 0, static_cast<std::uint64_t>(FPause), 0, [this] {
        FTimer = 0;
        Show();
    });
}

void THints::UserActed()
{
    Hide();
    FSuppressed = FControl != nullptr;
}

void THints::ControlDestroyed(TControl* Control)
{
    if (Control == FControl) {
        Hide();
        FControl = nullptr;
        FText.clear();
        FArea = {};
    }
}

void THints::Reset()
{
    StopTimer();
    FWindow.reset();
    FControl = nullptr;
    FText.clear();
    FArea = {};
    FSuppressed = false;
}

const THintWindow* THints::Shown() const
{
    return FWindow.get();
}

void THints::Show()
{
    if (!FControl || FSuppressed)
        return;
    FWindow = std::make_unique<THintWindow>(nullptr);
    FWindow->ActivateHint({FCursor.X, FCursor.Y + BelowCursor}, FText);
    StopTimer();
    FTimer = WM().Timers().Add(nullptr, 0, static_cast<std::uint64_t>(FHidePause), 0, [this] {
        FTimer = 0;
        Hide();
        FSuppressed = true;
    });
}

void THints::Hide()
{
    StopTimer();
    FWindow.reset();
}

void THints::StopTimer()
{
    if (FTimer)
        WM().Timers().Remove(FTimer);
    FTimer = 0;
}
