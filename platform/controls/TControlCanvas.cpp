// Control canvases: the paint's device context, or one of their own for immediate painting.

#include "TControlCanvas.h"

#include "Exceptions.h"
#include "TWinControl.h"
#include "WinApi.h"
#include "WindowManager.h"

// Gives a control's drawing its device context from one of two sources. BeginPaint lends the
// caller's context until EndPaint; outside a paint, CreateHandle builds one over the top-level
// window's backing and registers the canvas with the window manager. FreeControlHandle undoes only
// the second kind.
TControlCanvas::~TControlCanvas()
{
    FreeControlHandle();
    WM().UnregisterCanvas(this);
}

void TControlCanvas::FreeControlHandle()
{
    if (!FOwnDC)
        return;
    // The handle is cleared first, so the canvas never points at a destroyed context.
    SetHandle(nullptr);
    FOwnDC.reset();
    WM().UnregisterCanvas(this);
}

void TControlCanvas::BeginPaint(HDC DC)
{
    FreeControlHandle();
    SetHandle(DC);
    FPainting = true;
}

void TControlCanvas::EndPaint()
{
    FPainting = false;
    SetHandle(nullptr);
}

void TControlCanvas::CreateHandle()
{
    if (FPainting || FOwnDC)
        return;
    TWindowManager& wm = WM();
    HWND wnd = nullptr;
    TRect within;     // the control in its window's client coordinates
    if (auto* w = dynamic_cast<TWinControl*>(FControl)) {
        wnd = w->Handle();
        TRect c;
        GetClientRect(wnd, &c);
        within = c;
    } else {
        TWinControl* parent = FControl->Parent();
        if (!parent)
            throw EInvalidOperation(u"Control '" + FControl->Name() + u"' has no parent window");
        wnd = parent->Handle();
        within = FControl->BoundsRect();
    }
    TWindow* w = wm.CheckWindow(wnd, "TControlCanvas");
    TWindow* top = wm.TopOf(w);
    TPoint client = wm.ClientOriginInTop(w);
    TPoint origin{client.X + within.Left, client.Y + within.Top};
    TRect visible = wm.VisibleClientInTop(w);
    TRect r = within;
    // With the client origin at (10, 30) and a control at (20, 5) sized 100 x 40, r is (30, 35,
    // 130, 75). If the window shows only up to x = 100, logical becomes (0, 0, 70, 40).
    OffsetRect(r, client.X, client.Y);
    visible = IntersectRect(visible, r);
    TRect logical = visible;
    OffsetRect(logical, -origin.X, -origin.Y);
    FOwnDC = CreateDeviceContext(*top->Backing, origin, logical);
    FOwnDC->SetOwner(static_cast<const TControl*>(FControl));
    SetHandle(FOwnDC.get());
    wm.RegisterCanvas(this);
    // What is drawn now reaches the screen at the end of the current message.
    wm.AddPending(top, visible);
}
