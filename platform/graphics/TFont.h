#pragma once
// A font description: family name, pixel height, style and colour. Pixel sizes are absolute:
// Height -11 is a character height of 11 pixels whatever the display reports.

#include "TColor.h"
#include "TGraphicsObject.h"
#include "TickrowExport.h"
#include "Types.h"

#include <cstdint>

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
enum TFontQuality { fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType, fqClearTypeNatural };
using TFontCharset = std::uint8_t;

constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset SYMBOL_CHARSET = 2;
constexpr TFontCharset HANGEUL_CHARSET = 129;
constexpr TFontCharset OEM_CHARSET = 255;

class TICKROW_API TFont : public TGraphicsObject {
public:
    using Inherited = TGraphicsObject;

    // "Tahoma", Height -11 (8 points), clWindowText, DEFAULT_CHARSET, no style.
    TFont();

    void Assign(const TPersistent& Source) override;

    const String& Name() const { return FName; }
    void SetName(const String& Value);
    // Negative: character height in pixels; positive: cell height (character plus internal
    // leading); 0 picks the default height.
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    // Points at PixelsPerInch (96 unless changed): Size 8 is Height -11.
    int Size() const;
    void SetSize(int Value);
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset Value);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch Value);
    TFontQuality Quality() const { return FQuality; }
    void SetQuality(TFontQuality Value);
    int Orientation() const { return FOrientation; }
    void SetOrientation(int Value);

    // Equal when every property that changes how text looks or measures is equal.
    bool SameLook(const TFont& Other) const;

private:
    String FName = u"Tahoma";
    int FHeight = -11;
    int FPixelsPerInch = 96;
    TFontStyles FStyle;
    TColor FColor = clWindowText;
    TFontCharset FCharset = DEFAULT_CHARSET;
    TFontPitch FPitch = fpDefault;
    TFontQuality FQuality = fqDefault;
    int FOrientation = 0;
};
