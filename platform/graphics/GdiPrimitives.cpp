// Fills, frames, lines and copies, as whole pixels, plus the device-context state calls.

#include "Gdi.h"

#include "Exceptions.h"
#include "GraphicsInternal.h"
#include "TBitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace GraphicsInternal;

namespace {

// Builds the call record only while a trace is active, so untraced drawing skips collecting the
// device state. The record is made before its caller paints or changes the state, and so holds the
// state from before the call.
void Trace(const TDeviceContext& DC, const char* Name, const TRect& R, TColor Color, unsigned Type = 0,
           unsigned Flags = 0)
{
    if (!TDrawTrace::Active())
        return;
    TDrawCall c = MakeCall(DC, Name, R);
    c.Color = Color;
    c.Type = Type;
    c.Flags = Flags;
    TDrawTrace::Record(c);
}

// One pen-wide dot (or inversion) at (X, Y) in the pen's style; Step counts pixels along the line.
void PenDot(TPixelPainter& P, const TDeviceContext& DC, int X, int Y, int Step)
{
    TPenStyle style = DC.PenStyle();
    if (style == psClear)
        return;
    // Step, not the coordinate, selects the gaps, so a pattern runs on across a corner when the
    // caller keeps counting. Dots paint the even steps; the three dash styles share one cycle of
    // nine, with steps 0 to 5 painted and 6 to 8 left out.
    if (style == psDot && Step % 2 != 0)
        return;
    if ((style == psDash || style == psDashDot || style == psDashDotDot) && (Step % 9) >= 6)
        return;
    int w = DC.PenWidth();
    // Centres an odd pen width on the point; an even width gets its extra pixel on the right and
    // bottom. Width 3 gives off = 1 and covers X - 1 to X + 1, width 2 gives off = 0 and covers X
    // and X + 1.
    int off = (w - 1) / 2;
    TRect r{X - off, Y - off, X - off + w, Y - off + w};
    switch (DC.PenMode()) {
    case pmNop:
        return;
    case pmNot:
    case pmXor:
        P.Invert(r);
        return;
    case pmBlack:
        P.Fill(r, clBlack);
        return;
    case pmWhite:
        P.Fill(r, clWhite);
        return;
    default:
        P.Fill(r, DC.PenColor());
    }
}

// Pixels from (X0, Y0) up to but not including (X1, Y1), as the platform draws a line.
void PenLine(TDeviceContext& DC, int X0, int Y0, int X1, int Y1)
{
    TPixelPainter p(DC);
    bool solidCopy = DC.PenStyle() == psSolid || DC.PenStyle() == psInsideFrame;
    solidCopy = solidCopy && DC.PenMode() == pmCopy;
    int w = DC.PenWidth(), off = (w - 1) / 2;
    // Only a plain copying pen may take this shortcut, since the other styles and modes need the
    // step count or the mode switch in PenDot. A line of zero length paints nothing here, just as
    // the loop below would end at once.
    if (solidCopy && (Y0 == Y1 || X0 == X1)) {
        // Straight lines as one rectangle each: the common case of grid and frame lines.
        if (Y0 == Y1 && X0 != X1)
            p.Fill({std::min(X0, X1 + 1) - off, Y0 - off, std::max(X0 + 1, X1) - off + w - 1, Y0 - off + w}, DC.PenColor());
        else if (X0 == X1 && Y0 != Y1)
            p.Fill({X0 - off, std::min(Y0, Y1 + 1) - off, X0 - off + w, std::max(Y0 + 1, Y1) - off + w - 1}, DC.PenColor());
        return;
    }
    // Bresenham's algorithm: err tracks how far the pixel path strays from the true line, and each
    // turn steps in x, in y or in both. From (0, 0) to (3, 1) err starts at 2 and the dots fall on
    // (0, 0), (1, 0) and (2, 1); reaching (3, 1) ends the loop before it is painted.
    int dx = std::abs(X1 - X0), sx = X0 < X1 ? 1 : -1;
    int dy = -std::abs(Y1 - Y0), sy = Y0 < Y1 ? 1 : -1;
    int err = dx + dy, x = X0, y = Y0, step = 0;
    while (!(x == X1 && y == Y1)) {
        PenDot(p, DC, x, y, step++);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// Includes both end pixels, whatever the direction, so even a single point gives a 1 x 1
// rectangle. The pen width is not counted; the result goes into the trace and does not limit the
// painting.
TRect LineBounds(int X0, int Y0, int X1, int Y1)
{
    return {std::min(X0, X1), std::min(Y0, Y1), std::max(X0, X1) + 1, std::max(Y0, Y1) + 1};
}

} // namespace

bool FillRect(HDC DC, const TRect& Rect, TColor Color)
{
    TDeviceContext& dc = CheckDC(DC, "FillRect");
    Trace(dc, "FillRect", Rect, Color);
    TPixelPainter(dc).Fill(Rect, Color);
    return true;
}

// A clear brush paints nothing but is still recorded, with clNone as its colour. Other brushes go
// through the overload above, which does the tracing, so each call leaves one record.
bool FillRect(HDC DC, const TRect& Rect)
{
    TDeviceContext& dc = CheckDC(DC, "FillRect");
    if (dc.BrushStyle() == bsClear) {
        Trace(dc, "FillRect", Rect, clNone);
        return true;
    }
    return FillRect(DC, Rect, dc.BrushColor());
}

bool FrameRect(HDC DC, const TRect& Rect, TColor Color)
{
    TDeviceContext& dc = CheckDC(DC, "FrameRect");
    Trace(dc, "FrameRect", Rect, Color);
    TPixelPainter(dc).Frame(Rect, Color);
    return true;
}

bool InvertRect(HDC DC, const TRect& Rect)
{
    TDeviceContext& dc = CheckDC(DC, "InvertRect");
    Trace(dc, "InvertRect", Rect, clNone);
    TPixelPainter(dc).Invert(Rect);
    return true;
}

bool DrawFocusRect(HDC DC, const TRect& Rect)
{
    TDeviceContext& dc = CheckDC(DC, "DrawFocusRect");
    Trace(dc, "DrawFocusRect", Rect, clNone);
    if (Rect.IsEmpty())
        return true;
    // A dotted frame drawn by inversion, so that drawing it twice removes it.
    TPixelPainter p(dc);
    // The four edges must not share a pixel, because a corner inverted twice would show its old
    // colour again. The rows therefore take the corners, the columns run between them, and the
    // height and width tests drop an edge that would coincide with its opposite.
    p.Invert({Rect.Left, Rect.Top, Rect.Right, Rect.Top + 1}, true);
    if (Rect.Height() > 1)
        p.Invert({Rect.Left, Rect.Bottom - 1, Rect.Right, Rect.Bottom}, true);
    if (Rect.Height() > 2) {
        p.Invert({Rect.Left, Rect.Top + 1, Rect.Left + 1, Rect.Bottom - 1}, true);
        if (Rect.Width() > 1)
            p.Invert({Rect.Right - 1, Rect.Top + 1, Rect.Right, Rect.Bottom - 1}, true);
    }
    return true;
}

bool Rectangle(HDC DC, int Left, int Top, int Right, int Bottom)
{
    TDeviceContext& dc = CheckDC(DC, "Rectangle");
    TRect r{Left, Top, Right, Bottom};
    Trace(dc, "Rectangle", r, dc.PenColor());
    if (r.IsEmpty())
        return true;
    TPixelPainter p(dc);
    // A clear pen counts as width 0, so the brush then fills the whole rectangle. Otherwise the
    // fill is inset by the pen: (0, 0, 10, 8) with width 2 leaves (2, 2, 8, 6) for the brush.
    int w = dc.PenStyle() == psClear ? 0 : dc.PenWidth();
    TRect inner{Left + w, Top + w, Right - w, Bottom - w};
    if (dc.BrushStyle() != bsClear && !inner.IsEmpty())
        p.Fill(inner, dc.BrushColor());
    if (w == 0)
        return true;
    if (dc.PenStyle() == psSolid || dc.PenStyle() == psInsideFrame) {
        if (dc.PenMode() == pmCopy) {
            p.Fill({Left, Top, Right, Top + w}, dc.PenColor());
            p.Fill({Left, Bottom - w, Right, Bottom}, dc.PenColor());
            p.Fill({Left, Top + w, Left + w, Bottom - w}, dc.PenColor());
            p.Fill({Right - w, Top + w, Right, Bottom - w}, dc.PenColor());
            return true;
        }
    }
    // Styled or inverting outlines walk the frame clockwise.
    int step = 0;
    // Each side stops one pixel before the corner where the next begins, so inverting pens touch a
    // corner once. For (0, 0, 4, 3) the sides take 3, 2, 3 and 2 dots, the 10 border pixels, and
    // step carries the pattern round the corners.
    for (int x = Left; x < Right - 1; ++x) PenDot(p, dc, x, Top, step++);
    for (int y = Top; y < Bottom - 1; ++y) PenDot(p, dc, Right - 1, y, step++);
    for (int x = Right - 1; x > Left; --x) PenDot(p, dc, x, Bottom - 1, step++);
    for (int y = Bottom - 1; y > Top; --y) PenDot(p, dc, Left, y, step++);
    return true;
}

bool MoveToEx(HDC DC, int X, int Y, TPoint* Previous)
{
    TDeviceContext& dc = CheckDC(DC, "MoveToEx");
    if (Previous)
        *Previous = dc.PenPos();
    dc.SetPenPos({X, Y});
    return true;
}

// Starts at the stored pen position and moves it to (X, Y), although that last pixel is not
// painted. A following LineTo paints it as its first pixel, so chained lines do not paint their
// joint twice.
bool LineTo(HDC DC, int X, int Y)
{
    TDeviceContext& dc = CheckDC(DC, "LineTo");
    TPoint from = dc.PenPos();
    Trace(dc, "LineTo", LineBounds(from.X, from.Y, X, Y), dc.PenColor());
    PenLine(dc, from.X, from.Y, X, Y);
    dc.SetPenPos({X, Y});
    return true;
}

// Neither uses nor moves the pen position. Each segment is a separate PenLine, so a dash pattern
// starts afresh at every point. Fewer than two points return false without a trace record.
bool Polyline(HDC DC, const TPoint* Points, int Count)
{
    TDeviceContext& dc = CheckDC(DC, "Polyline");
    if (Count < 0 || (Count > 0 && !Points))
        throw EInvalidOperation(u"Polyline: " + IntToStr(Count) + u" points without a point array");
    if (Count < 2)
        return false;
    TRect bounds = LineBounds(Points[0].X, Points[0].Y, Points[0].X, Points[0].Y);
    for (int i = 1; i < Count; ++i)
        bounds = UnionRect(bounds, LineBounds(Points[i].X, Points[i].Y, Points[i].X, Points[i].Y));
    Trace(dc, "Polyline", bounds, dc.PenColor(), 0, static_cast<unsigned>(Count));
    for (int i = 1; i < Count; ++i)
        PenLine(dc, Points[i - 1].X, Points[i - 1].Y, Points[i].X, Points[i].Y);
    return true;
}

// Works in surface coordinates: the source rectangle is cut to the source surface, shifted to the
// destination and cut again by the destination's clip. Whatever is left has a real pixel at both
// ends, so the row loop needs no bounds tests.
bool BitBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int SX, int SY, unsigned Rop)
{
    TDeviceContext& d = CheckDC(Dest, "BitBlt");
    TDeviceContext& s = CheckDC(Source, "BitBlt");
    if (Rop != SRCCOPY)
        throw EInvalidOperation(u"BitBlt: only SRCCOPY is supported");
    Trace(d, "BitBlt", {X, Y, X + Width, Y + Height}, clNone, 0, Rop);
    if (Width <= 0 || Height <= 0)
        return true;
    // Source pixels that exist, mapped into the destination and clipped there.
    TRect src = s.ToSurface({SX, SY, SX + Width, SY + Height});
    src = IntersectRect(src, {0, 0, s.Surface().Width(), s.Surface().Height()});
    if (src.IsEmpty())
        return true;
    // The shift from a source surface pixel to its destination pixel. With a destination origin of
    // 10, X = 5, a source origin of 0 and SX = 3 it is 12, so source column 3 lands in column 15.
    int dxs = d.Origin().X + X - s.Origin().X - SX, dys = d.Origin().Y + Y - s.Origin().Y - SY;
    TRect dst = src;
    OffsetRect(dst, dxs, dys);
    TRect clip = d.ClippedSurfaceRect({-d.Origin().X, -d.Origin().Y, d.Surface().Width() - d.Origin().X,
                                       d.Surface().Height() - d.Origin().Y});
    dst = IntersectRect(dst, clip);
    if (dst.IsEmpty())
        return true;
    s.Surface().Flush();
    d.Surface().Flush();
    // Rows may overlap when both are the same surface (scrolling): copy in a safe order.
    int rows = dst.Height();
    // When the content moves down on one surface, the bottom row must go first. With dys = 2, row
    // 4 reads row 2 before row 2 is itself overwritten from row 0; a purely sideways move overlaps
    // within a row, which memmove handles.
    bool upward = &s.Surface() == &d.Surface() && dys > 0;
    for (int i = 0; i < rows; ++i) {
        int y = upward ? dst.Bottom - 1 - i : dst.Top + i;
        const std::uint32_t* from = s.Surface().ScanLine(y - dys) + (dst.Left - dxs);
        std::uint32_t* to = d.Surface().ScanLine(y) + dst.Left;
        std::memmove(to, from, static_cast<size_t>(dst.Width()) * 4);
    }
    d.Surface().MarkDirty(dst);
    return true;
}

bool DrawBitmap(HDC DC, int X, int Y, const TBitmap& Bitmap)
{
    TDeviceContext& dc = CheckDC(DC, "DrawBitmap");
    Trace(dc, "DrawBitmap", {X, Y, X + Bitmap.Width(), Y + Bitmap.Height()}, clNone);
    if (Bitmap.Width() == 0 || Bitmap.Height() == 0)
        return true;
    // Clipping comes first, and subtracting ox and oy below turns the surviving surface pixels
    // back into bitmap pixels. A bitmap placed at surface column -3 therefore starts reading at
    // its own column 3.
    TRect dst = dc.ClippedSurfaceRect({X, Y, X + Bitmap.Width(), Y + Bitmap.Height()});
    if (dst.IsEmpty())
        return true;
    Bitmap.Flush();
    dc.Surface().Flush();
    int ox = dc.Origin().X + X, oy = dc.Origin().Y + Y;
    for (int y = dst.Top; y < dst.Bottom; ++y) {
        const std::uint32_t* from = Bitmap.ScanLine(y - oy) + (dst.Left - ox);
        std::uint32_t* to = dc.Surface().ScanLine(y) + dst.Left;
        for (int x = 0; x < dst.Width(); ++x) {
            std::uint32_t s = from[x];
            unsigned a = s >> 24;
            if (a == 255) {
                to[x] = s;
            } else if (a != 0) {
                // Premultiplied "over".
                std::uint32_t d = to[x], r = 0;
                // Alpha is blended like the colours, so an opaque destination stays opaque: source
                // 128 over 255 gives 128 + 255 * 127 / 255 = 255. The limit of 255 keeps a colour
                // larger than its alpha from carrying into the next channel.
                for (int sh = 0; sh < 32; sh += 8) {
                    unsigned sc = (s >> sh) & 0xFF, dcomp = (d >> sh) & 0xFF;
                    r |= std::min(255u, sc + dcomp * (255 - a) / 255) << sh;
                }
                to[x] = r;
            }
        }
    }
    dc.Surface().MarkDirty(dst);
    return true;
}

int SetBkMode(HDC DC, int Mode)
{
    TDeviceContext& dc = CheckDC(DC, "SetBkMode");
    if (Mode != TRANSPARENT && Mode != OPAQUE)
        throw EInvalidOperation(u"SetBkMode: " + IntToStr(Mode) + u" is neither TRANSPARENT nor OPAQUE");
    // Recorded before the change, so the record's BkMode is the old mode while Type holds the new
    // one.
    Trace(dc, "SetBkMode", {}, clNone, static_cast<unsigned>(Mode));
    return dc.SetBkMode(Mode);
}

int GetBkMode(HDC DC)
{
    return CheckDC(DC, "GetBkMode").BkMode();
}

TColor SetBkColor(HDC DC, TColor Color)
{
    return CheckDC(DC, "SetBkColor").SetBkColor(Color);
}

TColor SetTextColor(HDC DC, TColor Color)
{
    TDeviceContext& dc = CheckDC(DC, "SetTextColor");
    Trace(dc, "SetTextColor", {}, Color);
    return dc.SetTextColor(Color);
}

TColor GetTextColor(HDC DC)
{
    return CheckDC(DC, "GetTextColor").TextColor();
}

int SaveDC(HDC DC)
{
    return CheckDC(DC, "SaveDC").Save();
}

bool RestoreDC(HDC DC, int Level)
{
    return CheckDC(DC, "RestoreDC").Restore(Level);
}

int IntersectClipRect(HDC DC, int Left, int Top, int Right, int Bottom)
{
    return CheckDC(DC, "IntersectClipRect").IntersectClipRect({Left, Top, Right, Bottom}) ? SIMPLEREGION : NULLREGION;
}

// Rect may be null when only the region kind is wanted.
int GetClipBox(HDC DC, TRect* Rect)
{
    TDeviceContext& dc = CheckDC(DC, "GetClipBox");
    TRect c = dc.ClipRect();
    if (Rect)
        *Rect = c;
    return c.IsEmpty() ? NULLREGION : SIMPLEREGION;
}

// Callers see origins relative to BaseOrigin. With a base of 100, X = 5 sets the real origin to
// 105, and a later call reports 5 in Previous, which can be passed back unchanged to restore it.
bool SetViewportOrgEx(HDC DC, int X, int Y, TPoint* Previous)
{
    TDeviceContext& dc = CheckDC(DC, "SetViewportOrgEx");
    TPoint base = dc.BaseOrigin();
    if (Previous)
        *Previous = {dc.Origin().X - base.X, dc.Origin().Y - base.Y};
    dc.SetOrigin({base.X + X, base.Y + Y});
    return true;
}

bool OffsetViewportOrgEx(HDC DC, int DX, int DY, TPoint* Previous)
{
    TDeviceContext& dc = CheckDC(DC, "OffsetViewportOrgEx");
    TPoint base = dc.BaseOrigin();
    if (Previous)
        *Previous = {dc.Origin().X - base.X, dc.Origin().Y - base.Y};
    dc.OffsetOrigin(DX, DY);
    return true;
}
