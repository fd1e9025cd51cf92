// The one check-box glyph: in the themed look, the parameters that the classic look turns
// into frame-control flags pick the style's element (the classic flags are read by the
// tests of the boxes that draw it).

#include "PixelArt.h"

#include "CheckGlyph.h"

namespace {

struct CheckGlyph : TSurfaceFixture {};

} // namespace

TEST_F(CheckGlyph, TheThemedGlyphIsTheStylesElementForItsStatePressAndDisabling)
{
    TLookGuard look(TLookGuard::Themed);
    struct Case {
        const char* Name;
        TCheckGlyphState State;
        TCheckGlyphLook Look;
        TThemedButton Element;
    };
    const Case cases[] = {
        {"unchecked", TCheckGlyphState::Unchecked, {.Themed = true}, tbCheckBoxUncheckedNormal},
        {"checked and pushed", TCheckGlyphState::Checked, {.Themed = true, .Pushed = true}, tbCheckBoxCheckedPressed},
        {"grayed", TCheckGlyphState::Grayed, {.Themed = true, .GrayedAsDisabled = true}, tbCheckBoxMixedNormal},
        {"disabled wins over pushed", TCheckGlyphState::Checked, {.Themed = true, .Pushed = true, .Disabled = true},
         tbCheckBoxCheckedDisabled},
        {"flat is classic only", TCheckGlyphState::Grayed, {.Themed = true, .Flat = true}, tbCheckBoxMixedNormal},
    };
    const TRect r{4, 4, 20, 20};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TDrawTrace trace;
        DrawCheckGlyph(DC.get(), r, c.State, c.Look);
        EXPECT_FALSE(trace.Any("DrawFrameControl", {0, 0, 48, 48}));
        EXPECT_EQ(trace.LastElement(r).Element, StyleServices().GetElementDetails(c.Element));
    }
}
