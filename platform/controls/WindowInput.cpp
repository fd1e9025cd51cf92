// Raw input into window messages: mouse routing (capture, hit test, double clicks, activation
// on click), enter/leave, the wheel and keys to the focused window, application activation.

#include "WindowManager.h"

#include "Gdi.h"
#include "THints.h"
#include "TScreen.h"
#include "TWinControl.h"
#include "WinApi.h"

#include <cstdlib>
#include <utility>

namespace {

int ButtonVk(TRawButton B)
{
    switch (B) {
    case TRawButton::Left: return VK_LBUTTON;
    case TRawButton::Right: return VK_RBUTTON;
    case TRawButton::Middle: return VK_MBUTTON;
    }
    return VK_LBUTTON;
}

UINT DownMessage(TRawButton B)
{
    switch (B) {
    case TRawButton::Left: return WM_LBUTTONDOWN;
    case TRawButton::Right: return WM_RBUTTONDOWN;
    case TRawButton::Middle: return WM_MBUTTONDOWN;
    }
    return WM_LBUTTONDOWN;
}

bool Activatable(const TWindow* W)
{
    // The style is tested besides TopLevel(), so a window created with WS_CHILD but parented to
    // the desktop is not activated. Null gives false, which lets callers pass a lookup result
    // straight in.
    return W && W->TopLevel() && (W->Style & WS_CHILD) == 0 && (W->ExStyle & WS_EX_NOACTIVATE) == 0;
}

// The platform's generic key name for a left/right variant.
int GenericKey(int Vk)
{
    switch (Vk) {
    case VK_LSHIFT: case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL: case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU: case VK_RMENU: return VK_MENU;
    }
    return Vk;
}

// The character a key makes besides the text the backend reports: the control characters of
// Backspace, Tab, Enter and Escape, and with Ctrl those of the letters (Ctrl+A is 1) and of
// Enter (line feed), as the platform translates them. Alt makes none. Ctrl+Backspace makes
// none: the edits delete the word on the key already.
char16_t KeyChar(WORD Key, bool Ctrl, bool Alt)
{
    // Alt is tested before Ctrl, so a key pressed with both makes no control character either.
    if (Alt)
        return 0;
    if (Ctrl) {
        // With Ctrl, 'C' (67) gives 67 - 65 + 1 = 3. Other keys except Enter give 0, which
        // RouteKey takes as no WM_CHAR.
        if (Key >= 'A' && Key <= 'Z')
            return static_cast<char16_t>(Key - 'A' + 1);
        return Key == VK_RETURN ? 10 : 0;
    }
    switch (Key) {
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    }
    return 0;
}

} // namespace

WORD TWindowManager::MouseKeys() const
{
    // HandleRaw updates FKeys before it routes, so a button's down message carries its own MK_ bit
    // and its up message no longer does.
    WORD k = 0;
    if (FKeys[VK_LBUTTON]) k |= MK_LBUTTON;
    if (FKeys[VK_RBUTTON]) k |= MK_RBUTTON;
    if (FKeys[VK_MBUTTON]) k |= MK_MBUTTON;
    if (FKeys[VK_SHIFT]) k |= MK_SHIFT;
    if (FKeys[VK_CONTROL]) k |= MK_CONTROL;
    return k;
}

void TWindowManager::HandleRaw(const TRawEvent& E)
{
    switch (E.Kind) {
    case TRawEventKind::MouseMove:
    case TRawEventKind::MouseDown:
    case TRawEventKind::MouseUp:
        // Stored before routing, because UpdateMouseControl below hit-tests with FCursor and not
        // with the event.
        FCursor = E.Pos;
        if (E.Kind == TRawEventKind::MouseDown)
            FKeys[ButtonVk(E.Button)] = true;
        else if (E.Kind == TRawEventKind::MouseUp)
            FKeys[ButtonVk(E.Button)] = false;
        if (E.Kind != TRawEventKind::MouseMove)
            THints::Instance().UserActed();
        // A press, anywhere, finishes the syllable being composed before it acts.
        if (E.Kind == TRawEventKind::MouseDown)
            EndComposition(true);
        if (FBarTracker.Active())
            FBarTracker.Mouse(E);
        else
            RouteMouse(E);
        // Runs after the routing, since a handler may have moved, hidden or destroyed what was
        // under the mouse.
        UpdateMouseControl();
        // A hint is for the resting mouse: none while a button is held.
        if (E.Kind == TRawEventKind::MouseMove)
            THints::Instance().MouseAt(FCapture || (MouseKeys() & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) ? nullptr : FMouseControl,
                                       FCursor);
        return;
    case TRawEventKind::Wheel:
        FCursor = E.Pos;
        THints::Instance().UserActed();
        RouteWheel(E);
        return;
    case TRawEventKind::KeyDown:
        THints::Instance().UserActed();
        [[fallthrough]];
    case TRawEventKind::KeyUp:
        // Recorded even when the composition then swallows the key, so the Shift and Ctrl bits of
        // later messages stay right. VK_LSHIFT, for example, sets both its own entry and VK_SHIFT.
        if (E.Key < 256) {
            bool down = E.Kind == TRawEventKind::KeyDown;
            FKeys[E.Key] = down;
            FKeys[GenericKey(E.Key)] = down;
        }
        if (CompositionTakesKey(E))
            return;
        RouteKey(E);
        return;
    case TRawEventKind::Text: {
        // The input method committed: what it composed gives way to the text.
        if (TWindow* owner = std::exchange(FComposition.Owner, nullptr)) {
            // Cleared before the message goes out, so a handler that asks ImmGetComposition gets
            // an empty answer.
            FComposition = {};
            if (IsLive(owner))
                Send(owner, WM_IME_ENDCOMPOSITION, 0, 0);
        }
        // The target is looked up again for each character: a handler may move the focus, and the
        // rest of the text then follows it.
        for (char16_t ch : E.Text) {
            TWindow* target = FFocus ? FFocus : FActive;
            if (!target || !IsLive(target))
                return;
            Send(target, WM_CHAR, ch, 1);
        }
        return;
    }
    case TRawEventKind::Composition:
        RouteComposition(E);
        return;
    case TRawEventKind::AppActivate:
        SetAppActive(true);
        return;
    case TRawEventKind::AppDeactivate:
        THints::Instance().UserActed();
        SetAppActive(false);
        return;
    case TRawEventKind::WindowMoved:
        // The bounds are written directly instead of through SetPos, which would report the move
        // back to the backend and repaint. A position the record already holds sends no WM_MOVE.
        if (TWindow* w = FTable.Find(E.Window); w && w->TopLevel() && w->Bounds.TopLeft() != E.Pos) {
            FreeCanvasHandles();
            w->Bounds = Bounds(E.Pos.X, E.Pos.Y, w->Bounds.Width(), w->Bounds.Height());
            SendSizeMove(w, true, false);
        }
        return;
    case TRawEventKind::WindowResized:
        if (TWindow* w = FTable.Find(E.Window); w && w->TopLevel())
            SetPos(w, nullptr, 0, 0, E.Size.cx, E.Size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    case TRawEventKind::WindowClose:
        SendMessage(E.Window, WM_CLOSE, 0, 0);
        return;
    case TRawEventKind::Expose:
        if (TWindow* w = FTable.Find(E.Window); w && w->TopLevel())
            AddPending(w, Bounds(0, 0, w->Bounds.Width(), w->Bounds.Height()));
        return;
    case TRawEventKind::Quit:
        PostQuitMessage(0);
        return;
    }
}

void TWindowManager::RouteMouse(const TRawEvent& E)
{
    TWindow* target = nullptr;
    TPoint local;
    THitArea area = THitArea::Client;
    // Under capture the area stays Client, so scroll bars and borders are not considered, and
    // local may be negative or lie beyond the window's size.
    if (FCapture && IsLive(FCapture)) {
        target = FCapture;
        TPoint o = ClientScreenOrigin(target);
        local = {E.Pos.X - o.X, E.Pos.Y - o.Y};
    } else {
        target = HitTest(E.Pos, &area, &local);
    }
    if (!target) {
        if (E.Kind == TRawEventKind::MouseDown)
            FLastPress.Valid = false;
        return;
    }
    switch (E.Kind) {
    case TRawEventKind::MouseDown: {
        TWindow* top = TopOf(target);
        if (!FCapture && top != FActive && Activatable(top)) {
            // The window under the mouse is asked, not its top-level window. Activating and eating
            // the press are separate answers: MA_ACTIVATEANDEAT activates and then drops the
            // press, MA_NOACTIVATEANDEAT only drops it. Either step runs handlers that may destroy
            // the target, hence the repeated IsLive.
            LRESULT r = Send(target, WM_MOUSEACTIVATE, AsParam(top), 0);
            if (!IsLive(target))
                return;
            if (r != MA_NOACTIVATE && r != MA_NOACTIVATEANDEAT)
                Activate(top, WA_CLICKACTIVE);
            if (r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT || !IsLive(target))
                return;
        }
        if (area == THitArea::VScroll || area == THitArea::HScroll) {
            // A press on a bar cannot become the first half of a double click in the client area.
            FLastPress.Valid = false;
            if (E.Button == TRawButton::Left)
                FBarTracker.Begin(target, area == THitArea::VScroll ? SB_VERT : SB_HORZ, local);
            return;
        }
        if (area != THitArea::Client)
            return;
        int slopX = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
        int slopY = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        std::uint64_t now = Now();
        // WasDouble keeps a third quick press from pairing with the second: three presses give
        // down, double click, down. Time and distance are measured from the previous press, and
        // only a window with CS_DBLCLKS gets the double click.
        bool isDouble = FLastPress.Valid && !FLastPress.WasDouble && FLastPress.Wnd == target && FLastPress.Button == E.Button
            && now - FLastPress.Time <= GetDoubleClickTime() && std::abs(E.Pos.X - FLastPress.Pos.X) <= slopX
            && std::abs(E.Pos.Y - FLastPress.Pos.Y) <= slopY && (target->ClassStyle & CS_DBLCLKS) != 0;
        // Stored before the Send, because the handler may destroy the target and DestroyTree must
        // find and clear this record.
        FLastPress = {target, E.Button, E.Pos, now, isDouble, true};
        // The messages of one button are numbered down, up, double click, so + 2 makes the double
        // click here and + 1 the release below.
        UINT msg = DownMessage(E.Button) + (isDouble ? 2 : 0);
        Send(target, msg, MouseKeys(), PointToLParam(local));
        return;
    }
    case TRawEventKind::MouseUp:
        if ((area == THitArea::VScroll || area == THitArea::HScroll) && E.Button == TRawButton::Right) {
            OpenBarMenu(target, area == THitArea::VScroll ? SB_VERT : SB_HORZ, local, E.Pos);
            return;
        }
        if (area != THitArea::Client)
            return;
        Send(target, DownMessage(E.Button) + 1, MouseKeys(), PointToLParam(local));
        return;
    default:
        if (area != THitArea::Client)
            return;
        Send(target, WM_MOUSEMOVE, MouseKeys(), PointToLParam(local));
        return;
    }
}

TControl* TWindowManager::ControlUnder(TPoint Screen)
{
    THitArea area;
    TPoint local;
    // The hit test finds windows only. A graphic control has none, so the window's control is
    // asked for the child at the client point.
    TWindow* w = HitTest(Screen, &area, &local);
    if (!w || !w->Control)
        return nullptr;
    if (area != THitArea::Client)
        return w->Control;
    if (TControl* c = w->Control->ControlAtPos(local, true))
        return c;
    return w->Control;
}

void TWindowManager::UpdateMouseControl()
{
    TControl* c = ControlUnder(FCursor);
    // The cursor shape: the screen's when it sets one, else the first one set from the control
    // under the mouse outwards.
    TCursor shape = Screen->Cursor();
    for (TControl* p = c; p && shape == crDefault; p = p->Parent())
        shape = p->Cursor();
    // The backend hears only of changes, which is why OnBackendInstalled resets FShownCursor.
    if (shape != FShownCursor && ::BackendInstalled()) {
        FShownCursor = shape;
        CurrentBackend().SetCursorShape(shape);
    }
    if (c == FMouseControl)
        return;
    TControl* old = FMouseControl;
    // Set before the messages. If the leave handler destroys c, ControlDestroyed clears
    // FMouseControl and the test below skips the enter message.
    FMouseControl = c;
    if (old)
        old->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(old));
    if (c && FMouseControl == c)
        c->Perform(CM_MOUSEENTER, 0, reinterpret_cast<LPARAM>(c));
}

void TWindowManager::RouteWheel(const TRawEvent& E)
{
    // The focused window gets the wheel wherever the mouse is; the window under the mouse gets it
    // only when there is no live focus.
    TWindow* target = FFocus;
    if (!target || !IsLive(target)) {
        THitArea area;
        TPoint local;
        target = HitTest(E.Pos, &area, &local);
    }
    if (!target)
        return;
    WPARAM w = MakeWParam(MouseKeys(), E.WheelDelta);
    // The position stays in screen coordinates, unlike in the other mouse messages.
    Send(target, WM_MOUSEWHEEL, w, PointToLParam(E.Pos));
}

void TWindowManager::RouteKey(const TRawEvent& E)
{
    TWindow* target = FFocus ? FFocus : FActive;
    if (!target || !IsLive(target))
        return;
    // Key data as on the platform: repeat count 1 in the low word, bit 29 for Alt, bit 30 when the
    // key was already down, bit 31 for a release.
    LPARAM data = 1;
    if (FKeys[VK_MENU])
        data |= LPARAM{1} << 29;
    if (E.Repeat)
        data |= LPARAM{1} << 30;
    if (E.Kind == TRawEventKind::KeyUp) {
        data |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
        Send(target, WM_KEYUP, E.Key, data);
        return;
    }
    // A nonzero answer to CN_KEYDOWN ends the key here, so neither WM_KEYDOWN nor WM_CHAR follows.
    if (Send(target, CN_KEYDOWN, E.Key, data) != 0 || !IsLive(target))
        return;
    Send(target, WM_KEYDOWN, E.Key, data);
    // The character goes to the window that got the key down, even if its handler moved the focus.
    if (char16_t ch = KeyChar(E.Key, FKeys[VK_CONTROL], FKeys[VK_MENU]); ch && IsLive(target))
        Send(target, WM_CHAR, ch, data);
}
