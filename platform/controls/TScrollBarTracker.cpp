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

void TScrollBarTracker::SendScroll(TWindow* W, int Bar, WORD Code, int Pos)
{
    if (WM().IsLive(W))
        SendMessage(W, Bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MakeWParam(Code, Pos), 0);
}

void TScrollBarTracker::Begin(TWindow* W, int Bar, TPoint Local)
{
    TWindowManager& wm = WM();
    TBarPart part = wm.BarPartAt(W, Bar, Local);
    if (part == TBarPart::None || !W->EnabledBit() || !wm.BarUsable(W, Bar))
        return;
    Stop();
    FDrag.Wnd = W;
    FDrag.Bar = Bar;
    FDrag.Part = part;
    FDrag.Over = true;
    FDrag.LastLocal = Local;
    FDrag.TrackPos = W->Bars[Bar].Info.nPos;
    wm.ScrollBarChanged(W, Bar);
    if (part == TBarPart::Thumb) {
        FDrag.GrabOffset = Along(Bar, Local) - wm.BarThumb(W, Bar, FDrag.TrackPos).Start;
        return;
    }
    Action();
    if (FDrag.Wnd == W)
        FDrag.Repeat = wm.Timers().Add(W, 0, RepeatDelayMs, RepeatIntervalMs, [this] { Action(); });
}

bool TScrollBarTracker::Lost()
{
    TWindowManager& wm = WM();
    if (FDrag.Wnd && wm.IsLive(FDrag.Wnd) && wm.IsVisible(FDrag.Wnd) && FDrag.Wnd->EnabledBit())
        return false;
    // Its window went away, was hidden or disabled: it gets no more scroll messages.
    Stop();
    return true;
}

void TScrollBarTracker::Action()
{
    if (Lost() || !FDrag.Over)
        return;
    TWindow* W = FDrag.Wnd;
    switch (FDrag.Part) {
    case TBarPart::ArrowUp:
        SendScroll(W, FDrag.Bar, SB_LINEUP, 0);
        break;
    case TBarPart::ArrowDown:
        SendScroll(W, FDrag.Bar, SB_LINEDOWN, 0);
        break;
    case TBarPart::PageUp:
    case TBarPart::PageDown: {
        TBarThumb thumb = WM().BarThumb(W, FDrag.Bar, W->Bars[FDrag.Bar].Info.nPos);
        int a = Along(FDrag.Bar, FDrag.LastLocal);
        if (FDrag.Part == TBarPart::PageUp && a < thumb.Start)
            SendScroll(W, FDrag.Bar, SB_PAGEUP, 0);
        else if (FDrag.Part == TBarPart::PageDown && a >= thumb.Start + thumb.Length)
            SendScroll(W, FDrag.Bar, SB_PAGEDOWN, 0);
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
    TWindow* W = FDrag.Wnd;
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
                SendScroll(W, bar, SB_THUMBTRACK, FDrag.TrackPos);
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
    if (FDrag.Part == TBarPart::Thumb)
        SendScroll(W, bar, SB_THUMBPOSITION, FDrag.TrackPos);
    Stop();
    SendScroll(W, bar, SB_ENDSCROLL, 0);
}

void TScrollBarTracker::Stop()
{
    TWindowManager& wm = WM();
    if (FDrag.Repeat)
        wm.Timers().Remove(FDrag.Repeat);
    TWindow* W = FDrag.Wnd;
    int bar = FDrag.Bar;
    FDrag = {};
    if (W && wm.IsLive(W))
        wm.ScrollBarChanged(W, bar);
}

int TScrollBarTracker::ThumbPos(const TWindow* W, int Bar) const
{
    if (FDrag.Wnd == W && FDrag.Bar == Bar && FDrag.Part == TBarPart::Thumb)
        return FDrag.TrackPos;
    return W->Bars[Bar].Info.nPos;
}

int TScrollBarTracker::TrackPos(const TWindow* W, int Bar) const
{
    if (FMenuTrack.Wnd == W && FMenuTrack.Bar == Bar && !(FDrag.Wnd == W && FDrag.Bar == Bar && FDrag.Part == TBarPart::Thumb))
        return FMenuTrack.Pos;
    return ThumbPos(W, Bar);
}

bool TScrollBarTracker::Pushed(const TWindow* W, int Bar, TBarPart Part) const
{
    return FDrag.Wnd == W && FDrag.Bar == Bar && FDrag.Part == Part && FDrag.Over;
}

void TScrollBarTracker::SendMenuScroll(TWindow* W, int Bar, WORD Code, int Pos)
{
    if (Code == SB_THUMBPOSITION) {
        FMenuTrack = {W, Bar, Pos};
        TScopeGuard done([this] { FMenuTrack = {}; });
        SendScroll(W, Bar, Code, Pos);
    } else {
        SendScroll(W, Bar, Code, 0);
    }
    SendScroll(W, Bar, SB_ENDSCROLL, 0);
}
