/*
 * Holds a list of strings with one selected index and one top index, and turns keys, mouse, wheel,
 * scroll bar and list messages into changes of those two. TListBoxStrings notes the selected
 * string before a change, and ItemsChanged finds it again afterwards. FTopIndex has to stay within
 * 0 to MaxTopIndex(), so code that alters the item count, row height or client size clamps it
 * again before UpdateScrollBar. Painting and hit testing both compute rows from FTopIndex and
 * ItemHeight(). Keys fire Click at once through SelectByUser, the mouse waits for the button's
 * release, and SetItemIndex does not fire it.
 */
#include "TCustomListBox.h"

#include "Exceptions.h"
#include "Gdi.h"
#include "ScopeGuard.h"
#include "SysUtils.h"
#include "TStyleManager.h"
#include "WinApi.h"

#include <algorithm>

namespace {
// Typed letters within this time build one search prefix.
constexpr std::uint64_t SearchResetMs = 1000;
} // namespace

// The list's items: a string list that tells its list box of every change.
class TCustomListBox::TListBoxStrings : public TStringList {
public:
    // Only stores the pointer, since the list box is still under construction when this runs.
    explicit TListBoxStrings(TCustomListBox* AListBox) : FListBox(AListBox) {}

    // The selected item as it was before the change in progress.
    bool Remembered = false;
    // Tells a selected empty string from no selection; OldItem is empty in both cases.
    bool HadSelection = false;
    int OldIndex = -1;
    String OldItem;

protected:
    void Changing() override
    {
        TStringList::Changing();
        // Only the first call of a batch takes the snapshot. Later calls would see a list that is
        // already partly changed, while FItemIndex still refers to the old one.
        if (Remembered)
            return;
        Remembered = true;
        OldIndex = FListBox->FItemIndex;
        HadSelection = OldIndex >= 0 && OldIndex < Count();
        OldItem = HadSelection ? Strings(OldIndex) : String();
    }

    void Changed() override
    {
        TStringList::Changed();
        // Inside a batch the work waits for the last Changed, so the selection is looked up once,
        // in the final list.
        if (UpdateCount() == 0) {
            FListBox->ItemsChanged();
            Remembered = false;
        }
    }

private:
    TCustomListBox* FListBox;
};

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : Inherited(AOwner), FItems(std::make_unique<TListBoxStrings>(this)), FCanvas(std::make_unique<TControlCanvas>(this))
{
    // The list fires OnClick itself, when the user changes the selection.
    FControlStyle = TControlStyle{csSetCaption, csDoubleClicks, csOpaque};
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
}

// Defined here because destroying the unique_ptr needs the complete TListBoxStrings, which the
// header only declares.
TCustomListBox::~TCustomListBox() = default;

TStrings* TCustomListBox::Items() const
{
    return FItems.get();
}

void TCustomListBox::SetItems(const TStrings* Value)
{
    // The contents are replaced but the list object stays, so pointers obtained from Items()
    // remain valid.
    if (Value)
        FItems->Assign(*Value);
    else
        FItems->Clear();
}

void TCustomListBox::ItemsChanged()
{
    // The selection stays with its item when others come or go before it, and goes with it.
    if (FItems->HadSelection) {
        const int old = FItems->OldIndex;
        // If the old index still holds the same string, the selection does not move, even with an
        // equal string earlier in the list. Otherwise the first match is taken: with b selected in
        // a, b, c, inserting x in front puts a at index 1, and IndexOf gives 2. A removed or
        // renamed item gives -1 unless an equal string exists elsewhere.
        if (old >= Count() || FItems->Strings(old) != FItems->OldItem)
            FItemIndex = FItems->IndexOf(FItems->OldItem);
    }
    if (FItemIndex >= Count())
        FItemIndex = -1;
    // Clamped before UpdateScrollBar, which passes FTopIndex on as the thumb position.
    FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
    UpdateScrollBar();
    Invalidate();
}

void TCustomListBox::SetItemIndex(int Value)
{
    if (Value < -1 || Value >= Count())
        throw EListError(u"List index out of bounds (" + IntToStr(Value) + u") in " + (Name().empty() ? ClassName() : Name()));
    if (Value == FItemIndex)
        return;
    FItemIndex = Value;
    if (Value >= 0)
        MakeVisible(Value);
    Invalidate();
}

int TCustomListBox::ItemHeight() const
{
    if (FItemHeight > 0)
        return FItemHeight;
    FCanvas->SetFont(Font());
    // At least 1, because VisibleRows and ItemAtPos divide by the row height.
    return std::max(1, FCanvas->TextHeight(u"Wg") + 2);
}

void TCustomListBox::SetItemHeight(int Value)
{
    if (Value < 0)
        throw EInvalidOperation(u"Item height must not be negative (" + IntToStr(Value) + u")");
    if (Value == FItemHeight)
        return;
    FItemHeight = Value;
    FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
    UpdateScrollBar();
    Invalidate();
}

int TCustomListBox::VisibleRows() const
{
    return std::max(1, ClientHeight() / ItemHeight());
}

int TCustomListBox::MaxTopIndex() const
{
    // The highest top index that still fills the view: 10 items in 4 rows give 6. It is 0 when
    // everything fits.
    return std::max(0, Count() - VisibleRows());
}

void TCustomListBox::SetTopIndex(int Value)
{
    // Scrolling code passes unchecked values, such as FTopIndex - 1 at the top of the list, and
    // relies on this clamp.
    Value = std::clamp(Value, 0, MaxTopIndex());
    if (Value == FTopIndex)
        return;
    FTopIndex = Value;
    UpdateScrollBar();
    Invalidate();
}

void TCustomListBox::MakeVisible(int Index)
{
    // Scrolls as little as possible: with 4 rows and the top at 2, item 9 moves the top to 6,
    // while item 4 moves nothing.
    if (Index < FTopIndex)
        SetTopIndex(Index);
    else if (Index >= FTopIndex + VisibleRows())
        SetTopIndex(Index - VisibleRows() + 1);
}

void TCustomListBox::SetSorted(bool Value)
{
    if (FSorted == Value)
        return;
    FSorted = Value;
    // Taken before sorting, because afterwards the old index may point to another string.
    const String selected = FItemIndex >= 0 ? FItems->Strings(FItemIndex) : String();
    const bool hadSelection = FItemIndex >= 0;
    FItems->SetSorted(Value);
    // The selection stays with its item.
    FItemIndex = hadSelection ? FItems->IndexOf(selected) : -1;
    Invalidate();
}

void TCustomListBox::SetBorderStyle(TBorderStyle Value)
{
    if (FBorderStyle == Value)
        return;
    FBorderStyle = Value;
    // The border comes from window styles chosen in CreateParams, so an existing window has to be
    // made again to show it.
    if (HandleAllocated())
        RecreateWnd();
}

int TCustomListBox::ItemAtPos(TPoint Pos, bool Existing) const
{
    const TRect client = ClientRect();
    if (Pos.X < client.Left || Pos.X >= client.Right || Pos.Y < client.Top) {
        // Above the client area the top item is the nearest one, unless only a real hit counts.
        // Points beside it give -1 in both modes.
        return Existing ? -1 : (Pos.Y < client.Top ? FTopIndex : -1);
    }
    // With the top at 5 and rows of 16, Y = 40 gives 5 + 2 = 7.
    const int index = FTopIndex + Pos.Y / ItemHeight();
    if (index < Count())
        return index;
    return Existing ? -1 : Count();
}

TRect TCustomListBox::ItemRect(int Index) const
{
    const int h = ItemHeight();
    const int top = (Index - FTopIndex) * h;
    return {0, top, ClientWidth(), top + h};
}

void TCustomListBox::CreateParams(TCreateParams& Params)
{
    Inherited::CreateParams(Params);
    Params.Style |= DWORD{WS_VSCROLL} | DWORD{LBS_NOTIFY} | DWORD{LBS_HASSTRINGS};
    if (FBorderStyle == bsSingle) {
        if (Ctl3D())
            Params.ExStyle |= WS_EX_CLIENTEDGE;
        else
            Params.Style |= WS_BORDER;
    }
    // Windows sends double-click messages only to window classes with this style.
    Params.WindowClassStyle |= CS_DBLCLKS;
}

void TCustomListBox::CreateWnd()
{
    Inherited::CreateWnd();
    // Until the inherited call has made the handle, UpdateScrollBar returns without doing
    // anything, so the state gathered so far is applied now.
    UpdateScrollBar();
}

void TCustomListBox::UpdateScrollBar()
{
    if (!HandleAllocated())
        return;
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The range is inclusive, and Windows stops the thumb at nMax - nPage + 1. For 10 items and 4
    // rows that is 9 - 4 + 1 = 6, the same as MaxTopIndex().
    info.nMax = std::max(0, Count() - 1);
    info.nPage = static_cast<UINT>(VisibleRows());
    info.nPos = FTopIndex;
    SetScrollInfo(Handle(), SB_VERT, &info, true);
}

void TCustomListBox::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case LB_GETCURSEL: Message.Result = FItemIndex; return;
    case LB_SETCURSEL: {
        const int index = static_cast<int>(static_cast<LPARAM>(Message.WParam));
        // Checked here because SetItemIndex throws for an index out of range, whereas a message
        // sender expects a result.
        if (index >= -1 && index < Count()) {
            SetItemIndex(index);
            Message.Result = index;
        } else {
            SetItemIndex(-1);
            Message.Result = -1;   // LB_ERR, as the platform answers for an index out of range
        }
        return;
    }
    case LB_GETCOUNT: Message.Result = Count(); return;
    case LB_GETTOPINDEX: Message.Result = FTopIndex; return;
    case LB_SETTOPINDEX: SetTopIndex(static_cast<int>(Message.WParam)); return;
    case LB_GETITEMHEIGHT: Message.Result = ItemHeight(); return;
    }
    Inherited::WndProc(Message);
}

// ---- painting --------------------------------------------------------------------------------

void TCustomListBox::PaintWindow(HDC DC)
{
    FCanvas->BeginPaint(DC);
    TScopeGuard end([&] { FCanvas->EndPaint(); });
    Paint();
}

void TCustomListBox::Paint()
{
    TCanvas& canvas = *FCanvas;
    canvas.SetFont(Font());
    HDC dc = canvas.Handle();
    const TCustomStyleServices& style = StyleServices();
    ::FillRect(dc, ClientRect(), style.GetSystemColor(Enabled() ? Color() : clBtnFace));
    // One row more than fits wholly, so that a partly visible row at the bottom is painted too.
    const int last = std::min(Count(), FTopIndex + VisibleRows() + 1);
    for (int i = FTopIndex; i < last; ++i)
        DrawItem(i, ItemRect(i), i == FItemIndex);
    if (Focused()) {
        // Without a selection the focus rectangle marks the top item; an empty list shows none.
        const int focusIndex = FItemIndex >= 0 ? FItemIndex : (Count() > 0 ? FTopIndex : -1);
        if (focusIndex >= 0)
            DrawFocusRect(dc, ItemRect(focusIndex));
    }
}

void TCustomListBox::DrawItem(int Index, const TRect& Rect, bool Selected)
{
    HDC dc = FCanvas->Handle();
    const TCustomStyleServices& style = StyleServices();
    TColor text = Enabled() ? Font()->Color() : clGrayText;
    if (Selected) {
        ::FillRect(dc, Rect, style.GetSystemColor(clHighlight));
        if (Enabled())
            text = clHighlightText;
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, style.GetSystemColor(text));
    TRect r = Rect;
    r.Left += 2;
    // DT_NOPREFIX draws an ampersand in an item as it is instead of underlining the next letter.
    DrawTextW(dc, FItems->Strings(Index), r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// ---- input -----------------------------------------------------------------------------------

void TCustomListBox::SelectByUser(int Index)
{
    // An empty list has no valid index, and the clamp below would get an upper bound of -1.
    if (Count() == 0)
        return;
    Index = std::clamp(Index, 0, Count() - 1);
    // Done even if the selection stays the same, so pressing End on a selected last item scrolls
    // back to it.
    MakeVisible(Index);
    if (Index == FItemIndex)
        return;
    FItemIndex = Index;
    Invalidate();
    // Comes last, so that a handler already sees the new index and scroll position.
    Click();
}

void TCustomListBox::KeyDown(WORD& Key, TShiftState Shift)
{
    Inherited::KeyDown(Key, Shift);
    // A page is one row less than the view, which keeps one row in sight as context.
    const int page = std::max(1, VisibleRows() - 1);
    const int current = FItemIndex;
    switch (Key) {
    // With nothing selected, the arrow and page keys begin at the first item. Steps past either
    // end are clamped by SelectByUser.
    case VK_UP: SelectByUser(current < 0 ? 0 : current - 1); break;
    case VK_DOWN: SelectByUser(current < 0 ? 0 : current + 1); break;
    case VK_PRIOR: SelectByUser(current < 0 ? 0 : current - page); break;
    case VK_NEXT: SelectByUser(current < 0 ? 0 : current + page); break;
    case VK_HOME: SelectByUser(0); break;
    case VK_END: SelectByUser(Count() - 1); break;
    default: return;
    }
    // A key handled here is cleared, while the default case returns early and leaves others
    // untouched.
    Key = 0;
}

void TCustomListBox::KeyPress(char16_t& Key)
{
    Inherited::KeyPress(Key);
    if (Key < u' ' || Count() == 0)
        return;
    const std::uint64_t now = GetTickCount64();
    if (now - FSearchTick > SearchResetMs)
        FSearch.clear();
    FSearchTick = now;
    FSearch += Key;
    // One letter typed again and again steps through the items that start with it; more
    // letters narrow the search from the current item on.
    const bool repeated = std::all_of(FSearch.begin(), FSearch.end(), [&](char16_t c) { return c == FSearch[0]; });
    // Typing b twice searches for b from the item after the current one. Typing b, then a,
    // searches for ba and starts at the current item, which may still match. A single letter
    // counts as repeated, so it moves on as well.
    const String prefix = repeated ? FSearch.substr(0, 1) : FSearch;
    const int start = FItemIndex < 0 ? 0 : (repeated ? FItemIndex + 1 : FItemIndex);
    for (int n = 0; n < Count(); ++n) {
        // Wraps past the end: with the last item selected, start can equal Count() and the search
        // goes on at 0.
        const int i = (start + n) % Count();
        const String item = FItems->Strings(i);
        if (item.size() >= prefix.size() && AnsiSameText(item.substr(0, prefix.size()), prefix)) {
            SelectByUser(i);
            break;
        }
    }
    Key = 0;
}

void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        if (CanFocus() && !Focused())
            SetFocus();
        FTracking = true;
        // Capture keeps the moves and the release coming here when the pointer leaves the window.
        SetMouseCapture(true);
        FPressIndex = ItemAtPos({X, Y}, true);
        // The selection follows the press at once, but Click waits for MouseUp. A press below the
        // last item leaves FPressIndex at -1 and the selection alone.
        if (FPressIndex >= 0 && FPressIndex != FItemIndex) {
            FItemIndex = FPressIndex;
            Invalidate();
        }
        if (Shift.Contains(ssDouble))
            DblClick();
    }
    Inherited::MouseDown(Button, Shift, X, Y);
}

void TCustomListBox::MouseMove(TShiftState Shift, int X, int Y)
{
    if (FTracking && Count() > 0) {
        int index = -1;
        // Above or below the client area, each move selects the item just outside the view and
        // MakeVisible scrolls to it.
        if (Y < 0)
            index = std::max(0, FTopIndex - 1);
        else if (Y >= ClientHeight())
            index = std::min(Count() - 1, FTopIndex + VisibleRows());
        else
            index = std::min(ItemAtPos({std::clamp(X, 0, std::max(0, ClientWidth() - 1)), Y}, false), Count() - 1);
        if (index >= 0 && index != FItemIndex) {
            FItemIndex = index;
            MakeVisible(index);
            // Lets the release fire Click even if the press itself hit no item.
            FPressIndex = index;
            Invalidate();
        }
    }
    Inherited::MouseMove(Shift, X, Y);
}

void TCustomListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Worked out before FTracking is cleared below, since it depends on that flag.
    const bool picked = Button == mbLeft && FTracking && FPressIndex >= 0;
    if (Button == mbLeft && FTracking) {
        FTracking = false;
        SetMouseCapture(false);
    }
    Inherited::MouseUp(Button, Shift, X, Y);
    if (picked)
        Click();
}

bool TCustomListBox::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    if (Inherited::DoMouseWheel(Shift, WheelDelta, MousePos))
        return true;
    // One notch of 120 scrolls three rows, upward when positive. A small delta such as 30 divides
    // to 0, and the next line turns it into one row in the same direction.
    const int lines = -WheelDelta * 3 / WHEEL_DELTA;
    SetTopIndex(FTopIndex + (lines != 0 ? lines : (WheelDelta > 0 ? -1 : 1)));
    return true;
}

void TCustomListBox::WMVScroll(TWMScroll& Message)
{
    switch (Message.ScrollCode()) {
    case SB_LINEUP: SetTopIndex(FTopIndex - 1); break;
    case SB_LINEDOWN: SetTopIndex(FTopIndex + 1); break;
    case SB_PAGEUP: SetTopIndex(FTopIndex - VisibleRows()); break;
    case SB_PAGEDOWN: SetTopIndex(FTopIndex + VisibleRows()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetTopIndex(Message.Pos()); break;
    case SB_TOP: SetTopIndex(0); break;
    case SB_BOTTOM: SetTopIndex(MaxTopIndex()); break;
    default: break;
    }
}

void TCustomListBox::WMSize(TWMSize& Message)
{
    Inherited::WMSize(Message);
    // A taller window shows more rows and lowers the limit: 10 items at top 6, growing from 4 to 7
    // rows, move to top 3.
    FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
    UpdateScrollBar();
    Invalidate();
}

void TCustomListBox::WMGetDlgCode(TMessage& Message)
{
    // Without these flags a dialog would use the arrow keys to move between controls.
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void TCustomListBox::WMSetFocus(TWMSetFocus& Message)
{
    Inherited::WMSetFocus(Message);
    // The focus rectangle is painted only while focused, so gaining or losing focus needs a
    // repaint.
    Invalidate();
}

void TCustomListBox::WMKillFocus(TWMKillFocus& Message)
{
    Inherited::WMKillFocus(Message);
    Invalidate();
}

void TCustomListBox::WMCancelMode(TMessage& Message)
{
    // Ends the drag: later moves no longer select, and a release no longer fires Click.
    FTracking = false;
    Inherited::WMCancelMode(Message);
}

void TCustomListBox::CMFontChanged(TMessage& Message)
{
    Inherited::CMFontChanged(Message);
    // Unless a fixed height is set, the font decides the row height and so how many rows fit.
    FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
    UpdateScrollBar();
    Invalidate();
}

void TCustomListBox::CMEnabledChanged(TMessage& Message)
{
    Inherited::CMEnabledChanged(Message);
    Invalidate();
}
