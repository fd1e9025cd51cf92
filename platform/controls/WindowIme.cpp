// The input method's composition: raw composition events become WM_IME_* messages for the
// focused window, and the composition ends, committed or dropped, when the user does something
// else first (the focus moves, a button goes down, a key the input method did not keep).

#include "Imm.h"

#include "WindowManager.h"

#include <algorithm>
#include <utility>

namespace {

// Keys that change what the next keys mean without ending a composition.
bool KeepsComposition(WORD Key)
{
    switch (Key) {
    case VK_SHIFT: case VK_LSHIFT: case VK_RSHIFT:
    case VK_CONTROL: case VK_LCONTROL: case VK_RCONTROL:
    case VK_MENU: case VK_LMENU: case VK_RMENU:
    case VK_CAPITAL: case VK_HANGUL: case VK_HANJA:
        return true;
    }
    return false;
}

} // namespace

void TWindowManager::RouteComposition(const TRawEvent& E)
{
    if (E.Text.empty()) {
        // The input method ended it (committed text, if any, arrives as text).
        if (TWindow* owner = std::exchange(FComposition.Owner, nullptr); owner && IsLive(owner)) {
            FComposition = {};
            Send(owner, WM_IME_ENDCOMPOSITION, 0, 0);
        }
        return;
    }
    TWindow* target = FFocus ? FFocus : FActive;
    if (!target || !IsLive(target))
        return;
    if (FComposition.Owner && FComposition.Owner != target)
        EndComposition(false);
    const bool starting = !FComposition.Owner;
    const int length = static_cast<int>(E.Text.size());
    FComposition = {target, E.Text, std::clamp(E.CompositionCursor, 0, length), std::max(0, E.CompositionSelLength), starting};
    // The window may refuse it (ImmNotifyIME with CPS_CANCEL) or hand it on with the focus.
    for (TWindow* told = nullptr; starting && FComposition.Owner && FComposition.Owner != told;) {
        told = FComposition.Owner;
        Send(told, WM_IME_STARTCOMPOSITION, 0, 0);
    }
    FComposition.Starting = false;
    if (FComposition.Owner && IsLive(FComposition.Owner))
        Send(FComposition.Owner, WM_IME_COMPOSITION, 0, GCS_COMPSTR | GCS_CURSORPOS);
}

bool TWindowManager::EndComposition(bool Commit)
{
    TWindow* owner = FComposition.Owner;
    if (!owner)
        return false;
    const String text = FComposition.Text;
    FComposition = {};
    if (::BackendInstalled())
        CurrentBackend().ResetComposition(text);
    if (!IsLive(owner))
        return true;
    Send(owner, WM_IME_ENDCOMPOSITION, 0, 0);
    if (Commit)
        for (char16_t ch : text) {
            if (!IsLive(owner))
                break;
            Send(owner, WM_CHAR, ch, 1);
        }
    return true;
}

bool TWindowManager::CompositionTakesKey(const TRawEvent& E)
{
    if (!FComposition.Owner || E.Kind != TRawEventKind::KeyDown || KeepsComposition(E.Key))
        return false;
    // An input method keeps Backspace while it composes; one that lets it through has nothing
    // of the edit's text to delete yet.
    if (E.Key == VK_BACK)
        return true;
    if (E.Key == VK_ESCAPE) {
        EndComposition(false);
        return true;
    }
    // Return, Tab, the arrows ...: the syllable is finished before the key acts on the text.
    EndComposition(true);
    return false;
}

void TWindowManager::CompositionWindowGone(TWindow* W)
{
    if (FComposition.Owner != W)
        return;
    const String text = FComposition.Text;
    FComposition = {};
    if (::BackendInstalled())
        CurrentBackend().ResetComposition(text);
}

// ---- the platform's calls ---------------------------------------------------------------------

TImeComposition ImmGetComposition(HWND Wnd)
{
    const auto& c = WM().Composition();
    if (!c.Owner || c.Owner->Handle != Wnd)
        return {};
    return {c.Text, c.Cursor, c.SelLength};
}

bool ImmNotifyIME(HWND Wnd, DWORD Action, DWORD Index)
{
    const auto& c = WM().Composition();
    if (Action != NI_COMPOSITIONSTR || !c.Owner || c.Owner->Handle != Wnd)
        return false;
    if (Index != CPS_COMPLETE && Index != CPS_CANCEL)
        return false;
    return WM().EndComposition(Index == CPS_COMPLETE);
}

bool ImmSetCaretRect(HWND Wnd, const TRect& Client)
{
    TWindow* w = WM().Focus();
    if (!w || w->Handle != Wnd || !::BackendInstalled())
        return false;
    const TPoint o = WM().ClientScreenOrigin(w);
    CurrentBackend().SetTextInputRect(Bounds(Client.Left + o.X, Client.Top + o.Y, Client.Width(), Client.Height()));
    return true;
}

std::optional<bool> ImmGetOpenStatus()
{
    return ::BackendInstalled() ? CurrentBackend().InputMethodOpen() : std::nullopt;
}

bool ImmSetOpenStatus(bool Open)
{
    return ::BackendInstalled() && CurrentBackend().SetInputMethodOpen(Open);
}
