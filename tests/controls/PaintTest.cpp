/*
 * Checks what gets painted, in what order and within what clip, through three witnesses: the paint
 * entries in the log, the draw calls a TDrawTrace records, and the pixels themselves. Invalidate
 * just marks an area; the painting happens in PumpUntilIdle or Update, so the tests call one of
 * them before they look. Drawing on a control's canvas directly bypasses that cycle.
 */
#include "ControlProbes.h"

#include "Gdi.h"

#include <memory>

namespace {

class Painting : public TDesktopTest {
protected:
    void SetUp() override
    {
        Panel = new TWinProbe(Window.get(), "panel", Bounds(10, 10, 200, 150), Log);
        Box = new TGraphicProbe(Panel, "box", Bounds(20, 20, 50, 30), Log);
        // Overlaps the box from 40,30 to 70,50, so the point 45,35 used below lies in both.
        Child = new TWinProbe(Panel, "child", Bounds(40, 30, 60, 40), Log);
        Panel->Fill = clSilver;
        Box->Fill = clRed;
        Child->Fill = clBlue;
        for (auto* p : {static_cast<TWinProbe*>(Panel), Child})
            p->LogPaints = true;
        Box->LogPaints = true;
        // The first paint happens here, and its entries are dropped with the rest of the log.
        Desktop.PumpUntilIdle();
        Log.clear();
    }

    TLog Log;
    std::unique_ptr<TTestWindow> Window = std::make_unique<TTestWindow>(Bounds(100, 100, 400, 300));
    TWinProbe* Panel = nullptr;
    TGraphicProbe* Box = nullptr;
    TWinProbe* Child = nullptr;
};

TEST_F(Painting, WindowsAndGraphicControlsPaintBackToFrontClipped)
{
    Panel->Invalidate();
    Desktop.PumpUntilIdle();
    EXPECT_EQ(Log, (TLog{"panel.paint", "box.paint", "child.paint"}));
    EXPECT_EQ(Desktop.Pixel(*Panel, {5, 5}), clSilver);
    EXPECT_EQ(Desktop.Pixel(*Panel, {25, 25}), clRed);
    EXPECT_EQ(Desktop.Pixel(*Panel, {45, 35}), clBlue) << "windows lie above their parent's graphic controls";
    EXPECT_EQ(Desktop.DesktopPixel(Panel->ClientToScreen({45, 35})), clBlue);
    EXPECT_EQ(Desktop.DesktopPixel({50, 50}), TColor(0x808000)) << "no window there";
}

TEST_F(Painting, InvalidatingAGraphicControlRepaintsOnlyWhatItCovers)
{
    TDrawTrace trace(static_cast<const TControl*>(Box));
    Box->Invalidate();
    Desktop.PumpUntilIdle();
    // The panel and the child log a paint too, as both share pixels with the box.
    EXPECT_EQ(Log, (TLog{"panel.paint", "box.paint", "child.paint"}));
    const TDrawCall& fill = trace.Last("FillRect");
    // Rect and clip are in the box's own coordinates. The origin carries the offset from the
    // top-level window: the panel's 10,10 plus the box's 20,20.
    EXPECT_EQ(fill.Rect, Rect(0, 0, 50, 30));
    EXPECT_EQ(fill.Clip, Rect(0, 0, 50, 30));
    EXPECT_EQ(fill.Origin, (TPoint{10 + 20, 10 + 20}));
    Log.clear();
    Desktop.PumpUntilIdle();
    EXPECT_TRUE(Log.empty()) << "nothing is dirty any more";
}

TEST_F(Painting, ImmediatePaintDrawsOutsideThePaintCycle)
{
    // A graphic control's canvas draws straight into its window's backing store.
    Box->Canvas()->Brush()->SetColor(clLime);
    Box->Canvas()->FillRect(Rect(0, 0, 50, 30));
    EXPECT_EQ(Desktop.Pixel(*Box, {2, 2}), clLime);
    EXPECT_TRUE(Log.empty()) << "no paint message was needed";
    // Clipped to the control: the panel around it is untouched.
    Box->Canvas()->FillRect(Rect(-10, -10, 100, 100));
    // The fill would reach 10,10 of the panel if it were not clipped; 15,15 lies between that and
    // the box's corner at 20,20.
    EXPECT_EQ(Desktop.Pixel(*Panel, {15, 15}), clSilver);
    // A windowed control's canvas too, clipped to what of it is visible in its parent.
    Child->SetBounds(180, 100, 60, 40);
    // Paints the move first, so that the yellow drawn next is not covered by a pending repaint.
    // The child now spans 180 to 240 in a panel 200 wide, which leaves 20 columns in view.
    Desktop.PumpUntilIdle();
    Child->Canvas()->Brush()->SetColor(clYellow);
    Child->Canvas()->FillRect(Rect(0, 0, 60, 40));
    EXPECT_EQ(Desktop.Pixel(*Child, {5, 5}), clYellow);
    TColor background = Desktop.Pixel(*Window, {390, 290});
    // The point is 5 past the panel's right edge but still inside the child's bounds.
    EXPECT_EQ(Desktop.Pixel(*Window, {10 + 200 + 5, 10 + 100 + 5}), background) << "the part of the child outside its parent is not drawn";
    int presents = Desktop.Backend().PresentCount();
    Child->Canvas()->FillRect(Rect(0, 0, 10, 10));
    Desktop.PumpUntilIdle();
    EXPECT_GT(Desktop.Backend().PresentCount(), presents) << "what was drawn is presented";
}

TEST_F(Painting, UpdatePaintsNowWithoutTheLoop)
{
    Child->Fill = clGreen;
    Child->Invalidate();
    Child->Update();
    // The panel has no entry: Update handled the child's window alone, and no loop ran.
    EXPECT_EQ(Log, (TLog{"child.paint"}));
    EXPECT_EQ(THeadlessBackend::ControlPixel(*Child, {1, 1}), clGreen);
}

TEST_F(Painting, TheFrameAndScrollBarsTakeRoomFromTheClientArea)
{
    struct TFramed : TWinProbe {
        using TWinProbe::TWinProbe;
        void CreateParams(TCreateParams& Params) override
        {
            // The base fills Params first; the extra styles are added to its result.
            TWinProbe::CreateParams(Params);
            Params.Style |= WS_BORDER | WS_VSCROLL;
            Params.ExStyle |= WS_EX_CLIENTEDGE;
        }
    };
    // The parent is set after construction. During the base constructor the object is not yet a
    // TFramed, so a handle created there would miss this CreateParams.
    auto* framed = new TFramed(nullptr, "framed", Bounds(220, 10, 100, 80), Log);
    framed->SetParent(Window.get());
    int bar = GetSystemMetrics(SM_CXVSCROLL);
    // The frame takes 3 on each side, 6 per direction. The bar costs width alone and sits on the
    // right, so the client origin moves by just the 3 of the frame.
    EXPECT_EQ(framed->ClientRect(), Rect(0, 0, 100 - 6 - bar, 80 - 6));
    EXPECT_EQ(framed->ClientToScreen({0, 0}), (TPoint{100 + 220 + 3, 100 + 10 + 3}));
    TRect wr;
    GetWindowRect(framed->Handle(), &wr);
    // The window rectangle includes frame and bar: 100 + 220 = 320 and 100 + 10 = 110.
    EXPECT_EQ(wr, Bounds(320, 110, 100, 80));
}

} // namespace
