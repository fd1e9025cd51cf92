/*
 * Draws on a borrowed device context with a font, brush and pen that the canvas owns. A drawing
 * call gets the context from Handle(), which selects the objects that changed, then fires
 * OnChanging, draws and fires OnChange. Changes to the objects merely clear validity flags, which
 * SelectObjects reads at the next use. The pen position lives in the device context, not in the
 * canvas.
 */
#include "TCanvas.h"

#include "Exceptions.h"
#include "Gdi.h"
#include "GraphicsInternal.h"
#include "TBitmap.h"

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()), FBrush(std::make_unique<TBrush>()), FPen(std::make_unique<TPen>())
{
    // A changed object is selected again before the next drawing call, and only then, so
    // that SetBkMode or SetTextColor on the handle last until the canvas changes.
    FFont->OnChange = [this](TObject*) { FFontValid = false; };
    // These handlers occupy the objects' own OnChange. Assigning another one from outside would
    // leave the flag set and the old settings selected.
    FBrush->OnChange = [this](TObject*) { FBrushValid = false; };
    FPen->OnChange = [this](TObject*) { FPenValid = false; };
}

TCanvas::~TCanvas() = default;

HDC TCanvas::Handle()
{
    // An override of CreateHandle has to attach a context through SetHandle; the base version
    // attaches none, which leads to the exception below.
    if (!FHandle)
        CreateHandle();
    if (!FHandle)
        throw EInvalidOperation(u"Canvas does not allow drawing");
    SelectObjects();
    return FHandle;
}

void TCanvas::SetHandle(HDC Value)
{
    if (Value == FHandle)
        return;
    FHandle = Value;
    // A newly attached context has none of these objects selected, so all three must be sent
    // again.
    FFontValid = FBrushValid = FPenValid = false;
}

void TCanvas::SelectObjects()
{
    if (!FFontValid) {
        FHandle->SelectFont(*FFont);
        FHandle->SetTextColor(FFont->Color());
        // Set last, so that an exception while selecting leaves the font due for another try.
        FFontValid = true;
    }
    if (!FBrushValid) {
        FHandle->SelectBrush(*FBrush);
        FHandle->SetBkColor(FBrush->Color());
        FHandle->SetBkMode(FBrush->Style() == bsClear ? TRANSPARENT : OPAQUE);
        FBrushValid = true;
    }
    if (!FPenValid) {
        FHandle->SelectPen(*FPen);
        FPenValid = true;
    }
}

void TCanvas::SetFont(const TFont* Value)
{
    // The settings are copied into the canvas's own font, so pointers from Font() stay valid; null
    // changes nothing.
    if (Value)
        FFont->Assign(*Value);
}

void TCanvas::SetBrush(const TBrush* Value)
{
    if (Value)
        FBrush->Assign(*Value);
}

void TCanvas::SetPen(const TPen* Value)
{
    if (Value)
        FPen->Assign(*Value);
}

void TCanvas::Changing()
{
    if (OnChanging)
        OnChanging(this);
}

void TCanvas::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TCanvas::FillRect(const TRect& R)
{
    // The handle comes first, so a canvas that cannot draw raises before OnChanging fires. The
    // other drawing calls keep this order.
    HDC dc = Handle();
    Changing();
    ::FillRect(dc, R);
    Changed();
}

void TCanvas::FrameRect(const TRect& R)
{
    HDC dc = Handle();
    Changing();
    // A clear brush draws no frame, yet both events still fire.
    if (FBrush->Style() != bsClear)
        ::FrameRect(dc, R, FBrush->Color());
    Changed();
}

void TCanvas::Rectangle(int Left, int Top, int Right, int Bottom)
{
    HDC dc = Handle();
    Changing();
    ::Rectangle(dc, Left, Top, Right, Bottom);
    Changed();
}

void TCanvas::Rectangle(const TRect& R)
{
    Rectangle(R.Left, R.Top, R.Right, R.Bottom);
}

void TCanvas::MoveTo(int X, int Y)
{
    // Moving the pen draws nothing, so no events fire.
    MoveToEx(Handle(), X, Y, nullptr);
}

void TCanvas::LineTo(int X, int Y)
{
    HDC dc = Handle();
    Changing();
    ::LineTo(dc, X, Y);
    Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& Points)
{
    HDC dc = Handle();
    Changing();
    ::Polyline(dc, Points.data(), static_cast<int>(Points.size()));
    // The pen ends at the last point; an empty list has none, so the position stays.
    if (!Points.empty())
        dc->SetPenPos(Points.back());
    Changed();
}

void TCanvas::Polyline(std::initializer_list<TPoint> Points)
{
    Polyline(std::vector<TPoint>(Points));
}

void TCanvas::DrawFocusRect(const TRect& R)
{
    HDC dc = Handle();
    Changing();
    ::DrawFocusRect(dc, R);
    Changed();
}

TPoint TCanvas::PenPos()
{
    return Handle()->PenPos();
}

void TCanvas::SetPenPos(TPoint Value)
{
    MoveTo(Value.X, Value.Y);
}

void TCanvas::TextOut(int X, int Y, const String& Text)
{
    HDC dc = Handle();
    Changing();
    ExtTextOutW(dc, X, Y, 0, nullptr, Text.c_str(), static_cast<int>(Text.size()));
    // Text 30 pixels wide drawn at X = 10 leaves the pen at 40 on the same Y. TextRect does not
    // move it.
    dc->SetPenPos({X + TextWidth(Text), Y});
    Changed();
}

void TCanvas::TextRect(const TRect& R, int X, int Y, const String& Text)
{
    HDC dc = Handle();
    Changing();
    unsigned options = ETO_CLIPPED | (FBrush->Style() != bsClear ? ETO_OPAQUE : 0u);
    ExtTextOutW(dc, X, Y, options, &R, Text.c_str(), static_cast<int>(Text.size()));
    Changed();
}

int TCanvas::TextWidth(const String& Text) const
{
    return GraphicsInternal::LineWidth(*FFont, Text);
}

int TCanvas::TextHeight(const String&) const
{
    // The height depends on the font alone, so an empty text measures the same as any other.
    return GraphicsInternal::FontMetrics(*FFont).Height();
}

TSize TCanvas::TextExtent(const String& Text) const
{
    return {TextWidth(Text), TextHeight(Text)};
}

void TCanvas::Draw(int X, int Y, const TBitmap* Bitmap)
{
    // Tested before Handle(), so a null bitmap creates no context and fires no events.
    if (!Bitmap)
        return;
    HDC dc = Handle();
    Changing();
    DrawBitmap(dc, X, Y, *Bitmap);
    Changed();
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect)
{
    if (!Source)
        throw EInvalidOperation(u"TCanvas.CopyRect: no source canvas");
    if (Dest.Width() != SourceRect.Width() || Dest.Height() != SourceRect.Height())
        throw EInvalidOperation(u"TCanvas.CopyRect: scaling is not supported");
    HDC dc = Handle();
    Changing();
    // Asking for the source's handle may create its context, and raises if the source has none.
    BitBlt(dc, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Source->Handle(), SourceRect.Left, SourceRect.Top,
           SRCCOPY);
    Changed();
}

TColor TCanvas::Pixels(int X, int Y)
{
    HDC dc = Handle();
    // Turns the pixel into surface coordinates and clips it. An empty result gives clNone instead
    // of the exception that TBitmap::Pixel raises outside its bounds.
    TRect s = dc->ClippedSurfaceRect({X, Y, X + 1, Y + 1});
    if (s.IsEmpty())
        return clNone;
    return dc->Surface().Pixel(s.Left, s.Top);
}

void TCanvas::SetPixels(int X, int Y, TColor Color)
{
    HDC dc = Handle();
    Changing();
    GraphicsInternal::TPixelPainter(*dc).Pixel(X, Y, Color);
    Changed();
}

TRect TCanvas::ClipRect() const
{
    // Does not create a context, unlike Handle().
    return FHandle ? FHandle->ClipRect() : TRect{};
}
