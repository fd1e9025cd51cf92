// The scroll-bar context menu: a pop-up that holds the mouse while open, sends the chosen
// code and SB_ENDSCROLL to its window, and goes away on a choice or a press elsewhere.

#include "ScrollBarMenu.h"

#include "MessagePump.h"
#include "PopupWindow.h"
#include "WinApi.h"
#include "WindowManager.h"

#include <algorithm>

namespace {

// At most one menu is open, and this pointer owns it.
TScrollBarMenu* OpenMenu = nullptr;
unsigned LastSerial = 0;

constexpr int SeparatorHeight = 7;
constexpr int TextIndent = 12;

} // namespace

TScrollBarMenu* TScrollBarMenu::Current() { return OpenMenu; }

// The pointer is cleared before the delete, so code that runs during destruction finds no current
// menu.
void TScrollBarMenu::DestroyCurrent()
{
    TScrollBarMenu* m = OpenMenu;
    OpenMenu = nullptr;
    delete m;
}

// Replaces an open menu, then measures, places and shows the new one. The window must exist before
// the capture is set, hence HandleNeeded first.
void TScrollBarMenu::Open(HWND Target, int Bar, int HerePos, TPoint At)
{
    DestroyCurrent();
    auto* m = new TScrollBarMenu(Target, Bar, HerePos);
    OpenMenu = m;
    // Paint uses the same font, so the widths measured here match what is drawn.
    m->Canvas()->Font()->Assign(*m->Font());
    int width = 0;
    for (const TItem& i : m->FItems)
        width = std::max(width, m->Canvas()->TextWidth(i.Caption));
    // An indent on both sides plus 2 for the border: a widest caption of 80 gives 106.
    width += 2 * TextIndent + 2;
    // The last item's bottom is the height of all items. With 19 per item, seven items and three
    // separators give 154, and the window gets 156.
    int height = m->ItemRect(m->ItemCount() - 1).Bottom + 2;
    const TPoint p = PlacePopupAt(At, {width, height});
    m->SetBounds(p.X, p.Y, width, height);
    m->SetVisible(true);
    m->HandleNeeded();
    SetCaptureControl(m);
}

// Created without an owner, so freeing it is left to DestroyCurrent.
TScrollBarMenu::TScrollBarMenu(HWND Target, int Bar, int HerePos) : Inherited(nullptr), FTarget(Target), FBar(Bar), FHerePos(HerePos), FSerial(++LastSerial)
{
    SetVisible(false);
    SetColor(clMenu);
    // It holds the mouse from opening to closing, not press by press.
    FControlStyle >> csCaptureMouse;
    // Only the captions depend on the direction; the codes are the same for both bars. An empty
    // caption marks a separator, whose code is not used.
    bool vert = Bar == SB_VERT;
    FItems = {
        {u"Scroll Here", SB_THUMBPOSITION},
        {u"", 0},
        {vert ? u"Top" : u"Left Edge", SB_TOP},
        {vert ? u"Bottom" : u"Right Edge", SB_BOTTOM},
        {u"", 0},
        {vert ? u"Page Up" : u"Page Left", SB_PAGEUP},
        {vert ? u"Page Down" : u"Page Right", SB_PAGEDOWN},
        {u"", 0},
        {vert ? u"Scroll Up" : u"Scroll Left", SB_LINEUP},
        {vert ? u"Scroll Down" : u"Scroll Right", SB_LINEDOWN},
    };
}

void TScrollBarMenu::CreateParams(TCreateParams& Params)
{
    Inherited::CreateParams(Params);
    SetPopupParams(Params, TPopupActivation::Never);
    Params.WndParent = nullptr;
}

int TScrollBarMenu::ItemHeight() const
{
    return Canvas()->TextHeight(u"Wg") + 6;
}

// Adds up the heights before Index, as separators are lower than items. The bottom of one item is
// the top of the next.
TRect TScrollBarMenu::ItemRect(int Index) const
{
    int top = 0;
    for (int i = 0; i < Index; ++i)
        top += FItems[static_cast<size_t>(i)].Caption.empty() ? SeparatorHeight : ItemHeight();
    int h = FItems.at(static_cast<size_t>(Index)).Caption.empty() ? SeparatorHeight : ItemHeight();
    return {0, top, std::max(ClientWidth(), 0), top + h};
}

// The bottom edge is exclusive, so a shared edge belongs to the lower item. Separators answer -1
// and can be neither highlighted nor chosen.
int TScrollBarMenu::ItemAt(int Y) const
{
    if (Y < 0)
        return -1;
    for (int i = 0; i < ItemCount(); ++i)
        if (TRect r = ItemRect(i); Y >= r.Top && Y < r.Bottom)
            return FItems[static_cast<size_t>(i)].Caption.empty() ? -1 : i;
    return -1;
}

void TScrollBarMenu::Paint()
{
    TCanvas* c = Canvas();
    c->Font()->Assign(*Font());
    c->Brush()->SetColor(clMenu);
    c->FillRect(ClientRect());
    for (int i = 0; i < ItemCount(); ++i) {
        TRect r = ItemRect(i);
        const TItem& item = FItems[static_cast<size_t>(i)];
        if (item.Caption.empty()) {
            c->Pen()->SetColor(clBtnShadow);
            c->MoveTo(r.Left + 2, r.Top + SeparatorHeight / 2);
            c->LineTo(r.Right - 2, r.Top + SeparatorHeight / 2);
            continue;
        }
        bool hot = i == FHot;
        c->Brush()->SetColor(hot ? clHighlight : clMenu);
        c->Font()->SetColor(hot ? clHighlightText : clMenuText);
        // The 3 above the text is half of the 6 that ItemHeight adds.
        c->TextRect(r, r.Left + TextIndent, r.Top + 3, item.Caption);
    }
}

void TScrollBarMenu::MouseMove(TShiftState Shift, int X, int Y)
{
    Inherited::MouseMove(Shift, X, Y);
    // With the mouse captured, moves outside the menu arrive too; they clear the highlight.
    int hot = ClientRect().Contains({X, Y}) ? ItemAt(Y) : -1;
    if (hot != FHot) {
        FHot = hot;
        Invalidate();
    }
}

void TScrollBarMenu::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The menu holds the mouse: a press elsewhere only closes it.
    if (!ClientRect().Contains({X, Y})) {
        Close();
        return;
    }
    Inherited::MouseDown(Button, Shift, X, Y);
}

void TScrollBarMenu::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    Inherited::MouseUp(Button, Shift, X, Y);
    // A release outside is ignored, so letting go of the button that opened the menu does not
    // close it.
    if (FClosing || !ClientRect().Contains({X, Y}))
        return;
    if (int i = ItemAt(Y); i >= 0)
        Choose(i);
}

// The FClosing test keeps the capture change caused by Close itself from closing the menu again.
void TScrollBarMenu::WndProc(TMessage& Message)
{
    Inherited::WndProc(Message);
    // Losing the mouse (WM_CANCELMODE, another capture, the application deactivated) closes it.
    if ((Message.Msg == WM_CAPTURECHANGED || Message.Msg == WM_CANCELMODE || Message.Msg == WM_ACTIVATEAPP) && !FClosing)
        Close();
}

// The menu closes before the scroll is sent, so the target's handlers run without it holding the
// mouse. The members stay readable because Close only posts the deletion. The target may have gone
// while the menu was open, hence IsLive.
void TScrollBarMenu::Choose(int Index)
{
    WORD code = FItems[static_cast<size_t>(Index)].Code;
    Close();
    if (WM().IsLive(FTarget))
        WM().SendMenuScroll(FTarget, FBar, code, FHerePos);
}

void TScrollBarMenu::Close()
{
    if (FClosing)
        return;
    // Set before hiding and releasing, since both can send messages back into WndProc.
    FClosing = true;
    SetVisible(false);
    if (GetCaptureControl() == this)
        ReleaseCapture();
    // Freed once its own handler has returned (unless another menu took its place by then).
    PostCall([serial = FSerial] {
        // Compared by serial and not by address, because a newer menu could be allocated where
        // this one was.
        if (OpenMenu && OpenMenu->FSerial == serial)
            DestroyCurrent();
    });
}
