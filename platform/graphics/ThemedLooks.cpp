// How the themed and the dark look draw their elements. Flat parts are whole pixels; the
// check mark and the radio dot are smoothed.

#include "ThemedLooks.h"

#include "Gdi.h"
#include "GraphicsInternal.h"
#include "TBitmap.h"
#include "TStyleManager.h"

#include <cairo.h>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

using namespace GraphicsInternal;

namespace ThemedLooks {
namespace {

// Moves each channel from A towards B by Num/Den in integer arithmetic: Num 0 gives A, Num equal
// to Den gives B. Channel 240 mixed towards 0 at 1/10 becomes 240 - 24 = 216. A Den below 1 counts
// as 1, so there is no division by zero. The channels are read directly, so system colours such as
// clBtnFace must go through ColorToRGB first, as DrawGrid does.
TColor Mix(TColor A, TColor B, int Num, int Den)
{
    auto m = [&](int a, int b) { return static_cast<std::uint8_t>(a + (b - a) * Num / std::max(1, Den)); };
    return RGB(m(GetRValue(A), GetRValue(B)), m(GetGValue(A), GetGValue(B)), m(GetBValue(A), GetBValue(B)));
}

// The blend runs over Height - 1 steps, so the first row is exactly Top and the last exactly
// Bottom: five rows use 0/4 to 4/4. A single row is painted in Top.
void Gradient(TPixelPainter& P, const TRect& R, TColor Top, TColor Bottom)
{
    // Equal colours need no blending by row; one fill gives the same result.
    if (Top == Bottom) {
        P.Fill(R, Top);
        return;
    }
    for (int y = R.Top; y < R.Bottom; ++y)
        P.HLine(R.Left, R.Right, y, Mix(Top, Bottom, y - R.Top, std::max(1, R.Height() - 1)));
}

// A one-pixel frame whose corner pixels are blended into the fill: a slightly rounded box.
void SoftBox(TPixelPainter& P, const TRect& R, const TFace& F)
{
    if (R.IsEmpty())
        return;
    TRect inner = R;
    InflateRect(inner, -1, -1);
    Gradient(P, inner, F.Top, F.Bottom);
    // The four edges stop one pixel short at both ends, leaving the corners to the blended pixels
    // below.
    P.HLine(R.Left + 1, R.Right - 1, R.Top, F.Border);
    P.HLine(R.Left + 1, R.Right - 1, R.Bottom - 1, F.Border);
    P.VLine(R.Left, R.Top + 1, R.Bottom - 1, F.Border);
    P.VLine(R.Right - 1, R.Top + 1, R.Bottom - 1, F.Border);
    // Upper corners blend the border with Top and lower ones with Bottom, since each must match
    // the fill beside it. A border of 173 over a top of 242 gives 173 + 69 / 2 = 207.
    TColor corner = Mix(F.Border, F.Top, 1, 2);
    P.Pixel(R.Left, R.Top, corner);
    P.Pixel(R.Right - 1, R.Top, corner);
    P.Pixel(R.Left, R.Bottom - 1, Mix(F.Border, F.Bottom, 1, 2));
    P.Pixel(R.Right - 1, R.Bottom - 1, Mix(F.Border, F.Bottom, 1, 2));
}

// DrawScrollPart reads only Top and Glyph from these faces, so border and text keep their
// defaults. Normal and Defaulted both end in the default case.
TFace ScrollFace(TLook Look, TKind K)
{
    if (Look == TLook::Dark) {
        switch (K) {
        case TKind::Hot: return {{}, RGB(62, 62, 66), RGB(62, 62, 66), RGB(230, 230, 230), {}};
        case TKind::Pressed: return {{}, RGB(0, 122, 204), RGB(0, 122, 204), RGB(255, 255, 255), {}};
        case TKind::Disabled: return {{}, RGB(46, 46, 46), RGB(46, 46, 46), RGB(85, 85, 85), {}};
        default: return {{}, RGB(46, 46, 46), RGB(46, 46, 46), RGB(153, 153, 153), {}};
        }
    }
    switch (K) {
    case TKind::Hot: return {{}, RGB(218, 218, 218), RGB(218, 218, 218), RGB(0, 0, 0), {}};
    case TKind::Pressed: return {{}, RGB(96, 96, 96), RGB(96, 96, 96), RGB(255, 255, 255), {}};
    case TKind::Disabled: return {{}, RGB(240, 240, 240), RGB(240, 240, 240), RGB(191, 191, 191), {}};
    default: return {{}, RGB(240, 240, 240), RGB(240, 240, 240), RGB(96, 96, 96), {}};
    }
}

// A scope for smoothed drawing: the constructor saves the surface's cairo context, clips it and
// moves its origin, and the destructor restores it. Line width, source colour and clip set inside
// therefore do not leak into later drawing.
class TSmooth {
public:
    TSmooth(TDeviceContext& DC, const TRect& Clip)
    {
        // With nothing visible the context stays null and nothing is saved; users must test Cr()
        // before drawing or calling Source.
        TRect s = DC.ClippedSurfaceRect(Clip);
        if (s.IsEmpty())
            return;
        DC.Surface().Flush();
        FCr = static_cast<cairo_t*>(DC.Surface().NativeContext());
        cairo_save(FCr);
        // The clip is in surface coordinates, so it has to be set before the translation; the
        // other way round it would be shifted by the origin. After the translation paths use the
        // device context's own coordinates: with origin (10, 20), point (3, 4) lands on (13, 24).
        cairo_rectangle(FCr, s.Left, s.Top, s.Width(), s.Height());
        cairo_clip(FCr);
        cairo_translate(FCr, DC.Origin().X, DC.Origin().Y);
    }
    ~TSmooth()
    {
        // Restores only what the constructor saved, as an unmatched cairo_restore puts the context
        // into an error state.
        if (FCr)
            cairo_restore(FCr);
    }
    // A copy would restore the same saved state a second time.
    TSmooth(const TSmooth&) = delete;
    TSmooth& operator=(const TSmooth&) = delete;
    cairo_t* Cr() const { return FCr; }
    void Source(TColor C)
    {
        // System colours are resolved first, then bytes are scaled to cairo's 0 to 1 range: 51
        // becomes 0.2.
        TColor c = ColorToRGB(C);
        cairo_set_source_rgb(FCr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
    }

private:
    cairo_t* FCr = nullptr;
};

// The result is a square whose side is the smallest of W, H and the sides of R. For a 20 by 16 R
// at (0, 0) and a wanted side of 13 it is {3, 1, 16, 14}; the odd pixel left over goes to the
// right and bottom. An R without width or height gives an empty box, which callers test for.
TRect CenteredBox(const TRect& R, int W, int H)
{
    W = std::min(W, R.Width());
    H = std::min(H, R.Height());
    int s = std::min(W, H);
    int l = R.Left + (R.Width() - s) / 2, t = R.Top + (R.Height() - s) / 2;
    return {l, t, l + s, t + s};
}

// Paints the box of a check box into box, which fills it whole.
void PaintCheck(TDeviceContext& DC, TLook Look, int State, const TRect& box)
{
    // States count from 1 in groups of four: the quotient picks the mark here, while KindOf takes
    // the position within the group. State 6 gives 5 / 4 = 1, a checked box.
    int group = (State - 1) / 4; // 0 unchecked, 1 checked, 2 mixed
    TFace f = CheckFace(Look, KindOf(State));
    {
        TPixelPainter p(DC);
        TRect inner = box;
        // Each pass draws a one-pixel ring and shrinks the rectangle, so a thicker border grows
        // inwards and the box keeps its size. The loop ends early if a tiny box is used up.
        for (int i = GlyphLineWidth(box.Width()); i > 0 && !inner.IsEmpty(); --i) {
            p.Frame(inner, f.Border);
            InflateRect(inner, -1, -1);
        }
        p.Fill(inner, f.Top);
        if (group == 2) {
            TRect mark = inner;
            // The mixed mark keeps at least two pixels of fill around it. An inner width of 11
            // gives an inset of 2 and a mark 7 wide; 22 gives 4 and 14.
            int inset = std::max(2, inner.Width() * 2 / 11);
            InflateRect(mark, -inset, -inset);
            p.Fill(mark, f.Glyph);
        }
    }
    if (group == 1) {
        TSmooth s(DC, box);
        if (!s.Cr())
            return;
        // The tick's points are laid out for a 13-pixel box and scaled from there. At 26 pixels k
        // is 2, so the line is 3.4 wide and starts at (6, 13.6) within the box.
        double k = box.Width() / 13.0;
        cairo_set_line_width(s.Cr(), 1.7 * k);
        cairo_set_line_cap(s.Cr(), CAIRO_LINE_CAP_SQUARE);
        cairo_set_line_join(s.Cr(), CAIRO_LINE_JOIN_MITER);
        cairo_move_to(s.Cr(), box.Left + 3.0 * k, box.Top + 6.8 * k);
        cairo_line_to(s.Cr(), box.Left + 5.4 * k, box.Top + 9.2 * k);
        cairo_line_to(s.Cr(), box.Left + 10.0 * k, box.Top + 3.9 * k);
        s.Source(f.Glyph);
        cairo_stroke(s.Cr());
    }
}

// A check box of one look, state and size, painted once: a grid shows dozens of the same box
// in every frame, and stroking the smoothed tick is most of what one costs. The box covers
// its square whole, so a copy is exactly what painting it in place would give.
const TBitmap& CheckGlyph(TLook Look, int State, int Size)
{
    // Entries are kept until the process ends, so returned references stay valid. Everything that
    // affects the picture must be part of the key; a colour that could change at run time would go
    // stale here.
    static std::map<std::tuple<int, int, int>, std::unique_ptr<TBitmap>> glyphs;
    auto& glyph = glyphs[{static_cast<int>(Look), State, Size}];
    // The lookup above inserts a null pointer for a new key, which marks the glyph as not yet
    // painted.
    if (!glyph) {
        glyph = std::make_unique<TBitmap>(Size, Size);
        auto dc = CreateDeviceContext(*glyph);
        PaintCheck(*dc, Look, State, {0, 0, Size, Size});
        // Finishes the drawing before DrawCheck reads the rows through ScanLine.
        glyph->Flush();
    }
    return *glyph;
}

void DrawCheck(TDeviceContext& DC, TLook Look, int State, const TRect& R)
{
    const int side = GetSystemMetrics(SM_CXMENUCHECK);
    const TRect box = CenteredBox(R, side, side);
    if (box.IsEmpty())
        return;
    // Only the visible part is copied, which also keeps the row writes below within the clip.
    const TRect s = DC.ClippedSurfaceRect(box);
    if (s.IsEmpty())
        return;
    const TBitmap& glyph = CheckGlyph(Look, State, box.Width());
    // The unclipped position on the surface, from which the offset into the glyph is taken. If the
    // box starts at column 10 and the clip at 14, copying starts at glyph column 4.
    const TRect at = DC.ToSurface(box);
    TBitmap& surface = DC.Surface();
    // The rows are written past cairo, so its pending drawing is flushed first and the changed
    // rectangle reported afterwards with MarkDirty.
    surface.Flush();
    for (int y = s.Top; y < s.Bottom; ++y)
        std::copy_n(glyph.ScanLine(y - at.Top) + (s.Left - at.Left), s.Width(), surface.ScanLine(y) + s.Left);
    surface.MarkDirty(s);
}

void DrawRadio(TDeviceContext& DC, TLook Look, int State, const TRect& R)
{
    const int side = GetSystemMetrics(SM_CXMENUCHECK);
    TRect box = CenteredBox(R, side, side);
    if (box.IsEmpty())
        return;
    TFace f = CheckFace(Look, KindOf(State));
    TSmooth s(DC, box);
    if (!s.Cr())
        return;
    double cx = (box.Left + box.Right) / 2.0, cy = (box.Top + box.Bottom) / 2.0, r = box.Width() / 2.0;
    const double line = GlyphLineWidth(box.Width());
    // Cairo strokes half the width to each side of the path, so the radius is reduced by half a
    // line to keep the ring inside the box. For a 13-pixel box and a line of 1 the path radius is
    // 6 and the ring ends at 6.5.
    cairo_arc(s.Cr(), cx, cy, r - line / 2, 0, 6.2831853);
    s.Source(f.Top);
    // Keeps the circle as the current path, so that the stroke below can reuse it for the border.
    cairo_fill_preserve(s.Cr());
    cairo_set_line_width(s.Cr(), line);
    s.Source(f.Border);
    cairo_stroke(s.Cr());
    // States above 4 are the checked group and get a dot of 0.4 of the radius, 2.6 for a 13-pixel
    // box. The stroke before it has cleared the path, so the dot is not joined to the ring.
    if (State > 4) {
        cairo_arc(s.Cr(), cx, cy, r * 0.4, 0, 6.2831853);
        s.Source(f.Glyph);
        cairo_fill(s.Cr());
    }
}

// A solid triangle, 7 wide and 4 deep for a 17-pixel button.
void Chevron(TPixelPainter& P, const TRect& R, TArrowDir D, TColor C) { PaintArrow(P, R, D, 2, 0, C); }

// Lines are drawn only at the right and bottom, so neighbouring cells are parted by one line, not
// two. The gradient leaves those pixels out and so reaches its Bottom colour just above the line.
void DrawFixedCell(TPixelPainter& P, TLook Look, TKind K, const TRect& R)
{
    TFace f = FixedCellFace(Look, K);
    Gradient(P, {R.Left, R.Top, R.Right - 1, R.Bottom - 1}, f.Top, f.Bottom);
    P.VLine(R.Right - 1, R.Top, R.Bottom, f.Border);
    P.HLine(R.Left, R.Right, R.Bottom - 1, f.Border);
}

void DrawGrid(TDeviceContext& DC, TLook Look, int Part, int State, const TRect& R)
{
    TPixelPainter p(DC);
    const TCustomStyleServices& style = TStyleManager::ActiveStyle();
    // The dark window colour comes from the active style, the other from the system colours.
    TColor window = Look == TLook::Dark ? style.GetStyleColor(scGrid) : ColorToRGB(clWindow);
    TColor selected = ColorToRGB(clHighlight);
    TKind k = State == 2 ? TKind::Hot : State == 3 ? TKind::Pressed : TKind::Normal;
    switch (Part) {
    case GridCell:
    case GridClassicCell:
    case GridGradientCell:
        // For plain cells state 2 means selected, not hot; other states get the window colour.
        p.Fill(R, State == 2 ? selected : window);
        return;
    case GridFixed:
        DrawFixedCell(p, Look, k, R);
        return;
    case GridClassicFixed: {
        p.Fill(R, clBtnFace);
        // Pressing swaps light and shadow, so the raised cell looks sunken. The right and bottom
        // lines come last and own the corners they share with the others.
        TColor tl = k == TKind::Pressed ? clBtnShadow : clBtnHighlight;
        TColor br = k == TKind::Pressed ? clBtnHighlight : clBtnShadow;
        p.VLine(R.Left, R.Top, R.Bottom, tl);
        p.HLine(R.Left, R.Right, R.Top, tl);
        p.VLine(R.Right - 1, R.Top, R.Bottom, br);
        p.HLine(R.Left, R.Right, R.Bottom - 1, br);
        return;
    }
    case GridGradientFixed: {
        // Resolved here because Mix reads the channels directly. For a face of 240 the bottom is
        // 216, or 192 when pressed, and a hot top is 247.
        TColor face = ColorToRGB(clBtnFace);
        TColor top = k == TKind::Hot ? Mix(face, RGB(255, 255, 255), 1, 2) : face;
        TColor bottom = k == TKind::Pressed ? Mix(face, RGB(0, 0, 0), 1, 5) : Mix(face, RGB(0, 0, 0), 1, 10);
        Gradient(p, {R.Left, R.Top, R.Right - 1, R.Bottom - 1}, top, bottom);
        p.VLine(R.Right - 1, R.Top, R.Bottom, clBtnShadow);
        p.HLine(R.Left, R.Right, R.Bottom - 1, clBtnShadow);
        return;
    }
    }
}

void DrawScrollPart(TDeviceContext& DC, TLook Look, int Part, int State, const TRect& R)
{
    TPixelPainter p(DC);
    switch (Part) {
    case ScrollArrow: {
        TFace f = ScrollFace(Look, KindOf(State));
        p.Fill(R, f.Top);
        // Arrow states come in fours per direction, so states 1 to 4 give direction 0 and 5 to 8
        // give 1. The order of TArrowDir must match these groups.
        TArrowDir dir = static_cast<TArrowDir>((State - 1) / 4);
        Chevron(p, R, dir, f.Glyph);
        return;
    }
    case ScrollThumbHorz:
    case ScrollThumbVert: {
        TKind k = KindOf(State);
        TColor track = ScrollFace(Look, TKind::Normal).Top;
        TColor thumb = Look == TLook::Dark
                           ? (k == TKind::Hot ? RGB(158, 158, 158) : k == TKind::Pressed ? RGB(239, 235, 239) : RGB(104, 104, 104))
                           : (k == TKind::Hot ? RGB(166, 166, 166) : k == TKind::Pressed ? RGB(96, 96, 96) : RGB(205, 205, 205));
        // The track goes first, because the thumb is two pixels narrower on each side across the
        // bar and the track shows there. A horizontal thumb in a 17-pixel bar is 13 high.
        p.Fill(R, track);
        TRect t = R;
        if (Part == ScrollThumbHorz)
            InflateRect(t, 0, -2);
        else
            InflateRect(t, -2, 0);
        p.Fill(t, thumb);
        return;
    }
    default: {
        TColor track = ScrollFace(Look, TKind::Normal).Top;
        p.Fill(R, State == 3 ? ScrollFace(Look, TKind::Hot).Top : track);
        return;
    }
    }
}

void DrawCaptionButton(TDeviceContext& DC, TLook Look, int Part, int State, const TRect& R)
{
    TKind k = KindOf(State);
    bool dark = Look == TLook::Dark;
    TColor back = dark ? RGB(45, 45, 48) : RGB(240, 240, 240);
    TColor glyph = dark ? RGB(230, 230, 230) : RGB(0, 0, 0);
    if (k == TKind::Hot)
        back = Part == WindowClose ? RGB(232, 17, 35) : (dark ? RGB(70, 70, 76) : RGB(229, 229, 229));
    else if (k == TKind::Pressed)
        back = Part == WindowClose ? RGB(241, 112, 122) : (dark ? RGB(90, 90, 96) : RGB(204, 204, 204));
    else if (k == TKind::Disabled)
        glyph = dark ? RGB(100, 100, 100) : RGB(160, 160, 160);
    // The close button turns red in these two states, so its cross is white in both looks.
    if (Part == WindowClose && (k == TKind::Hot || k == TKind::Pressed))
        glyph = RGB(255, 255, 255);
    TPixelPainter p(DC);
    p.Fill(R, back);
    // The sign takes 10/22 of the shorter side, 10 pixels for a 22-pixel button, and never less
    // than 4.
    int g = std::max(4, std::min(R.Width(), R.Height()) * 10 / 22);
    int x0 = R.Left + (R.Width() - g) / 2, y0 = R.Top + (R.Height() - g) / 2;
    if (Part == WindowClose) {
        for (int i = 0; i < g; ++i) {
            p.Pixel(x0 + i, y0 + i, glyph);
            p.Pixel(x0 + g - 1 - i, y0 + i, glyph);
        }
    } else {
        // Parts other than WindowClose get two overlapping squares of 3/4 of the sign, 7 pixels
        // for 10. The upper right one is drawn first; the fill then wipes the part of it that lies
        // inside the lower left one.
        int n = g * 3 / 4;
        p.Frame({x0 + g - n, y0, x0 + g, y0 + n}, glyph);
        p.Fill({x0 + 1, y0 + g - n + 1, x0 + n - 1, y0 + g - 1}, back);
        p.Frame({x0, y0 + g - n, x0 + n, y0 + g}, glyph);
    }
}

} // namespace

// Chooses the painter by element, then by part where needed. States are numbered differently per
// element, so each branch does its own mapping. An element or button part not named here paints
// nothing.
void PaintElement(TDeviceContext& DC, TLook Look, const TThemedElementDetails& D, const TRect& R)
{
    switch (D.Element) {
    case teButton:
        if (D.Part == BP_CHECKBOX)
            DrawCheck(DC, Look, D.State, R);
        else if (D.Part == BP_RADIOBUTTON)
            DrawRadio(DC, Look, D.State, R);
        else if (D.Part == BP_PUSHBUTTON) {
            TPixelPainter p(DC);
            // State 5 needs its own test, since KindOf works in groups and with groups of four
            // would take it for Normal.
            TKind k = D.State == 5 ? TKind::Defaulted : KindOf(D.State);
            SoftBox(p, R, ButtonFace(Look, k));
            if (k == TKind::Defaulted) {
                TRect inner = R;
                InflateRect(inner, -1, -1);
                // A second ring inside SoftBox's border makes the default button's border two
                // pixels thick.
                p.Frame(inner, ButtonFace(Look, k).Border);
            }
        }
        return;
    case teComboBox: {
        TPixelPainter p(DC);
        TKind k = KindOf(D.State);
        TFace f = ButtonFace(Look, k);
        // Border and fill become one colour at rest, so only the arrow is seen; the other states
        // show a full button.
        if (k == TKind::Normal) {
            // At rest the arrow sits on the edit field's own background.
            f.Top = f.Bottom = Look == TLook::Dark ? RGB(51, 51, 55) : RGB(255, 255, 255);
            f.Border = f.Top;
        }
        SoftBox(p, R, f);
        Chevron(p, R, TArrowDir::Down, k == TKind::Disabled ? f.Glyph : (Look == TLook::Dark ? RGB(200, 200, 200) : RGB(96, 96, 96)));
        return;
    }
    case teEdit: {
        TPixelPainter p(DC);
        bool dark = Look == TLook::Dark;
        TColor border = dark ? RGB(85, 85, 92) : RGB(122, 122, 122);
        TColor fill = dark ? RGB(51, 51, 55) : RGB(255, 255, 255);
        // States 2 and 5 change only the border to the accent colour, 4 changes border and fill,
        // and 6 only the fill.
        if (D.State == 2 || D.State == 5)
            border = dark ? RGB(0, 122, 204) : RGB(0, 120, 215);
        else if (D.State == 4) {
            border = dark ? RGB(62, 62, 66) : RGB(204, 204, 204);
            fill = dark ? RGB(40, 40, 43) : RGB(240, 240, 240);
        } else if (D.State == 6)
            fill = dark ? RGB(45, 45, 48) : RGB(240, 240, 240);
        p.Fill(R, fill);
        p.Frame(R, border);
        return;
    }
    case teGrid:
        DrawGrid(DC, Look, D.Part, D.State, R);
        return;
    case teHeader: {
        TPixelPainter p(DC);
        DrawFixedCell(p, Look, D.State == 2 ? TKind::Hot : D.State == 3 ? TKind::Pressed : TKind::Normal, R);
        return;
    }
    case teScrollBar:
        DrawScrollPart(DC, Look, D.Part, D.State, R);
        return;
    case teWindow:
        DrawCaptionButton(DC, Look, D.Part, D.State, R);
        return;
    }
}

// Defaulted differs from Normal only in the border colour; PaintElement adds the second ring.
TFace ButtonFace(TLook Look, TKind K)
{
    if (Look == TLook::Dark) {
        switch (K) {
        case TKind::Hot: return {RGB(0, 122, 204), RGB(84, 84, 90), RGB(74, 74, 80), RGB(240, 240, 240), RGB(240, 240, 240)};
        case TKind::Pressed: return {RGB(0, 122, 204), RGB(0, 90, 158), RGB(0, 84, 148), RGB(255, 255, 255), RGB(255, 255, 255)};
        case TKind::Disabled: return {RGB(62, 62, 66), RGB(45, 45, 48), RGB(45, 45, 48), RGB(100, 100, 100), RGB(110, 110, 110)};
        case TKind::Defaulted: return {RGB(0, 122, 204), RGB(68, 68, 74), RGB(58, 58, 64), RGB(230, 230, 230), RGB(230, 230, 230)};
        default: return {RGB(90, 90, 96), RGB(68, 68, 74), RGB(58, 58, 64), RGB(230, 230, 230), RGB(230, 230, 230)};
        }
    }
    switch (K) {
    case TKind::Hot: return {RGB(0, 120, 215), RGB(236, 244, 252), RGB(220, 236, 252), RGB(0, 0, 0), RGB(0, 0, 0)};
    case TKind::Pressed: return {RGB(0, 84, 153), RGB(204, 228, 247), RGB(194, 220, 243), RGB(0, 0, 0), RGB(0, 0, 0)};
    case TKind::Disabled: return {RGB(191, 191, 191), RGB(244, 244, 244), RGB(244, 244, 244), RGB(160, 160, 160), RGB(131, 131, 131)};
    case TKind::Defaulted: return {RGB(0, 120, 215), RGB(242, 242, 242), RGB(224, 224, 224), RGB(0, 0, 0), RGB(0, 0, 0)};
    default: return {RGB(173, 173, 173), RGB(242, 242, 242), RGB(224, 224, 224), RGB(0, 0, 0), RGB(0, 0, 0)};
    }
}

// Shared by check boxes and radio buttons, which read only Top for the fill; Bottom repeats it.
TFace CheckFace(TLook Look, TKind K)
{
    if (Look == TLook::Dark) {
        switch (K) {
        case TKind::Hot: return {RGB(0, 122, 204), RGB(51, 51, 55), RGB(51, 51, 55), RGB(255, 255, 255), {}};
        case TKind::Pressed: return {RGB(0, 122, 204), RGB(0, 84, 148), RGB(0, 84, 148), RGB(255, 255, 255), {}};
        case TKind::Disabled: return {RGB(70, 70, 74), RGB(40, 40, 43), RGB(40, 40, 43), RGB(100, 100, 100), {}};
        default: return {RGB(150, 150, 156), RGB(37, 37, 38), RGB(37, 37, 38), RGB(235, 235, 235), {}};
        }
    }
    switch (K) {
    case TKind::Hot: return {RGB(0, 120, 215), RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 120, 215), {}};
    case TKind::Pressed: return {RGB(0, 84, 153), RGB(204, 228, 247), RGB(204, 228, 247), RGB(0, 84, 153), {}};
    case TKind::Disabled: return {RGB(204, 204, 204), RGB(255, 255, 255), RGB(255, 255, 255), RGB(204, 204, 204), {}};
    default: return {RGB(51, 51, 51), RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0), {}};
    }
}

// Serves both fixed grid cells and headers. Disabled has no face of its own and looks like Normal.
TFace FixedCellFace(TLook Look, TKind K)
{
    if (Look == TLook::Dark) {
        switch (K) {
        case TKind::Hot: return {RGB(80, 80, 86), RGB(70, 70, 76), RGB(62, 62, 68), {}, RGB(240, 240, 240)};
        case TKind::Pressed: return {RGB(0, 122, 204), RGB(0, 90, 158), RGB(0, 84, 148), {}, RGB(255, 255, 255)};
        default: return {RGB(63, 63, 70), RGB(54, 54, 58), RGB(45, 45, 48), {}, RGB(230, 230, 230)};
        }
    }
    switch (K) {
    case TKind::Hot: return {RGB(147, 201, 227), RGB(227, 247, 255), RGB(189, 237, 255), {}, RGB(0, 0, 0)};
    case TKind::Pressed: return {RGB(102, 167, 203), RGB(188, 228, 249), RGB(141, 214, 247), {}, RGB(0, 0, 0)};
    default: return {RGB(213, 213, 213), RGB(255, 255, 255), RGB(236, 238, 242), {}, RGB(0, 0, 0)};
    }
}

// Takes the position within a group of PerGroup states, counted from 1. With groups of four, state
// 7 gives 6 % 4 = 2, Pressed. State 0 leaves a negative remainder and falls to Normal, as do
// positions past the fourth in larger groups. PerGroup must not be zero.
TKind KindOf(int State, int PerGroup)
{
    switch ((State - 1) % PerGroup) {
    case 1: return TKind::Hot;
    case 2: return TKind::Pressed;
    case 3: return TKind::Disabled;
    default: return TKind::Normal;
    }
}

// Smoothed paths drawn with cairo into the device context's surface, clipped like the rest.

} // namespace ThemedLooks
