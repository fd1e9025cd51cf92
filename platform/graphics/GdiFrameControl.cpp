// DrawFrameControl in the classic look: check boxes, radio buttons, push buttons, scroll arrows and the
// combo arrow, caption buttons, all as whole pixels in the active style's 3-D colours.

#include "Gdi.h"

#include "Exceptions.h"
#include "GraphicsInternal.h"

#include <algorithm>
#include <span>

using namespace GraphicsInternal;

namespace {

struct TRing { TColor TL, BR; };

// Rings from the outside in, each a pixel wide (TL on the left and top, BR on the right and
// bottom); R shrinks past each ring drawn.
void Rings(TPixelPainter& P, TRect& R, std::span<const TRing> List)
{
    for (const TRing& ring : List) {
        if (R.IsEmpty())
            return;
        P.VLine(R.Left, R.Top, R.Bottom, ring.TL);
        P.HLine(R.Left, R.Right, R.Top, ring.TL);
        P.VLine(R.Right - 1, R.Top, R.Bottom, ring.BR);
        P.HLine(R.Left, R.Right, R.Bottom - 1, ring.BR);
        InflateRect(R, -1, -1);
    }
}

// Raised soft button edge (push and caption buttons) or its pressed, sunken form.
void ButtonEdge(TPixelPainter& P, TRect& R, bool Pushed)
{
    static constexpr TRing Raised[2] = {{clBtnHighlight, cl3DDkShadow}, {cl3DLight, clBtnShadow}};
    static constexpr TRing Sunken[2] = {{cl3DDkShadow, clBtnHighlight}, {clBtnShadow, cl3DLight}};
    Rings(P, R, Pushed ? Sunken : Raised);
}

// The flat look: a shadow-coloured frame with a ring of face colour inside.
void FlatEdge(TPixelPainter& P, TRect& R)
{
    P.Frame(R, clBtnShadow);
    InflateRect(R, -1, -1);
    P.Frame(R, clBtnFace);
    InflateRect(R, -1, -1);
}

TRect CenteredSquare(const TRect& R)
{
    int s = std::min(R.Width(), R.Height());
    int l = R.Left + (R.Width() - s) / 2, t = R.Top + (R.Height() - s) / 2;
    return {l, t, l + s, t + s};
}

// The tick: two strokes Thick pixels high meeting in a valley, in an M x M box at (X, Y).
void CheckMark(TPixelPainter& P, int X, int Y, int M, TColor Color)
{
    int thick = std::max(1, (M * 3 + 3) / 7);
    int valley = thick - 1;
    for (int c = 0; c < M; ++c) {
        int top = c <= valley ? M - thick - (valley - c) : M - thick - (c - valley);
        P.VLine(X + c, Y + top, Y + top + thick, Color);
    }
}

void DrawCheckBox(TPixelPainter& P, const TRect& Rect, unsigned State)
{
    TRect box = CenteredSquare(Rect);
    if (box.IsEmpty())
        return;
    bool inactive = State & DFCS_INACTIVE, pushed = State & DFCS_PUSHED, checked = State & DFCS_CHECKED;
    bool threeState = (State & DFCS_BUTTON3STATE) != 0;
    TRect inner = box;
    const int line = GlyphLineWidth(box.Width());
    const auto sunkenRing = [&](TColor TopLeft, TColor BottomRight) {
        for (int i = 0; i < line && !inner.IsEmpty(); ++i) {
            P.HLine(inner.Left, inner.Right - 1, inner.Top, TopLeft);
            P.VLine(inner.Left, inner.Top, inner.Bottom - 1, TopLeft);
            P.HLine(inner.Left, inner.Right, inner.Bottom - 1, BottomRight);
            P.VLine(inner.Right - 1, inner.Top, inner.Bottom, BottomRight);
            InflateRect(inner, -1, -1);
        }
    };
    if (State & DFCS_MONO) {
        sunkenRing(clWindowFrame, clWindowFrame);
    } else if (State & DFCS_FLAT) {
        sunkenRing(clBtnShadow, clBtnShadow);
    } else {
        sunkenRing(clBtnShadow, clBtnHighlight);
        sunkenRing(cl3DDkShadow, cl3DLight);
    }
    if (inner.IsEmpty())
        return;
    // The grey three-state look: a dithered face with a grey tick.
    bool grayed = threeState && checked;
    if (!(State & DFCS_TRANSPARENT)) {
        if (grayed && !inactive && !pushed)
            P.Dither(inner, clBtnHighlight, clBtnFace);
        else if (inactive || pushed)
            P.Fill(inner, clBtnFace);
        else
            P.Fill(inner, clWindow);
    }
    if (checked) {
        int m = std::max(3, inner.Width() * 7 / 9);
        int x = inner.Left + (inner.Width() - m) / 2, y = inner.Top + (inner.Height() - m) / 2;
        CheckMark(P, x, y, m, inactive || grayed ? clBtnShadow : clWindowText);
    }
}

// The classic round button: two one-pixel rings of 3-D colours split along the diagonal,
// the window colour inside, a dot when checked; each pixel by its distance from the centre.
void DrawRadio(TPixelPainter& P, const TRect& Rect, unsigned State)
{
    TRect box = CenteredSquare(Rect);
    int s = box.Width();
    if (s <= 0)
        return;
    bool inactive = State & DFCS_INACTIVE, pushed = State & DFCS_PUSHED;
    bool flat = State & (DFCS_FLAT | DFCS_MONO);
    double c = (s - 1) / 2.0, outer = s / 2.0, dot = s * 0.17 + 0.5;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            double dx = x - c, dy = y - c, d = dx * dx + dy * dy;
            bool topLeft = x + y < s - 1;
            TColor colour;
            if (d > outer * outer)
                continue;
            if (d > (outer - 1) * (outer - 1))
                colour = flat ? clBtnShadow : (topLeft ? clBtnShadow : clBtnHighlight);
            else if (d > (outer - 2) * (outer - 2) && !flat)
                colour = topLeft ? cl3DDkShadow : cl3DLight;
            else if ((State & DFCS_CHECKED) && d <= dot * dot)
                colour = inactive ? clBtnShadow : clWindowText;
            else if (State & DFCS_TRANSPARENT)
                continue;
            else
                colour = inactive || pushed ? clBtnFace : clWindow;
            P.Pixel(box.Left + x, box.Top + y, colour);
        }
}

void DrawPushButton(TPixelPainter& P, TRect& R, unsigned State)
{
    bool pushed = State & (DFCS_PUSHED | DFCS_CHECKED);
    if (State & DFCS_MONO) {
        P.Frame(R, clWindowFrame);
        InflateRect(R, -1, -1);
        P.Frame(R, clWindow);
        InflateRect(R, -1, -1);
    } else if (State & DFCS_FLAT) {
        FlatEdge(P, R);
    } else {
        ButtonEdge(P, R, pushed);
    }
    if (R.IsEmpty())
        return;
    if ((State & DFCS_CHECKED) && !(State & DFCS_PUSHED))
        P.Dither(R, clBtnHighlight, clBtnFace);
    else
        P.Fill(R, clBtnFace);
}

void DrawScroll(TPixelPainter& P, const TRect& Rect, unsigned State)
{
    unsigned kind = State & 0xFF;
    TRect r = Rect;
    if (kind == DFCS_SCROLLSIZEGRIP) {
        if (!(State & DFCS_TRANSPARENT))
            P.Fill(r, clBtnFace);
        // Three grooves of a light and two shadow diagonals towards the bottom right corner.
        int s = std::min(r.Width(), r.Height());
        for (int d = s - 2; d >= 1; d -= 4)
            for (int i = 0; i <= d; ++i) {
                int x = r.Right - 1 - d + i, y = r.Bottom - 1 - i;
                P.Pixel(x - 1, y, clBtnHighlight);
                P.Pixel(x, y, clBtnShadow);
                P.Pixel(x + 1, y, clBtnShadow);
            }
        return;
    }
    bool pushed = State & DFCS_PUSHED;
    if (State & DFCS_FLAT) {
        P.Frame(r, clBtnShadow);
        InflateRect(r, -1, -1);
    } else if (pushed) {
        // A pressed scroll arrow is drawn flat, its glyph one pixel down and right.
        P.Frame(r, clBtnShadow);
        InflateRect(r, -1, -1);
    } else {
        static constexpr TRing Raised[2] = {{cl3DLight, cl3DDkShadow}, {clBtnHighlight, clBtnShadow}};
        Rings(P, r, Raised);
    }
    if (r.IsEmpty())
        return;
    P.Fill(r, clBtnFace);
    TArrowDir dir = kind == DFCS_SCROLLUP ? TArrowDir::Up
                    : kind == DFCS_SCROLLLEFT ? TArrowDir::Left
                    : kind == DFCS_SCROLLRIGHT ? TArrowDir::Right
                                                : TArrowDir::Down;
    int shift = pushed ? 1 : 0;
    if (State & DFCS_INACTIVE) {
        PaintArrow(P, Rect, dir, 1, shift + 1, clBtnHighlight);
        PaintArrow(P, Rect, dir, 1, shift, clBtnShadow);
    } else {
        PaintArrow(P, Rect, dir, 1, shift, clBtnText);
    }
}

// Caption glyphs sized from the button, drawn with Pen at offset (DX, DY).
void CaptionGlyph(TPixelPainter& P, const TRect& R, unsigned Kind, int Shift, TColor Pen)
{
    int g = std::max(5, std::min(R.Width(), R.Height()) - 7);
    int x0 = R.Left + (R.Width() - g) / 2 + Shift, y0 = R.Top + (R.Height() - g) / 2 + Shift;
    switch (Kind) {
    case DFCS_CAPTIONCLOSE:
        for (int i = 0; i < g; ++i) {
            P.Fill({x0 + i, y0 + i, x0 + i + 2, y0 + i + 1}, Pen);
            P.Fill({x0 + g - 1 - i, y0 + i, x0 + g + 1 - i, y0 + i + 1}, Pen);
        }
        break;
    case DFCS_CAPTIONMIN:
        P.Fill({x0 + 1, y0 + g - 2, x0 + g - 1, y0 + g}, Pen);
        break;
    case DFCS_CAPTIONMAX:
        P.Frame({x0, y0, x0 + g + 1, y0 + g}, Pen);
        P.HLine(x0, x0 + g + 1, y0 + 1, Pen);
        break;
    case DFCS_CAPTIONRESTORE: {
        // Two windows: the back one up and right, the front one down and left over it.
        int n = g * 2 / 3 + 1;
        TRect back{x0 + g + 1 - n, y0, x0 + g + 1, y0 + n};
        TRect front{x0, y0 + g - n, x0 + n, y0 + g};
        P.Frame(back, Pen);
        P.HLine(back.Left, back.Right, back.Top + 1, Pen);
        P.Fill({front.Left + 1, front.Top + 2, front.Right - 1, front.Bottom - 1}, clBtnFace);
        P.Frame(front, Pen);
        P.HLine(front.Left, front.Right, front.Top + 1, Pen);
        break;
    }
    case DFCS_CAPTIONHELP: {
        // A question mark: hook, stem and dot.
        int cx = x0 + g / 2;
        P.HLine(cx - 2, cx + 2, y0, Pen);
        P.Pixel(cx - 3, y0 + 1, Pen);
        P.Pixel(cx + 2, y0 + 1, Pen);
        P.Pixel(cx + 2, y0 + 2, Pen);
        P.Pixel(cx + 1, y0 + 3, Pen);
        P.VLine(cx, y0 + 3, y0 + g - 3, Pen);
        P.Pixel(cx, y0 + g - 1, Pen);
        break;
    }
    }
}

void DrawCaption(TPixelPainter& P, TRect R, unsigned State)
{
    bool pushed = State & DFCS_PUSHED;
    TRect face = R;
    if (State & DFCS_FLAT)
        FlatEdge(P, face);
    else
        ButtonEdge(P, face, pushed);
    if (!face.IsEmpty())
        P.Fill(face, clBtnFace);
    unsigned kind = State & 0xFF;
    int shift = pushed ? 1 : 0;
    if (State & DFCS_INACTIVE) {
        CaptionGlyph(P, R, kind, shift + 1, clBtnHighlight);
        CaptionGlyph(P, R, kind, shift, clBtnShadow);
    } else {
        CaptionGlyph(P, R, kind, shift, clBtnText);
    }
}

} // namespace

bool DrawFrameControl(HDC DC, TRect* Rect, unsigned Type, unsigned State)
{
    TDeviceContext& dc = CheckDC(DC, "DrawFrameControl");
    if (!Rect)
        throw EInvalidOperation(u"DrawFrameControl: no rectangle");
    if (TDrawTrace::Active()) {
        TDrawCall c = MakeCall(dc, "DrawFrameControl", *Rect);
        c.Type = Type;
        c.Flags = State;
        TDrawTrace::Record(c);
    }
    TPixelPainter p(dc);
    switch (Type) {
    case DFC_BUTTON: {
        if (State & DFCS_BUTTONPUSH) {
            TRect r = *Rect;
            DrawPushButton(p, r, State);
            if (State & DFCS_ADJUSTRECT)
                *Rect = r;
            return true;
        }
        if (State & DFCS_BUTTONRADIO) {
            DrawRadio(p, *Rect, State);
            return true;
        }
        // The separate image and mask parts of a radio button are not drawn here.
        if (State & (DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK))
            return false;
        DrawCheckBox(p, *Rect, State);
        return true;
    }
    case DFC_SCROLL:
        DrawScroll(p, *Rect, State);
        return true;
    case DFC_CAPTION:
        DrawCaption(p, *Rect, State);
        return true;
    default:
        return false;
    }
}

bool DrawFrameControl(HDC DC, const TRect& Rect, unsigned Type, unsigned State)
{
    TRect r = Rect;
    return DrawFrameControl(DC, &r, Type, State);
}
