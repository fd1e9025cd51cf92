// Press on an arrow: SB_LINEUP / SB_LINEDOWN now and, while held over it, again after 400 ms
// and every 50 ms; on the page area: SB_PAGEUP / SB_PAGEDOWN likewise until the thumb reaches
// the cursor; on the thumb: SB_THUMBTRACK on every move (GetScrollInfo's nTrackPos follows),
// SB_THUMBPOSITION where it is dropped. Every operation ends with SB_ENDSCROLL.

#include "TScrollBarTracker.h"

#include "ScopeGuard.h"
#include "WinApi.h"
#include "WindowManager.h"

namespace {

constexpr int RepeatDelayMs = 400;
constexpr int RepeatIntervalMs = 50;

int Along(int Bar, TPoint P) { return Bar == SB_VERT ? P.Y : P.X; }

} // namespace

// A handler of an earlier scroll message may have destroyed the window, so each send checks that
// it is still live.
void TScrollBarTracker::SendScroll(HWND Wnd, int Bar, WORD Code, int Pos)
{
    if (WM().IsLive(Wnd))
        SendMessage(Wnd, Bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MakeWParam(Code, Pos), 0);
}

// Starts an operation only on a usable bar of an enabled window, and ends any that was still
// running.
void TScrollBarTracker::Begin(TWindow* W, int Bar, TPoint Local)
{
    TWindowManager& wm = WM();
    TBarPart part = wm.BarPartAt(W, Bar, Local);
    if (part == TBarPart::None || !W->EnabledBit() || !wm.BarUsable(W, Bar))
        return;
    Stop();
    FDrag.Wnd = W->Handle;
    FDrag.Bar = Bar;
    FDrag.Part = part;
    FDrag.Over = true;
    FDrag.LastLocal = Local;
    // Starting from the current position means a press on the thumb sends no SB_THUMBTRACK until
    // the position really differs.
    FDrag.TrackPos = W->Bars[Bar].Info.nPos;
    wm.ScrollBarChanged(W, Bar);
    if (part == TBarPart::Thumb) {
        // Remembers where the thumb was gripped so that it does not jump to the cursor: with its
        // start at 40 and a press at 46 the offset is 6, and a move to 56 puts the start at 50.
        FDrag.GrabOffset = Along(Bar, Local) - wm.BarThumb(W, Bar, FDrag.TrackPos).Start;
        return;
    }
    Action();
    // The handler called through Action may have ended the operation, which clears FDrag.Wnd; then
    // no repeat timer may be left behind.
    if (FDrag.Wnd == W->Handle)
        FDrag.Repeat = wm.Timers().Add(W->Handle, 0, RepeatDelayMs, RepeatIntervalMs, [this] { Action(); });
}

// Also stops the operation when it answers true, so callers must leave FDrag alone and return.
bool TScrollBarTracker::Lost()
{
    TWindowManager& wm = WM();
    TWindow* W = wm.Find(FDrag.Wnd);
    if (W && wm.IsVisible(W) && W->EnabledBit())
        return false;
    // Its window went away, was hidden or disabled: it gets no more scroll messages.
    Stop();
    return true;
}

void TScrollBarTracker::Action()
{
    // Off the part, the timer keeps running but sends nothing, so scrolling resumes when the
    // cursor returns.
    if (Lost() || !FDrag.Over)
        return;
    HWND Wnd = FDrag.Wnd;
    TWindow* W = WM().Find(Wnd);
    switch (FDrag.Part) {
    case TBarPart::ArrowUp:
        SendScroll(Wnd, FDrag.Bar, SB_LINEUP, 0);
        break;
    case TBarPart::ArrowDown:
        SendScroll(Wnd, FDrag.Bar, SB_LINEDOWN, 0);
        break;
    case TBarPart::PageUp:
    case TBarPart::PageDown: {
        // Measured anew each time, as the last page step may have moved the thumb. With the cursor
        // at 90, a thumb from 40 to 60 pages down; once it spans 80 to 100, nothing is sent.
        TBarThumb thumb = WM().BarThumb(W, FDrag.Bar, W->Bars[FDrag.Bar].Info.nPos);
        int a = Along(FDrag.Bar, FDrag.LastLocal);
        if (FDrag.Part == TBarPart::PageUp && a < thumb.Start)
            SendScroll(Wnd, FDrag.Bar, SB_PAGEUP, 0);
        else if (FDrag.Part == TBarPart::PageDown && a >= thumb.Start + thumb.Length)
            SendScroll(Wnd, FDrag.Bar, SB_PAGEDOWN, 0);
        break;
    }
    default:
        break;
    }
}

void TScrollBarTracker::Mouse(const TRawEvent& E)
{
    if (Lost())
        return;
    TWindowManager& wm = WM();
    HWND Wnd = FDrag.Wnd;
    TWindow* W = wm.Find(Wnd);
    int bar = FDrag.Bar;
    TPoint o = wm.ScreenOrigin(W);
    TPoint local{E.Pos.X - o.X, E.Pos.Y - o.Y};
    FDrag.LastLocal = local;
    if (E.Kind == TRawEventKind::MouseMove) {
        if (FDrag.Part == TBarPart::Thumb) {
            int pos = wm.ThumbPosFor(W, bar, Along(bar, local) - FDrag.GrabOffset);
            if (pos != FDrag.TrackPos) {
                FDrag.TrackPos = pos;
                wm.ScrollBarChanged(W, bar);
                SendScroll(Wnd, bar, SB_THUMBTRACK, FDrag.TrackPos);
            }
        } else {
            bool over = wm.BarRect(W, bar).Contains(local);
            if (FDrag.Part == TBarPart::ArrowUp || FDrag.Part == TBarPart::ArrowDown)
                over = wm.BarPartAt(W, bar, local) == FDrag.Part;
            if (over != FDrag.Over) {
                FDrag.Over = over;
                wm.ScrollBarChanged(W, bar);
            }
        }
        return;
    }
    if (E.Kind != TRawEventKind::MouseUp || E.Button != TRawButton::Left)
        return;
    {
        // The drag ends even when the window refuses the drop (a record it cannot leave):
        // the bar must not go on taking the mouse. The drop is sent while the track position
        // still answers for it.
        TScopeGuard end([this] { Stop(); });
        if (FDrag.Part == TBarPart::Thumb)
            SendScroll(Wnd, bar, SB_THUMBPOSITION, FDrag.TrackPos);
    }
    SendScroll(Wnd, bar, SB_ENDSCROLL, 0);
}

void TScrollBarTracker::Stop()
{
    TWindowManager& wm = WM();
    if (FDrag.Repeat)
        wm.Timers().Remove(FDrag.Repeat);
    HWND Wnd = FDrag.Wnd;
    int bar = FDrag.Bar;
    // Cleared before ScrollBarChanged, so Pushed and ThumbPos already describe the bar at rest.
    FDrag = {};
    if (TWindow* W = wm.Find(Wnd))
        wm.ScrollBarChanged(W, bar);
}

bool TScrollBarTracker::On(const TWindow* W) const { return W && FDrag.Wnd && FDrag.Wnd == W->Handle; }

bool TScrollBarTracker::Dragging(const TWindow* W, int Bar) const
{
    return On(W) && FDrag.Bar == Bar && FDrag.Part == TBarPart::Thumb;
}

// During a drag the thumb follows the cursor, even if the window has not updated nPos.
int TScrollBarTracker::ThumbPos(const TWindow* W, int Bar) const
{
    if (Dragging(W, Bar))
        return FDrag.TrackPos;
    return W->Bars[Bar].Info.nPos;
}

int TScrollBarTracker::TrackPos(const TWindow* W, int Bar) const
{
    // A real thumb drag on the same bar goes before the menu's position.
    if (FMenuTrack.Wnd && FMenuTrack.Wnd == W->Handle && FMenuTrack.Bar == Bar && !Dragging(W, Bar))
        return FMenuTrack.Pos;
    return ThumbPos(W, Bar);
}

bool TScrollBarTracker::Pushed(const TWindow* W, int Bar, TBarPart Part) const
{
    return On(W) && FDrag.Bar == Bar && FDrag.Part == Part && FDrag.Over;
}

void TScrollBarTracker::SendMenuScroll(HWND Wnd, int Bar, WORD Code, int Pos)
{
    if (Code == SB_THUMBPOSITION) {
        // The message carries only 16 bits of Pos, so 70000 would arrive as 4464; while the
        // handler runs, TrackPos answers the full value. The guard clears it even if the handler
        // throws.
        FMenuTrack = {Wnd, Bar, Pos};
        TScopeGuard done([this] { FMenuTrack = {}; });
        SendScroll(Wnd, Bar, Code, Pos);
    } else {
        SendScroll(Wnd, Bar, Code, 0);
    }
    SendScroll(Wnd, Bar, SB_ENDSCROLL, 0);
}
