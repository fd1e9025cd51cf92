// The standard scroll bars of windows with WS_VSCROLL / WS_HSCROLL: their SCROLLINFO state,
// geometry, painting, and operation with the mouse. The bar never moves its own position: it
// sends WM_VSCROLL / WM_HSCROLL and the window answers with SetScrollInfo / SetScrollPos.
//
// Press on an arrow: SB_LINEUP / SB_LINEDOWN now and, while held over it, again after 400 ms
// and every 50 ms; on the page area: SB_PAGEUP / SB_PAGEDOWN likewise until the thumb reaches
// the cursor; on the thumb: SB_THUMBTRACK on every move (GetScrollInfo's nTrackPos follows),
// SB_THUMBPOSITION where it is dropped. Every operation ends with SB_ENDSCROLL.

#include "WindowManager.h"

#include "ScopeGuard.h"
#include "ScrollBarMenu.h"

#include "Exceptions.h"
#include "Gdi.h"
#include "TWinControl.h"
#include "WinApi.h"

#include <algorithm>

namespace {

constexpr int RepeatDelayMs = 400;
constexpr int RepeatIntervalMs = 50;
constexpr int MinThumb = 8;

bool Needed(const SCROLLINFO& I)
{
    return I.nMax > I.nMin && static_cast<long long>(I.nPage) <= static_cast<long long>(I.nMax) - I.nMin;
}

long long MaxPos(const SCROLLINFO& I)
{
    long long page = I.nPage ? I.nPage : 1;
    return std::max<long long>(I.nMin, static_cast<long long>(I.nMax) - page + 1);
}

void Normalize(SCROLLINFO& I)
{
    long long range = static_cast<long long>(I.nMax) - I.nMin + 1;
    if (range < 0)
        range = 0;
    if (static_cast<long long>(I.nPage) > range)
        I.nPage = static_cast<UINT>(range);
    I.nPos = static_cast<int>(std::clamp<long long>(I.nPos, I.nMin, std::max<long long>(I.nMin, MaxPos(I))));
}

TWindow* BarWindow(HWND Wnd, int Bar, const char* Where)
{
    WM().CheckWindow(Wnd, Where);
    if (Bar != SB_HORZ && Bar != SB_VERT)
        throw EInvalidOperation(u"Only SB_HORZ and SB_VERT name a window's standard scroll bar (" + UTF8ToString(Where) + u")");
    return Wnd;
}

} // namespace

TRect TWindowManager::BarRect(const TWindow* W, int Bar) const
{
    TRect ins = FrameInsets(W);
    TRect c = ClientInWindow(W);
    if (Bar == SB_VERT)
        return {c.Right, ins.Top, c.Right + GetSystemMetrics(SM_CXVSCROLL), c.Bottom};
    return {ins.Left, c.Bottom, c.Right, c.Bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

void TWindowManager::BarThumb(const TWindow* W, int Bar, int& Start, int& Length, int& TrackStart, int& TrackLength, int Pos) const
{
    TRect r = BarRect(W, Bar);
    bool vert = Bar == SB_VERT;
    int len = vert ? r.Height() : r.Width();
    int arrow = std::min(vert ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL), len / 2);
    TrackStart = (vert ? r.Top : r.Left) + arrow;
    TrackLength = std::max(0, len - 2 * arrow);
    const SCROLLINFO& I = W->Bars[Bar].Info;
    Start = TrackStart;
    Length = 0;
    long long range = static_cast<long long>(I.nMax) - I.nMin + 1;
    if (range <= 1 || !Needed(I) || W->Bars[Bar].DisabledArrows == ESB_DISABLE_BOTH)
        return;
    int thumb = I.nPage ? static_cast<int>(std::max<long long>(MinThumb, TrackLength * static_cast<long long>(I.nPage) / range))
                        : std::max(MinThumb, arrow);
    if (thumb > TrackLength)
        return;
    long long span = MaxPos(I) - I.nMin;
    long long pos = std::clamp<long long>(Pos, I.nMin, MaxPos(I));
    Length = thumb;
    Start = TrackStart + (span > 0 ? static_cast<int>((TrackLength - thumb) * (pos - I.nMin) / span) : 0);
}

TWindowManager::TBarPart TWindowManager::BarPartAt(const TWindow* W, int Bar, TPoint Local) const
{
    TRect r = BarRect(W, Bar);
    if (!r.Contains(Local))
        return TBarPart::None;
    int start, length, trackStart, trackLength;
    int pos = FBar.Wnd == W && FBar.Bar == Bar && FBar.Part == TBarPart::Thumb ? FBar.TrackPos : W->Bars[Bar].Info.nPos;
    BarThumb(W, Bar, start, length, trackStart, trackLength, pos);
    int a = Bar == SB_VERT ? Local.Y : Local.X;
    if (a < trackStart)
        return TBarPart::ArrowUp;
    if (a >= trackStart + trackLength)
        return TBarPart::ArrowDown;
    if (length == 0)
        return TBarPart::None;
    if (a < start)
        return TBarPart::PageUp;
    if (a >= start + length)
        return TBarPart::PageDown;
    return TBarPart::Thumb;
}

void TWindowManager::PaintScrollBars(TWindow* W, HDC DC)
{
    for (int bar : {SB_VERT, SB_HORZ}) {
        if (!BarVisible(W, bar))
            continue;
        TRect r = BarRect(W, bar);
        if (r.IsEmpty())
            continue;
        bool vert = bar == SB_VERT;
        const TScrollBarState& st = W->Bars[bar];
        int start, length, trackStart, trackLength;
        bool tracking = FBar.Wnd == W && FBar.Bar == bar;
        int pos = tracking && FBar.Part == TBarPart::Thumb ? FBar.TrackPos : st.Info.nPos;
        BarThumb(W, bar, start, length, trackStart, trackLength, pos);
        bool disabled = !Needed(st.Info) || st.DisabledArrows == ESB_DISABLE_BOTH || !W->EnabledBit();
        TRect a1 = vert ? TRect{r.Left, r.Top, r.Right, trackStart} : TRect{r.Left, r.Top, trackStart, r.Bottom};
        TRect a2 = vert ? TRect{r.Left, trackStart + trackLength, r.Right, r.Bottom} : TRect{trackStart + trackLength, r.Top, r.Right, r.Bottom};
        TRect track = vert ? TRect{r.Left, trackStart, r.Right, trackStart + trackLength} : TRect{trackStart, r.Top, trackStart + trackLength, r.Bottom};
        FillRect(DC, track, clScrollBar);
        unsigned inactive = disabled ? DFCS_INACTIVE : 0;
        bool up = tracking && FBar.Part == TBarPart::ArrowUp && FBar.Over;
        bool down = tracking && FBar.Part == TBarPart::ArrowDown && FBar.Over;
        DrawFrameControl(DC, a1, DFC_SCROLL, (vert ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | inactive | (up ? DFCS_PUSHED | DFCS_FLAT : 0));
        DrawFrameControl(DC, a2, DFC_SCROLL, (vert ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | inactive | (down ? DFCS_PUSHED | DFCS_FLAT : 0));
        if (length > 0 && !disabled) {
            TRect thumb = vert ? TRect{r.Left, start, r.Right, start + length} : TRect{start, r.Top, start + length, r.Bottom};
            DrawFrameControl(DC, thumb, DFC_BUTTON, DFCS_BUTTONPUSH);
        }
    }
    if (BarVisible(W, SB_VERT) && BarVisible(W, SB_HORZ)) {
        TRect v = BarRect(W, SB_VERT);
        TRect h = BarRect(W, SB_HORZ);
        FillRect(DC, TRect{v.Left, h.Top, v.Right, h.Bottom}, clBtnFace);
    }
}

void TWindowManager::ScrollBarChanged(TWindow* W, int Bar)
{
    if (!BarVisible(W, Bar) || !IsVisible(W))
        return;
    TPoint o = WindowOriginInTop(W);
    TRect r = BarRect(W, Bar);
    OffsetRect(r, o.X, o.Y);
    MarkDirty(W, r);
}

void TWindowManager::SendScroll(TWindow* W, int Bar, WORD Code, int Pos)
{
    if (IsLive(W))
        SendMessage(W, Bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MakeWParam(Code, Pos), 0);
}

void TWindowManager::BeginBarTracking(TWindow* W, int Bar, TPoint Local)
{
    TBarPart part = BarPartAt(W, Bar, Local);
    if (part == TBarPart::None || !W->EnabledBit() || W->Bars[Bar].DisabledArrows == ESB_DISABLE_BOTH || !Needed(W->Bars[Bar].Info))
        return;
    StopBarTracking();
    FBar.Wnd = W;
    FBar.Bar = Bar;
    FBar.Part = part;
    FBar.Over = true;
    FBar.LastLocal = Local;
    FBar.TrackPos = W->Bars[Bar].Info.nPos;
    ScrollBarChanged(W, Bar);
    if (part == TBarPart::Thumb) {
        int start, length, trackStart, trackLength;
        BarThumb(W, Bar, start, length, trackStart, trackLength, FBar.TrackPos);
        FBar.GrabOffset = (Bar == SB_VERT ? Local.Y : Local.X) - start;
        return;
    }
    BarAction(true);
    if (FBar.Wnd == W)
        FBar.Repeat = AddTimer(W, 0, RepeatDelayMs, RepeatIntervalMs, [this] { BarAction(false); });
}

bool TWindowManager::BarTrackingLost()
{
    TWindow* W = FBar.Wnd;
    if (W && IsLive(W) && IsVisible(W) && W->EnabledBit())
        return false;
    // Its window went away, was hidden or disabled: it gets no more scroll messages.
    StopBarTracking();
    return true;
}

void TWindowManager::BarAction(bool First)
{
    (void)First;
    if (BarTrackingLost())
        return;
    TWindow* W = FBar.Wnd;
    int bar = FBar.Bar;
    switch (FBar.Part) {
    case TBarPart::ArrowUp:
        if (FBar.Over)
            SendScroll(W, bar, SB_LINEUP, 0);
        break;
    case TBarPart::ArrowDown:
        if (FBar.Over)
            SendScroll(W, bar, SB_LINEDOWN, 0);
        break;
    case TBarPart::PageUp:
    case TBarPart::PageDown: {
        if (!FBar.Over)
            break;
        int start, length, trackStart, trackLength;
        BarThumb(W, bar, start, length, trackStart, trackLength, W->Bars[bar].Info.nPos);
        int a = bar == SB_VERT ? FBar.LastLocal.Y : FBar.LastLocal.X;
        if (FBar.Part == TBarPart::PageUp && a < start)
            SendScroll(W, bar, SB_PAGEUP, 0);
        else if (FBar.Part == TBarPart::PageDown && a >= start + length)
            SendScroll(W, bar, SB_PAGEDOWN, 0);
        break;
    }
    default:
        break;
    }
}

void TWindowManager::BarTrackingMouse(const TRawEvent& E)
{
    if (BarTrackingLost())
        return;
    TWindow* W = FBar.Wnd;
    int bar = FBar.Bar;
    TPoint o = ScreenOrigin(W);
    TPoint local{E.Pos.X - o.X, E.Pos.Y - o.Y};
    FBar.LastLocal = local;
    if (E.Kind == TRawEventKind::MouseMove) {
        if (FBar.Part == TBarPart::Thumb) {
            int pos = ThumbPosFor(W, bar, (bar == SB_VERT ? local.Y : local.X) - FBar.GrabOffset);
            if (pos != FBar.TrackPos) {
                FBar.TrackPos = static_cast<int>(pos);
                ScrollBarChanged(W, bar);
                SendScroll(W, bar, SB_THUMBTRACK, FBar.TrackPos);
            }
        } else {
            bool over = BarRect(W, bar).Contains(local);
            if (FBar.Part == TBarPart::ArrowUp || FBar.Part == TBarPart::ArrowDown)
                over = BarPartAt(W, bar, local) == FBar.Part;
            if (over != FBar.Over) {
                FBar.Over = over;
                ScrollBarChanged(W, bar);
            }
        }
        return;
    }
    if (E.Kind != TRawEventKind::MouseUp || E.Button != TRawButton::Left)
        return;
    if (FBar.Part == TBarPart::Thumb)
        SendScroll(W, bar, SB_THUMBPOSITION, FBar.TrackPos);
    StopBarTracking();
    SendScroll(W, bar, SB_ENDSCROLL, 0);
}

int TWindowManager::ThumbPosFor(const TWindow* W, int Bar, int ThumbStart) const
{
    const SCROLLINFO& I = W->Bars[Bar].Info;
    int start, length, trackStart, trackLength;
    BarThumb(W, Bar, start, length, trackStart, trackLength, I.nPos);
    int movable = trackLength - length;
    long long span = MaxPos(I) - I.nMin;
    long long pos = I.nMin;
    if (movable > 0)
        pos = I.nMin + (static_cast<long long>(ThumbStart - trackStart) * span * 2 + movable) / (2LL * movable);
    return static_cast<int>(std::clamp<long long>(pos, I.nMin, std::max<long long>(I.nMin, MaxPos(I))));
}

int TWindowManager::BarPosAt(const TWindow* W, int Bar, TPoint Local) const
{
    int start, length, trackStart, trackLength;
    BarThumb(W, Bar, start, length, trackStart, trackLength, W->Bars[Bar].Info.nPos);
    return ThumbPosFor(W, Bar, (Bar == SB_VERT ? Local.Y : Local.X) - length / 2);
}

void TWindowManager::OpenBarMenu(TWindow* W, int Bar, TPoint Local, TPoint Screen)
{
    if (!W->EnabledBit() || W->Bars[Bar].DisabledArrows == ESB_DISABLE_BOTH || !Needed(W->Bars[Bar].Info))
        return;
    TScrollBarMenu::Open(W, Bar, BarPosAt(W, Bar, Local), Screen);
}

void TWindowManager::SendMenuScroll(TWindow* W, int Bar, WORD Code, int Pos)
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

void TWindowManager::StopBarTracking()
{
    if (FBar.Repeat)
        RemoveTimer(FBar.Repeat);
    TWindow* W = FBar.Wnd;
    int bar = FBar.Bar;
    FBar = {};
    if (W && IsLive(W))
        ScrollBarChanged(W, bar);
}

// ---- the calls ---------------------------------------------------------------------------------

bool GetScrollInfo(HWND Wnd, int Bar, SCROLLINFO* Info)
{
    TWindow* W = BarWindow(Wnd, Bar, "GetScrollInfo");
    if (!Info)
        throw EInvalidPointer(u"GetScrollInfo: no SCROLLINFO to fill");
    const SCROLLINFO& I = W->Bars[Bar].Info;
    TWindowManager& wm = WM();
    if (Info->fMask & SIF_RANGE) {
        Info->nMin = I.nMin;
        Info->nMax = I.nMax;
    }
    if (Info->fMask & SIF_PAGE)
        Info->nPage = I.nPage;
    if (Info->fMask & SIF_POS)
        Info->nPos = I.nPos;
    if (Info->fMask & SIF_TRACKPOS)
        Info->nTrackPos = wm.FBar.Wnd == W && wm.FBar.Bar == Bar && wm.FBar.Part == TWindowManager::TBarPart::Thumb ? wm.FBar.TrackPos
            : wm.FMenuTrack.Wnd == W && wm.FMenuTrack.Bar == Bar                                                   ? wm.FMenuTrack.Pos
                                                                                                                     : I.nPos;
    return true;
}

int SetScrollInfo(HWND Wnd, int Bar, const SCROLLINFO* Info, bool Redraw)
{
    TWindow* W = BarWindow(Wnd, Bar, "SetScrollInfo");
    if (!Info)
        throw EInvalidPointer(u"SetScrollInfo: no SCROLLINFO given");
    TScrollBarState& st = W->Bars[Bar];
    SCROLLINFO& I = st.Info;
    if (Info->fMask & SIF_RANGE) {
        I.nMin = Info->nMin;
        I.nMax = Info->nMax;
    }
    if (Info->fMask & SIF_PAGE)
        I.nPage = Info->nPage;
    if (Info->fMask & SIF_POS)
        I.nPos = Info->nPos;
    Normalize(I);
    if (Info->fMask & (SIF_RANGE | SIF_PAGE)) {
        DWORD bit = Bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
        bool needed = Needed(I);
        bool visible = (W->Style & bit) != 0;
        st.DisableNoScroll = (Info->fMask & SIF_DISABLENOSCROLL) != 0;
        if (needed) {
            st.DisabledArrows = ESB_ENABLE_BOTH;
            if (!visible) {
                W->Style |= bit;
                WM().FrameChanged(W);
            }
        } else if (st.DisableNoScroll) {
            st.DisabledArrows = ESB_DISABLE_BOTH;
        } else if (visible) {
            W->Style &= ~bit;
            WM().FrameChanged(W);
        }
    }
    if (Redraw && WM().IsLive(W))
        WM().ScrollBarChanged(W, Bar);
    return I.nPos;
}

int GetScrollPos(HWND Wnd, int Bar)
{
    SCROLLINFO i{sizeof(SCROLLINFO), SIF_POS};
    GetScrollInfo(Wnd, Bar, &i);
    return i.nPos;
}

int SetScrollPos(HWND Wnd, int Bar, int Pos, bool Redraw)
{
    int old = GetScrollPos(Wnd, Bar);
    SCROLLINFO i{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, Pos, 0};
    SetScrollInfo(Wnd, Bar, &i, Redraw);
    return old;
}

bool GetScrollRange(HWND Wnd, int Bar, int* MinPos, int* MaxPos)
{
    SCROLLINFO i{sizeof(SCROLLINFO), SIF_RANGE};
    GetScrollInfo(Wnd, Bar, &i);
    if (MinPos)
        *MinPos = i.nMin;
    if (MaxPos)
        *MaxPos = i.nMax;
    return true;
}

bool SetScrollRange(HWND Wnd, int Bar, int MinPos, int MaxPos, bool Redraw)
{
    SCROLLINFO i{sizeof(SCROLLINFO), SIF_RANGE, MinPos, MaxPos, 0, 0, 0};
    SetScrollInfo(Wnd, Bar, &i, Redraw);
    return true;
}

bool ShowScrollBar(HWND Wnd, int Bar, bool Show)
{
    WM().CheckWindow(Wnd, "ShowScrollBar");
    DWORD bits = Bar == SB_VERT ? WS_VSCROLL : Bar == SB_HORZ ? WS_HSCROLL : Bar == SB_BOTH ? WS_VSCROLL | WS_HSCROLL : 0;
    if (!bits)
        throw EInvalidOperation(u"ShowScrollBar: SB_HORZ, SB_VERT or SB_BOTH expected");
    DWORD style = Show ? (Wnd->Style | bits) : (Wnd->Style & ~bits);
    if (style != Wnd->Style) {
        Wnd->Style = style;
        WM().FrameChanged(Wnd);
    }
    return true;
}

bool EnableScrollBar(HWND Wnd, int Bar, UINT Arrows)
{
    WM().CheckWindow(Wnd, "EnableScrollBar");
    for (int b : {SB_HORZ, SB_VERT})
        if (Bar == b || Bar == SB_BOTH) {
            Wnd->Bars[b].DisabledArrows = Arrows;
            WM().ScrollBarChanged(Wnd, b);
        }
    return true;
}
