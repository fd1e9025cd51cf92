// Where fonts.conf is looked for: the environment first, then beside the executable, then the
// folders an installation named, then the build's prefix and the source tree.

#include "RuntimeData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

TEST(RuntimeData, AnInstallationsFolderComesAfterTheExecutablesAndBeforeTheBuildsOwn)
{
    AddRuntimeDataDirectory("/opt/elsewhere/share/tickrow");
    AddRuntimeDataDirectory("/opt/elsewhere/share/tickrow");
    const auto places = FontConfigCandidates();

    ASSERT_GE(places.size(), 5u);
    EXPECT_EQ(places[0], std::string(std::getenv("TICKROW_FONTCONFIG_DIR")) + "/fonts.conf");
    EXPECT_TRUE(places[1].ends_with("/tests/graphics/fonts/fonts.conf")) << places[1];
    EXPECT_TRUE(places[2].ends_with("/tests/share/tickrow/fonts/fonts.conf")) << places[2];
    EXPECT_EQ(std::count(places.begin(), places.end(), "/opt/elsewhere/share/tickrow/fonts/fonts.conf"), 1);
    EXPECT_EQ(places[3], "/opt/elsewhere/share/tickrow/fonts/fonts.conf");
    EXPECT_TRUE(places.back().ends_with("/platform/graphics/fonts/fonts.conf")) << places.back();
}
