// TDropDownWindow on the headless desktop (1920 x 1080): where it opens, how it comes into
// being, the capture it gives its contents, and what it asks of its owner.

#include "DropDownFixture.h"

#include "Exceptions.h"

#include <algorithm>

namespace {

using zelDropDown::TDropDownWindow;

// Tests call Build first and Make second, since Make hangs the probe on the Owner that Build
// creates.
class DropDownWindowTest : public TDropDownTest {
protected:
    TProbeDropDown* Make()
    {
        // Owner owns the probe, so it is freed with the window and must not be deleted by the
        // test. The link set next lets the owner's WndProc hide it on a close request.
        auto* dropDown = new TProbeDropDown(Owner);
        Owner->DropDown = dropDown;
        return dropDown;
    }
};

TEST_F(DropDownWindowTest, OpensUnderTheOwnerOrAboveItAtTheBottomAndKeepsInsideTheRightEdge)
{
    struct Case {
        const char* Name;
        TRect Window;        // screen
        TRect OwnerBounds;   // window client
        // Below the owner this is window + owner offset + owner height: 100 + 20 = 120 across and
        // 100 + 30 + 22 = 152 down.
        TPoint Origin;       // of the drop-down, screen
        DWORD Slide;
    };
    // The probe keeps its 150 x 100 (AutoSize); the owner is 22 high.
    const Case cases[] = {
        {"room below", Bounds(100, 100, 400, 300), Bounds(20, 30, 120, 22), {120, 152}, AW_VER_POSITIVE},
        {"bottom lands on the desktop's", Bounds(100, 900, 400, 170), Bounds(20, 58, 120, 22), {120, 980}, AW_VER_POSITIVE},
        {"one pixel lower: above", Bounds(100, 900, 400, 170), Bounds(20, 59, 120, 22), {120, 859}, AW_VER_NEGATIVE},
        {"near the right edge", Bounds(1700, 100, 220, 300), Bounds(150, 30, 60, 22), {1770, 152}, AW_VER_POSITIVE},
        {"left of the desktop: nothing moved", Bounds(-100, 100, 400, 300), Bounds(20, 30, 120, 22), {-80, 152}, AW_VER_POSITIVE},
    };
    // The second and third cases sit on either side of the limit: 900 + 58 + 22 + 100 = 1080 still
    // fits the desktop, while an owner at 59 would end at 1081, so the drop-down goes above, at
    // 959 - 100 = 859. Near the right edge 1850 + 150 passes 1920, and the left becomes 1920 - 150
    // = 1770. At the left a negative -80 stays as it is.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Build(c.Window, c.OwnerBounds);
        TProbeDropDown* dropDown = Make();
        dropDown->SetAutoSize(true);
        dropDown->Show();
        Desktop.PumpUntilIdle();
        EXPECT_EQ(dropDown->BoundsRect(), Bounds(c.Origin.X, c.Origin.Y, 150, 100));
        EXPECT_EQ(WindowScreenRect(dropDown->Handle()), Bounds(c.Origin.X, c.Origin.Y, 150, 100));
        // An ASSERT, because back() on an empty list would be undefined behaviour.
        ASSERT_FALSE(Desktop.Backend().Animations().empty());
        const auto& slide = Desktop.Backend().Animations().back();
        EXPECT_EQ(slide.Wnd, dropDown->Handle());
        EXPECT_EQ(slide.TimeMs, 180u);
        EXPECT_EQ(slide.Flags, AW_SLIDE | c.Slide);
        EXPECT_TRUE(dropDown->Visible());
        EXPECT_TRUE(IsWindowVisible(dropDown->Handle()));
        // Frees this case's window, owner and drop-down before the next Build; otherwise Build
        // would create the new window while the old one still stood.
        Window.reset();
    }
}

TEST_F(DropDownWindowTest, FloatsOnTheDesktopAsOneOfTheOwnersChildren)
{
    Build();
    TProbeDropDown* dropDown = Make();
    dropDown->Show();
    // The control's parent is the owner, yet the window is found among the window manager's top
    // levels, so the edges of the owner's window do not clip it.
    EXPECT_EQ(dropDown->Parent(), Owner);
    const std::vector<HWND> tops = WindowManagerTopLevels();
    EXPECT_NE(std::find(tops.begin(), tops.end(), dropDown->Handle()), tops.end());
    // WS_VISIBLE is masked out because the drop-down is open here; the remaining style bits must
    // match exactly.
    EXPECT_EQ(WindowStyle(dropDown->Handle()) & ~DWORD{WS_VISIBLE}, DWORD{WS_CHILD | WS_CLIPCHILDREN | WS_BORDER});
    // Both sides use the same mask, so these bits must be set while other extended bits are free
    // to vary.
    EXPECT_EQ(WindowExStyle(dropDown->Handle()) & 0x188u, 0x188u);
    EXPECT_TRUE(dropDown->ControlStyle().Contains(csNoDesignVisible));
    EXPECT_TRUE(dropDown->ControlStyle().Contains(csReplicatable));
    // It goes with its owner.
    Window.reset();
    // Messages still queued get handled with the windows already gone. Owner and dropDown dangle
    // from the reset on and must not be touched.
    Desktop.PumpUntilIdle();
}

TEST_F(DropDownWindowTest, TheFirstOpeningShowsItOnceOffScreenAndLaterOnesDoNot)
{
    Build();
    TProbeDropDown* dropDown = Make();
    dropDown->SetAutoSize(true);
    // The off-screen position depends on this early width, so it has to be read before Show. A
    // width of 150, for example, would give "shown at -160".
    const int width = dropDown->Width();   // before the window has a border
    dropDown->Show();
    const std::string offScreen = std::to_string(-width - 10);
    // The off-screen round runs with nothing prepared. PrepareContents comes after it and before
    // the real showing, so the visible window already has its contents.
    EXPECT_EQ(dropDown->Steps, (std::vector<std::string>{"shown at " + offScreen + " prepared 0", "hidden at " + offScreen + " prepared 0",
                                                         "shown at 120 prepared 1"}));
    dropDown->Hide();
    dropDown->Steps.clear();
    dropDown->Show();
    // One step and a count of 2: a later opening skips the off-screen round but still prepares the
    // contents again, once.
    EXPECT_EQ(dropDown->Steps, (std::vector<std::string>{"shown at 120 prepared 2"}));
}

TEST_F(DropDownWindowTest, WithoutAutoSizeItTakesTheDropDownSizeAtEveryOpening)
{
    Build();
    TProbeDropDown* dropDown = Make();
    dropDown->SetAutoSize(true);
    dropDown->Show();
    // AutoSize takes the size from the contents, so GetDropDownWidth and GetDropDownHeight are not
    // called, even during the off-screen round of the first opening.
    EXPECT_EQ(dropDown->SizeQueries, 0);
    EXPECT_EQ(dropDown->BoundsRect(), Bounds(120, 152, 150, 100));
    dropDown->Hide();

    dropDown->SetAutoSize(false);
    dropDown->Show();
    EXPECT_EQ(dropDown->BoundsRect(), Bounds(120, 152, 140, 90));
    dropDown->Hide();
    dropDown->DropDownSize = {200, 120};
    dropDown->Show();
    EXPECT_EQ(dropDown->BoundsRect(), Bounds(120, 152, 200, 120));
    // Two openings without AutoSize ask for the width and the height once each: 2 x 2 = 4. A
    // further query during an opening would break this count.
    EXPECT_EQ(dropDown->SizeQueries, 4);
}

TEST_F(DropDownWindowTest, TheContentsHoldTheMouseCaptureWhileItIsOpen)
{
    Build();
    TProbeDropDown* dropDown = Make();
    EXPECT_EQ(GetCaptureControl(), nullptr);
    dropDown->Show();
    // The capture goes to the inner control, not to the drop-down window around it, so the
    // contents can see presses made outside them.
    EXPECT_EQ(GetCaptureControl(), dropDown->Inner());
    // A press anywhere goes to the contents.
    Desktop.Press(*Window, {300, 250});
    EXPECT_EQ(GetCaptureControl(), dropDown->Inner());
    Desktop.Release(*Window, {300, 250});
    dropDown->Hide();
    EXPECT_EQ(GetCaptureControl(), nullptr);
}

TEST_F(DropDownWindowTest, HidingLeavesAnotherControlsCaptureAlone)
{
    Build();
    TProbeDropDown* dropDown = Make();
    SetCaptureControl(Owner);
    // Neither drop-down has been opened. Creating one and hiding either must leave the capture
    // alone, as it belongs to another control.
    auto* another = new TProbeDropDown(Owner);   // created hidden
    EXPECT_EQ(GetCaptureControl(), Owner);
    another->Hide();
    dropDown->Hide();
    EXPECT_EQ(GetCaptureControl(), Owner);
    // Gives the capture back so that the owner does not still hold it when the fixture takes the
    // window down.
    SetCaptureControl(nullptr);
}

TEST_F(DropDownWindowTest, LosingTheApplicationAsksTheOwnerOnceToCloseIt)
{
    Build();
    TProbeDropDown* dropDown = Make();
    dropDown->Show();
    Desktop.PumpUntilIdle();
    // Throws away what the setup and the opening logged, so the next comparison sees only the
    // deactivation.
    TakeLog();
    Desktop.DeactivateApp();
    // The drop-down only asks; the owner's WndProc logs the request and calls Hide through the
    // link set in Make. That is why it is hidden and the capture free in the checks below.
    EXPECT_EQ(TakeLog(), (TMessageLog{"CB_SHOWDROPDOWN 0 0"}));
    EXPECT_FALSE(dropDown->Visible());
    EXPECT_EQ(GetCaptureControl(), nullptr);
    // Closed, activation changes send nothing.
    Desktop.ActivateApp();
    Desktop.DeactivateApp();
    Desktop.ActivateApp();
    EXPECT_EQ(TakeLog(), TMessageLog{});
}

TEST_F(DropDownWindowTest, WithoutAnimateWindowItAppearsAtOnce)
{
    // Set before anything is built. The backend then leaves the AnimateWindow pointer null, and
    // Show has to make the window visible without it.
    Desktop.Backend().SetCanAnimate(false);
    ASSERT_EQ(AnimateWindow, nullptr);
    Build();
    TProbeDropDown* dropDown = Make();
    dropDown->Show();
    Desktop.PumpUntilIdle();
    EXPECT_TRUE(Desktop.Backend().Animations().empty());
    EXPECT_TRUE(IsWindowVisible(dropDown->Handle()));
    EXPECT_EQ(dropDown->Steps.back(), "shown at 120 prepared 1");
}

TEST_F(DropDownWindowTest, OneWithoutAnOwnerIsNeverShownAndSendsNothing)
{
    Build();
    // On the stack with a null owner, so no component frees it a second time.
    TProbeDropDown orphan(nullptr);
    EXPECT_EQ(orphan.OwnerControl(), nullptr);
    EXPECT_EQ(orphan.Parent(), nullptr);
    // A try block instead of EXPECT_THROW, because the message text is checked too. FAIL returns
    // from the test if Show comes back without throwing.
    try {
        orphan.Show();
        FAIL() << "an orphan drop-down opened";
    } catch (const EInvalidOperation& e) {
        EXPECT_NE(e.Message().find(u"owner control"), String::npos) << e.what();
    }
    EXPECT_FALSE(orphan.Visible());
    // The refusal comes before a window handle is created, so a failed Show leaves nothing behind.
    EXPECT_FALSE(orphan.HandleAllocated());
    Desktop.DeactivateApp();
    EXPECT_EQ(TakeLog(), TMessageLog{});
}

} // namespace
