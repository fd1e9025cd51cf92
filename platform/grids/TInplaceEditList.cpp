// TInplaceEditList: the button, the drop-down list and their keys.
//
//   press on the button -> esPickList: DropDown (the editor keeps the capture and tracks;
//   moving onto the list hands the press to it) / esEllipsis: the press tracker over the
//   button's rectangle, pushed while held over it, a release over it clicks; the list's left
//   release -> ListMouseUp -> CloseUp(inside the list)

#include "TInplaceEditList.h"

#include "PopupWindow.h"

#include <algorithm>

TInplaceEditList::TInplaceEditList(TComponent* AOwner) : Inherited(AOwner)
{
    FButtonWidth = GetSystemMetrics(SM_CXVSCROLL);
}

TInplaceEditList::~TInplaceEditList() = default;

TPopupListbox* TInplaceEditList::PickList()
{
    if (!FPickList) {
        FPickList = new TPopupListbox(this);
        // Hidden before it gets its parent, so creating the list never flashes it on the screen;
        // DropDown is what shows it.
        FPickList->SetVisible(false);
        FPickList->SetParent(this);
        FPickList->OnMouseUp = Bind(this, &TInplaceEditList::ListMouseUp);
    }
    return FPickList;
}

void TInplaceEditList::SetDropDownRows(int Value)
{
    FDropDownRows = std::max(1, Value);
}

void TInplaceEditList::SetButtonWidth(int Value)
{
    if (Value == FButtonWidth)
        return;
    FButtonWidth = std::max(0, Value);
    UpdateTextRect();
    Invalidate();
}

// The strip at the right edge: a client width of 100 and a button of 17 give 83 to 100. A button
// wider than the editor is cut at 0 and covers it all. Painting and mouse tracking both use this
// rectangle, so look and hit area agree.
TRect TInplaceEditList::ButtonRect() const
{
    if (FEditStyle == esSimple)
        return {};
    const int w = ClientWidth();
    return {std::max(0, w - FButtonWidth), 0, w, ClientHeight()};
}

void TInplaceEditList::UpdateContents()
{
    // Style and list belong to the cell, so both are settled anew each time. A derived editor with
    // its own list must set it again after this call, or DropDown finds none.
    FActiveList = nullptr;
    if (Grid()) {
        FEditStyle = Grid()->GetEditStyle(Grid()->Col(), Grid()->Row());
        if (FEditStyle == esPickList)
            FActiveList = PickList();
    }
    Inherited::UpdateContents();
    // Needs the new FEditStyle, since a simple cell gives its text the full width and the other
    // styles leave room for the button.
    UpdateTextRect();
    Invalidate();
}

void TInplaceEditList::UpdateTextRect()
{
    // The rectangle lives in the edit window, so there is nothing to set before that exists.
    // CreateWnd calls here again once it does.
    if (!HandleAllocated())
        return;
    TRect r{0, 0, ClientWidth(), ClientHeight()};
    if (FEditStyle != esSimple)
        r.Right = std::max(0, r.Right - FButtonWidth);
    // This message works only on multi-line edits, so the ES_MULTILINE style set in CreateParams
    // must stay. It does not repaint; callers that need that invalidate.
    Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&r));
}

void TInplaceEditList::BoundsChanged(bool Moved, bool Sized)
{
    Inherited::BoundsChanged(Moved, Sized);
    if (Sized)
        UpdateTextRect();
}

void TInplaceEditList::CreateWnd()
{
    Inherited::CreateWnd();
    UpdateTextRect();
}

// Without a handler the items stay as they are, so a list filled beforehand through PickList keeps
// its contents. With one, the old items go first and the handler only has to add.
void TInplaceEditList::DoGetPickListItems()
{
    if (OnGetPickListItems && Grid()) {
        TStrings* items = PickList()->Items();
        items->BeginUpdate();
        items->Clear();
        items->EndUpdate();
        OnGetPickListItems(Grid()->Col(), Grid()->Row(), items);
    }
}

void TInplaceEditList::DropDown()
{
    if (FListVisible || !FActiveList)
        return;
    if (FActiveList == FPickList) {
        DoGetPickListItems();
        const int count = FPickList->Items()->Count();
        // An empty list still gets one row. With the default limit of 7, 3 items give 3 rows and
        // 20 items give 7, the rest being reached by scrolling.
        const int rows = std::clamp(count, 1, FDropDownRows);
        FPickList->SetFont(Font());
        // A text that is not among the items gives -1, leaving nothing highlighted; CloseUp then
        // has no value to take.
        FPickList->SetItemIndex(FPickList->Items()->IndexOf(Text()));
        FPickList->SetBounds(FPickList->Left(), FPickList->Top(), Width(), rows * FPickList->ItemHeight() + 2);
    } else {
        // Another list keeps the height its owner gave it and takes the editor's width.
        FActiveList->SetWidth(Width());
    }
    const int w = FActiveList->Width();
    const int h = FActiveList->Height();
    const TPoint origin = ClientToScreen({0, 0});
    const TPoint p = PlacePopupUnder(Bounds(origin.X, origin.Y, Width(), Height()), {w, h}).Origin;
    // Shown without activation, so the focus stays in the editor. KeyDown and KeyPress rely on
    // that: they receive the keys and pass the list its share.
    SetWindowPos(FActiveList->Handle(), HWND_TOP, p.X, p.Y, w, h, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    FListVisible = true;
    Invalidate();
    if (HandleAllocated() && GetFocus() != Handle() && CanFocus())
        ::SetFocus(Handle());
}

void TInplaceEditList::CloseUp(bool Accept)
{
    if (!FListVisible)
        return;
    if (GetCapture())
        SendMessage(GetCapture(), WM_CANCELMODE, 0, 0);
    bool haveValue = false;
    String value;
    if (FActiveList == FPickList && FPickList->ItemIndex() != -1) {
        value = FPickList->Items()->Strings(FPickList->ItemIndex());
        haveValue = true;
    }
    const bool listHadFocus = FActiveList->HandleAllocated() && GetFocus() == FActiveList->Handle();
    SetWindowPos(FActiveList->Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    FListVisible = false;
    if (listHadFocus && CanFocus())
        SetFocus();
    Invalidate();
    if (Accept && haveValue)
        AcceptPickedText(value);
}

void TInplaceEditList::AcceptPickedText(const String& Value)
{
    if (!EditCanModify())
        return;
    SetText(Value);
    SetModified(true);
    if (Grid())
        Grid()->UpdateText();
    SelectAll();
}

void TInplaceEditList::DoEditButtonClick()
{
    if (OnEditButtonClick)
        OnEditButtonClick(this);
}

void TInplaceEditList::ListMouseUp(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
    if (Button == mbLeft && FActiveList)
        CloseUp(PtInRect(FActiveList->ClientRect(), {X, Y}));
}

// ---- keys ----------------------------------------------------------------------------------

void TInplaceEditList::KeyDown(WORD& Key, TShiftState Shift)
{
    const bool alt = Shift.Contains(ssAlt);
    // While the list is down, Enter and Escape act on it alone. The inherited handling would send
    // them to the grid, so the first Escape closes the list and only a second reaches the grid.
    if (FListVisible) {
        switch (Key) {
        case VK_RETURN:
            CloseUp(true);
            Key = 0;
            return;
        case VK_ESCAPE:
            CloseUp(false);
            Key = 0;
            return;
        case VK_F4:
            CloseUp(true);
            Key = 0;
            return;
        case VK_UP:
        case VK_DOWN:
            // Alt with Up or Down closes the list and accepts; without Alt both fall through to
            // the keys that move the highlight.
            if (alt) {
                CloseUp(true);
                Key = 0;
                return;
            }
            [[fallthrough]];
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END:
            // Moves within the list.
            SendMessage(FActiveList->Handle(), WM_KEYDOWN, Key, 0);
            Key = 0;
            return;
        default:
            break;
        }
    } else if (FEditStyle == esPickList && ((alt && Key == VK_DOWN) || (Key == VK_F4 && !alt))) {
        DropDown();
        Key = 0;
        return;
    } else if (FEditStyle == esEllipsis && Key == VK_RETURN && Shift.Contains(ssCtrl)) {
        DoEditButtonClick();
        Key = 0;
        return;
    }
    Inherited::KeyDown(Key, Shift);
}

void TInplaceEditList::KeyPress(char16_t& Key)
{
    if (FListVisible) {
        // Typing searches the list while it is down.
        if (Key >= 32)
            SendMessage(FActiveList->Handle(), WM_CHAR, Key, 0);
        // Nothing typed reaches the text while the list is down; control characters, those below
        // 32, are dropped without being sent to the list.
        Key = 0;
        return;
    }
    Inherited::KeyPress(Key);
}

// ---- mouse ---------------------------------------------------------------------------------

void TInplaceEditList::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && FEditStyle != esSimple && PtInRect(ButtonRect(), {X, Y})) {
        if (FListVisible) {
            CloseUp(false);
        } else {
            FPress.Press();
            Invalidate();
            if (FEditStyle == esPickList)
                DropDown();
        }
    } else if (FListVisible) {
        CloseUp(false);
    }
    Inherited::MouseDown(Button, Shift, X, Y);
}

void TInplaceEditList::StopTracking()
{
    if (FPress.Pushed())
        Invalidate();
    FPress.Cancel();
}

void TInplaceEditList::MouseMove(TShiftState Shift, int X, int Y)
{
    if (FPress.Dragging()) {
        if (FPress.Move(ButtonRect(), {X, Y}))
            Invalidate();
        if (FListVisible && FActiveList) {
            // Dragging from the button onto the list hands the press over to the list.
            const TPoint screen = ClientToScreen({X, Y});
            const TPoint inList = FActiveList->ScreenToClient(screen);
            if (PtInRect(FActiveList->ClientRect(), inList)) {
                StopTracking();
                SendMessage(FActiveList->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(inList));
                return;
            }
        }
    }
    Inherited::MouseMove(Shift, X, Y);
}

void TInplaceEditList::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const bool pushed = FPress.Pushed();
    const bool click = FPress.Release(ButtonRect(), {X, Y});
    if (pushed)
        Invalidate();
    if (Button == mbLeft && FEditStyle == esEllipsis && click)
        DoEditButtonClick();
    Inherited::MouseUp(Button, Shift, X, Y);
}

// ---- focus and painting --------------------------------------------------------------------

void TInplaceEditList::WMKillFocus(TWMKillFocus& Message)
{
    Inherited::WMKillFocus(Message);
    // A click elsewhere closes the list without taking its value.
    if (FListVisible && !(FActiveList && FActiveList->HandleAllocated() && Message.FocusedWnd() == FActiveList->Handle()))
        CloseUp(false);
}

void TInplaceEditList::WMCancelMode(TMessage& Message)
{
    // Losing the mouse this way clears the press, so a later release does not count as a click.
    StopTracking();
    Inherited::WMCancelMode(Message);
}

void TInplaceEditList::PaintWindow(HDC DC)
{
    Inherited::PaintWindow(DC);
    // Painted after the edit's own content so that the button lies on top.
    PaintButton(DC);
}

void TInplaceEditList::PaintButton(HDC DC)
{
    const TRect r = ButtonRect();
    if (r.IsEmpty())
        return;
    const bool pressed = FPress.Pushed() || (FListVisible && FEditStyle == esPickList);
    if (FEditStyle == esPickList) {
        unsigned state = DFCS_SCROLLCOMBOBOX;
        if (pressed)
            state |= DFCS_FLAT | DFCS_PUSHED;
        if (!Enabled())
            state |= DFCS_INACTIVE;
        DrawFrameControl(DC, r, DFC_SCROLL, state);
        return;
    }
    // Ellipsis: a push button with three dots.
    unsigned state = DFCS_BUTTONPUSH;
    if (pressed)
        state |= DFCS_PUSHED;
    if (!Enabled())
        state |= DFCS_INACTIVE;
    DrawFrameControl(DC, r, DFC_BUTTON, state);
    const int shift = pressed ? 1 : 0;
    const int cx = (r.Left + r.Right) / 2 + shift;
    const int cy = (r.Top + r.Bottom) / 2 + shift;
    const TColor dots = Enabled() ? clBtnText : clGrayText;
    for (int i = -1; i <= 1; ++i)
        FillRect(DC, {cx + i * 4 - 1, cy - 1, cx + i * 4 + 1, cy + 1}, dots);
}
