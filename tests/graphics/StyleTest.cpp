/*
 * Tests how the style manager switches looks, what its listeners hear, and what the active style
 * draws and which colours it gives. A TLookGuard sets a look and, when its scope ends, puts back
 * the system style with visual styles on, the state that code without a guard relies on. The check
 * box tests draw on a bitmap filled with the marker colour clFuchsia and read the pixels back:
 * whatever is no longer clFuchsia was drawn.
 */
#include "PixelArt.h"

#include "Exceptions.h"

TEST(Styles, SystemStyleFollowsVisualStylesAndTheDarkStyleIsCustom)
{
    {
        // Each guard has its own block so that its destructor runs before the next look is set.
        // The last check of the test needs this too: with the dark guard still alive, a custom
        // style would be active after the failed switch.
        TLookGuard g(TLookGuard::Classic);
        EXPECT_FALSE(TStyleManager::ActiveStyle().Enabled());
        EXPECT_FALSE(TStyleManager::IsCustomStyleActive());
        EXPECT_TRUE(TStyleManager::ActiveStyle().IsSystemStyle());
    }
    {
        TLookGuard g(TLookGuard::Themed);
        EXPECT_TRUE(StyleServices().Enabled());
        EXPECT_FALSE(TStyleManager::IsCustomStyleActive());
    }
    {
        TLookGuard g(TLookGuard::Dark);
        EXPECT_TRUE(TStyleManager::IsCustomStyleActive());
        EXPECT_TRUE(TStyleManager::ActiveStyle().Enabled());
        EXPECT_EQ(TStyleManager::ActiveStyle().Name(), DarkStyleName);
        TColor grid = TStyleManager::ActiveStyle().GetStyleColor(scGrid);
        // The red part stands for brightness: below 64 of 255 is the darkest quarter.
        EXPECT_LT(GetRValue(grid), 64);
    }
    EXPECT_THROW(TStyleManager::SetStyle(u"No Such Style"), EInvalidOperation);
    EXPECT_FALSE(TStyleManager::IsCustomStyleActive()) << "a failed switch changes nothing";
}

TEST(Styles, ListenersHearEachChangeOnce)
{
    int heard = 0;
    int id = TStyleManager::Subscribe([&] { ++heard; });
    TStyleManager::SetStyle(DarkStyleName);
    TStyleManager::SetStyle(DarkStyleName);
    TStyleManager::SetStyle(SystemStyleName);
    TStyleManager::SetVisualStylesEnabled(false);
    TStyleManager::SetVisualStylesEnabled(true);
    TStyleManager::Unsubscribe(id);
    TStyleManager::SetStyle(DarkStyleName);
    TStyleManager::SetStyle(SystemStyleName);
    // Four changes count: to dark, back to the system style, visual styles off, and on again.
    // Setting dark a second time is silent, and the two switches after Unsubscribe go unheard.
    EXPECT_EQ(heard, 4);
}

namespace {

struct CheckElements : TSurfaceFixture {
    // Returns the drawing as rows of letters given out in order of first appearance, so a test can
    // state a shape without knowing the colours. Letters start afresh with each call and compare
    // across calls only while both drawings meet their colours in the same order. The bitmap keeps
    // the drawing for InkBounds and Pixel.
    std::vector<std::string> DrawState(TThemedButton Detail, const TRect& R = {0, 0, 13, 13})
    {
        Bitmap.Fill(clFuchsia);
        auto& style = TStyleManager::ActiveStyle();
        EXPECT_TRUE(style.DrawElement(DC.get(), style.GetElementDetails(Detail), R));
        std::map<TColor, char> legend;
        std::vector<std::string> rows;
        for (int y = R.Top; y < R.Bottom; ++y) {
            std::string row;
            for (int x = R.Left; x < R.Right; ++x) {
                TColor c = Bitmap.Pixel(x, y);
                // The size is read before the new entry goes in, so a first colour gets 'A' and a
                // second 'B'. The marker gets '.' but still uses up a place: if it comes first,
                // the next colour is 'B'.
                if (!legend.count(c))
                    legend[c] = c == clFuchsia ? '.' : static_cast<char>('A' + legend.size());
                row += legend[c];
            }
            rows.push_back(row);
        }
        return rows;
    }
};

} // namespace

TEST_F(CheckElements, EveryCheckBoxStateLooksDifferentInBothStyledLooks)
{
    const TThemedButton states[] = {
        tbCheckBoxUncheckedNormal, tbCheckBoxUncheckedHot, tbCheckBoxUncheckedPressed, tbCheckBoxUncheckedDisabled,
        tbCheckBoxCheckedNormal,   tbCheckBoxCheckedHot,   tbCheckBoxCheckedPressed,   tbCheckBoxCheckedDisabled,
        tbCheckBoxMixedNormal,     tbCheckBoxMixedHot,     tbCheckBoxMixedPressed,     tbCheckBoxMixedDisabled,
    };
    for (auto which : {TLookGuard::Themed, TLookGuard::Dark}) {
        TLookGuard look(which);
        // Starts empty for each look, so states are compared only within one look.
        std::vector<std::vector<std::uint32_t>> seen;
        for (auto s : states) {
            SCOPED_TRACE(static_cast<int>(s));
            DrawState(s);
            EXPECT_EQ(InkBounds(Bitmap, clFuchsia), (TRect{0, 0, 13, 13}));
            // Raw colours are compared, not DrawState's letters: two states with the same shape in
            // different colours would give the same letters.
            std::vector<std::uint32_t> pixels;
            for (int y = 0; y < 13; ++y)
                for (int x = 0; x < 13; ++x)
                    pixels.push_back(Bitmap.Pixel(x, y));
            for (const auto& other : seen)
                EXPECT_NE(pixels, other);
            seen.push_back(pixels);
        }
    }
}

TEST_F(CheckElements, GlyphsKeepTheirSizeCentredInALargerRectAndShowTheirState)
{
    TLookGuard look(TLookGuard::Themed);
    // The indicator cell's element rectangle: 21 x 16 holds a centred 13 x 13 box.
    DrawState(tbCheckBoxCheckedNormal, {2, 19, 23, 35});
    // (21 - 13) / 2 = 4 puts the left edge at 2 + 4 = 6; (16 - 13) / 2 = 1, rounded down, puts the
    // top at 19 + 1 = 20.
    EXPECT_EQ(InkBounds(Bitmap, clFuchsia), (TRect{6, 20, 19, 33}));
    TSize size;
    EXPECT_TRUE(StyleServices().GetElementSize(StyleServices().GetElementDetails(tbCheckBoxCheckedNormal), size));
    EXPECT_EQ(size, (TSize{13, 13}));

    // Unchecked: border and plain inside; mixed: a solid square inside; checked: a tick.
    auto unchecked = DrawState(tbCheckBoxUncheckedNormal);
    EXPECT_EQ(unchecked[0], "AAAAAAAAAAAAA");
    EXPECT_EQ(unchecked[6], "ABBBBBBBBBBBA");
    auto mixed = DrawState(tbCheckBoxMixedNormal);
    // Border and inside are met first and take A and B as in the unchecked box, so C is the
    // square's colour, here in columns 4 to 8.
    EXPECT_EQ(mixed[6].substr(4, 5), "CCCCC");
    EXPECT_EQ(mixed[6][2], 'B');
    auto checked = DrawState(tbCheckBoxCheckedNormal);
    EXPECT_NE(checked[6], unchecked[6]);
    EXPECT_EQ(checked[1], unchecked[1]) << "the tick keeps clear of the top";
}

TEST_F(CheckElements, ClassicSystemStyleDrawsNoElementsAndClipIsHonoured)
{
    {
        TLookGuard look(TLookGuard::Classic);
        auto& style = TStyleManager::ActiveStyle();
        EXPECT_FALSE(style.DrawElement(DC.get(), style.GetElementDetails(tbCheckBoxCheckedNormal), {0, 0, 13, 13}));
        EXPECT_EQ(InkBounds(Bitmap, clFuchsia), TRect{});
    }
    // The classic guard is gone, so this is the system style with visual styles on, which does
    // draw elements.
    auto& style = TStyleManager::ActiveStyle();
    TRect clip{0, 0, 6, 13};
    style.DrawElement(DC.get(), style.GetElementDetails(tbPushButtonNormal), {0, 0, 40, 20}, &clip);
    EXPECT_EQ(InkBounds(Bitmap, clFuchsia), (TRect{0, 0, 6, 13}));
    EXPECT_EQ(DC->ClipRect(), (TRect{0, 0, 48, 48})) << "the element's clip does not outlive the call";
}

TEST(StyleElements, PushButtonsGridCellsAndHeadersHaveTextColours)
{
    TLookGuard look(TLookGuard::Dark);
    auto& style = TStyleManager::ActiveStyle();
    TColor text;
    // This must be ASSERT: text holds no value until the call succeeds, and the next line reads
    // it.
    ASSERT_TRUE(style.GetElementColor(style.GetElementDetails(tbPushButtonNormal), ecTextColor, text));
    EXPECT_GT(GetRValue(text), 192);
    ASSERT_TRUE(style.GetElementColor(style.GetElementDetails(tgFixedCellNormal), ecTextColor, text));
    EXPECT_GT(GetRValue(text), 192);
    EXPECT_EQ(style.GetStyleFontColor(sfGridItemSelected), RGB(255, 255, 255));

    TBitmap b(40, 18);
    auto dc = CreateDeviceContext(b);
    TRect r{0, 0, 40, 18};
    EXPECT_TRUE(style.DrawElement(dc.get(), style.GetElementDetails(tgCellNormal), r));
    EXPECT_EQ(b.Pixel(20, 9), style.GetStyleColor(scGrid));
    EXPECT_TRUE(style.DrawText(dc.get(), style.GetElementDetails(tgFixedCellNormal), u"Name", r, DT_LEFT));
    // Ink is measured against the cell's fill, because the cell drawn above is what the text lies
    // on.
    EXPECT_NE(InkBounds(b, style.GetStyleColor(scGrid)), TRect{});
}
