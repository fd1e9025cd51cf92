/*
 * Paints whole pixels straight into a device context's surface and gathers the state that trace
 * records carry. A TPixelPainter flushes the surface when it is made, each painting call clips its
 * rectangle and widens one shared dirty rectangle, and the destructor reports that rectangle to
 * the surface. The painter keeps only a reference, so the device context must outlive it.
 */
#include "GraphicsInternal.h"

#include "Exceptions.h"
#include "TBitmap.h"

#include <algorithm>

namespace GraphicsInternal {

// The top byte is set to 0xFF, so painted pixels are opaque. Red 0x12, green 0x34 and blue 0x56
// give 0xFF123456.
std::uint32_t SurfaceWord(TColor Color)
{
    TColor c = ColorToRGB(Color);
    return 0xFF000000u | (std::uint32_t{GetRValue(c)} << 16) | (std::uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}

TDeviceContext& CheckDC(TDeviceContext* DC, const char* Where)
{
    if (!DC)
        throw EInvalidOperation(UTF8ToString(Where) + u": no device context");
    return *DC;
}

TPixelPainter::TPixelPainter(TDeviceContext& DC) : FDC(DC)
{
    FDC.Surface().Flush();
}

TPixelPainter::~TPixelPainter()
{
    FDC.Surface().MarkDirty(FDirty);
}

void TPixelPainter::Fill(const TRect& R, TColor Color)
{
    TRect s = FDC.ClippedSurfaceRect(R);
    if (s.IsEmpty())
        return;
    std::uint32_t word = SurfaceWord(Color);
    TBitmap& b = FDC.Surface();
    // Stride is added to a byte pointer, so rows advance by bytes and not by pixels.
    auto* row = reinterpret_cast<unsigned char*>(b.ScanLine(s.Top) + s.Left);
    const std::ptrdiff_t stride = b.Stride();
    const size_t n = static_cast<size_t>(s.Width());
    for (int y = s.Top; y < s.Bottom; ++y, row += stride)
        std::fill_n(reinterpret_cast<std::uint32_t*>(row), n, word);
    FDirty = FDirty.IsEmpty() ? s : UnionRect(FDirty, s);
}

void TPixelPainter::Pixel(int X, int Y, TColor Color)
{
    Fill({X, Y, X + 1, Y + 1}, Color);
}

void PaintArrow(TPixelPainter& P, const TRect& R, TArrowDir Dir, int MinRows, int Shift, TColor Color)
{
    // A 17 x 17 rectangle gives (17 - 4) / 3 = 4 rows, if MinRows is no larger, and a base of 7.
    // The rows are then 7, 5, 3 and 1 long; the odd base lets them end in a single-pixel tip.
    int size = std::min(R.Width(), R.Height());
    int rows = std::max(MinRows, (size - 4) / 3);
    int base = 2 * rows - 1;
    bool vertical = Dir == TArrowDir::Up || Dir == TArrowDir::Down;
    int w = vertical ? base : rows, h = vertical ? rows : base;
    int x0 = R.Left + (R.Width() - w) / 2 + Shift, y0 = R.Top + (R.Height() - h) / 2 + Shift;
    for (int i = 0; i < rows; ++i) {
        int len = base - 2 * i;
        switch (Dir) {
        case TArrowDir::Down: P.HLine(x0 + i, x0 + i + len, y0 + i, Color); break;
        case TArrowDir::Up: P.HLine(x0 + i, x0 + i + len, y0 + rows - 1 - i, Color); break;
        case TArrowDir::Right: P.VLine(x0 + i, y0 + i, y0 + i + len, Color); break;
        case TArrowDir::Left: P.VLine(x0 + rows - 1 - i, y0 + i, y0 + i + len, Color); break;
        }
    }
}

// The corners are filled twice, which is harmless for a plain colour.
void TPixelPainter::Frame(const TRect& R, TColor Color)
{
    if (R.IsEmpty())
        return;
    HLine(R.Left, R.Right, R.Top, Color);
    HLine(R.Left, R.Right, R.Bottom - 1, Color);
    VLine(R.Left, R.Top, R.Bottom, Color);
    VLine(R.Right - 1, R.Top, R.Bottom, Color);
}

void TPixelPainter::Dither(const TRect& R, TColor A, TColor B)
{
    TRect s = FDC.ClippedSurfaceRect(R);
    if (s.IsEmpty())
        return;
    std::uint32_t wa = SurfaceWord(A), wb = SurfaceWord(B);
    TBitmap& b = FDC.Surface();
    for (int y = s.Top; y < s.Bottom; ++y) {
        std::uint32_t* row = b.ScanLine(y);
        for (int x = s.Left; x < s.Right; ++x)
            row[x] = ((x + y) % 2 == 0) ? wa : wb;
    }
    FDirty = FDirty.IsEmpty() ? s : UnionRect(FDirty, s);
}

void TPixelPainter::Invert(const TRect& R, bool Dotted)
{
    TRect s = FDC.ClippedSurfaceRect(R);
    if (s.IsEmpty())
        return;
    TBitmap& b = FDC.Surface();
    for (int y = s.Top; y < s.Bottom; ++y) {
        std::uint32_t* row = b.ScanLine(y);
        // The mask spares the alpha byte, and a second identical call restores the pixels.
        for (int x = s.Left; x < s.Right; ++x)
            if (!Dotted || (x + y) % 2 == 0)
                row[x] ^= 0x00FFFFFFu;
    }
    FDirty = FDirty.IsEmpty() ? s : UnionRect(FDirty, s);
}

// Color, Type, Flags, Text and Result are left for the caller to set.
TDrawCall MakeCall(const TDeviceContext& DC, const char* Name, const TRect& Rect)
{
    TDrawCall c;
    c.Name = Name;
    c.Owner = DC.Owner();
    c.Rect = Rect;
    c.TextColor = DC.TextColor();
    c.BkColor = DC.BkColor();
    c.BkMode = DC.BkMode();
    c.FontName = DC.Font().Name();
    c.FontHeight = DC.Font().Height();
    c.Clip = DC.ClipRect();
    c.Origin = DC.Origin();
    return c;
}

} // namespace GraphicsInternal
