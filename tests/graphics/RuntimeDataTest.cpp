// Where fonts.conf is looked for: the environment first, then beside the executable, then the
// folders added (the sources, for a program of the build tree; the installation a program was
// built against), then the prefix the build was configured for.

#include "RuntimeData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

// A program of the build tree has the sources registered before anything it adds; the
// installed libraries know no source tree (the package tests run a program without it).
TEST(RuntimeData, AddedFoldersComeOnceEachAfterTheExecutablesAndBeforeTheConfiguredPrefix)
{
    AddRuntimeDataDirectory("/opt/elsewhere/share/tickrow");
    AddRuntimeDataDirectory("/opt/elsewhere/share/tickrow");
    const auto places = FontConfigCandidates();

    ASSERT_EQ(places.size(), 6u);
    EXPECT_EQ(places[0], std::string(std::getenv("TICKROW_FONTCONFIG_DIR")) + "/fonts.conf");
    EXPECT_TRUE(places[1].ends_with("/tests/graphics/fonts/fonts.conf")) << places[1];
    EXPECT_TRUE(places[2].ends_with("/tests/share/tickrow/fonts/fonts.conf")) << places[2];
    EXPECT_TRUE(places[3].ends_with("/platform/graphics/fonts/fonts.conf")) << places[3];
    EXPECT_EQ(places[4], "/opt/elsewhere/share/tickrow/fonts/fonts.conf");
    EXPECT_TRUE(places[5].ends_with("/share/tickrow/fonts/fonts.conf")) << places[5];
}
