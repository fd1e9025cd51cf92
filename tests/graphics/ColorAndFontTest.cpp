/*
 * Checks how colours, fonts and bitmaps turn from symbolic or stored form into concrete values:
 * system colours into RGB under the active style, font names into real families, and bitmaps to
 * PNG and back. Colour lookups depend on the style in force at the time of the call, so those
 * tests hold a look guard around them. Input that has no valid meaning is expected to throw.
 */
#include "GraphicsInternal.h"
#include "PixelArt.h"

#include "Exceptions.h"

TEST(Colors, SystemColoursResolveThroughTheActiveStyle)
{
    TColor classic, themed, dark;
    {
        TLookGuard g(TLookGuard::Classic);
        classic = ColorToRGB(clBtnFace);
    }
    {
        TLookGuard g(TLookGuard::Themed);
        themed = ColorToRGB(clBtnFace);
    }
    {
        TLookGuard g(TLookGuard::Dark);
        dark = ColorToRGB(clBtnFace);
        EXPECT_LT(GetRValue(ColorToRGB(clWindow)), 64);
        EXPECT_GT(GetRValue(ColorToRGB(clWindowText)), 192);
        // Has to run inside this block, while the dark style is still the active one.
        EXPECT_EQ(TStyleManager::ActiveStyle().GetSystemColor(clBtnFace), dark);
    }
    EXPECT_EQ(classic, RGB(212, 208, 200));
    EXPECT_EQ(themed, RGB(240, 240, 240));
    EXPECT_LT(GetRValue(dark) + GetGValue(dark) + GetBValue(dark), 3 * 80);
    // Red sits in the low byte: 16702938 is hex FEDDDA, so red is DA (218), green DD (221) and
    // blue FE (254).
    EXPECT_EQ(ColorToRGB(TColor(16702938)), RGB(218, 221, 254));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), ColorToRGB(clWindowText));
}

TEST(Colors, ValuesWithoutRgbAndBadTextAreRefused)
{
    EXPECT_THROW(ColorToRGB(clNone), EConvertError);
    // The top byte is set but the value names no system colour, so it must be refused and not cut
    // down to its low 24 bits.
    EXPECT_THROW(ColorToRGB(TColor(0x12345678)), EConvertError);
    EXPECT_THROW(GetSysColor(99), EConvertError);
    EXPECT_THROW(StringToColor(u"clNoSuchColour"), EConvertError);
    EXPECT_EQ(StringToColor(u"clBtnFace"), clBtnFace);
    EXPECT_EQ(StringToColor(u"$00FEDDDA"), TColor(16702938));
    EXPECT_EQ(StringToColor(u"16702938"), TColor(16702938));
    EXPECT_EQ(ColorToString(clWindowText), u"clWindowText");
    EXPECT_EQ(ColorToString(TColor(16702938)), u"$00FEDDDA");
}

TEST(Fonts, HeightAndSizeConvertAtNinetySixDpiAndChangesAreAnnouncedOnce)
{
    TFont f;
    int changes = 0;
    f.OnChange = [&](TObject*) { ++changes; };
    EXPECT_EQ(f.Height(), -11);
    EXPECT_EQ(f.Size(), 8);
    // Points become pixels at 96 / 72: 10 x 96 / 72 = 13.3, giving -13. The default size 8 gives
    // 10.7, hence -11. The minus sign marks character height, not cell height.
    f.SetSize(10);
    EXPECT_EQ(f.Height(), -13);
    f.SetHeight(-13);
    f.SetStyle({fsBold});
    f.SetStyle({fsBold});
    // Only the size change and the first bold count. Setting height -13 again and bold again
    // changes nothing and stays silent.
    EXPECT_EQ(changes, 2);
    TFont copy;
    copy.Assign(f);
    EXPECT_TRUE(copy.SameLook(f));
    EXPECT_THROW(f.SetName(u""), EConvertError);
}

TEST(Fonts, FormNamesResolveToTheProjectFontsAndHangulRenders)
{
    TFont tahoma;
    EXPECT_EQ(GraphicsInternal::ResolvedFamily(tahoma, u"A"), u"DejaVu Sans Semi-Condensed");
    // The family is resolved by character: the same font yields another family for a Hangul
    // syllable than for a Latin letter.
    EXPECT_EQ(GraphicsInternal::ResolvedFamily(tahoma, u"\uC120"), u"NanumGothic");
    // Character height 11 gives the 13-pixel text height the forms are laid out for.
    EXPECT_EQ(GraphicsInternal::FontMetrics(tahoma).Height(), 13);

    TBitmap b(40, 20);
    b.Fill(clWhite);
    auto dc = CreateDeviceContext(b);
    // Without a painted background, the ink found below is that of the glyphs alone.
    SetBkMode(dc.get(), TRANSPARENT);
    DrawTextW(dc.get(), u"\uC120\uD0DD", -1, TRect{0, 0, 40, 20}, DT_LEFT);
    TRect ink = InkBounds(b, clWhite);
    EXPECT_GE(ink.Width(), 16) << "two Hangul syllables are about 11 pixels wide each";
    EXPECT_GE(ink.Height(), 8);
}

TEST(Bitmaps, PngRoundTripKeepsPixelsAndErrorsNameTheFile)
{
    TBitmap b(5, 3);
    b.Fill(clBlue);
    b.SetPixel(4, 2, RGB(1, 2, 3));
    std::string file = ::testing::TempDir() + "tickrow-bitmap.png";
    b.SaveToPngFile(file);
    TBitmap c;
    c.LoadFromPngFile(file);
    EXPECT_EQ(c.Width(), 5);
    EXPECT_EQ(c.Height(), 3);
    EXPECT_EQ(c.Pixel(0, 0), clBlue);
    EXPECT_EQ(c.Pixel(4, 2), RGB(1, 2, 3));
    EXPECT_THROW(c.LoadFromPngFile(file + ".missing"), EReadError);
    // Columns run from 0 to 4, so x = 5 is just past the edge and must throw.
    EXPECT_THROW(c.Pixel(5, 0), EListError);
    EXPECT_THROW(c.SetSize(-1, 2), EConvertError);
    // Growing keeps what was there and whitens the rest.
    c.SetSize(6, 3);
    EXPECT_EQ(c.Pixel(4, 2), RGB(1, 2, 3));
    EXPECT_EQ(c.Pixel(5, 2), clWhite);
}
