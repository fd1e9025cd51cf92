/*
 * Keeps the drawing state of a context over a bitmap it points to but does not own, so the bitmap
 * must outlive it. The clip is held in surface pixels: rectangles from callers pass through
 * ToSurface with the current origin on the way in, and ClipRect takes the origin off again on the
 * way out. Save and Restore copy the whole state to and from a stack of snapshots.
 */
#include "TDeviceContext.h"

#include "TBitmap.h"

namespace {

TRect SurfaceBounds(const TBitmap& B)
{
    return {0, 0, B.Width(), B.Height()};
}

} // namespace

TDeviceContext::TDeviceContext(TBitmap& Surface, TPoint Origin, TRect Clip)
    : FSurface(&Surface), FBaseOrigin(Origin)
{
    // Must be set before the clip, because ToSurface adds FState.Origin.
    FState.Origin = Origin;
    FState.Clip = IntersectRect(ToSurface(Clip), SurfaceBounds(Surface));
}

TDeviceContext::~TDeviceContext() = default;

void TDeviceContext::SetOrigin(TPoint Value)
{
    FState.Origin = Value;
}

void TDeviceContext::OffsetOrigin(int DX, int DY)
{
    FState.Origin.X += DX;
    FState.Origin.Y += DY;
}

TRect TDeviceContext::ClipRect() const
{
    // Measures the surface again, so a bitmap that has shrunk since the clip was stored still
    // limits the answer.
    TRect c = IntersectRect(FState.Clip, SurfaceBounds(*FSurface));
    if (c.IsEmpty())
        return {};
    OffsetRect(c, -FState.Origin.X, -FState.Origin.Y);
    return c;
}

void TDeviceContext::SetClipRect(const TRect& Logical)
{
    // Replaces the old clip and so can widen it, whereas IntersectClipRect can only narrow it.
    FState.Clip = IntersectRect(ToSurface(Logical), SurfaceBounds(*FSurface));
}

bool TDeviceContext::IntersectClipRect(const TRect& R)
{
    FState.Clip = IntersectRect(FState.Clip, ToSurface(R));
    return !FState.Clip.IsEmpty();
}

void TDeviceContext::CopyState(TState& Dest, const TState& Source)
{
    // Every field of TState is copied here by hand; a new field must be added too, or Save and
    // Restore would lose it.
    Dest.Origin = Source.Origin;
    Dest.Clip = Source.Clip;
    Dest.Font.Assign(Source.Font);
    Dest.BrushColor = Source.BrushColor;
    Dest.BrushStyle = Source.BrushStyle;
    Dest.PenColor = Source.PenColor;
    Dest.PenWidth = Source.PenWidth;
    Dest.PenStyle = Source.PenStyle;
    Dest.PenMode = Source.PenMode;
    Dest.TextColor = Source.TextColor;
    Dest.BkColor = Source.BkColor;
    Dest.BkMode = Source.BkMode;
    Dest.PenPos = Source.PenPos;
}

int TDeviceContext::Save()
{
    auto saved = std::make_unique<TState>();
    CopyState(*saved, FState);
    FSaved.push_back(std::move(saved));
    return static_cast<int>(FSaved.size());
}

bool TDeviceContext::Restore(int Level)
{
    int depth = static_cast<int>(FSaved.size());
    // With three saved states, -1 gives 3 + -1 + 1 = 3, the newest, and -3 gives 1, the oldest.
    // Level 0 and -4 both give 0 and are refused.
    int target = Level < 0 ? depth + Level + 1 : Level;
    if (target < 1 || target > depth)
        return false;
    CopyState(FState, *FSaved[static_cast<size_t>(target - 1)]);
    // Drops the restored snapshot together with any newer ones, so the same level cannot be
    // restored twice.
    FSaved.resize(static_cast<size_t>(target - 1));
    return true;
}

void TDeviceContext::SelectFont(const TFont& Value)
{
    FState.Font.Assign(Value);
}

void TDeviceContext::SelectBrush(TColor Color, TBrushStyle Style)
{
    FState.BrushColor = Color;
    FState.BrushStyle = Style;
}

void TDeviceContext::SelectPen(const TPen& Pen)
{
    FState.PenColor = Pen.Color();
    FState.PenWidth = Pen.Width();
    FState.PenStyle = Pen.Style();
    FState.PenMode = Pen.Mode();
}

TColor TDeviceContext::SetTextColor(TColor Value)
{
    TColor old = FState.TextColor;
    FState.TextColor = Value;
    return old;
}

TColor TDeviceContext::SetBkColor(TColor Value)
{
    TColor old = FState.BkColor;
    FState.BkColor = Value;
    return old;
}

int TDeviceContext::SetBkMode(int Value)
{
    int old = FState.BkMode;
    FState.BkMode = Value;
    return old;
}

TRect TDeviceContext::ToSurface(const TRect& R) const
{
    TRect s = R;
    OffsetRect(s, FState.Origin.X, FState.Origin.Y);
    return s;
}

TRect TDeviceContext::ClippedSurfaceRect(const TRect& R) const
{
    // With origin (10,5) and an unclipped 100 x 50 surface, R (-20,0,30,10) becomes (-10,5,40,15)
    // and is cut to (0,5,40,15).
    TRect s = IntersectRect(ToSurface(R), IntersectRect(FState.Clip, SurfaceBounds(*FSurface)));
    return s.IsEmpty() ? TRect{} : s;
}

std::unique_ptr<TDeviceContext> CreateDeviceContext(TBitmap& Surface, TPoint Origin, TRect Clip)
{
    return std::make_unique<TDeviceContext>(Surface, Origin, Clip);
}

std::unique_ptr<TDeviceContext> CreateDeviceContext(TBitmap& Surface)
{
    return std::make_unique<TDeviceContext>(Surface, TPoint{0, 0}, TRect{0, 0, Surface.Width(), Surface.Height()});
}
