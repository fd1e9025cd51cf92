// TWinControl's dispatcher, the default window procedure, keys, focus and tab order.

#include "TWinControl.h"
#include "TControlAccessible.h"

#include "Exceptions.h"
#include "WinApi.h"
#include "WindowManager.h"

#include <algorithm>

namespace {

// The window record of a handle the control holds (always live).
TWindow* Record(HWND Wnd) { return WM().Find(Wnd); }

// GetKeyState answers a 16-bit value whose top bit means "down", so a held key reads as negative.
// The set reflects the keys at the moment of the call, not when the message was made.
TShiftState KeyShift()
{
    TShiftState s;
    if (GetKeyState(VK_SHIFT) < 0) s << ssShift;
    if (GetKeyState(VK_CONTROL) < 0) s << ssCtrl;
    if (GetKeyState(VK_MENU) < 0) s << ssAlt;
    return s;
}

void NotifyControls(const std::vector<TControl*>& List, UINT Msg)
{
    // The loop runs over a copy because a child's handler may insert or remove controls, which
    // would invalidate iterators into the live list.
    std::vector<TControl*> copy = List;
    for (TControl* c : copy)
        c->Perform(Msg, 0, 0);
}

// Climbs from the focused window to Wnd, so Wnd itself counts as well as anything inside it.
// GetParent answers nullptr for a top-level window, which ends the walk there.
bool FocusWithin(HWND Wnd)
{
    for (HWND f = GetFocus(); f; f = GetParent(f))
        if (f == Wnd)
            return true;
    return false;
}

// Shared edges count as inside: two equal rectangles are within each other, while {0, 0, 101, 50}
// is not within {0, 0, 100, 50}.
bool RectWithin(const TRect& Inner, const TRect& Outer)
{
    return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right && Inner.Bottom <= Outer.Bottom;
}

// A window wholly covered by a visible sibling above it (or inside such a window) shows
// nothing of itself: focused, it would take the keys while the user sees no focus anywhere.
bool CoveredBySibling(const TWinControl& Control)
{
    // The climb goes through every ancestor, so a control on a covered panel counts as covered
    // even if none of its own siblings lies above it.
    for (const TControl* c = &Control; c->Parent(); c = c->Parent()) {
        const std::vector<TWinControl*> siblings = c->Parent()->WinControls();
        auto it = std::find(siblings.begin(), siblings.end(), c);
        if (it == siblings.end())
            continue;
        // WinControls is in z-order, bottom first, so the siblings after this one are those above
        // it. One of them must cover the rectangle alone; two that cover it only together do not
        // count.
        for (++it; it != siblings.end(); ++it)
            if ((*it)->Visible() && RectWithin(c->BoundsRect(), (*it)->BoundsRect()))
                return true;
    }
    return false;
}

} // namespace

// Picks a handler by message number. The casts give another view of the same TMessage, so a Result
// set by a handler is the sender's Result. A case that returns is finished here; one that breaks
// goes on to the inherited WndProc, as a mouse message does when no graphic child takes it.
void TWinControl::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK:
        if (IsControlMouseMsg(reinterpret_cast<TWMMouse&>(Message)))
            return;
        break;
    case WM_PAINT: WMPaint(reinterpret_cast<TWMPaint&>(Message)); return;
    case WM_ERASEBKGND: WMEraseBkgnd(reinterpret_cast<TWMEraseBkgnd&>(Message)); return;
    case WM_SETFOCUS: WMSetFocus(reinterpret_cast<TWMSetFocus&>(Message)); return;
    case WM_KILLFOCUS: WMKillFocus(reinterpret_cast<TWMKillFocus&>(Message)); return;
    case WM_KEYDOWN: WMKeyDown(reinterpret_cast<TWMKey&>(Message)); return;
    case WM_KEYUP: WMKeyUp(reinterpret_cast<TWMKey&>(Message)); return;
    case WM_CHAR: WMChar(reinterpret_cast<TWMKey&>(Message)); return;
    case CN_KEYDOWN: CNKeyDown(reinterpret_cast<TWMKey&>(Message)); return;
    case WM_GETDLGCODE: WMGetDlgCode(Message); return;
    case CM_DIALOGKEY: CMDialogKey(reinterpret_cast<TWMKey&>(Message)); return;
    case CM_CHILDKEY: CMChildKey(reinterpret_cast<TWMKey&>(Message)); return;
    case CM_ENTER: CMEnter(Message); return;
    case CM_EXIT: CMExit(Message); return;
    case WM_VSCROLL: WMVScroll(reinterpret_cast<TWMScroll&>(Message)); return;
    case WM_HSCROLL: WMHScroll(reinterpret_cast<TWMScroll&>(Message)); return;
    case WM_SIZE: WMSize(reinterpret_cast<TWMSize&>(Message)); return;
    case WM_MOVE: WMMove(reinterpret_cast<TWMMove&>(Message)); return;
    case WM_ACTIVATEAPP: WMActivateApp(reinterpret_cast<TWMActivateApp&>(Message)); return;
    case WM_NOTIFY: WMNotify(reinterpret_cast<TWMNotify&>(Message)); return;
    case CM_SHOWINGCHANGED: CMShowingChanged(Message); return;
    case CM_CTL3DCHANGED: CMCtl3DChanged(Message); return;
    case CM_PARENTCTL3DCHANGED:
        // Only a control that follows its parent takes the new value. Its own CM_CTL3DCHANGED then
        // tells its children, so the change travels down the tree and stops at a control with a
        // setting of its own.
        if (FParentCtl3D && FParent && FParent->Ctl3D() != FCtl3D) {
            FCtl3D = FParent->Ctl3D();
            Perform(CM_CTL3DCHANGED, 0, 0);
        }
        return;
    case CM_SHOWHINTCHANGED:
        NotifyControls(FControls, CM_PARENTSHOWHINTCHANGED);
        return;
    case WM_COMMAND:
        // Notifications of child windows come back to them as CN_COMMAND.
        if (Message.LParam) {
            // LParam holds the sending child's handle. If no control belongs to it, the message
            // goes on to the inherited WndProc like any other.
            if (TWinControl* c = FindControl(reinterpret_cast<HWND>(Message.LParam))) {
                Message.Result = c->Perform(CN_COMMAND, Message.WParam, Message.LParam);
                return;
            }
        }
        break;
    }
    Inherited::WndProc(Message);
}

void TWinControl::DefaultHandler(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_MOUSEWHEEL:
        // The platform's default: a window that does not use the wheel hands it to its parent.
        if (FHandle) {
            // The parent gets the message through its own WindowProc and may pass it on in the
            // same way, so the wheel climbs one window at a time. A top-level window has no parent
            // here and leaves Result as it was.
            if (HWND parent = GetParent(FHandle))
                Message.Result = SendMessage(parent, Message.Msg, Message.WParam, Message.LParam);
        }
        return;
    case WM_CANCELMODE:
        if (FHandle) {
            // The scroll-bar drag ends first; the capture is then released only if this window
            // still holds it, so another window's capture is left alone.
            WM().BarTracker().Cancel(Record(FHandle));
            if (GetCapture() == FHandle)
                ReleaseCapture();
        }
        return;
    case WM_ACTIVATE:
        // Applies to activation, not deactivation, and leaves the focus alone when it is already
        // somewhere in this window.
        if (LoWord(Message.WParam) != WA_INACTIVE && FHandle && !FocusWithin(FHandle)) {
            // Back to the window that had the focus, unless it was hidden or disabled meanwhile.
            TWindow* own = Record(FHandle);
            // Find refuses a stale handle, so a last-focused window that was destroyed meanwhile
            // gives nullptr and the focus goes to this window itself.
            TWindow* last = WM().Find(own->LastFocus);
            bool inside = false;
            bool usable = WM().IsLive(last) && IsWindowVisible(last->Handle);
            // Climbs from the remembered window to this one. Each window on the way, this one
            // included, must be enabled, since IsWindowVisible says nothing about that. Leaving
            // the tree without meeting own means the window now belongs elsewhere; in both cases
            // the focus falls back to FHandle.
            for (TWindow* p = last; p && usable && !inside; p = p->Parent) {
                usable = p->EnabledBit();
                inside = p == own;
            }
            ::SetFocus(inside && usable ? last->Handle : FHandle);
        }
        return;
    case WM_MOUSEACTIVATE: {
        DWORD ex = FHandle ? Record(FHandle)->ExStyle : 0;
        // WS_EX_NOACTIVATE is enough alone, but topmost and tool window count only together. Such
        // a popup can be clicked without taking activation from the window in use.
        bool popup = (ex & WS_EX_NOACTIVATE) || ((ex & WS_EX_TOPMOST) && (ex & WS_EX_TOOLWINDOW));
        Message.Result = popup ? MA_NOACTIVATE : MA_ACTIVATE;
        return;
    }
    case WM_CLOSE:
        // Closing by default hides the control and does not destroy its window. A class that wants
        // more must handle WM_CLOSE before it gets here.
        SetVisible(false);
        return;
    case WM_GETDLGCODE:
        // Zero claims no keys, so CNKeyDown offers Tab, arrows, Enter and Escape to the top-level
        // control unless the control asks for them in another way.
        Message.Result = 0;
        return;
    }
    Inherited::DefaultHandler(Message);
}

bool TWinControl::IsControlMouseMsg(TWMMouse& Message)
{
    TControl* target = nullptr;
    // While this window holds the capture, the point under the mouse does not matter: the message
    // goes to the direct graphic child that captured it. If the window captured for itself, target
    // stays null and the window handles the message.
    if (FHandle && GetCapture() == FHandle) {
        TControl* c = GetCaptureControl();
        if (c && c != this && c->Parent() == this)
            target = c;
    } else {
        target = ControlAtPos(Message.Pos(), false);
    }
    // ControlAtPos leaves out windowed children by default, and the cast rejects one found through
    // the capture: those have windows of their own to receive messages.
    if (!target || dynamic_cast<TWinControl*>(target))
        return false;
    TPoint p = Message.Pos();
    // The point is moved into the child's own coordinates: with the child at (40, 10), a click at
    // (55, 12) arrives as (15, 2). A separate message is used, so the original keeps its position
    // and only Result is copied back.
    TMessage m{Message.Msg, Message.WParam, PointToLParam({p.X - target->Left(), p.Y - target->Top()}), 0};
    target->Perform(m);
    Message.Result = m.Result;
    return true;
}

// ---- keys -----------------------------------------------------------------------------------

void TWinControl::CNKeyDown(TWMKey& Message)
{
    // Set in advance for the early returns below, which all mean that the key was used. The last
    // line puts it back to 0 when nobody took the key.
    Message.Result = 1;
    WORD key = Message.CharCode();
    // The parents get the first look. LParam carries the control where the key was pressed, since
    // the message is passed on from parent to parent.
    if (Perform(CM_CHILDKEY, key, reinterpret_cast<LPARAM>(this)) != 0)
        return;
    // Keys not listed keep mask 0 and skip the dialog step, so letters and digits go straight on
    // as ordinary input.
    UINT mask = 0;
    switch (key) {
    case VK_TAB: mask = DLGC_WANTTAB; break;
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: mask = DLGC_WANTARROWS; break;
    case VK_RETURN: case VK_EXECUTE: case VK_ESCAPE: case VK_CANCEL: mask = DLGC_WANTALLKEYS; break;
    }
    // Ctrl+Tab is never the control's own: it is the way out of a control that takes Tab for
    // itself (a grid moving between its cells, an editor inside one).
    if (mask && (IsControlTab(key) || (Perform(CM_WANTSPECIALKEY, key, 0) == 0 && (Perform(WM_GETDLGCODE, 0, 0) & mask) == 0))) {
        // Reached when the control did not claim the key. One that answers DLGC_WANTARROWS keeps
        // VK_LEFT, but its VK_TAB still comes here because DLGC_WANTTAB is missing. For Ctrl+Tab
        // the control is not even asked.
        TControl* top = TopLevelControl();
        if (top->Perform(CM_DIALOGKEY, key, Message.KeyData()) != 0)
            return;
    }
    Message.Result = 0;
}

void TWinControl::CMChildKey(TWMKey& Message)
{
    // Perform on the parent runs this handler again unless it is overridden, so the key climbs to
    // the top. A control without a parent leaves Result untouched.
    if (FParent)
        Message.Result = FParent->Perform(CM_CHILDKEY, Message.WParam, Message.LParam);
}

void TWinControl::WMGetDlgCode(TMessage& Message)
{
    DefaultHandler(Message);
}

void TWinControl::CMDialogKey(TWMKey& Message)
{
    // Only the parentless control walks the tab order, and not while Alt is down. Shift turns the
    // direction round.
    if (Message.CharCode() == VK_TAB && !FParent && GetKeyState(VK_MENU) >= 0) {
        SelectNext(TabStopOfFocus(), GetKeyState(VK_SHIFT) >= 0, true);
        // The key counts as used even when SelectNext finds nowhere to go, so a Tab that moves
        // nothing is not handed back to the control as input.
        Message.Result = 1;
    }
}

bool TWinControl::IsControlTab(WORD Key)
{
    return Key == VK_TAB && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0;
}

TWinControl* TWinControl::TabStopOfFocus() const
{
    TWinControl* focused = FindControl(GetFocus());
    // A window that is no tab stop inside one that is (the in-place editor of a grid) walks
    // from its holder, so that going back leaves the holder instead of landing on it.
    for (TWinControl* c = focused; c && c != this; c = c->Parent())
        if (c->TabStop())
            return c;
    // With no tab stop on the way up, the walk starts from the focused control itself, or from
    // nullptr when nothing has the focus. FindNextControl accepts a control that is not in its
    // list.
    return focused;
}

TWinControl* TWinControl::KeyPreviewer()
{
    auto* top = dynamic_cast<TWinControl*>(TopLevelControl());
    // The test against this ends the recursion in DoKeyStroke and DoKeyPress: when the top-level
    // control runs them for itself, it finds no previewer.
    return top && top != this && top->KeyPreview() ? top : nullptr;
}

bool TWinControl::DoKeyStroke(TWMKey& Message, void (TWinControl::*Handler)(WORD&, TShiftState))
{
    if (TWinControl* top = KeyPreviewer(); top && top->DoKeyStroke(Message, Handler))
        return true;
    // The code is read after the previewer has run, so a key it changed reaches the control in its
    // new form: VK_RETURN turned into VK_TAB arrives as VK_TAB.
    WORD key = Message.CharCode();
    (this->*Handler)(key, KeyShift());
    // Written back even when unchanged, so that a previewed control and DefaultHandler see what
    // the handler left. Zero means used up and stops both.
    Message.SetCharCode(key);
    return key == 0;
}

bool TWinControl::DoKeyDown(TWMKey& Message) { return DoKeyStroke(Message, &TWinControl::KeyDown); }
bool TWinControl::DoKeyUp(TWMKey& Message) { return DoKeyStroke(Message, &TWinControl::KeyUp); }

// Follows the same steps as DoKeyStroke, kept apart because KeyPress takes a character and no
// shift state.
bool TWinControl::DoKeyPress(TWMKey& Message)
{
    if (TWinControl* top = KeyPreviewer(); top && top->DoKeyPress(Message))
        return true;
    char16_t ch = static_cast<char16_t>(Message.CharCode());
    KeyPress(ch);
    Message.SetCharCode(ch);
    return ch == 0;
}

void TWinControl::WMKeyDown(TWMKey& Message)
{
    if (!DoKeyDown(Message))
        DefaultHandler(Message);
}

void TWinControl::WMKeyUp(TWMKey& Message)
{
    if (!DoKeyUp(Message))
        DefaultHandler(Message);
}

void TWinControl::WMChar(TWMKey& Message)
{
    if (!DoKeyPress(Message))
        DefaultHandler(Message);
}

// Key is passed by reference so that the event can change it or set it to 0. An override that does
// not call this one keeps OnKeyDown from firing.
void TWinControl::KeyDown(WORD& Key, TShiftState Shift)
{
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(WORD& Key, TShiftState Shift)
{
    if (OnKeyUp)
        OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char16_t& Key)
{
    if (OnKeyPress)
        OnKeyPress(this, Key);
}

// ---- focus ----------------------------------------------------------------------------------

bool TWinControl::CanFocus() const
{
    const TWinControl* top = this;
    // The control and each of its ancestors must be visible and enabled; one hidden panel on the
    // way is enough to refuse.
    for (const TControl* c = this; c; c = c->Parent()) {
        if (!c->Visible() || !c->Enabled())
            return false;
        // The cast holds because the walk starts at a TWinControl and goes on through Parent(),
        // which is always a windowed control.
        if (!c->Parent())
            top = static_cast<const TWinControl*>(c);
    }
    // A modal form disables the windows behind it: nothing there takes the focus from it.
    if (top->HandleAllocated() && !IsWindowEnabled(const_cast<TWinControl*>(top)->Handle()))
        return false;
    return top->IsShowing();
}

void TWinControl::SetFocus()
{
    // Checked before Handle() is called, so a refusal neither creates a window nor moves the
    // focus.
    if (!CanFocus())
        throw EInvalidOperation(u"Cannot focus a disabled or invisible window");
    ::SetFocus(Handle());
}

HWND TWinControl::SetFocus(HWND Wnd)
{
    return ::SetFocus(Wnd);
}

bool TWinControl::Focused() const
{
    // FHandle is tested first because GetFocus answers nullptr when nothing has the focus; without
    // the test a control with no window would then seem focused.
    return FHandle && GetFocus() == FHandle;
}

void TWinControl::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit)
        OnExit(this);
}

void TWinControl::WMSetFocus(TWMSetFocus& Message)
{
    DefaultHandler(Message);
    // The focus is news to a reader even about a control it never asked for: it is where
    // the reader starts.
    if (AccessibilityActive())
        Accessible()->FocusGained();
}

void TWinControl::WMKillFocus(TWMKillFocus& Message)
{
    DefaultHandler(Message);
    // Losing the focus goes only to an object that already exists, unlike gaining it, which uses
    // Accessible().
    if (TControlAccessible* accessible = AccessibleIfMade())
        accessible->FocusLost();
}

void TWinControl::CMEnter(TMessage&)
{
    DoEnter();
}

void TWinControl::CMExit(TMessage&)
{
    DoExit();
}

int TWinControl::TabOrder() const
{
    // The position is the index in the parent's list, so -1 stands both for no parent and for a
    // control that is not in that list.
    if (!FParent)
        return -1;
    const auto& list = FParent->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int Value)
{
    if (!FParent)
        return;
    auto& list = FParent->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end())
        return;
    // Taken out before clamping, so Value is the final index and the largest one allowed is the
    // last place. With A, B, C, moving A to 5 leaves B, C, clamps 5 to 2 and gives B, C, A; a
    // negative value gives 0.
    list.erase(it);
    Value = std::clamp(Value, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + Value, this);
}

void TWinControl::SetTabStop(bool Value)
{
    if (Value == FTabStop)
        return;
    FTabStop = Value;
    // The style bit of an existing window is changed in place, with no need to create the window
    // again. Without a window only FTabStop is kept.
    if (FHandle) {
        if (Value)
            Record(FHandle)->Style |= WS_TABSTOP;
        else
            Record(FHandle)->Style &= ~WS_TABSTOP;
    }
    Perform(CM_TABSTOPCHANGED, 0, 0);
}

// A control comes before its own children: a panel P holding E1 and E2, followed by a button B,
// gives P, E1, E2, B. Hidden controls and those that are no tab stops are listed too;
// FindNextControl sorts them out.
std::vector<TWinControl*> TWinControl::GetTabOrderList() const
{
    std::vector<TWinControl*> list;
    for (TWinControl* c : FTabList) {
        list.push_back(c);
        auto sub = c->GetTabOrderList();
        list.insert(list.end(), sub.begin(), sub.end());
    }
    return list;
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent) const
{
    auto list = GetTabOrderList();
    if (list.empty())
        return nullptr;
    int n = static_cast<int>(list.size());
    auto it = std::find(list.begin(), list.end(), CurControl);
    // An unknown CurControl starts one step outside the list. With four entries, forward starts at
    // 3 and steps to 0, while backward starts at 0 and steps to 3.
    int start = it == list.end() ? (GoForward ? n - 1 : 0) : static_cast<int>(it - list.begin());
    int i = start;
    // The step comes before the test, so the starting control is tried last and may be returned if
    // it is the only one that fits. Adding n keeps the backward index from going negative: (0 + 4
    // - 1) % 4 is 3.
    do {
        if (GoForward)
            i = (i + 1) % n;
        else
            i = (i + n - 1) % n;
        TWinControl* c = list[static_cast<size_t>(i)];
        // NOTE: a covered window keeps its place in the tab order; the walk passes over it
        // only while it is covered (the grid behind another shows once that one is hidden).
        if (c->CanFocus() && (!CheckTabStop || c->TabStop()) && (!CheckParent || c->Parent() == this) && !CoveredBySibling(*c))
            return c;
    } while (i != start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop)
{
    // A walk over tab stops goes to any depth, while one that ignores them stays among the direct
    // children. The control found has passed CanFocus, so SetFocus does not throw for that reason.
    if (TWinControl* c = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop))
        c->SetFocus();
}

void TWinControl::SetCtl3D(bool Value)
{
    // Setting the value it already has still matters while the control follows its parent, because
    // it ends the following. Only when both are settled is there nothing to do.
    if (Value == FCtl3D && !FParentCtl3D)
        return;
    bool changed = Value != FCtl3D;
    FCtl3D = Value;
    FParentCtl3D = false;
    if (changed)
        Perform(CM_CTL3DCHANGED, 0, 0);
}

void TWinControl::SetParentCtl3D(bool Value)
{
    if (Value == FParentCtl3D)
        return;
    FParentCtl3D = Value;
    // Following again takes the parent's value at once; ceasing to follow keeps the present one.
    if (Value && FParent && FParent->Ctl3D() != FCtl3D) {
        FCtl3D = FParent->Ctl3D();
        Perform(CM_CTL3DCHANGED, 0, 0);
    }
}

// ---- notifications --------------------------------------------------------------------------

void TWinControl::CMEnabledChanged(TMessage& Message)
{
    // The focus is moved out before the window is disabled, so that keys do not go on to a
    // disabled window or its children. It goes to the parent's top-level window, or nowhere
    // without one.
    if (!Enabled() && FHandle && FocusWithin(FHandle))
        ::SetFocus(FParent && FParent->FHandle ? GetTopLevelWindow(FParent->FHandle) : nullptr);
    if (FHandle)
        EnableWindow(FHandle, Enabled());
    Inherited::CMEnabledChanged(Message);
}

void TWinControl::CMVisibleChanged(TMessage&)
{
    // Covers a focused child as well as the control itself. The focus is moved before
    // UpdateShowing runs.
    if (!Visible() && FHandle && FocusWithin(FHandle)) {
        HWND to = FParent && FParent->FHandle ? GetTopLevelWindow(FParent->FHandle) : nullptr;
        ::SetFocus(to && to != FHandle ? to : nullptr);
    }
    UpdateShowing();
    // A window that comes is news to a reader even if it never asked about it. (Hiding makes
    // no object: a form hides itself while it is still being built.)
    if ((!FParent || (FHandle && IsTopLevelWindow(FHandle))) && AccessibilityActive()) {
        if (Visible())
            Accessible()->Notify(TAccessibleEventKind::WindowShown);
        else if (TControlAccessible* accessible = AccessibleIfMade())
            accessible->Notify(TAccessibleEventKind::WindowHidden);
    }
}

void TWinControl::CMColorChanged(TMessage& Message)
{
    // The control deals with its own change first; the children then hear that their parent's
    // colour is different and can decide whether to follow it.
    Inherited::CMColorChanged(Message);
    NotifyControls(FControls, CM_PARENTCOLORCHANGED);
}

void TWinControl::CMFontChanged(TMessage& Message)
{
    Inherited::CMFontChanged(Message);
    NotifyControls(FControls, CM_PARENTFONTCHANGED);
}

void TWinControl::CMTextChanged(TMessage& Message)
{
    // Before there is a window, the text stays with the control alone. Once it exists, the
    // window's caption has to be kept in step here.
    if (FHandle)
        SetWindowTextW(FHandle, Text());
    Inherited::CMTextChanged(Message);
}

void TWinControl::CMShowingChanged(TMessage& Message)
{
    DefaultHandler(Message);
}

void TWinControl::CMCtl3DChanged(TMessage&)
{
    // The 3D look is part of the window's creation parameters, so a live window is made anew. The
    // children are told afterwards, when the parent's window is already the new one.
    if (FHandle)
        RecreateWnd();
    NotifyControls(FControls, CM_PARENTCTL3DCHANGED);
}

void TWinControl::WMVScroll(TWMScroll& Message) { DefaultHandler(Message); }
void TWinControl::WMHScroll(TWMScroll& Message) { DefaultHandler(Message); }
void TWinControl::WMActivateApp(TWMActivateApp& Message) { DefaultHandler(Message); }

void TWinControl::WMNotify(TWMNotify& Message)
{
    // Notifications of child windows come back to them as CN_NOTIFY.
    if (NMHDR* hdr = Message.NMHdr()) {
        // A notification that names this control's own window is not sent round again as CN_NOTIFY
        // but goes to DefaultHandler, as does one from an unknown handle.
        if (TWinControl* c = FindControl(hdr->hwndFrom); c && c != this) {
            Message.Result = c->Perform(CN_NOTIFY, Message.WParam, Message.LParam);
            return;
        }
    }
    DefaultHandler(Message);
}
