#include "graphics/bitmap.h"

#include <gtest/gtest.h>

namespace imagesaver {
namespace {

bool AllBlack(const Bitmap24& bitmap)
{
    for (int32_t y = 0; y < bitmap.Height(); ++y)
        for (int32_t x = 0; x < bitmap.Width(); ++x)
            if (bitmap.Pixel(x, y) != Bgr{}) return false;
    return true;
}

// A bitmap made or grown by Resize is black even where its memory held
// pixels before.
TEST(Bitmap24, NewPixelsAreBlackEvenInReusedMemory)
{
    for (int round = 0; round < 3; ++round) {
        Bitmap24 dirty(200, 100);
        dirty.Fill({0xAB, 0xCD, 0xEF});
    }
    const Bitmap24 made(200, 100);
    EXPECT_TRUE(AllBlack(made));

    Bitmap24 grown(10, 10);
    grown.Fill({1, 2, 3});
    grown.Resize(200, 100);
    grown.Fill({0, 0, 0});
    grown.Resize(300, 200);
    EXPECT_TRUE(AllBlack(grown));
}

}  // namespace
}  // namespace imagesaver
