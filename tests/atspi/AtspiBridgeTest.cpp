// The bridge without a bus: object paths name each object and part and are read back to the
// same id, nothing else reads as one; and without a session bus the bridge stays out of the
// way entirely (no bridge, no sink). The bridge on a real bus: tests/app/accessibility-bus.sh.

#include "Atspi.h"
#include "DesktopFixture.h"
#include "ScopeGuard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// Checks both directions with the same table. Row -1 stands for the header and is written "h" in
// place of a number. The column appears in the path of a cell only, and an item has its own
// letter.
TEST(AtspiPaths, EveryIdHasItsOwnPathAndIsReadBack)
{
    const struct Case {
        const char* Name;
        TAccessibleId Id;
        const char* Path;
    } cases[] = {
        {"control", {7, TAccessiblePart::Control, 0, 0}, "/org/a11y/atspi/accessible/7"},
        {"record row", {7, TAccessiblePart::Row, 41, 0}, "/org/a11y/atspi/accessible/7_r41"},
        {"header row", {7, TAccessiblePart::Row, -1, 0}, "/org/a11y/atspi/accessible/7_rh"},
        {"cell", {12, TAccessiblePart::Cell, 999999, 3}, "/org/a11y/atspi/accessible/12_r999999_c3"},
        {"header cell", {12, TAccessiblePart::Cell, -1, 0}, "/org/a11y/atspi/accessible/12_rh_c0"},
        {"list item", {3, TAccessiblePart::Item, 5, 0}, "/org/a11y/atspi/accessible/3_i5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(AccessiblePath(c.Id), c.Path);
        const std::optional<TAccessibleId> back = AccessibleIdOfPath(c.Path);
        // Has to be an ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, c.Id);
    }
}

TEST(AtspiPaths, PathsThatNameNothingAreRefused)
{
    // Each path breaks one rule: the root has a path but no id, control number 0 is not valid, -2
    // is no row, a "c", "r" or "i" needs its number, and nothing may follow a complete id.
    for (const char* path : {"/org/a11y/atspi/accessible/root", "/org/a11y/atspi/accessible", "/org/a11y/atspi/accessible/",
                             "/org/a11y/atspi/accessible/0", "/org/a11y/atspi/accessible/x", "/org/a11y/atspi/accessible/7_",
                             "/org/a11y/atspi/accessible/7_r", "/org/a11y/atspi/accessible/7_r-2", "/org/a11y/atspi/accessible/7_r1_c",
                             "/org/a11y/atspi/accessible/7_r1_c2_x", "/org/a11y/atspi/accessible/7_i", "/other/7", ""}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(AccessibleIdOfPath(path).has_value());
    }
}

using AtspiBridgeWithoutBus = TDesktopTest;

TEST_F(AtspiBridgeWithoutBus, StartingWithoutASessionBusAnswersNothingAndInstallsNothing)
{
    const char* saved[] = {std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("AT_SPI_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR")};
    // The pointers from getenv may become invalid once the environment changes, so the texts are
    // copied now. Afterwards the pointers serve only to tell a variable that was unset from one
    // that was empty.
    const std::string copies[] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "", saved[2] ? saved[2] : ""};
    // Armed before the first unsetenv, so the environment comes back for later tests however this
    // one ends.
    TScopeGuard restore([&] {
        const char* names[] = {"DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "XDG_RUNTIME_DIR"};
        for (int i = 0; i < 3; ++i)
            saved[i] ? setenv(names[i], copies[i].c_str(), 1) : unsetenv(names[i]);
    });
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("AT_SPI_BUS_ADDRESS");
    // D-Bus clients may look for the session bus socket in this directory when no address is set,
    // so clearing the two addresses is not enough.
    setenv("XDG_RUNTIME_DIR", "/nonexistent-tickrow-runtime", 1);

    EXPECT_EQ(StartAccessibilityBridge(u"Tickrow Demo"), nullptr);
    EXPECT_FALSE(AccessibilityActive());
}
