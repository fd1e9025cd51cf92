// The standard scroll bars of windows with WS_VSCROLL / WS_HSCROLL: their SCROLLINFO state,
// geometry, painting, and operation with the mouse. The bar never moves its own position: it
// sends WM_VSCROLL / WM_HSCROLL and the window answers with SetScrollInfo / SetScrollPos.
// The mouse operation itself is TScrollBarTracker's.

#include "WindowManager.h"

#include "ScrollBarMenu.h"

#include "Exceptions.h"
#include "Gdi.h"
#include "TWinControl.h"
#include "WinApi.h"

#include <algorithm>

namespace {

// Least length in pixels of a proportional thumb. A track shorter than the thumb gets none at all,
// so the thumb never overlaps the arrows.
constexpr int MinThumb = 8;

// The page must be smaller than the number of positions: with the range 0..99 a page of 99 still
// needs the bar, a page of 100 does not. The subtraction is done in 64 bits because nMax - nMin
// can exceed an int.
bool Needed(const SCROLLINFO& I)
{
    return I.nMax > I.nMin && static_cast<long long>(I.nPage) <= static_cast<long long>(I.nMax) - I.nMin;
}

long long MaxPos(const SCROLLINFO& I)
{
    long long page = I.nPage ? I.nPage : 1;
    return std::max<long long>(I.nMin, static_cast<long long>(I.nMax) - page + 1);
}

// Brings page and position into the range. The page is capped first because MaxPos depends on it:
// range 0..99 with page 200 becomes page 100, which leaves 0 as the only position. An inverted
// range counts as empty, giving page 0 and position nMin.
void Normalize(SCROLLINFO& I)
{
    long long range = static_cast<long long>(I.nMax) - I.nMin + 1;
    if (range < 0)
        range = 0;
    if (static_cast<long long>(I.nPage) > range)
        I.nPage = static_cast<UINT>(range);
    I.nPos = static_cast<int>(std::clamp<long long>(I.nPos, I.nMin, std::max<long long>(I.nMin, MaxPos(I))));
}

// Bar is used as an index into the window's Bars, so SB_BOTH and other values must be stopped
// here.
TWindow* BarWindow(HWND Wnd, int Bar, const char* Where)
{
    TWindow* w = WM().CheckWindow(Wnd, Where);
    if (Bar != SB_HORZ && Bar != SB_VERT)
        throw EInvalidOperation(u"Only SB_HORZ and SB_VERT name a window's standard scroll bar (" + UTF8ToString(Where) + u")");
    return w;
}

} // namespace

// The bar's rectangle in window coordinates, just outside the client area. Both bars end at the
// client's edge, which leaves the corner between them free. Visibility is not checked here.
TRect TWindowManager::BarRect(const TWindow* W, int Bar) const
{
    TRect ins = FrameInsets(W);
    TRect c = ClientInWindow(W);
    if (Bar == SB_VERT)
        return {c.Right, ins.Top, c.Right + GetSystemMetrics(SM_CXVSCROLL), c.Bottom};
    return {ins.Left, c.Bottom, c.Right, c.Bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

// Splits the bar into arrows, track and thumb along its axis. For a bar of 200 pixels with arrows
// of 16 the track is 168; range 0..99 and page 10 give a thumb of 16, and Pos 45 of at most 90
// puts it 152 * 45 / 90 = 76 pixels into the track. Pos is a parameter because painting and hit
// testing use the tracker's position, which need not be nPos.
TBarThumb TWindowManager::BarThumb(const TWindow* W, int Bar, int Pos) const
{
    TBarThumb t;
    TRect r = BarRect(W, Bar);
    bool vert = Bar == SB_VERT;
    int len = vert ? r.Height() : r.Width();
    // On a bar too short for two full arrows each gets half: a length of 20 leaves two arrows of
    // at most 10 pixels and possibly no track.
    int arrow = std::min(vert ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL), len / 2);
    t.TrackStart = (vert ? r.Top : r.Left) + arrow;
    t.TrackLength = std::max(0, len - 2 * arrow);
    const SCROLLINFO& I = W->Bars[Bar].Info;
    t.Start = t.TrackStart;
    long long range = static_cast<long long>(I.nMax) - I.nMin + 1;
    // Without a usable range the track is still reported but Length is not set, which callers take
    // as having no thumb.
    if (range <= 1 || !Needed(I) || W->Bars[Bar].DisabledArrows == ESB_DISABLE_BOTH)
        return t;
    // The thumb's share of the track is the page's share of the range. With no page set there is
    // no proportion to show, so the thumb is as long as an arrow.
    int thumb = I.nPage ? static_cast<int>(std::max<long long>(MinThumb, t.TrackLength * static_cast<long long>(I.nPage) / range))
                        : std::max(MinThumb, arrow);
    if (thumb > t.TrackLength)
        return t;
    long long span = MaxPos(I) - I.nMin;
    long long pos = std::clamp<long long>(Pos, I.nMin, MaxPos(I));
    t.Length = thumb;
    t.Start = t.TrackStart + (span > 0 ? static_cast<int>((t.TrackLength - thumb) * (pos - I.nMin) / span) : 0);
    return t;
}

// Names the part under a point given in window coordinates. Each part includes its first pixel and
// excludes the one after its last, so neighbours never overlap. The arrows are recognised even
// when there is no thumb, but the track then answers None.
TBarPart TWindowManager::BarPartAt(const TWindow* W, int Bar, TPoint Local) const
{
    TRect r = BarRect(W, Bar);
    if (!r.Contains(Local))
        return TBarPart::None;
    // The tracker's position is the one PaintScrollBars draws with, so the part found matches the
    // thumb on the screen.
    TBarThumb t = BarThumb(W, Bar, FBarTracker.ThumbPos(W, Bar));
    int a = Bar == SB_VERT ? Local.Y : Local.X;
    if (a < t.TrackStart)
        return TBarPart::ArrowUp;
    if (a >= t.TrackStart + t.TrackLength)
        return TBarPart::ArrowDown;
    if (t.Length == 0)
        return TBarPart::None;
    if (a < t.Start)
        return TBarPart::PageUp;
    if (a >= t.Start + t.Length)
        return TBarPart::PageDown;
    return TBarPart::Thumb;
}

bool TWindowManager::BarUsable(const TWindow* W, int Bar) const
{
    return W->Bars[Bar].DisabledArrows != ESB_DISABLE_BOTH && Needed(W->Bars[Bar].Info);
}

// Draws in window coordinates, the same ones BarRect and BarThumb use.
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
        TBarThumb t = BarThumb(W, bar, FBarTracker.ThumbPos(W, bar));
        int start = t.Start, length = t.Length, trackStart = t.TrackStart, trackLength = t.TrackLength;
        // A disabled window also loses its thumb here, although BarThumb, which knows only the
        // bar's own state, still computes one.
        bool disabled = !Needed(st.Info) || st.DisabledArrows == ESB_DISABLE_BOTH || !W->EnabledBit();
        TRect a1 = vert ? TRect{r.Left, r.Top, r.Right, trackStart} : TRect{r.Left, r.Top, trackStart, r.Bottom};
        TRect a2 = vert ? TRect{r.Left, trackStart + trackLength, r.Right, r.Bottom} : TRect{trackStart + trackLength, r.Top, r.Right, r.Bottom};
        TRect track = vert ? TRect{r.Left, trackStart, r.Right, trackStart + trackLength} : TRect{trackStart, r.Top, trackStart + trackLength, r.Bottom};
        FillRect(DC, track, clScrollBar);
        unsigned inactive = disabled ? DFCS_INACTIVE : 0;
        bool up = FBarTracker.Pushed(W, bar, TBarPart::ArrowUp);
        bool down = FBarTracker.Pushed(W, bar, TBarPart::ArrowDown);
        DrawFrameControl(DC, a1, DFC_SCROLL, (vert ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | inactive | (up ? DFCS_PUSHED | DFCS_FLAT : 0));
        DrawFrameControl(DC, a2, DFC_SCROLL, (vert ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | inactive | (down ? DFCS_PUSHED | DFCS_FLAT : 0));
        if (length > 0 && !disabled) {
            TRect thumb = vert ? TRect{r.Left, start, r.Right, start + length} : TRect{start, r.Top, start + length, r.Bottom};
            DrawFrameControl(DC, thumb, DFC_BUTTON, DFCS_BUTTONPUSH);
        }
    }
    // Neither bar covers the square where they meet, so it is filled separately.
    if (BarVisible(W, SB_VERT) && BarVisible(W, SB_HORZ)) {
        TRect v = BarRect(W, SB_VERT);
        TRect h = BarRect(W, SB_HORZ);
        FillRect(DC, TRect{v.Left, h.Top, v.Right, h.Bottom}, clBtnFace);
    }
}

// BarRect is relative to the window, while the dirty area is kept for the top-level window, hence
// the offset.
void TWindowManager::ScrollBarChanged(TWindow* W, int Bar)
{
    if (!BarVisible(W, Bar) || !IsVisible(W))
        return;
    TPoint o = WindowOriginInTop(W);
    TRect r = BarRect(W, Bar);
    OffsetRect(r, o.X, o.Y);
    MarkDirty(W, r);
}

// The reverse of BarThumb: turns a thumb start in pixels into a position, rounded to the nearest.
// With 152 movable pixels and a span of 90, an offset of 77 is 45.6 and gives 46. Starts outside
// the track are clamped to the ends, and a thumb that cannot move gives nMin.
int TWindowManager::ThumbPosFor(const TWindow* W, int Bar, int ThumbStart) const
{
    const SCROLLINFO& I = W->Bars[Bar].Info;
    // Only the track and the thumb's length are used, and neither depends on the position passed.
    TBarThumb t = BarThumb(W, Bar, I.nPos);
    int movable = t.TrackLength - t.Length;
    long long span = MaxPos(I) - I.nMin;
    long long pos = I.nMin;
    if (movable > 0)
        pos = I.nMin + (static_cast<long long>(ThumbStart - t.TrackStart) * span * 2 + movable) / (2LL * movable);
    return static_cast<int>(std::clamp<long long>(pos, I.nMin, std::max<long long>(I.nMin, MaxPos(I))));
}

// Half the thumb is subtracted so that its middle, not its start, lands on the point.
int TWindowManager::BarPosAt(const TWindow* W, int Bar, TPoint Local) const
{
    TBarThumb t = BarThumb(W, Bar, W->Bars[Bar].Info.nPos);
    return ThumbPosFor(W, Bar, (Bar == SB_VERT ? Local.Y : Local.X) - t.Length / 2);
}

// Local, in window coordinates, determines the "Scroll Here" position; Screen only places the
// menu.
void TWindowManager::OpenBarMenu(TWindow* W, int Bar, TPoint Local, TPoint Screen)
{
    if (!W->EnabledBit() || !BarUsable(W, Bar))
        return;
    TScrollBarMenu::Open(W->Handle, Bar, BarPosAt(W, Bar, Local), Screen);
}

// ---- the calls ---------------------------------------------------------------------------------

bool GetScrollInfo(HWND Wnd, int Bar, SCROLLINFO* Info)
{
    TWindow* W = BarWindow(Wnd, Bar, "GetScrollInfo");
    if (!Info)
        throw EInvalidPointer(u"GetScrollInfo: no SCROLLINFO to fill");
    // Only the fields named in fMask are written; the others keep the caller's values.
    const SCROLLINFO& I = W->Bars[Bar].Info;
    if (Info->fMask & SIF_RANGE) {
        Info->nMin = I.nMin;
        Info->nMax = I.nMax;
    }
    if (Info->fMask & SIF_PAGE)
        Info->nPage = I.nPage;
    if (Info->fMask & SIF_POS)
        Info->nPos = I.nPos;
    // The track position belongs to the drag in progress and is asked of the tracker, not read
    // from the stored SCROLLINFO.
    if (Info->fMask & SIF_TRACKPOS)
        Info->nTrackPos = WM().BarTracker().TrackPos(W, Bar);
    return true;
}

// Merges the masked fields into the stored state and answers the position after clamping: with
// range 0..99 and page 10, asking for 95 stores and returns 90.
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
    // This waits until all fields are merged, so a new position is judged by the new range and
    // page. A smaller range also pulls in the old position when SIF_POS is absent.
    Normalize(I);
    // Setting just the position never shows, hides or disables the bar.
    if (Info->fMask & (SIF_RANGE | SIF_PAGE)) {
        DWORD bit = Bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
        bool needed = Needed(I);
        bool visible = (W->Style & bit) != 0;
        st.DisableNoScroll = (Info->fMask & SIF_DISABLENOSCROLL) != 0;
        if (needed) {
            // This also lifts a disabling made earlier through EnableScrollBar.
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

// Answers the position before the change, unlike SetScrollInfo, so it has to be read first.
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

// Page and position are kept but fitted to the new range. As SIF_DISABLENOSCROLL is not passed, a
// bar the new range makes needless is hidden rather than disabled.
bool SetScrollRange(HWND Wnd, int Bar, int MinPos, int MaxPos, bool Redraw)
{
    SCROLLINFO i{sizeof(SCROLLINFO), SIF_RANGE, MinPos, MaxPos, 0, 0, 0};
    SetScrollInfo(Wnd, Bar, &i, Redraw);
    return true;
}

// Changes only the style bits and keeps range, page and position. A later SetScrollInfo with a
// range or page decides the visibility anew.
bool ShowScrollBar(HWND Wnd, int Bar, bool Show)
{
    TWindow* w = WM().CheckWindow(Wnd, "ShowScrollBar");
    DWORD bits = Bar == SB_VERT ? WS_VSCROLL : Bar == SB_HORZ ? WS_HSCROLL : Bar == SB_BOTH ? WS_VSCROLL | WS_HSCROLL : 0;
    if (!bits)
        throw EInvalidOperation(u"ShowScrollBar: SB_HORZ, SB_VERT or SB_BOTH expected");
    DWORD style = Show ? (w->Style | bits) : (w->Style & ~bits);
    if (style != w->Style) {
        w->Style = style;
        WM().FrameChanged(w);
    }
    return true;
}

// ESB_DISABLE_BOTH takes the thumb away and greys the arrows. The setting lasts until
// SetScrollInfo is given a range or page and finds the bar needed.
bool EnableScrollBar(HWND Wnd, int Bar, UINT Arrows)
{
    TWindow* w = WM().CheckWindow(Wnd, "EnableScrollBar");
    for (int b : {SB_HORZ, SB_VERT})
        if (Bar == b || Bar == SB_BOTH) {
            w->Bars[b].DisabledArrows = Arrows;
            WM().ScrollBarChanged(w, b);
        }
    return true;
}
