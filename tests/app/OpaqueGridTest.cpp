// DBGrid1 covers the extended grid behind it: every pixel of its cells is its own, in every
// look, so nothing of ZelDBGrid1's rows shows through.

#include "DemoFixture.h"

#include "Backend.h"
#include "ScopeGuard.h"
#include "TBitmap.h"
#include "TStyleManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using OpaqueGrid = DemoOnDesktop;

// The backing store changes with the next paint, so the picture is copied to be compared later.
std::unique_ptr<TBitmap> GrabWindow(TWinControl& TopLevel)
{
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(WindowBackingStore(TopLevel.Handle()));
    return copy;
}

TEST_F(OpaqueGrid, NothingOfTheGridBehindShowsThroughInAnyLook)
{
    const struct {
        const char* Name;
        std::function<void()> Apply;
    } Looks[] = {
        {"classic", [] { TStyleManager::SetVisualStylesEnabled(false); }},
        {"themed", [] { TStyleManager::SetVisualStylesEnabled(true); }},
        {"dark", [] { TStyleManager::SetStyle(DarkStyleName); }},
    };
    // The style settings are static and outlast the form; the guard puts them back however the
    // test ends, so later tests start from the system look.
    TScopeGuard restore([] {
        TStyleManager::SetStyle(SystemStyleName);
        TStyleManager::SetVisualStylesEnabled(true);
    });
    const TRect grid = Grid->BoundsRect();
    for (const auto& look : Looks) {
        SCOPED_TRACE(look.Name);
        look.Apply();
        // The same form is painted twice, with and without the grid behind. Nothing else changes
        // between the two pictures, so a pixel that differs inside DBGrid1 comes from ZelDBGrid1.
        Form->ZelDBGrid1->Show();
        Form->Invalidate();
        Desktop.PumpUntilIdle();
        const auto covering = GrabWindow(*Form);

        Form->ZelDBGrid1->Hide();
        Form->Invalidate();
        Desktop.PumpUntilIdle();
        const auto alone = GrabWindow(*Form);

        // The pictures are of the whole form, so the grid's own (0, 0) is moved into form
        // coordinates.
        const TPoint origin = Grid->ClientToParent({0, 0}, Form);
        int differing = 0;
        TPoint first{-1, -1};
        // The count goes up only for a differing pixel, and the first one found, row by row from
        // the top, is kept for the message.
        for (int y = 0; y < grid.Height(); ++y)
            for (int x = 0; x < grid.Width(); ++x)
                if (covering->Pixel(origin.X + x, origin.Y + y) != alone->Pixel(origin.X + x, origin.Y + y) && differing++ == 0)
                    first = {x, y};
        EXPECT_EQ(differing, 0) << "first at (" << first.X << ", " << first.Y << ") of the grid";
    }
}

} // namespace
