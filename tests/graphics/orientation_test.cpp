// Turning a stored picture upright by its EXIF orientation.
#include "graphics/orientation.h"

#include <gtest/gtest.h>

namespace imagesaver {
namespace {

// A 3 x 2 picture whose every pixel is different: B = x, G = y.
Bitmap24 Stored()
{
    Bitmap24 b(3, 2);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x) b.SetPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0});
    return b;
}

// The stored (x, y) of every upright pixel, row by row.
std::vector<std::pair<int, int>> Sources(const Bitmap24& upright)
{
    std::vector<std::pair<int, int>> out;
    for (int32_t y = 0; y < upright.Height(); ++y)
        for (int32_t x = 0; x < upright.Width(); ++x) out.emplace_back(upright.Pixel(x, y).B, upright.Pixel(x, y).G);
    return out;
}

TEST(Orientation, EachOfTheEightAsExifDefinesIt)
{
    using P = std::vector<std::pair<int, int>>;
    struct Case {
        uint8_t Orientation;
        int32_t Width, Height;
        P Expected;
    } cases[] = {
        {1, 3, 2, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {2, 3, 2, {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}, {0, 1}}},  // mirrored left to right
        {3, 3, 2, {{2, 1}, {1, 1}, {0, 1}, {2, 0}, {1, 0}, {0, 0}}},  // half a turn
        {4, 3, 2, {{0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}, {2, 0}}},  // mirrored top to bottom
        {5, 2, 3, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}},  // along the main diagonal
        {6, 2, 3, {{0, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 1}, {2, 0}}},  // a quarter clockwise
        {7, 2, 3, {{2, 1}, {2, 0}, {1, 1}, {1, 0}, {0, 1}, {0, 0}}},  // along the other diagonal
        {8, 2, 3, {{2, 0}, {2, 1}, {1, 0}, {1, 1}, {0, 0}, {0, 1}}},  // a quarter anticlockwise
        {0, 3, 2, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},  // unknown: as stored
        {9, 3, 2, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
    };
    for (const Case& c : cases) {
        const Bitmap24 upright = Upright(Stored(), c.Orientation);
        ASSERT_EQ(upright.Width(), c.Width) << int(c.Orientation);
        ASSERT_EQ(upright.Height(), c.Height) << int(c.Orientation);
        EXPECT_EQ(Sources(upright), c.Expected) << int(c.Orientation);
        EXPECT_EQ(SwapsSides(c.Orientation), c.Width == 2) << int(c.Orientation);
    }
    // A quarter turn each way is no turn at all; so is mirroring twice.
    EXPECT_TRUE(Upright(Upright(Stored(), 6), 8) == Stored());
    EXPECT_TRUE(Upright(Upright(Stored(), 2), 2) == Stored());
    EXPECT_TRUE(Upright(Bitmap24(), 6).Empty());
}

}  // namespace
}  // namespace imagesaver
