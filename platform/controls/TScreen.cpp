/*
 * Desktop size and work area come from the installed backend, else from system metrics; focus and
 * active form are looked up on each call, so the cursor is the only state kept here.
 */
#include "TScreen.h"

#include "Backend.h"
#include "DesktopDensity.h"
#include "Gdi.h"
#include "THost.h"
#include "TWinControl.h"
#include "WinApi.h"

namespace {
TScreen ScreenObject(nullptr);
} // namespace

TScreen* Screen = &ScreenObject;

int TScreen::Width() const
{
    return BackendInstalled() ? CurrentBackend().ScreenSize().cx : GetSystemMetrics(SM_CXSCREEN);
}

int TScreen::Height() const
{
    return BackendInstalled() ? CurrentBackend().ScreenSize().cy : GetSystemMetrics(SM_CYSCREEN);
}

int TScreen::PixelsPerInch() const
{
    return CurrentDesktopPixelsPerInch();
}

TRect TScreen::WorkAreaRectAt(TPoint P) const
{
    // Without a backend P plays no part: the answer is the whole desktop.
    return BackendInstalled() ? CurrentBackend().WorkAreaAt(P) : WorkAreaRect();
}

TWinControl* TScreen::ActiveControl() const
{
    return FindControl(GetFocus());
}

TWinControl* TScreen::ActiveTopLevel() const
{
    // An installed host's answer is final: its nullptr is returned without trying the active
    // window.
    if (THost* host = InstalledHost())
        return host->ActiveForm();
    return FindControl(GetActiveWindow());
}

void TScreen::SetCursor(TCursor Value)
{
    if (Value == FCursor)
        return;
    // Stored even with no backend, so Cursor() still answers it.
    FCursor = Value;
    if (BackendInstalled())
        CurrentBackend().SetCursorShape(Value);
}
