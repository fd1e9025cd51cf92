// What the check box draws (the glyph's flags and place, the caption, the background), when
// a change repaints, and how it sizes itself to its caption.

#include "CheckBoxFixture.h"

#include "Exceptions.h"
#include "TBitmap.h"

#include <algorithm>
#include <functional>

using namespace zelCheckRadio;

namespace {

// Adds nothing to CheckBoxTest; it names the suite for the drawing and sizing tests.
class CheckBoxPaint : public CheckBoxTest {};

// The state picks the base flags, then a disabled box adds DFCS_INACTIVE and a flat one DFCS_FLAT.
// Grayed is drawn as DFCS_CHECKED with DFCS_BUTTON3STATE, so the checked bit alone does not tell
// it from a tick.
TEST_F(CheckBoxPaint, TheGlyphFlagsFollowStateEnabledAndFlat)
{
    struct Case {
        const char* Name;
        TZelCheckBoxState State;
        bool Enabled;
        bool Flat;
        unsigned Flags;
    };
    const Case cases[] = {
        {"unchecked", cbUnchecked, true, false, DFCS_BUTTONCHECK},
        {"checked", cbChecked, true, false, DFCS_CHECKED},
        {"grayed", cbGrayed, true, false, DFCS_CHECKED | DFCS_BUTTON3STATE},
        {"disabled checked", cbChecked, false, false, DFCS_CHECKED | DFCS_INACTIVE},
        {"flat grayed", cbGrayed, true, true, DFCS_CHECKED | DFCS_BUTTON3STATE | DFCS_FLAT},
        {"flat disabled unchecked", cbUnchecked, false, true, DFCS_INACTIVE | DFCS_FLAT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Box->SetState(c.State);
        Box->SetEnabled(c.Enabled);
        Box->SetFlat(c.Flat);
        // Settle drops whatever the setters drew. Invalidate then forces a new paint even where a
        // row changed nothing, as in the first row, so the glyph read below belongs to this row.
        Settle();
        Box->Invalidate();
        Desktop.PumpUntilIdle();
        const TDrawCall& glyph = Trace.LastFrameControl();
        EXPECT_EQ(glyph.Type, DFC_BUTTON);
        EXPECT_EQ(glyph.Flags, c.Flags);
    }
}

TEST_F(CheckBoxPaint, GlyphAndCaptionSitByAlignment)
{
    struct Case {
        const char* Name;
        // taRightJustify puts the caption to the right of the glyph, taLeftJustify puts it to the
        // left.
        TLeftRight Alignment;
        int Height;
        // The top is half the spare height, rounded toward zero: 17 - 13 = 4 gives 2, 20 - 13 = 7
        // gives 3, and 10 - 13 = -3 gives -1, so the glyph sticks out of a box that is too low. A
        // glyph on the right starts at 120 - 13 = 107 and sits one pixel lower, at 3 and 4.
        TRect Glyph;
        // A gap of 4 separates the caption from the glyph: the text starts at 13 + 4 = 17, or ends
        // at 107 - 4 = 103. It takes the full height, and DT_VCENTER does the vertical placing.
        TRect Text;
    };
    // The glyph is 13 x 13; the box is 120 wide.
    const Case cases[] = {
        {"glyph left", taRightJustify, 17, {0, 2, 13, 15}, {17, 0, 120, 17}},
        {"glyph right, a pixel lower", taLeftJustify, 17, {107, 3, 120, 16}, {0, 0, 103, 17}},
        {"glyph left, odd spare height", taRightJustify, 20, {0, 3, 13, 16}, {17, 0, 120, 20}},
        {"glyph right, odd spare height", taLeftJustify, 20, {107, 4, 120, 17}, {0, 0, 103, 20}},
        {"lower than the glyph", taRightJustify, 10, {0, -1, 13, 12}, {17, 0, 120, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Box->SetAlignment(c.Alignment);
        Box->SetHeight(c.Height);
        Settle();
        Box->Invalidate();
        Desktop.PumpUntilIdle();
        EXPECT_EQ(Trace.LastFrameControl().Rect, c.Glyph);
        const TDrawCall& text = Trace.LastText();
        EXPECT_EQ(text.Rect, c.Text);
        EXPECT_EQ(text.Flags, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
        EXPECT_EQ(text.Text, u"Tick me");
        EXPECT_EQ(text.BkMode, TRANSPARENT);
    }
    EXPECT_THROW(Box->SetAlignment(taCenter), EInvalidOperation);
    // The last row left taRightJustify in place, so the refused value changed nothing.
    EXPECT_EQ(Box->Alignment(), taRightJustify);
}

TEST_F(CheckBoxPaint, OnlyAnOpaqueBoxFillsItsBackground)
{
    Box->SetColor(clYellow);
    Settle();
    Box->Invalidate();
    Desktop.PumpUntilIdle();
    EXPECT_EQ(Trace.Last("FillRect").Rect, Box->ClientRect());
    // The point lies near the right end, well away from the glyph at the left, so it reads the
    // background.
    EXPECT_EQ(Desktop.Pixel(*Box, {Box->Width() - 2, 1}), clYellow);

    Box->SetTransparent(true);
    Settle();
    Box->Invalidate();
    Desktop.PumpUntilIdle();
    EXPECT_EQ(Trace.Count("FillRect"), 0) << Trace.Dump();
    // ColorToRGB turns a system colour into the plain value that a pixel reads back as.
    EXPECT_EQ(Desktop.Pixel(*Box, {Box->Width() - 2, 1}), ColorToRGB(Window->Color())) << "the window shows through";
}

// A setter that changes what is drawn must lead to one new glyph, and any other call to none.
TEST_F(CheckBoxPaint, ASetterRepaintsOnlyOnAChange)
{
    struct Case {
        const char* Name;
        std::function<void(TZelCheckBox&)> Set;
        bool Repaints;
    };
    // The rows share one box and nothing is reset between them, so the order matters. The rows
    // that repeat a current value rely on the initial unchecked, not flat, taRightJustify box and
    // must come before those that change it.
    const Case cases[] = {
        {"the same state", [](TZelCheckBox& b) { b.SetState(cbUnchecked); }, false},
        {"Checked False on an unchecked box", [](TZelCheckBox& b) { b.SetChecked(false); }, false},
        {"the same flat look", [](TZelCheckBox& b) { b.SetFlat(false); }, false},
        {"the same alignment", [](TZelCheckBox& b) { b.SetAlignment(taRightJustify); }, false},
        {"read-only", [](TZelCheckBox& b) { b.SetReadOnly(true); }, false},
        {"allow grayed", [](TZelCheckBox& b) { b.SetAllowGrayed(true); }, false},
        {"a new state", [](TZelCheckBox& b) { b.SetState(cbGrayed); }, true},
        {"flat", [](TZelCheckBox& b) { b.SetFlat(true); }, true},
        {"transparent", [](TZelCheckBox& b) { b.SetTransparent(true); }, true},
        {"a new caption of the same size", [](TZelCheckBox& b) { b.SetCaption(u"Other"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Empties the trace first, so that the count below belongs to this row's setter alone.
        Settle();
        c.Set(*Box);
        Desktop.PumpUntilIdle();
        EXPECT_EQ(Trace.Count("DrawFrameControl"), c.Repaints ? 1 : 0);
    }
}

TEST_F(CheckBoxPaint, AutoSizeFitsTheCaptionInTheFont)
{
    // Works out the expected size apart from the box: the text width plus 13 for the glyph and 4
    // for the gap, and the greater of the glyph and text heights. It reads the box's font on each
    // call, so after SetFont it measures in the new one.
    auto measure = [this](const String& Caption) {
        TBitmap bitmap;
        bitmap.Canvas()->SetFont(Box->Font());
        return TSize{bitmap.Canvas()->TextWidth(Caption) + 13 + 4, std::max(13, bitmap.Canvas()->TextHeight(Caption))};
    };
    Box->SetAutoSize(true);
    // The size is read without a pump: turning AutoSize on fits the box before the setter returns.
    EXPECT_EQ(Box->Width(), measure(u"Tick me").cx);
    EXPECT_EQ(Box->Height(), measure(u"Tick me").cy);
    // The qualified call reaches the base class's own setting, which is separate from the one set
    // above.
    EXPECT_FALSE(Box->TControl::AutoSize()) << "the platform's own auto-size stays off";

    Box->SetCaption(u"A much longer caption");
    EXPECT_EQ(Box->Width(), measure(u"A much longer caption").cx);

    TFont big;
    big.SetName(Box->Font()->Name());
    big.SetSize(24);
    Box->SetFont(&big);
    // The caption has not changed since the last check, so this shows that a new font alone sizes
    // the box again.
    EXPECT_EQ(Box->Width(), measure(u"A much longer caption").cx);
    EXPECT_GT(Box->Height(), 13) << "a tall font lifts the height above the glyph's";
    EXPECT_EQ(Box->Height(), measure(u"A much longer caption").cy);

    const TSize before{Box->Width(), Box->Height()};
    Box->SetAutoSize(false);
    // A much shorter caption, which would narrow the box if AutoSize were still on.
    Box->SetCaption(u"Short");
    EXPECT_EQ((TSize{Box->Width(), Box->Height()}), before) << "without AutoSize the size stays";
}

} // namespace
