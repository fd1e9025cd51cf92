/*
 * Exercises text drawing and measuring on a white 160 x 80 bitmap, comparing where ink lands with
 * sizes taken from the device context itself. Expected positions are computed from measured widths
 * and the line height, so they do not hard-code the font's metrics. One helper only measures, and
 * another clears the bitmap, draws and returns the ink bounds, leaving the picture in place for
 * pixel checks. Settings made on the device context last until the end of a test, since each test
 * gets a fresh fixture.
 */
#include "PixelArt.h"

#include "Exceptions.h"

namespace {

struct DrawText : ::testing::Test {
    TBitmap Bitmap{160, 80};
    std::unique_ptr<TDeviceContext> DC;
    int LineHeight = 0;

    DrawText()
    {
        Bitmap.Fill(clWhite);
        DC = CreateDeviceContext(Bitmap);
        SetBkMode(DC.get(), TRANSPARENT);
        SetTextColor(DC.get(), clBlack);
        // The extent's height is that of the font's whole cell, not of the letter's ink, so one
        // letter is enough to learn the line height.
        TSize s;
        GetTextExtentPoint32W(DC.get(), u"X", 1, &s);
        LineHeight = s.cy;
    }

    int Width(const char16_t* Text)
    {
        TSize s;
        GetTextExtentPoint32W(DC.get(), Text, static_cast<int>(std::char_traits<char16_t>::length(Text)), &s);
        return s.cx;
    }

    // The rectangle DT_CALCRECT answers for Text in a box Width wide.
    TRect Calc(const char16_t* Text, unsigned Flags, int BoxWidth = 100, int Count = -1)
    {
        // The box starts at (10, 10), not at the origin, so callers should compare the result's
        // width and height, not its right and bottom.
        TRect r{10, 10, 10 + BoxWidth, 70};
        DrawTextW(DC.get(), Text, Count, &r, Flags | DT_CALCRECT);
        return r;
    }

    // Wipes the bitmap first, so ink from an earlier call never counts. It draws with a copy of R,
    // and the new picture stays on the bitmap afterwards.
    TRect Ink(const char16_t* Text, const TRect& R, unsigned Flags)
    {
        Bitmap.Fill(clWhite);
        TRect r = R;
        DrawTextW(DC.get(), Text, -1, &r, Flags);
        return InkBounds(Bitmap, clWhite);
    }
};

} // namespace

TEST_F(DrawText, AlignsHorizontallyAndVerticallyInItsRectangle)
{
    const TRect box{20, 10, 140, 50};
    int w = Width(u"Abc");
    // The box is 120 wide and 40 high. Vertical placement applies to single-line text only, so
    // those cases carry DT_SINGLELINE.
    struct {
        const char* Name;
        unsigned Flags;
        int Left; // where the text's advance box starts
        int Top;  // where the line's cell starts
    } cases[] = {
        {"left top", DT_LEFT, 20, 10},
        {"right", DT_RIGHT, 140 - w, 10},
        {"centre", DT_CENTER, 20 + (120 - w) / 2, 10},
        {"single line, vertically centred", DT_SINGLELINE | DT_VCENTER, 20, 10 + (40 - LineHeight) / 2},
        {"single line, bottom", DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, 140 - w, 50 - LineHeight},
        {"centred both ways", DT_SINGLELINE | DT_VCENTER | DT_CENTER, 20 + (120 - w) / 2, 10 + (40 - LineHeight) / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TRect ink = Ink(u"Abc", box, c.Flags);
        // Glyphs may start a pixel inside their advance box, so the ink's left edge is given one
        // pixel of slack.
        EXPECT_GE(ink.Left, c.Left);
        EXPECT_LE(ink.Left, c.Left + 1);
        EXPECT_LE(ink.Right, c.Left + w + 1);
        EXPECT_GE(ink.Top, c.Top + 1) << "capitals start below the cell top";
        EXPECT_LE(ink.Bottom, c.Top + LineHeight);
        EXPECT_GE(ink.Bottom, c.Top + LineHeight - 4);
    }
}

TEST_F(DrawText, ClipsToTheRectangleUnlessNoClip)
{
    const char16_t* text = u"A text much longer than its cell";
    TRect cell{10, 10, 50, 16};
    TRect ink = Ink(text, cell, DT_LEFT | DT_NOPREFIX);
    EXPECT_FALSE(ink.IsEmpty());
    // Intersecting with the cell changes nothing only if no ink lies outside it.
    EXPECT_EQ(IntersectRect(ink, cell), ink);
    EXPECT_EQ(ink.Right, 50) << "cut at the right edge";
    TRect wide = Ink(text, cell, DT_LEFT | DT_NOPREFIX | DT_NOCLIP);
    EXPECT_GT(wide.Right, 80);
    EXPECT_GT(wide.Bottom, 16);

    // The device context's own clip holds too.
    Bitmap.Fill(clWhite);
    // The narrowed clip stays on the device context, so this part has to come last. The text
    // rectangle reaches to 150, but ink must stop at 30.
    DC->IntersectClipRect({0, 0, 30, 80});
    DrawTextW(DC.get(), text, -1, TRect{10, 10, 150, 30}, DT_LEFT);
    EXPECT_LE(InkBounds(Bitmap, clWhite).Right, 30);
}

TEST_F(DrawText, AmpersandsUnderlineUnlessNoPrefix)
{
    // A single ampersand marks the next letter and takes no width itself, unless DT_NOPREFIX makes
    // it an ordinary character.
    EXPECT_EQ(Calc(u"&File", DT_SINGLELINE).Width(), Width(u"File"));
    EXPECT_EQ(Calc(u"&File", DT_SINGLELINE | DT_NOPREFIX).Width(), Width(u"&File"));
    // A doubled ampersand stands for one literal ampersand.
    EXPECT_EQ(Calc(u"a&&b", DT_SINGLELINE).Width(), Width(u"a&b"));
    EXPECT_EQ(Calc(u"a&&b", DT_SINGLELINE | DT_NOPREFIX).Width(), Width(u"a&&b"));

    // The underline: a row under the F only, just below the baseline.
    TRect plain = Ink(u"File", {10, 10, 150, 40}, DT_LEFT);
    TRect marked = Ink(u"&File", {10, 10, 150, 40}, DT_LEFT);
    EXPECT_GT(marked.Bottom, plain.Bottom) << "the underline lies below the letters";
    // Reads the picture left by the last Ink call, so nothing else may be drawn before the loop is
    // done. Bottom is exclusive, hence the - 1.
    int row = marked.Bottom - 1;
    int dark = 0;
    for (int x = 10; x < 150; ++x)
        if (Bitmap.Pixel(x, row) != clWhite) {
            ++dark;
            // Dark pixels further right would mean that the line runs on under the rest of the
            // word.
            EXPECT_LT(x, 10 + Width(u"F") + 1);
        }
    EXPECT_GE(dark, 3);
    // DT_HIDEPREFIX still swallows the ampersand but draws no line, so the ink equals that of the
    // plain text.
    TRect hidden = Ink(u"&File", {10, 10, 150, 40}, DT_LEFT | DT_HIDEPREFIX);
    EXPECT_EQ(hidden, plain);
}

TEST_F(DrawText, LineBreaksWrappingAndCounts)
{
    int lh = LineHeight;
    // Lines is the count expected in a box just wide enough for "one two". The last case, for
    // example, gives "one two", "three" and, after the line feed, "four".
    struct {
        const char* Name;
        const char16_t* Text;
        unsigned Flags;
        int Lines;
    } cases[] = {
        {"one line", u"one two", DT_LEFT, 1},
        {"line feed starts a line", u"one\ntwo", DT_LEFT, 2},
        {"CR LF is one break", u"one\r\ntwo", DT_LEFT, 2},
        {"empty lines count", u"one\n\nthree", DT_LEFT, 3},
        {"single line ignores breaks", u"one\ntwo", DT_SINGLELINE, 1},
        {"word break wraps at spaces", u"one two three four five", DT_WORDBREAK, 3},
        {"breaks and wrapping together", u"one two three\nfour", DT_WORDBREAK, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The two spare pixels keep "one two" on one line without making room for a third word.
        TRect r = Calc(c.Text, c.Flags | DT_NOPREFIX, Width(u"one two") + 2);
        EXPECT_EQ(r.Height(), c.Lines * lh);
        EXPECT_LE(r.Width(), Width(u"one two three four five"));
    }
    // Wrapped lines stay inside the width; a word longer than it overflows unless edit-control
    // breaking applies.
    EXPECT_LE(Calc(u"one two three four five", DT_WORDBREAK, 60).Width(), 60);
    // The calculated rectangle grows past the 30 pixels it was given, so callers cannot take the
    // box width as an upper limit here.
    EXPECT_GT(Calc(u"Extraordinarily", DT_WORDBREAK, 30).Width(), 30);
    EXPECT_LE(Calc(u"Extraordinarily", DT_WORDBREAK | DT_EDITCONTROL, 30).Width(), 30);

    // Count limits the text; -1 takes all of it.
    EXPECT_EQ(Calc(u"abcdef", DT_SINGLELINE, 100, 3).Width(), Width(u"abc"));
    EXPECT_EQ(Calc(u"abcdef", DT_SINGLELINE, 100, -1).Width(), Width(u"abcdef"));
    EXPECT_THROW(DrawTextW(DC.get(), nullptr, -1, TRect{0, 0, 10, 10}, 0), EInvalidOperation);
}

TEST_F(DrawText, EditControlShowsOnlyLinesThatFitEntirely)
{
    const char16_t* text = u"alpha beta gamma delta epsilon zeta eta theta";
    // Room for two whole lines and 6 pixels of a third, which is what tells the two modes apart.
    TRect cell{10, 10, 70, 10 + 2 * LineHeight + 6};
    TRect all = Ink(text, cell, DT_WORDBREAK | DT_NOPREFIX);
    TRect whole = Ink(text, cell, DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    EXPECT_GT(all.Bottom, 10 + 2 * LineHeight) << "the third line shows, cut";
    EXPECT_LE(whole.Bottom, 10 + 2 * LineHeight) << "only two whole lines";
    EXPECT_GT(whole.Bottom, 10 + LineHeight);
}

TEST_F(DrawText, EndEllipsisFitsTheWidthAndTheReturnIsTheTextHeight)
{
    TRect r{10, 10, 70, 40};
    const char16_t* text = u"A rather long caption";
    EXPECT_LE(Calc(text, DT_SINGLELINE | DT_END_ELLIPSIS, 60).Width(), 60);
    // Wider than the dots alone, so some of the caption must survive in front of them.
    EXPECT_GT(Calc(text, DT_SINGLELINE | DT_END_ELLIPSIS, 60).Width(), Width(u"..."));
    TRect ink = Ink(text, r, DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_LE(ink.Right, 70);
    // Text that was merely clipped would ink right up to the edge at 70.
    EXPECT_LT(ink.Right, 68) << "ellipsized, not merely cut";

    EXPECT_EQ(DrawTextW(DC.get(), u"a\nb", -1, &r, DT_LEFT), 2 * LineHeight);
    TRect box{0, 0, 100, 40};
    // The return value counts from the rectangle's top, so the gap above centred text is included:
    // with a line height of 13 it would be 13 + 13 = 26.
    EXPECT_EQ(DrawTextW(DC.get(), u"a", -1, &box, DT_SINGLELINE | DT_VCENTER), (40 - LineHeight) / 2 + LineHeight);
    EXPECT_EQ(box, (TRect{0, 0, 100, 40})) << "drawing leaves the rectangle";
}

TEST_F(DrawText, OpaqueModeFillsTheLineBoxWithTheBackgroundColour)
{
    SetBkMode(DC.get(), OPAQUE);
    SetBkColor(DC.get(), clRed);
    DrawTextW(DC.get(), u"Abc", -1, TRect{20, 10, 140, 50}, DT_LEFT);
    int w = Width(u"Abc");
    EXPECT_EQ(Bitmap.Pixel(20, 10), clRed);
    // The fill is as wide as the text's advance and one line high. This is its last pixel, and the
    // two checks that follow look one step beyond it.
    EXPECT_EQ(Bitmap.Pixel(20 + w - 1, 10 + LineHeight - 1), clRed);
    EXPECT_EQ(Bitmap.Pixel(20 + w, 10), clWhite);
    EXPECT_EQ(Bitmap.Pixel(20, 10 + LineHeight), clWhite);
}

TEST_F(DrawText, UnderscoresAndDescendersReachBelowTheBaselineWithinTheRectangle)
{
    // The ink of a capital X ends on the baseline; '_' and descenders go below it, past the
    // font's cell where the face puts them there, and still show inside a taller rectangle.
    const TRect box{10, 10, 150, 60};
    // Bottom is exclusive, so this is the first row below the letter's ink. Anything with a larger
    // bottom reaches under the baseline.
    int baseline = Ink(u"X", box, DT_LEFT).Bottom;
    ASSERT_GT(baseline, 10);
    for (const char16_t* text : {u"_", u"g", u"j", u"p", u"y", u"12/25/____"}) {
        SCOPED_TRACE(StringToUTF8(text));
        TRect ink = Ink(text, box, DT_LEFT | DT_NOPREFIX);
        ASSERT_FALSE(ink.IsEmpty());
        EXPECT_GT(ink.Bottom, baseline);
        EXPECT_EQ(IntersectRect(ink, box), ink);
    }
    TRect underscore = Ink(u"_", box, DT_LEFT);
    EXPECT_GE(underscore.Top, baseline) << "an underscore is all below the baseline";

    // Text out without a rectangle is bounded by the device context's clip alone.
    Bitmap.Fill(clWhite);
    // Starts at the same point as the box above, so the rows of both underscores can be compared
    // directly.
    TextOutW(DC.get(), 10, 10, u"_", 1);
    TRect out = InkBounds(Bitmap, clWhite);
    EXPECT_EQ(out.Top, underscore.Top);
    EXPECT_EQ(out.Bottom, underscore.Bottom);
}
