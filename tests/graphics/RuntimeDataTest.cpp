// Where fonts.conf is looked for: the environment first, then beside the executable (and a
// shared library), then the folders added (the sources, for a program of the build tree; the
// installation a program was built against), then the prefix the build was configured for.

#include "RuntimeData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// The folder of the shared libtickrow_graphics, or nothing when the test links it statically.
std::optional<std::string> GraphicsLibraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&FontConfigCandidates), &info) == 0)
        return std::nullopt;
    const auto library = std::filesystem::canonical(info.dli_fname);
    if (library == std::filesystem::canonical("/proc/self/exe"))
        return std::nullopt;
    return library.parent_path().string();
}

} // namespace

// A program of the build tree has the sources registered before anything it adds; the
// installed libraries know no source tree (the package tests run a program without it). A
// shared library adds the data folder as it lies from its own folder once installed.
TEST(RuntimeData, AddedFoldersComeOnceEachAfterTheExecutablesAndBeforeTheConfiguredPrefix)
{
    AddRuntimeDataDirectory("/opt/elsewhere/share/tickrow");
    AddRuntimeDataDirectory("/opt/elsewhere/share/tickrow");
    auto places = FontConfigCandidates();

    if (const auto library = GraphicsLibraryFolder()) {
        ASSERT_EQ(places.size(), 7u);
        const auto fromLibrary = std::filesystem::path(places[3]).lexically_relative(*library).string();
        EXPECT_TRUE(fromLibrary.starts_with("../") && fromLibrary.ends_with("/share/tickrow/fonts/fonts.conf"))
            << places[3];
        places.erase(places.begin() + 3);
    }
    ASSERT_EQ(places.size(), 6u);
    EXPECT_EQ(places[0], std::string(std::getenv("TICKROW_FONTCONFIG_DIR")) + "/fonts.conf");
    EXPECT_TRUE(places[1].ends_with("/tests/graphics/fonts/fonts.conf")) << places[1];
    EXPECT_TRUE(places[2].ends_with("/tests/share/tickrow/fonts/fonts.conf")) << places[2];
    EXPECT_TRUE(places[3].ends_with("/platform/graphics/fonts/fonts.conf")) << places[3];
    EXPECT_EQ(places[4], "/opt/elsewhere/share/tickrow/fonts/fonts.conf");
    EXPECT_TRUE(places[5].ends_with("/share/tickrow/fonts/fonts.conf")) << places[5];
}
