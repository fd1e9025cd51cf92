#include "TickrowVersion.h"

#include <gtest/gtest.h>

#include <string>

TEST(Version, HeaderSpellsTheProjectsVersionInEachForm)
{
    const std::string parts = std::to_string(TICKROW_VERSION_MAJOR) + "." + std::to_string(TICKROW_VERSION_MINOR) +
                              "." + std::to_string(TICKROW_VERSION_PATCH);
    EXPECT_EQ(parts, TICKROW_VERSION_STR);
    EXPECT_EQ(std::string(TICKROW_VERSION_STR), TICKROW_PROJECT_VERSION);
}
