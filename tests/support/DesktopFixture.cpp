/*
 * Drives a headless desktop for widget tests by turning scripted user actions into backend events
 * and letting the message loop handle them. Overloads that take a control convert its client point
 * to screen coordinates first. Mouse actions pass through WithModifiers, while keyboard,
 * composition and activation calls go straight to the backend; both paths end in Settle, which
 * pumps and then runs AfterEachAction. The constructor installs the backend and a fake host, and
 * the destructor takes both out again, so controls must be used between the two.
 */
#include "DesktopFixture.h"

#include "Exceptions.h"

#include <cstdlib>
#include <functional>

TTestDesktop::TTestDesktop(TSize ScreenSize, bool CanAnimate)
    : FBackend(&THeadlessBackend::Install(ScreenSize, CanAnimate))
{
    auto host = std::make_unique<TFakeHost>();
    // The pointer is kept before the move, because InstallHost takes over ownership and FHost only
    // observes.
    FHost = host.get();
    InstallHost(std::move(host));
    ResetTerminated();
}

TTestDesktop::~TTestDesktop()
{
    // Capture and focus are given up while the backend is still installed; the next steps remove
    // it and the host.
    ReleaseCapture();
    ::SetFocus(nullptr);
    InstallBackend(nullptr);
    InstallHost(nullptr);
}

TFakeHost& TTestDesktop::Host()
{
    // Only addresses are compared, so FHost is not dereferenced once another host has taken its
    // place and the fake one may be gone.
    if (InstalledHost() != FHost)
        throw EInvalidOperation(u"TTestDesktop::Host: the test desktop's host was replaced");
    return *FHost;
}

void TTestDesktop::MoveTo(TPoint Screen, TShiftState Shift)
{
    WithModifiers(Shift, [&] { FBackend->MoveTo(Screen); });
}

void TTestDesktop::MoveTo(const TControl& Control, TPoint Client, TShiftState Shift)
{
    MoveTo(Control.ClientToScreen(Client), Shift);
}

// Holds the modifier keys of Shift around one scripted action, then lets the loop route it.
void TTestDesktop::WithModifiers(TShiftState Shift, const std::function<void()>& Action)
{
    FBackend->HoldModifiers(Shift);
    Action();
    // The keys are released before the loop is pumped, so Settle runs with no modifier held over
    // into the next action.
    FBackend->ReleaseModifiers(Shift);
    Settle();
}

void TTestDesktop::Settle()
{
    PumpUntilIdle();
    // The hook is optional, and calling an empty std::function would throw.
    if (AfterEachAction)
        AfterEachAction();
}

void TTestDesktop::Press(TPoint Screen, TMouseButton Button, TShiftState Shift)
{
    WithModifiers(Shift, [&] { FBackend->Press(Screen, Button); });
}

void TTestDesktop::Press(const TControl& Control, TPoint Client, TMouseButton Button, TShiftState Shift)
{
    Press(Control.ClientToScreen(Client), Button, Shift);
}

void TTestDesktop::Release(TPoint Screen, TMouseButton Button, TShiftState Shift)
{
    WithModifiers(Shift, [&] { FBackend->Release(Screen, Button); });
}

void TTestDesktop::Release(const TControl& Control, TPoint Client, TMouseButton Button, TShiftState Shift)
{
    Release(Control.ClientToScreen(Client), Button, Shift);
}

void TTestDesktop::Click(TPoint Screen, TMouseButton Button, TShiftState Shift)
{
    WithModifiers(Shift, [&] { FBackend->Click(Screen, Button); });
}

void TTestDesktop::Click(const TControl& Control, TPoint Client, TMouseButton Button, TShiftState Shift)
{
    Click(Control.ClientToScreen(Client), Button, Shift);
}

void TTestDesktop::DoubleClick(TPoint Screen, TMouseButton Button, TShiftState Shift)
{
    WithModifiers(Shift, [&] { FBackend->DoubleClick(Screen, Button); });
}

void TTestDesktop::DoubleClick(const TControl& Control, TPoint Client, TMouseButton Button, TShiftState Shift)
{
    DoubleClick(Control.ClientToScreen(Client), Button, Shift);
}

void TTestDesktop::Wheel(int Delta, TShiftState Shift)
{
    WithModifiers(Shift, [&] { FBackend->Wheel(Delta); });
}

void TTestDesktop::Wheel(const TControl& Control, TPoint Client, int Delta, TShiftState Shift)
{
    // The backend takes the position along with the wheel step, so no MoveTo is needed first and
    // the hook runs once, not twice.
    WithModifiers(Shift, [&] { FBackend->Wheel(Delta, Control.ClientToScreen(Client)); });
}

void TTestDesktop::KeyDown(WORD Key, TShiftState Shift)
{
    // The key calls hand Shift to the backend themselves, so they do without WithModifiers.
    FBackend->KeyDown(Key, Shift);
    Settle();
}

void TTestDesktop::KeyUp(WORD Key, TShiftState Shift)
{
    FBackend->KeyUp(Key, Shift);
    Settle();
}

void TTestDesktop::PressKey(WORD Key, TShiftState Shift)
{
    FBackend->PressKey(Key, Shift);
    Settle();
}

void TTestDesktop::Type(const String& Text)
{
    FBackend->Type(Text);
    Settle();
}

void TTestDesktop::Compose(const String& Text, int Cursor)
{
    FBackend->Compose(Text, Cursor);
    Settle();
}

void TTestDesktop::ActivateApp()
{
    FBackend->ActivateApp();
    Settle();
}

void TTestDesktop::DeactivateApp()
{
    FBackend->DeactivateApp();
    Settle();
}

void TTestDesktop::PumpUntilIdle()
{
    FBackend->PumpUntilIdle();
}

void TTestDesktop::AdvanceClock(std::uint64_t Ms)
{
    // There is no Settle here, so AfterEachAction does not run when only the clock moves.
    FBackend->AdvanceClock(Ms);
}

TColor TTestDesktop::Pixel(const TControl& Control, TPoint Client)
{
    return THeadlessBackend::ControlPixel(Control, Client);
}

TColor TTestDesktop::DesktopPixel(TPoint Screen)
{
    return FBackend->DesktopPixel(Screen);
}

void TTestDesktop::SavePng(const TControl& Control, const std::string& Path)
{
    THeadlessBackend::SaveControlPng(Control, Path);
}

void TTestDesktop::SaveDesktopPng(const std::string& Path)
{
    FBackend->SaveDesktopPng(Path);
}

TTestWindow::TTestWindow(TRect ScreenBounds, bool Show) : Inherited(nullptr)
{
    SetColor(clBtnFace);
    // The window stays hidden until its colour and bounds are set, so it first appears in its
    // final place. With Show false the caller makes it visible later, as TStdCtrlsTest::ShowForm
    // does.
    SetVisible(false);
    SetBounds(ScreenBounds.Left, ScreenBounds.Top, ScreenBounds.Width(), ScreenBounds.Height());
    if (Show)
        SetVisible(true);
}

void TTestWindow::CreateParams(TCreateParams& Params)
{
    Inherited::CreateParams(Params);
    // The style is replaced, not extended, which drops any caption, frame or child bits set by the
    // inherited call. WS_CLIPCHILDREN keeps the window's own painting off its children.
    Params.Style = WS_POPUP | WS_CLIPCHILDREN;
    Params.WndParent = nullptr;
}

// GoogleTest calls TearDown before it destroys the fixture, so the desktop and the controls a
// derived fixture holds can still be drawn. A derived fixture that overrides this must call it to
// keep the picture.
void TDesktopTest::TearDown()
{
    if (!HasFailure())
        return;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string folder = std::getenv("TICKROW_TEST_OUTPUT") ? std::getenv("TICKROW_TEST_OUTPUT") : ".";
    std::string path = folder + "/" + info->test_suite_name() + "." + info->name() + ".png";
    // A failed save is only printed, so it does not add a second failure to the one being
    // reported.
    try {
        Desktop.SaveDesktopPng(path);
        std::printf("desktop saved to %s\n", path.c_str());
    } catch (const std::exception& e) {
        std::printf("could not save the desktop: %s\n", e.what());
    }
}
