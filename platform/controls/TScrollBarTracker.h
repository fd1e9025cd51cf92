#pragma once
// Internal to the controls layer: the mouse operation of a window's standard scroll bar, from
// the press on an arrow, the page area or the thumb to the release, and the "Scroll Here" of
// the bar's context menu. The bar's state and geometry stay with the window manager.

#include "Backend.h"
#include "TTimerQueue.h"
#include "TickrowExport.h"

struct TWindow;

// The parts of a standard scroll bar a press can hit.
enum class TBarPart { None, ArrowUp, ArrowDown, PageUp, PageDown, Thumb };

class TICKROW_API TScrollBarTracker {
public:
    // A left press on bar Bar of W at Local (window coordinates).
    void Begin(TWindow* W, int Bar, TPoint Local);
    // A mouse event while tracking (Active()).
    void Mouse(const TRawEvent& Event);
    bool Active() const { return FDrag.Wnd != nullptr; }
    bool On(const TWindow* W) const;
    void Stop();
    // Ends the tracking of W's bars, as the platform's default for WM_CANCELMODE does.
    void Cancel(const TWindow* W)
    {
        if (On(W))
            Stop();
    }
    // Where the thumb of W's bar is drawn: the dragged position while it is dragged.
    int ThumbPos(const TWindow* W, int Bar) const;
    // GetScrollInfo's nTrackPos: the dragged position, or the menu's while it sends it.
    int TrackPos(const TWindow* W, int Bar) const;
    // The pressed part Part of W's bar is under the cursor (drawn pushed).
    bool Pushed(const TWindow* W, int Bar, TBarPart Part) const;
    // Sends W a scroll code chosen from the bar's context menu, then SB_ENDSCROLL; while
    // SB_THUMBPOSITION is handled, the track position reads Pos.
    void SendMenuScroll(HWND Wnd, int Bar, WORD Code, int Pos);

private:
    void Action();
    bool Lost();
    bool Dragging(const TWindow* W, int Bar) const;
    static void SendScroll(HWND Wnd, int Bar, WORD Code, int Pos);

    struct TDrag {
        HWND Wnd = nullptr;
        int Bar = SB_VERT;
        TBarPart Part = TBarPart::None;
        int GrabOffset = 0;      // cursor to thumb start, while dragging
        int TrackPos = 0;
        bool Over = true;        // the cursor is over the pressed part
        TTimerQueue::TTimerId Repeat = 0;
        TPoint LastLocal;
    } FDrag;

    struct TMenuTrack {
        HWND Wnd = nullptr;
        int Bar = SB_VERT;
        int Pos = 0;
    } FMenuTrack;
};
