// Where the screen's density comes from: the X resources, GDK_SCALE, TICKROW_SCALE.

#include "DesktopDensity.h"

#include "Exceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopDensity, XftDpiIsReadFromTheResourceText)
{
    // Tabs and spaces both separate name from value, and lines for other resources are passed
    // over.
    EXPECT_EQ(XftDpiFromResources("Xcursor.size:\t24\nXft.dpi:\t144\nXft.hinting:\t1\n"), 144);
    EXPECT_EQ(XftDpiFromResources("Xft.dpi: 120.4"), 120) << "a fraction rounds";
    EXPECT_EQ(XftDpiFromResources("Xft.dpi:\t192"), 192) << "the last line needs no line end";
    // The wildcard *.dpi does not stand in for Xft.dpi. A missing entry gives nullopt, so the
    // caller can turn to the next source.
    EXPECT_EQ(XftDpiFromResources("Xcursor.size:\t24\n*.dpi:\t144\n"), std::nullopt);
    EXPECT_EQ(XftDpiFromResources(""), std::nullopt);
    // An entry that is there but unusable throws instead of counting as missing.
    EXPECT_THROW(XftDpiFromResources("Xft.dpi:\tlarge\n"), EConvertError);
    EXPECT_THROW(XftDpiFromResources("Xft.dpi:\t-96\n"), EConvertError);
}

// The resources hold a finished density, while the two variables hold factors of 96: 2 gives 192
// and 1.5 gives 144. The factor is not applied on top of the resources, so 120 with GDK_SCALE at 2
// stays 120.
TEST(DesktopDensity, TickrowScaleWinsThenTheResourcesThenGdkScale)
{
    struct TCase {
        const char* Name;
        std::optional<int> Resources;
        const char* GdkScale;
        const char* TickrowScale;
        int Expected;
    } cases[] = {
        {"nothing set", std::nullopt, nullptr, nullptr, 96},
        {"the resources", 144, nullptr, nullptr, 144},
        {"resources over GDK_SCALE", 120, "2", nullptr, 120},
        {"GDK_SCALE alone", std::nullopt, "2", nullptr, 192},
        {"TICKROW_SCALE over both", 144, "2", "1.5", 144},
        {"TICKROW_SCALE alone", std::nullopt, nullptr, "2", 192},
        {"empty counts as unset", std::nullopt, "", "", 96},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(DesktopPixelsPerInch(c.Resources, c.GdkScale, c.TickrowScale), c.Expected);
    }
}

TEST(DesktopDensity, AFactorThatIsNoPositiveNumberIsRefusedByName)
{
    // Each needs its own check: a decimal comma, text after the number, and infinity, which common
    // parsers accept as a number.
    for (const char* bad : {"0", "-2", "two", "1,5", "2x", "inf"}) {
        SCOPED_TRACE(bad);
        // Caught by hand because the message has to be read as well; EXPECT_THROW checks the type
        // alone.
        try {
            DesktopPixelsPerInch(std::nullopt, nullptr, bad);
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError& e) {
            EXPECT_NE(e.Message().find(u"TICKROW_SCALE"), String::npos);
        }
        EXPECT_THROW(DesktopPixelsPerInch(std::nullopt, bad, nullptr), EConvertError);
    }
}

} // namespace
