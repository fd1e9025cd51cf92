#pragma once
// A device context: where drawing calls go. It draws into a bitmap surface with an origin
// (the surface pixel of logical (0, 0)) and a clip rectangle in logical coordinates, and
// carries the selected font, brush, pen, text colour and background mode. HDC points to one.
//
// The window manager creates one per paint of a window over the top-level window's backing
// bitmap, at the window's client origin, tagged with the window as owner; canvases of bitmaps
// own one. Every drawing call on it is reported to the active draw traces (TDrawTrace.h).

#include "TBrush.h"
#include "TColor.h"
#include "TFont.h"
#include "TPen.h"
#include "TickrowExport.h"
#include "Types.h"

#include <memory>
#include <vector>

class TBitmap;
class TDeviceContext;
using HDC = TDeviceContext*;

class TICKROW_API TDeviceContext {
public:
    TDeviceContext(TBitmap& Surface, TPoint Origin, TRect Clip);
    ~TDeviceContext();
    TDeviceContext(const TDeviceContext&) = delete;
    TDeviceContext& operator=(const TDeviceContext&) = delete;

    TBitmap& Surface() const { return *FSurface; }

    // Surface pixel of logical (0, 0). Changing it keeps the clip where it is on the surface.
    TPoint Origin() const { return FState.Origin; }
    // The origin the context was created with; SetViewportOrgEx counts from here.
    TPoint BaseOrigin() const { return FBaseOrigin; }
    void SetOrigin(TPoint Value);
    // Moves the origin by (DX, DY) surface pixels.
    void OffsetOrigin(int DX, int DY);

    // The clip rectangle in logical coordinates, already limited to the surface.
    TRect ClipRect() const;
    void SetClipRect(const TRect& Logical);
    // Narrows the clip to its intersection with R (logical); answers whether anything is left.
    bool IntersectClipRect(const TRect& R);

    // Saves origin, clip, selected objects, colours and modes; answers the new depth (1, 2, ..).
    int Save();
    // Restores to Level (negative: that many levels back); false when there is no such level.
    bool Restore(int Level);

    // An opaque tag naming whose drawing this is (the window manager passes the window).
    const void* Owner() const { return FOwner; }
    void SetOwner(const void* Value) { FOwner = Value; }

    // Selected objects, copied in by value (a canvas selects its own before each call).
    const TFont& Font() const { return FState.Font; }
    void SelectFont(const TFont& Value);
    TColor BrushColor() const { return FState.BrushColor; }
    TBrushStyle BrushStyle() const { return FState.BrushStyle; }
    void SelectBrush(TColor Color, TBrushStyle Style = bsSolid);
    void SelectBrush(const TBrush& Brush) { SelectBrush(Brush.Color(), Brush.Style()); }
    TColor PenColor() const { return FState.PenColor; }
    int PenWidth() const { return FState.PenWidth; }
    TPenStyle PenStyle() const { return FState.PenStyle; }
    TPenMode PenMode() const { return FState.PenMode; }
    void SelectPen(const TPen& Pen);

    TColor TextColor() const { return FState.TextColor; }
    TColor SetTextColor(TColor Value);
    TColor BkColor() const { return FState.BkColor; }
    TColor SetBkColor(TColor Value);
    int BkMode() const { return FState.BkMode; }
    int SetBkMode(int Value);
    TPoint PenPos() const { return FState.PenPos; }
    void SetPenPos(TPoint Value) { FState.PenPos = Value; }

    // Logical rectangle R in surface pixels, not clipped.
    TRect ToSurface(const TRect& R) const;
    // R in surface pixels, clipped to the clip rectangle and the surface.
    TRect ClippedSurfaceRect(const TRect& R) const;

private:
    struct TState {
        TPoint Origin;
        TRect Clip; // surface pixels
        TFont Font;
        TColor BrushColor = clWhite;
        TBrushStyle BrushStyle = bsSolid;
        TColor PenColor = clBlack;
        int PenWidth = 1;
        TPenStyle PenStyle = psSolid;
        TPenMode PenMode = pmCopy;
        TColor TextColor = clBlack;
        TColor BkColor = clWhite;
        int BkMode = 2; // OPAQUE
        TPoint PenPos;
    };
    static void CopyState(TState& Dest, const TState& Source);

    TBitmap* FSurface;
    TPoint FBaseOrigin;
    const void* FOwner = nullptr;
    TState FState;
    std::vector<std::unique_ptr<TState>> FSaved;
};

// A device context over Surface; Clip is in logical coordinates (relative to Origin).
TICKROW_API std::unique_ptr<TDeviceContext> CreateDeviceContext(TBitmap& Surface, TPoint Origin, TRect Clip);
// Over the whole bitmap, origin at its top left.
TICKROW_API std::unique_ptr<TDeviceContext> CreateDeviceContext(TBitmap& Surface);
