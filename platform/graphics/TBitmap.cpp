/*
 * Keeps a bitmap's pixels in a cairo image surface that can be reached as raw words or drawn on
 * through a cairo context or a canvas. Direct access goes between Flush, before the memory is
 * touched, and MarkDirty, after it is written, so that cairo and the memory agree. SetSize
 * replaces the surface and drops the context bound to the old one, while the canvas and its device
 * context stay. A bitmap with a zero side has no surface at all.
 */
#include "TBitmap.h"

#include "Exceptions.h"
#include "TCanvas.h"
#include "TDeviceContext.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

// The canvas holds a plain pointer to DC, so it is declared after it and therefore destroyed
// before it.
struct TBitmap::TImpl {
    cairo_surface_t* Surface = nullptr;
    cairo_t* Context = nullptr;
    std::unique_ptr<TDeviceContext> DC;
    std::unique_ptr<TCanvas> Canvas;

    ~TImpl() { DropSurface(); }

    // The context holds its own reference to the surface, so both must be released to free the
    // pixels. Clearing the pointers makes a second call harmless and lets NativeContext create a
    // context for the next surface.
    void DropSurface()
    {
        if (Context)
            cairo_destroy(Context);
        Context = nullptr;
        if (Surface)
            cairo_surface_destroy(Surface);
        Surface = nullptr;
    }
};

namespace {

constexpr int MaxSide = 32767;

cairo_surface_t* NewSurface(int W, int H)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    // On failure cairo returns an error surface rather than null, so the status has to be asked
    // for.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw EOutOfResources(u"TBitmap: cannot create a surface of " + IntToStr(W) + u" x " + IntToStr(H));
    }
    return s;
}

// X1 and Y1 are exclusive. The caller flushes before and marks dirty after.
void FillWords(cairo_surface_t* S, int X0, int Y0, int X1, int Y1, std::uint32_t Word)
{
    unsigned char* data = cairo_image_surface_get_data(S);
    int stride = cairo_image_surface_get_stride(S);
    for (int y = Y0; y < Y1; ++y) {
        // The stride counts bytes, so the row is found in bytes and only then viewed as words. The
        // offset is widened first: row 32766 at 131068 bytes per row starts at 4294574088, beyond
        // a 32-bit int.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        std::fill(row + X0, row + X1, Word);
    }
}

} // namespace

TBitmap::TBitmap() : FImpl(std::make_unique<TImpl>()) {}

TBitmap::TBitmap(int Width, int Height) : TBitmap()
{
    SetSize(Width, Height);
}

TBitmap::~TBitmap() = default;

void TBitmap::Assign(const TPersistent& Source)
{
    auto* b = dynamic_cast<const TBitmap*>(&Source);
    if (!b) {
        Inherited::Assign(Source);
        return;
    }
    if (b == this)
        return;
    SetSize(b->FWidth, b->FHeight);
    if (FWidth == 0 || FHeight == 0)
        return;
    // Both surfaces are flushed, since one is read and the other written behind cairo's back.
    b->Flush();
    Flush();
    for (int y = 0; y < FHeight; ++y)
        std::memcpy(ScanLine(y), b->ScanLine(y), static_cast<size_t>(FWidth) * 4);
    MarkDirty({0, 0, FWidth, FHeight});
}

void TBitmap::SetSize(int Width, int Height)
{
    if (Width < 0 || Height < 0 || Width > MaxSide || Height > MaxSide)
        throw EConvertError(u"TBitmap.SetSize: " + IntToStr(Width) + u" x " + IntToStr(Height) +
                            u" is not a valid size");
    // An unchanged size keeps the surface, its pixels and its context.
    if (Width == FWidth && Height == FHeight)
        return;
    // The new surface is complete before the old one is dropped, so a failed allocation leaves the
    // bitmap as it was.
    cairo_surface_t* fresh = nullptr;
    if (Width > 0 && Height > 0) {
        fresh = NewSurface(Width, Height);
        FillWords(fresh, 0, 0, Width, Height, 0xFFFFFFFFu);
        if (FImpl->Surface) {
            cairo_surface_flush(FImpl->Surface);
            // Only the overlap is copied: going from 10 x 10 to 20 x 5 copies 10 x 5 pixels and
            // leaves columns 10 to 19 white.
            int w = std::min(Width, FWidth), h = std::min(Height, FHeight);
            unsigned char* src = cairo_image_surface_get_data(FImpl->Surface);
            int sstride = cairo_image_surface_get_stride(FImpl->Surface);
            unsigned char* dst = cairo_image_surface_get_data(fresh);
            int dstride = cairo_image_surface_get_stride(fresh);
            for (int y = 0; y < h; ++y)
                std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * dstride,
                            src + static_cast<std::ptrdiff_t>(y) * sstride, static_cast<size_t>(w) * 4);
        }
        cairo_surface_mark_dirty(fresh);
    }
    // The context goes too, because it draws on the old surface; NativeContext makes another on
    // demand.
    FImpl->DropSurface();
    FImpl->Surface = fresh;
    FWidth = Width;
    FHeight = Height;
    // The device context outlives the resize, so its clip is reset to the whole new bitmap,
    // replacing one set earlier.
    if (FImpl->DC)
        FImpl->DC->SetClipRect({0, 0, FWidth, FHeight});
}

TColor TBitmap::Pixel(int X, int Y) const
{
    if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight)
        throw EListError(u"TBitmap.Pixel: (" + IntToStr(X) + u", " + IntToStr(Y) + u") lies outside the " +
                         IntToStr(FWidth) + u" x " + IntToStr(FHeight) + u" bitmap");
    Flush();
    std::uint32_t w = ScanLine(Y)[X];
    unsigned a = w >> 24, r = (w >> 16) & 0xFF, g = (w >> 8) & 0xFF, b = w & 0xFF;
    // Undoes the premultiplication: red 64 at alpha 128 gives 64 * 255 / 128 = 127. Alpha 0 is
    // skipped because it would divide by zero, and 255 because nothing would change. The minimum
    // caps a channel larger than its alpha.
    if (a != 0 && a != 255) {
        r = std::min(255u, r * 255 / a);
        g = std::min(255u, g * 255 / a);
        b = std::min(255u, b * 255 / a);
    }
    return RGB(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b));
}

void TBitmap::SetPixel(int X, int Y, TColor Color)
{
    if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight)
        throw EListError(u"TBitmap.SetPixel: (" + IntToStr(X) + u", " + IntToStr(Y) + u") lies outside the " +
                         IntToStr(FWidth) + u" x " + IntToStr(FHeight) + u" bitmap");
    // Resolved before the surface is touched, so a colour without an RGB value raises with the
    // pixel unchanged.
    TColor c = ColorToRGB(Color);
    Flush();
    // TColor has red in its low byte and the word has it in bits 16 to 23, so clRed, 0x0000FF, is
    // stored as 0xFFFF0000.
    ScanLine(Y)[X] = 0xFF000000u | (std::uint32_t{GetRValue(c)} << 16) | (std::uint32_t{GetGValue(c)} << 8) | GetBValue(c);
    MarkDirty({X, Y, X + 1, Y + 1});
}

void TBitmap::Fill(TColor Color)
{
    if (!FImpl->Surface)
        return;
    TColor c = ColorToRGB(Color);
    Flush();
    FillWords(FImpl->Surface, 0, 0, FWidth, FHeight,
              0xFF000000u | (std::uint32_t{GetRValue(c)} << 16) | (std::uint32_t{GetGValue(c)} << 8) | GetBValue(c));
    MarkDirty({0, 0, FWidth, FHeight});
}

TCanvas* TBitmap::Canvas()
{
    // Made on first use and kept, so later calls return the same pointer, also after a resize.
    if (!FImpl->Canvas) {
        FImpl->DC = CreateDeviceContext(*this);
        FImpl->Canvas = std::make_unique<TCanvas>();
        FImpl->Canvas->SetHandle(FImpl->DC.get());
    }
    return FImpl->Canvas.get();
}

const std::uint32_t* TBitmap::ScanLine(int Y) const
{
    // Only the row is checked; the caller must keep the column below Width().
    if (!FImpl->Surface || Y < 0 || Y >= FHeight)
        throw EListError(u"TBitmap.ScanLine: row " + IntToStr(Y) + u" lies outside the bitmap");
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(FImpl->Surface) +
                                                  static_cast<std::ptrdiff_t>(Y) * Stride());
}

std::uint32_t* TBitmap::ScanLine(int Y)
{
    return const_cast<std::uint32_t*>(static_cast<const TBitmap*>(this)->ScanLine(Y));
}

int TBitmap::Stride() const
{
    return FImpl->Surface ? cairo_image_surface_get_stride(FImpl->Surface) : 0;
}

void TBitmap::SaveToPngFile(const std::string& FileName) const
{
    if (!FImpl->Surface)
        throw EWriteError(u"Cannot write an empty bitmap to " + UTF8ToString(FileName));
    Flush();
    if (cairo_surface_write_to_png(FImpl->Surface, FileName.c_str()) != CAIRO_STATUS_SUCCESS)
        throw EWriteError(u"Cannot write " + UTF8ToString(FileName));
}

void TBitmap::SaveToPngFile(const String& FileName) const
{
    SaveToPngFile(StringToUTF8(FileName));
}

void TBitmap::LoadFromPngFile(const std::string& FileName)
{
    cairo_surface_t* png = cairo_image_surface_create_from_png(FileName.c_str());
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        throw EReadError(u"Cannot read " + UTF8ToString(FileName) + u" as a PNG image");
    }
    int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
    try {
        // Emptying the bitmap first forces a fresh surface even at the same size. If the second
        // call throws, the bitmap stays empty.
        SetSize(0, 0);
        SetSize(w, h);
    } catch (...) {
        // The PNG surface is a plain C handle, so it has to be released by hand before the
        // exception goes on.
        cairo_surface_destroy(png);
        throw;
    }
    if (FImpl->Surface) {
        cairo_t* cr = cairo_create(FImpl->Surface);
        // SOURCE replaces the white fill, alpha included; the default operator would blend
        // transparent pixels with the white.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, png, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    cairo_surface_destroy(png);
}

void* TBitmap::NativeSurface() const
{
    return FImpl->Surface;
}

void* TBitmap::NativeContext() const
{
    if (!FImpl->Surface)
        return nullptr;
    if (!FImpl->Context)
        FImpl->Context = cairo_create(FImpl->Surface);
    return FImpl->Context;
}

void TBitmap::MarkDirty(const TRect& R) const
{
    if (FImpl->Surface && !R.IsEmpty())
        cairo_surface_mark_dirty_rectangle(FImpl->Surface, R.Left, R.Top, R.Width(), R.Height());
}

void TBitmap::Flush() const
{
    if (FImpl->Surface)
        cairo_surface_flush(FImpl->Surface);
}
