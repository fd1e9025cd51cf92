/*
 * Holds a font's properties and reports changes to them through Changed. The setters for look and
 * size check their value first and return early when it equals the current one, so repeating a
 * value notifies nobody. The point size is not stored: it is worked out from the pixel height and
 * FPixelsPerInch.
 */
#include "TFont.h"

#include "Exceptions.h"
#include "Gdi.h"

#include <cmath>

TFont::TFont() = default;

void TFont::Assign(const TPersistent& Source)
{
    // A source that is not a font is left to the base class.
    auto* f = dynamic_cast<const TFont*>(&Source);
    if (!f) {
        Inherited::Assign(Source);
        return;
    }
    if (f == this)
        return;
    // Fields are copied directly, not through the setters, so listeners hear one change instead of
    // one for each property.
    FName = f->FName;
    FHeight = f->FHeight;
    FPixelsPerInch = f->FPixelsPerInch;
    FStyle = f->FStyle;
    FColor = f->FColor;
    FCharset = f->FCharset;
    FPitch = f->FPitch;
    FQuality = f->FQuality;
    FOrientation = f->FOrientation;
    Changed();
}

void TFont::SetName(const String& Value)
{
    if (Value.empty())
        throw EConvertError(u"TFont.Name: a font needs a name");
    if (Value == FName)
        return;
    FName = Value;
    Changed();
}

void TFont::SetHeight(int Value)
{
    if (Value < -32767 || Value > 32767)
        throw EConvertError(u"TFont.Height: " + IntToStr(Value) + u" is out of range");
    if (Value == FHeight)
        return;
    FHeight = Value;
    Changed();
}

int TFont::Size() const
{
    // MulDiv rounds to nearest: -11 * 72 / 96 is -8.25, giving size 8. A positive cell height
    // comes out as a negative size.
    return -MulDiv(FHeight, 72, FPixelsPerInch);
}

void TFont::SetSize(int Value)
{
    // Size 8 at 96 per inch is 10.67, stored as -11. SetHeight adds the range check and the
    // notification.
    SetHeight(-MulDiv(Value, FPixelsPerInch, 72));
}

void TFont::SetPixelsPerInch(int Value)
{
    // Size divides by this value, so zero must be refused.
    if (Value <= 0)
        throw EConvertError(u"TFont.PixelsPerInch: " + IntToStr(Value) + u" must be positive");
    FPixelsPerInch = Value;
}

void TFont::SetStyle(TFontStyles Value)
{
    if (Value == FStyle)
        return;
    FStyle = Value;
    Changed();
}

void TFont::SetColor(TColor Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    Changed();
}

void TFont::SetCharset(TFontCharset Value)
{
    if (Value == FCharset)
        return;
    FCharset = Value;
    Changed();
}

void TFont::SetPitch(TFontPitch Value)
{
    if (Value == FPitch)
        return;
    FPitch = Value;
    Changed();
}

void TFont::SetQuality(TFontQuality Value)
{
    if (Value == FQuality)
        return;
    FQuality = Value;
    Changed();
}

void TFont::SetOrientation(int Value)
{
    if (Value == FOrientation)
        return;
    FOrientation = Value;
    Changed();
}

bool TFont::SameLook(const TFont& Other) const
{
    return FName == Other.FName && FHeight == Other.FHeight && FStyle == Other.FStyle &&
           FQuality == Other.FQuality && FPitch == Other.FPitch;
}
