/*
 * Checks that piecemeal repainting has left a window looking as a full paint would.
 * ExpectSameAsFreshPaint grabs the window's backing store once the loop is idle, invalidates the
 * whole window, pumps again and compares the two grabs; on a mismatch it fails the test and saves
 * the earlier one.
 */
#include "RepaintCheck.h"

#include "TBitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace {

std::unique_ptr<TBitmap> Grab(TWinControl& TopLevel)
{
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(WindowBackingStore(TopLevel.Handle()));
    return copy;
}

// Scans row by row from the top and reads B at A's coordinates, so both must be the same size; the
// caller's ASSERT_EQ checks return before this is reached otherwise.
std::optional<TPoint> FirstDifference(const TBitmap& A, const TBitmap& B)
{
    for (int y = 0; y < A.Height(); ++y)
        for (int x = 0; x < A.Width(); ++x)
            if (A.Pixel(x, y) != B.Pixel(x, y))
                return TPoint{x, y};
    return std::nullopt;
}

void SaveForTheFailure(const TBitmap& Shown, const std::string& Label)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const char* folder = std::getenv("TICKROW_TEST_OUTPUT");
    const std::string path = std::string(folder ? folder : ".") + "/" + info->test_suite_name() + "." + info->name()
        + "." + Label + ".png";
    Shown.SaveToPngFile(path);
    std::printf("window before the fresh paint saved to %s\n", path.c_str());
}

} // namespace

void ExpectSameAsFreshPaint(THeadlessBackend& Desktop, TWinControl& TopLevel, const std::string& Label)
{
    Desktop.PumpUntilIdle();
    const auto shown = Grab(TopLevel);
    // A null rectangle means the whole client area, and true has the background erased too, so
    // stale pixels cannot survive into the second grab.
    InvalidateRect(TopLevel.Handle(), nullptr, true);
    Desktop.PumpUntilIdle();
    const auto fresh = Grab(TopLevel);
    ASSERT_EQ(shown->Width(), fresh->Width());
    ASSERT_EQ(shown->Height(), fresh->Height());
    const std::optional<TPoint> at = FirstDifference(*shown, *fresh);
    if (!at)
        return;
    ADD_FAILURE() << Label << ": the window differs from a fresh paint, first at (" << at->X << ", " << at->Y
                  << ") in window coordinates: " << std::hex << static_cast<unsigned>(shown->Pixel(at->X, at->Y)) << " shown, "
                  << static_cast<unsigned>(fresh->Pixel(at->X, at->Y)) << " fresh";
    SaveForTheFailure(*shown, Label);
}
