/*
 * Checks where the children of a 400 x 300 window end up and which of them lies on top when they
 * are aligned, anchored, restacked, hidden or given new handles. Bounds are read directly after
 * the call that changes them, without pumping; pixels are read after PumpUntilIdle, because the
 * repaint has to happen first. The probes' fill colours tell which control won a shared point.
 */
#include "ControlProbes.h"

#include <memory>

namespace {

class Layout : public TDesktopTest {
protected:
    TLog Log;
    std::unique_ptr<TTestWindow> Window = std::make_unique<TTestWindow>(Bounds(50, 50, 400, 300));
};

TEST_F(Layout, AlignedChildrenShareTheClientAreaInAlignOrder)
{
    // The client-aligned control is created and aligned first and still gets what the others
    // leave. Top and bottom take the full width, 20 and 30 high; left and right share the height
    // between them, 20 to 270; the client gets 40 to 350 across.
    auto* client = new TWinProbe(Window.get(), "client", Bounds(0, 0, 10, 10), Log);
    auto* top = new TWinProbe(Window.get(), "top", Bounds(0, 0, 10, 20), Log);
    auto* bottom = new TGraphicProbe(Window.get(), "bottom", Bounds(0, 0, 10, 30), Log);
    auto* left = new TWinProbe(Window.get(), "left", Bounds(0, 0, 40, 10), Log);
    auto* right = new TWinProbe(Window.get(), "right", Bounds(0, 0, 50, 10), Log);
    client->SetAlign(alClient);
    top->SetAlign(alTop);
    bottom->SetAlign(alBottom);
    left->SetAlign(alLeft);
    right->SetAlign(alRight);
    EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 400, 20));
    EXPECT_EQ(bottom->BoundsRect(), Rect(0, 270, 400, 300));
    EXPECT_EQ(left->BoundsRect(), Rect(0, 20, 40, 270));
    EXPECT_EQ(right->BoundsRect(), Rect(350, 20, 400, 270));
    EXPECT_EQ(client->BoundsRect(), Rect(40, 20, 350, 270));

    // The depths stay and the edges follow the parent: right starts at 500 - 50 = 450, and the
    // middle ends at 200 - 30 = 170.
    Window->SetBounds(50, 50, 500, 200);
    EXPECT_EQ(client->BoundsRect(), Rect(40, 20, 450, 170));
    EXPECT_EQ(right->BoundsRect(), Rect(450, 20, 500, 170));

    top->SetVisible(false);
    EXPECT_EQ(client->BoundsRect(), Rect(40, 0, 450, 170)) << "a hidden aligned control gives its room back";
}

TEST_F(Layout, AnchorsKeepDistancesToTheirEdges)
{
    // The child starts as 10,10 to 60,40. An edge anchored right or bottom moves by the growth, 60
    // + 100 = 160 and 40 + 50 = 90. With the opposite edge anchored as well the child stretches;
    // without it the child moves at its old size.
    struct Case {
        const char* Name;
        TAnchors Anchors;
        TRect After;     // parent grows by 100 x 50
    } cases[] = {
        {"left top", {akLeft, akTop}, Rect(10, 10, 60, 40)},
        {"right bottom", {akRight, akBottom}, Rect(110, 60, 160, 90)},
        {"left right", {akLeft, akTop, akRight}, Rect(10, 10, 160, 40)},
        {"all four", {akLeft, akTop, akRight, akBottom}, Rect(10, 10, 160, 90)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Back to the starting size before the child exists, so its distances are measured against
        // 400 x 300 in every case.
        Window->SetBounds(50, 50, 400, 300);
        auto* child = new TGraphicProbe(Window.get(), "child", Bounds(10, 10, 50, 30), Log);
        child->SetAnchors(c.Anchors);
        Window->SetBounds(50, 50, 500, 350);
        EXPECT_EQ(child->BoundsRect(), c.After);
        // Removed so that the next round's resizing acts on one child alone.
        delete child;
    }
}

TEST_F(Layout, ZOrderIsCreationOrderUntilChanged)
{
    auto* a = new TWinProbe(Window.get(), "a", Bounds(10, 10, 100, 100), Log);
    auto* b = new TWinProbe(Window.get(), "b", Bounds(50, 50, 100, 100), Log);
    auto* g = new TGraphicProbe(Window.get(), "g", Bounds(200, 10, 50, 50), Log);
    auto* h = new TGraphicProbe(Window.get(), "h", Bounds(220, 30, 50, 50), Log);
    a->Fill = clRed;
    b->Fill = clBlue;
    g->Fill = clLime;
    h->Fill = clYellow;
    Desktop.PumpUntilIdle();
    TPoint overlap{60, 60};      // window client point covered by a and b
    // g covers 200 to 250 across and 10 to 60 down, h starts at 220,30, so 230,40 lies in both.
    TPoint overlapG{230, 40};
    EXPECT_EQ(Desktop.Pixel(*Window, overlap), clBlue);
    EXPECT_EQ(Desktop.Pixel(*Window, overlapG), clYellow);
    // Asks the window layer as well as the pixels: the window drawn on top must also be the one
    // found under the point.
    EXPECT_EQ(WindowFromPoint(Window->ClientToScreen(overlap)), b->Handle());

    a->BringToFront();
    g->BringToFront();
    Desktop.PumpUntilIdle();
    EXPECT_EQ(Desktop.Pixel(*Window, overlap), clRed);
    EXPECT_EQ(Desktop.Pixel(*Window, overlapG), clLime);
    EXPECT_EQ(WindowFromPoint(Window->ClientToScreen(overlap)), a->Handle());
    Desktop.Click(*Window, overlapG);
    // The press has to follow the new order too. It lands on g at 230 - 200 = 30 and 40 - 10 = 30.
    EXPECT_EQ(Clicks(Log).front(), "g.down L 30,30");

    a->SendToBack();
    Desktop.PumpUntilIdle();
    EXPECT_EQ(Desktop.Pixel(*Window, overlap), clBlue);
    // Index 0 is the back of the order.
    EXPECT_EQ(Window->Controls(0), a);
}

TEST_F(Layout, HandlesAreMadeOnDemandAndFollowVisibility)
{
    auto* hidden = new TWinProbe(nullptr, "hidden", Bounds(10, 10, 50, 50), Log);
    // Hidden before it gets a parent, so joining a window gives no reason to create a handle. The
    // detached probe has no parent at all, and asking for its handle throws.
    hidden->SetVisible(false);
    hidden->SetParent(Window.get());
    auto detached = std::make_unique<TWinProbe>(nullptr, "detached", Bounds(0, 0, 10, 10), Log);
    EXPECT_FALSE(hidden->HandleAllocated());
    EXPECT_THROW(detached->HandleNeeded(), EInvalidOperation);

    hidden->SetVisible(true);
    ASSERT_TRUE(hidden->HandleAllocated());
    EXPECT_TRUE(IsWindowVisible(hidden->Handle()));
    HWND before = hidden->Handle();
    // The old handle dies here and a new one takes its place, so a stored handle must be fetched
    // again afterwards. The bounds survive.
    hidden->RecreateWnd();
    EXPECT_TRUE(IsWindow(hidden->Handle()));
    EXPECT_FALSE(IsWindow(before));
    EXPECT_EQ(hidden->BoundsRect(), Bounds(10, 10, 50, 50));

    Window->SetVisible(false);
    // IsWindowVisible also looks at the ancestors; the child was not hidden itself.
    EXPECT_FALSE(IsWindowVisible(hidden->Handle()));
    delete hidden;
    EXPECT_EQ(Window->ControlCount(), 0);
}

} // namespace
