#pragma once
// An owned image surface of 32-bit pixels (0xAARRGGBB words, premultiplied alpha, opaque
// unless drawn otherwise) with its canvas. Window backing stores are bitmaps too.

#include "TColor.h"
#include "TPersistent.h"
#include "TickrowExport.h"
#include "Types.h"

#include <cstdint>
#include <memory>
#include <string>

class TCanvas;

class TICKROW_API TBitmap : public TPersistent {
public:
    using Inherited = TPersistent;

    TBitmap();
    TBitmap(int Width, int Height);
    ~TBitmap() override;

    // Copies the pixels and size of another bitmap.
    void Assign(const TPersistent& Source) override;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetWidth(int Value) { SetSize(Value, FHeight); }
    void SetHeight(int Value) { SetSize(FWidth, Value); }
    // Keeps the pixels that stay inside, fills new ones white. EConvertError for a negative
    // size or more than 32767 pixels either way.
    void SetSize(int Width, int Height);

    // The colour of one pixel as RGB (alpha dropped); EListError outside the bitmap.
    TColor Pixel(int X, int Y) const;
    void SetPixel(int X, int Y, TColor Color);
    // Whole-surface fill, cheaper than a canvas fill.
    void Fill(TColor Color);

    // The canvas that draws on this bitmap; it lives as long as the bitmap.
    TCanvas* Canvas();

    // Rows of raw pixels for presenting and comparing; Stride() is in bytes.
    const std::uint32_t* ScanLine(int Y) const;
    std::uint32_t* ScanLine(int Y);
    int Stride() const;

    // EWriteError naming the file when it cannot be written.
    void SaveToPngFile(const std::string& FileName) const;
    void SaveToPngFile(const String& FileName) const;
    // EReadError naming the file when it cannot be read as a PNG.
    void LoadFromPngFile(const std::string& FileName);

    // Internal: the drawing surface behind this bitmap (a cairo image surface), and a drawing
    // context on it kept for the surface's life (callers save and restore its state).
    void* NativeSurface() const;
    void* NativeContext() const;
    // Internal: pixels changed behind the surface's back, or are about to be read directly.
    void MarkDirty(const TRect& R) const;
    void Flush() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
    int FWidth = 0;
    int FHeight = 0;
};
