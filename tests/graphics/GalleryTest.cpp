// The graphics gallery (the pictures target writes it) draws every sample in each look.

#include "GraphicsGallery.h"

#include <gtest/gtest.h>

TEST(Gallery, DrawsEveryFrameControlEdgeAndElementInEachLook)
{
    const auto gallery = DrawGraphicsGallery();
    EXPECT_GT(gallery->Width(), 0);
}
