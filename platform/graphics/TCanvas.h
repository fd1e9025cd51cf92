#pragma once
// A canvas: font, brush and pen over a device context. Handle() first selects into the device
// context whatever of them changed since it last did: the font with its colour as text colour,
// the brush with its colour as background colour and OPAQUE (TRANSPARENT for bsClear), the
// pen. So the handle carries them for the Windows-named calls too, and a SetBkMode or
// SetTextColor made on the handle lasts until the canvas's own font or brush changes.
//
// Canvases of bitmaps own their device context; the window manager's control canvases derive
// from TCanvas and create one in CreateHandle when Handle() is asked for.

#include "TBrush.h"
#include "TDeviceContext.h"
#include "TFont.h"
#include "TPen.h"
#include "TPersistent.h"
#include "TickrowExport.h"
#include "Types.h"

#include <initializer_list>
#include <memory>
#include <vector>

class TBitmap;

class TICKROW_API TCanvas : public TPersistent {
public:
    using Inherited = TPersistent;

    TCanvas();
    ~TCanvas() override;

    // The device context with this canvas's objects selected; calls CreateHandle when there
    // is none, and raises EInvalidOperation "Canvas does not allow drawing" if it still has none.
    HDC Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    // Attaches a device context the canvas does not own (nullptr detaches).
    void SetHandle(HDC Value);

    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* Value);
    TBrush* Brush() const { return FBrush.get(); }
    void SetBrush(const TBrush* Value);
    TPen* Pen() const { return FPen.get(); }
    void SetPen(const TPen* Value);

    void FillRect(const TRect& R);
    void FrameRect(const TRect& R);
    void Rectangle(int Left, int Top, int Right, int Bottom);
    void Rectangle(const TRect& R);
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);
    void Polyline(const std::vector<TPoint>& Points);
    void Polyline(std::initializer_list<TPoint> Points);
    void DrawFocusRect(const TRect& R);
    TPoint PenPos();
    void SetPenPos(TPoint Value);

    // Draws Text with its top left at (X, Y); the background is filled unless the brush is bsClear.
    void TextOut(int X, int Y, const String& Text);
    // Like TextOut, clipped to R, which is filled first unless the brush is bsClear.
    void TextRect(const TRect& R, int X, int Y, const String& Text);
    // Measures in the canvas font; needs no device context.
    int TextWidth(const String& Text) const;
    int TextHeight(const String& Text) const;
    TSize TextExtent(const String& Text) const;

    // Draws all of Bitmap with its top left at (X, Y).
    void Draw(int X, int Y, const TBitmap* Bitmap);
    // Copies Source's rectangle SourceRect into this canvas's Dest (same size, no scaling).
    void CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect);

    TColor Pixels(int X, int Y);
    void SetPixels(int X, int Y, TColor Color);

    // The clip rectangle of the device context in logical coordinates; empty without one.
    TRect ClipRect() const;

    // Fired before and after each drawing call, as the platform does.
    TNotifyEvent OnChanging;
    TNotifyEvent OnChange;

protected:
    virtual void CreateHandle() {}
    // Asks for the handle to be dropped (e.g. at the end of a paint).
    void FreeHandle() { SetHandle(nullptr); }
    void Changing();
    void Changed();

private:
    void SelectObjects();

    HDC FHandle = nullptr;
    bool FFontValid = false;
    bool FBrushValid = false;
    bool FPenValid = false;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TBrush> FBrush;
    std::unique_ptr<TPen> FPen;
};
