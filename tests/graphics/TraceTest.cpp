/*
 * Tests TDrawTrace, which records the drawing calls made while it exists, and the device context
 * those calls go through. Each test draws with the API functions, a canvas or a style, then asks
 * the trace for calls by index, name or area. Rectangles are recorded in the context's own
 * coordinates, with its origin and clip alongside. The last test needs no trace and checks on the
 * surface's pixels where drawing lands.
 */
#include "PixelArt.h"

#include <stdexcept>

namespace {

// A window's device context as the window manager makes one: a child at (30, 20) of its
// top-level surface, clipped to its 60 x 40 client area, tagged with its owner.
struct Traces : ::testing::Test {
    // Declared before DC, which draws on it, so that it is built first and destroyed last.
    TBitmap Surface{200, 120};
    // Only its address is used, as the owner tag that a trace can filter by.
    int Window = 0;
    std::unique_ptr<TDeviceContext> DC = CreateDeviceContext(Surface, {30, 20}, {0, 0, 60, 40});
    Traces() { DC->SetOwner(&Window); }
};

} // namespace

TEST_F(Traces, RecordCallsWithLogicalRectanglesFlagsTextAndColours)
{
    TDrawTrace trace;
    SetTextColor(DC.get(), clBtnText);
    SetBkMode(DC.get(), TRANSPARENT);
    TRect cell{0, 18, 24, 36};
    DrawFrameControl(DC.get(), TRect{5, 20, 19, 34}, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    DrawEdge(DC.get(), cell, BDR_RAISEDINNER, BF_BOTTOMRIGHT);
    DrawTextW(DC.get(), u"Salary & more", -1, TRect{2, 2, 58, 16}, DT_LEFT | DT_NOPREFIX);

    ASSERT_EQ(trace.Calls().size(), 5u);
    EXPECT_EQ(trace.Calls()[0].Name, "SetTextColor");
    EXPECT_EQ(trace.Calls()[0].Color, clBtnText);
    EXPECT_EQ(trace.Calls()[1].Name, "SetBkMode");
    EXPECT_EQ(trace.Calls()[1].Type, unsigned(TRANSPARENT));

    // The lookup goes by area, not by equal rectangles: the glyph's 14 x 14 rectangle lies inside
    // the 24 x 18 cell.
    const TDrawCall& glyph = trace.LastFrameControl(cell);
    EXPECT_EQ(glyph.Rect, (TRect{5, 20, 19, 34}));
    EXPECT_EQ(glyph.Type, DFC_BUTTON);
    EXPECT_EQ(glyph.Flags, DFCS_BUTTONCHECK | DFCS_CHECKED);
    EXPECT_EQ(glyph.Owner, &Window);
    // Rect leaves the origin out: on the surface the glyph starts at (30 + 5, 20 + 20) = (35, 40).
    EXPECT_EQ(glyph.Origin, (TPoint{30, 20}));
    EXPECT_EQ(glyph.Clip, (TRect{0, 0, 60, 40}));

    EXPECT_EQ(trace.LastEdge().Type, BDR_RAISEDINNER);
    EXPECT_EQ(trace.LastEdge().Flags, BF_BOTTOMRIGHT);
    const TDrawCall& text = trace.LastText();
    EXPECT_EQ(text.Text, u"Salary & more");
    EXPECT_EQ(text.Flags, DT_LEFT | DT_NOPREFIX);
    // Colour and mode are no arguments of DrawTextW; they come from the context's state, set by
    // the first two calls. No font was selected, so the name and height are those a new context
    // starts with.
    EXPECT_EQ(text.TextColor, clBtnText);
    EXPECT_EQ(text.BkMode, TRANSPARENT);
    EXPECT_EQ(text.FontName, u"Tahoma");
    EXPECT_EQ(text.FontHeight, -11);
}

TEST_F(Traces, AreScopedFilteredByOwnerAndSayWhatIsMissing)
{
    TDrawTrace all;
    TDrawTrace mine(&Window);
    int other = 0;
    auto otherDC = CreateDeviceContext(Surface, {0, 0}, {0, 0, 200, 120});
    otherDC->SetOwner(&other);
    FillRect(otherDC.get(), {0, 0, 5, 5}, clRed);
    FillRect(DC.get(), {0, 0, 5, 5}, clBtnFace);
    {
        TDrawTrace inner;
        FillRect(DC.get(), {1, 1, 2, 2}, clBtnFace);
        // The inner trace misses the fills before it, while the outer two go on recording during
        // its life.
        EXPECT_EQ(inner.Count("FillRect"), 1);
    }
    FillRect(DC.get(), {1, 1, 2, 2}, clBtnFace);
    // One fill on otherDC and three on DC, the inner block's included; mine leaves out the red one
    // because its owner is different.
    EXPECT_EQ(all.Count("FillRect"), 4);
    EXPECT_EQ(mine.Count("FillRect"), 3);
    EXPECT_EQ(mine.Calls()[0].Color, clBtnFace);
    EXPECT_FALSE(mine.Any("DrawFrameControl", {0, 0, 60, 40}));
    try {
        mine.LastFrameControl({0, 0, 24, 18});
        ADD_FAILURE() << "no frame control was drawn";
    } catch (const std::logic_error& e) {
        // The exception's text lists what was recorded instead, so a failing test shows which
        // calls did happen.
        EXPECT_NE(std::string(e.what()).find("FillRect (0,0,5,5)"), std::string::npos) << e.what();
    }
}

TEST_F(Traces, SeeCanvasCallsAndThemedElements)
{
    TCanvas canvas;
    canvas.SetHandle(DC.get());
    canvas.Brush()->SetColor(clBtnFace);
    TDrawTrace trace;
    canvas.FillRect({0, 0, 24, 18});
    canvas.TextOut(3, 2, u"Id");
    auto& style = TStyleManager::ActiveStyle();
    TRect clip{0, 0, 10, 10};
    style.DrawElement(DC.get(), style.GetElementDetails(tbCheckBoxMixedNormal), {2, 19, 23, 35}, &clip);

    // The brush got its colour before the trace began, so the colour is taken at the time of the
    // fill.
    EXPECT_EQ(trace.Last("FillRect").Color, clBtnFace);
    // TextOut on the canvas is recorded under the name of the API call that it ends in.
    EXPECT_EQ(trace.Last("ExtTextOutW").Text, u"Id");
    const TDrawCall& e = trace.LastElement({0, 18, 24, 36});
    EXPECT_EQ(e.Element, style.GetElementDetails(tbCheckBoxMixedNormal));
    EXPECT_EQ(e.Element.Part, BP_CHECKBOX);
    EXPECT_EQ(e.Element.State, CBS_MIXEDNORMAL);
    EXPECT_TRUE(e.HasElementClip);
    EXPECT_EQ(e.ElementClip, clip);
}

TEST_F(Traces, DrawingStaysInsideTheWindowsClipAtItsOrigin)
{
    Surface.Fill(clWhite);
    FillRect(DC.get(), {-10, -10, 100, 100}, clBlack);
    // The fill is cut to the 60 x 40 client area, which at origin (30, 20) ends at (90, 60).
    EXPECT_EQ(InkBounds(Surface, clWhite), (TRect{30, 20, 90, 60}));
    EXPECT_EQ(DC->ClipRect(), (TRect{0, 0, 60, 40}));

    int saved = SaveDC(DC.get());
    IntersectClipRect(DC.get(), 10, 10, 20, 20);
    SetViewportOrgEx(DC.get(), 5, 0, nullptr);
    // The clip starts at x = 30 + 10 = 40 on the surface. The new origin adds 5 to the window's
    // own, giving 35, so the same edge now reads 40 - 35 = 5.
    EXPECT_EQ(DC->ClipRect(), (TRect{5, 10, 15, 20})) << "the clip stays put on the surface";
    EXPECT_TRUE(RestoreDC(DC.get(), saved));
    EXPECT_EQ(DC->ClipRect(), (TRect{0, 0, 60, 40}));
    EXPECT_EQ(DC->Origin(), (TPoint{30, 20}));
    // -1 asks for the latest saved state, and the restore above has already used up the only one.
    EXPECT_FALSE(RestoreDC(DC.get(), -1));
}
