// The classic frame controls, pixel by pixel: W highlight/window (white), s shadow, d dark
// shadow, f face/3-D light, k text, '.' untouched.

#include "PixelArt.h"

#include "Exceptions.h"

#include <algorithm>

namespace {

struct FrameControls : TSurfaceFixture {
    TLookGuard Look{TLookGuard::Classic};

    // Returns the rectangle as letters, one string per row. It does not clear the bitmap first, so
    // a test that cares about untouched pixels must refill it before drawing again.
    std::vector<std::string> Draw(const TRect& R, unsigned Type, unsigned State)
    {
        EXPECT_TRUE(DrawFrameControl(DC.get(), R, Type, State));
        return Art(Bitmap, R, ClassicLegend());
    }
};

struct TArtCase {
    const char* Name;
    unsigned State;
    std::vector<std::string> Expected;
};

// Each picture has 13 rows of 13: two edge rings around a 9 x 9 field, or one ring when flat.
// Later tests probe single pixels of the "checked" picture, such as (9, 3), the tip of the tick.
const TArtCase CheckBoxCases[] = {
    {"unchecked", DFCS_BUTTONCHECK,
     {"ssssssssssssW", "sddddddddddfW", "sdWWWWWWWWWfW", "sdWWWWWWWWWfW", "sdWWWWWWWWWfW", "sdWWWWWWWWWfW",
      "sdWWWWWWWWWfW", "sdWWWWWWWWWfW", "sdWWWWWWWWWfW", "sdWWWWWWWWWfW", "sdWWWWWWWWWfW", "sfffffffffffW",
      "WWWWWWWWWWWWW"}},
    {"checked", DFCS_BUTTONCHECK | DFCS_CHECKED,
     {"ssssssssssssW", "sddddddddddfW", "sdWWWWWWWWWfW", "sdWWWWWWWkWfW", "sdWWWWWWkkWfW", "sdWkWWWkkkWfW",
      "sdWkkWkkkWWfW", "sdWkkkkkWWWfW", "sdWWkkkWWWWfW", "sdWWWkWWWWWfW", "sdWWWWWWWWWfW", "sfffffffffffW",
      "WWWWWWWWWWWWW"}},
    {"flat", DFCS_BUTTONCHECK | DFCS_FLAT,
     {"sssssssssssss", "sWWWWWWWWWWWs", "sWWWWWWWWWWWs", "sWWWWWWWWWWWs", "sWWWWWWWWWWWs", "sWWWWWWWWWWWs",
      "sWWWWWWWWWWWs", "sWWWWWWWWWWWs", "sWWWWWWWWWWWs", "sWWWWWWWWWWWs", "sWWWWWWWWWWWs", "sWWWWWWWWWWWs",
      "sssssssssssss"}},
};

} // namespace

TEST_F(FrameControls, CheckBoxStatesDrawTheClassicPixels)
{
    for (const auto& c : CheckBoxCases) {
        SCOPED_TRACE(c.Name);
        Bitmap.Fill(clFuchsia);
        // Drawn away from the origin, so a control that ignored the rectangle's position would
        // fail.
        EXPECT_EQ(Draw({3, 4, 16, 17}, DFC_BUTTON, c.State), c.Expected);
    }
}

TEST_F(FrameControls, GrayedPushedAndThreeStateBoxesChangeFaceAndTick)
{
    // Pushed or inactive: the face colour inside, the edges unchanged.
    for (unsigned state : {DFCS_PUSHED, DFCS_INACTIVE}) {
        // No refill is needed between the states, because the box paints every pixel of its
        // square.
        auto art = Draw({0, 0, 13, 13}, DFC_BUTTON, DFCS_BUTTONCHECK | state);
        EXPECT_EQ(art[1], "sddddddddddfW");
        EXPECT_EQ(art[5], "sdffffffffffW");
    }

    Draw({0, 0, 13, 13}, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE);
    // (9, 3) belongs to the tick and (2, 2) is the first pixel inside the edges, so the pair tells
    // the tick's colour from the field's.
    EXPECT_EQ(Bitmap.Pixel(9, 3), ColorToRGB(clBtnShadow));
    EXPECT_EQ(Bitmap.Pixel(2, 2), ColorToRGB(clBtnFace));

    Draw({0, 0, 13, 13}, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_BUTTON3STATE);
    // The third state shows a shadow-coloured tick on a field that mixes two colours; the
    // neighbours (2, 2) and (3, 2) must differ.
    EXPECT_EQ(Bitmap.Pixel(9, 3), ColorToRGB(clBtnShadow));
    EXPECT_EQ(Bitmap.Pixel(2, 2), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(Bitmap.Pixel(3, 2), ColorToRGB(clBtnFace));

    // The greyed three-state box disabled: grey tick on plain face.
    Draw({0, 0, 13, 13}, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_BUTTON3STATE | DFCS_INACTIVE);
    EXPECT_EQ(Bitmap.Pixel(2, 2), ColorToRGB(clBtnFace));
    EXPECT_EQ(Bitmap.Pixel(3, 2), ColorToRGB(clBtnFace));
}

TEST_F(FrameControls, CheckBoxCoversExactlyItsSquareAtAnySize)
{
    struct {
        // The square takes the shorter side and is centred along the longer one: 21 x 13 leaves 21
        // - 13 = 8 spare columns, 4 on each side, so x runs from 4 to 17.
        TRect Given;
        TRect Covered;
    } cases[] = {
        {{5, 20, 19, 34}, {5, 20, 19, 34}},  // the indicator column's 14 x 14 square
        {{26, 14, 39, 27}, {26, 14, 39, 27}}, // a cell's 13 x 13 box
        {{2, 2, 22, 22}, {2, 2, 22, 22}},
        {{0, 0, 21, 13}, {4, 0, 17, 13}},     // a wide rectangle gets a centred square
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Given.Left << "," << c.Given.Top);
        Bitmap.Fill(clFuchsia);
        DrawFrameControl(DC.get(), c.Given, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
        // Equal bounds rule out both ink outside the square and an edge that falls short of it.
        EXPECT_EQ(InkBounds(Bitmap, clFuchsia), c.Covered);
    }
}

TEST_F(FrameControls, PushButtonRaisedPushedFlatAndAdjusted)
{
    EXPECT_EQ(Draw({0, 0, 8, 6}, DFC_BUTTON, DFCS_BUTTONPUSH),
              (std::vector<std::string>{"WWWWWWWd", "Wfffffsd", "Wfffffsd", "Wfffffsd", "Wssssssd", "dddddddd"}));
    // Pushed, the edges turn round: dark and shadow move to the top and left, and the light falls
    // on the bottom and right.
    EXPECT_EQ(Draw({0, 0, 8, 6}, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED),
              (std::vector<std::string>{"dddddddW", "dsssssfW", "dsfffffW", "dsfffffW", "dffffffW", "WWWWWWWW"}));
    EXPECT_EQ(Draw({0, 0, 8, 6}, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_FLAT),
              (std::vector<std::string>{"ssssssss", "sffffffs", "sffffffs", "sffffffs", "sffffffs", "ssssssss"}));

    // The content rectangle shrinks by two pixels a side in every look, even the flat one with its
    // single ring, so a label does not jump when the look changes.
    for (unsigned look : {0u, unsigned(DFCS_FLAT), unsigned(DFCS_PUSHED)}) {
        TRect r{10, 10, 30, 28};
        DrawFrameControl(DC.get(), &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | look);
        EXPECT_EQ(r, (TRect{12, 12, 28, 26})) << "look " << look;
        TRect kept{10, 10, 30, 28};
        DrawFrameControl(DC.get(), &kept, DFC_BUTTON, DFCS_BUTTONPUSH | look);
        EXPECT_EQ(kept, (TRect{10, 10, 30, 28}));
    }
}

TEST_F(FrameControls, ScrollArrowsAndComboArrowArePixelTriangles)
{
    // A 17-pixel button holds a 7-wide, 4-deep triangle in its middle.
    auto down = Draw({0, 0, 17, 17}, DFC_SCROLL, DFCS_SCROLLDOWN);
    // The slice covers columns 4 to 12. The widest row has k in columns 5 to 11, centred on column
    // 8, and each row below loses one pixel at both ends.
    EXPECT_EQ(down[6].substr(4, 9), "fkkkkkkkf");
    EXPECT_EQ(down[7].substr(4, 9), "ffkkkkkff");
    EXPECT_EQ(down[8].substr(4, 9), "fffkkkfff");
    EXPECT_EQ(down[9].substr(4, 9), "ffffkffff");
    // The combo box arrow must match the scroll-down arrow in every pixel.
    EXPECT_EQ(Draw({0, 0, 17, 17}, DFC_SCROLL, DFCS_SCROLLCOMBOBOX), down);

    auto up = Draw({0, 0, 17, 17}, DFC_SCROLL, DFCS_SCROLLUP);
    EXPECT_EQ(up[6].substr(4, 9), "ffffkffff");
    EXPECT_EQ(up[9].substr(4, 9), "fkkkkkkkf");

    auto pushed = Draw({0, 0, 17, 17}, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_PUSHED);
    // The widest row was row 6, columns 5 to 11; moved by one it is row 7, columns 6 to 12.
    EXPECT_EQ(pushed[7].substr(4, 9), "ffkkkkkkk") << "pressed: one pixel down and right";
    EXPECT_EQ(pushed[0], std::string(17, 's')) << "pressed: flat frame";

    auto inactive = Draw({0, 0, 17, 17}, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_INACTIVE);
    EXPECT_EQ(inactive[6].substr(5, 7), "sssssss");
    // The dark glyph's widest row ends at (11, 6), so its light copy ends at (12, 7), where the
    // glyph itself does not cover it.
    EXPECT_EQ(inactive[7][12], 'W') << "embossed: a light copy below and right";

    auto right = Draw({0, 0, 17, 17}, DFC_SCROLL, DFCS_SCROLLRIGHT);
    // Sideways, the triangle is 7 high and 4 wide: its base stands in column 6 over rows 5 to 11,
    // and its tip is in column 9 on row 8.
    EXPECT_EQ(right[5].substr(5, 6), "fkffff");
    EXPECT_EQ(right[8].substr(5, 6), "fkkkkf");
    EXPECT_EQ(right[11].substr(5, 6), "fkffff");
}

TEST_F(FrameControls, CaptionButtonsHaveGlyphsThatMoveWhenPushed)
{
    // Counts one letter over the whole picture, which gives the size of a glyph wherever it sits.
    auto count = [](const std::vector<std::string>& Art, char C) {
        int n = 0;
        for (const auto& r : Art)
            n += static_cast<int>(std::count(r.begin(), r.end(), C));
        return n;
    };
    for (unsigned kind : {DFCS_CAPTIONCLOSE, DFCS_CAPTIONRESTORE, DFCS_CAPTIONMIN, DFCS_CAPTIONMAX}) {
        SCOPED_TRACE(kind);
        auto up = Draw({0, 0, 17, 17}, DFC_CAPTION, kind);
        auto down = Draw({0, 0, 17, 17}, DFC_CAPTION, kind | DFCS_PUSHED);
        EXPECT_GT(count(up, 'k'), 6);
        // The same number of text pixels in a different picture means the glyph moved without
        // being cut off at the frame.
        EXPECT_EQ(count(up, 'k'), count(down, 'k'));
        EXPECT_NE(up, down);
        EXPECT_EQ(up[0][0], 'W');
        EXPECT_EQ(down[0][0], 'd');
        auto inactive = Draw({0, 0, 17, 17}, DFC_CAPTION, kind | DFCS_INACTIVE);
        // An inactive glyph uses other colours, so no text-coloured pixel may remain.
        EXPECT_EQ(count(inactive, 'k'), 0);
    }
    // The restore glyph: two overlapping windows, each with a two-pixel title bar.
    auto restore = Draw({0, 0, 17, 17}, DFC_CAPTION, DFCS_CAPTIONRESTORE);
    // The slice starts at column 3, so the rear window's title bar spans columns 7 to 13.
    EXPECT_EQ(restore[3].substr(3, 11), "ffffkkkkkkk");
    EXPECT_EQ(restore[4].substr(3, 11), "ffffkkkkkkk");
    // The front window starts here, in columns 3 to 9, and hides the rear one except for its right
    // side at column 13.
    EXPECT_EQ(restore[6].substr(3, 11), "kkkkkkkfffk");
    EXPECT_EQ(restore[7].substr(3, 11), "kkkkkkkfffk");
    EXPECT_EQ(restore[8].substr(3, 11), "kfffffkfffk");
    EXPECT_EQ(restore[12].substr(3, 11), "kkkkkkkffff");
}

TEST_F(FrameControls, RadioButtonIsRoundWithADotWhenChecked)
{
    auto off = Draw({0, 0, 12, 12}, DFC_BUTTON, DFCS_BUTTONRADIO);
    auto on = Draw({0, 0, 12, 12}, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
    // Holds because nothing has been drawn on this bitmap before: the circle leaves its square's
    // corners in the fixture's fill colour.
    EXPECT_EQ(off[0][0], '.') << "corners stay untouched";
    EXPECT_EQ(off[11][11], '.');
    EXPECT_EQ(off[0][5], 's');
    EXPECT_EQ(off[11][5], 'W');
    EXPECT_EQ(off[5][5], 'W');
    EXPECT_EQ(on[5][5], 'k');
    EXPECT_EQ(on[6][6], 'k');
    // The dot stays in the middle; near the top the field is still white.
    EXPECT_EQ(on[2][5], 'W');
}

TEST_F(FrameControls, UnknownKindsDrawNothingAndSayFalse)
{
    EXPECT_FALSE(DrawFrameControl(DC.get(), TRect{0, 0, 13, 13}, DFC_MENU, 0));
    // The mask constant is not a button kind of its own, so it must be turned down like an unknown
    // type.
    EXPECT_FALSE(DrawFrameControl(DC.get(), TRect{0, 0, 13, 13}, DFC_BUTTON, DFCS_BUTTONRADIOMASK));
    EXPECT_EQ(InkBounds(Bitmap, clFuchsia), TRect{});
    // A missing device context is an error and throws, unlike an unknown kind, which only returns
    // false.
    EXPECT_THROW(DrawFrameControl(nullptr, TRect{0, 0, 13, 13}, DFC_BUTTON, 0), EInvalidOperation);
}
