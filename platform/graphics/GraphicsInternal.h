#pragma once
// Internal to the graphics layer's .cpp files: pixel helpers shared by the drawing calls.
// Not part of the layer's interface; holds no cairo or pango types.

#include "TColor.h"
#include "TDeviceContext.h"
#include "TDrawTrace.h"
#include "TickrowExport.h"
#include "Types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace GraphicsInternal {

// The width of a check or radio box's lines when the box is Side pixels across: a pixel per
// 13, so that a box drawn larger at a higher density keeps its look instead of thin lines.
inline int GlyphLineWidth(int Side)
{
    return Side + 6 >= 26 ? (Side + 6) / 13 : 1;
}

// 0xFFRRGGBB surface word of a colour (system colours resolved).
TICKROW_API std::uint32_t SurfaceWord(TColor Color);

// Raises EInvalidOperation "Where: no device context" for a null handle.
TICKROW_API TDeviceContext& CheckDC(TDeviceContext* DC, const char* Where);

// Whole-pixel painting in logical coordinates of DC, clipped to its clip and surface.
class TICKROW_API TPixelPainter {
public:
    explicit TPixelPainter(TDeviceContext& DC);
    ~TPixelPainter();
    TPixelPainter(const TPixelPainter&) = delete;
    TPixelPainter& operator=(const TPixelPainter&) = delete;

    void Fill(const TRect& R, TColor Color);
    void Pixel(int X, int Y, TColor Color);
    void HLine(int X1, int X2, int Y, TColor Color) { Fill({X1, Y, X2, Y + 1}, Color); } // [X1, X2)
    void VLine(int X, int Y1, int Y2, TColor Color) { Fill({X, Y1, X + 1, Y2}, Color); } // [Y1, Y2)
    void Frame(const TRect& R, TColor Color);
    // Alternating pixels of A and B, A where (x + y) is even on the surface.
    void Dither(const TRect& R, TColor A, TColor B);
    // Inverts RGB of R; with Dotted, only where (x + y) is even.
    void Invert(const TRect& R, bool Dotted = false);

private:
    TDeviceContext& FDC;
    TRect FDirty;
};

// Which way an arrow glyph points; in the order of the scroll-arrow states.
enum class TArrowDir { Up, Down, Left, Right };
// A filled triangle pointing Dir, centred in R and moved Shift pixels right and down: about a
// third of R's smaller side deep (never less than MinRows), its base 2 * depth - 1 long.
TICKROW_API void PaintArrow(TPixelPainter& P, const TRect& R, TArrowDir Dir, int MinRows, int Shift, TColor Color);

// A call record pre-filled from the device context's state; Record sends it to the traces.
TICKROW_API TDrawCall MakeCall(const TDeviceContext& DC, const char* Name, const TRect& Rect);

// Text through pango, implemented in TextEngine.cpp. Layouts and fonts are cached.
struct TICKROW_API TTextMetrics {
    int Ascent = 0;
    int Descent = 0;
    int Height() const { return Ascent + Descent; }
};
TICKROW_API TTextMetrics FontMetrics(const TFont& Font);
// Advance width of one line of Text in pixels; line breaks are not interpreted.
TICKROW_API int LineWidth(const TFont& Font, std::u16string_view Text);
// Draws one line with its cell top at Y and its start at X (logical), in Color, limited to
// the device context's clip and to Clip when given. Each index in Underlined underlines
// that UTF-16 character.
TICKROW_API void DrawLine(TDeviceContext& DC, const TFont& Font, std::u16string_view Text, int X, int Y, TColor Color,
              const std::vector<int>& Underlined, const TRect* Clip);
// Breaks a paragraph into lines no wider than Width: at word boundaries, and inside words
// only when BreakWords. Answers (start, length) pairs in UTF-16 units; trailing blanks of a
// wrapped line are left out.
TICKROW_API std::vector<std::pair<int, int>> WrapParagraph(const TFont& Font, std::u16string_view Text, int Width, bool BreakWords);
// The face the first character of Sample is drawn with ("DejaVu Sans Semi-Condensed").
TICKROW_API String ResolvedFamily(const TFont& Font, std::u16string_view Sample);
// Where the fontconfig file was loaded from.
TICKROW_API std::string FontConfigFile();

} // namespace GraphicsInternal
