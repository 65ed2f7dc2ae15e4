/*
 * Tests the integer geometry helpers: a rounding multiply-divide, fitting one rectangle inside
 * another with the same proportions, and tiling a bitmap over an area. Rects read as left, top,
 * right, bottom.
 */
#include "base/geometry.h"

#include <gtest/gtest.h>

#include "graphics/tile_draw.h"

namespace imagesaver {
namespace {

TEST(MulDiv, RoundsHalvesAwayFromZero)
{
    EXPECT_EQ(MulDiv(800, 30, 100), 240);
    EXPECT_EQ(MulDiv(240, 600, 800), 180);
    EXPECT_EQ(MulDiv(641, 1, 100), 6);                // 6.41
    EXPECT_EQ(MulDiv(6, 481, 641), 5);                // 4.502...
    // A result of exactly one half rounds to 1, and -0.5 rounds to -1, away from zero.
    EXPECT_EQ(MulDiv(1, 1, 2), 1);                    // 0.5
    EXPECT_EQ(MulDiv(-1, 1, 2), -1);                  // -0.5
    EXPECT_EQ(MulDiv(3, 1, -2), -2);                  // -1.5
    // 2147483647 * 2 overflows 32 bits, so the product must be kept wider before the division.
    EXPECT_EQ(MulDiv(2147483647, 2, 2), 2147483647);  // no overflow in the product
    // A zero divisor yields -1 rather than a crash.
    EXPECT_EQ(MulDiv(5, 5, 0), -1);
}

TEST(FitRect, CentresTheLargestRectangleOfTheSameProportions)
{
    // Height limits the fit: 1080 * 800 / 600 = 1440 wide, centred at (1920 - 1440) / 2 = 240.
    EXPECT_EQ(FitRect({0, 0, 800, 600}, {0, 0, 1920, 1080}), (Rect{240, 0, 1680, 1080}));
    // Width limits the fit: 1024 * 200 / 1000 = 204.8 rounds to 205 high. The top is (768 - 205) /
    // 2 = 281, so the bottom is 281 + 205 = 486.
    EXPECT_EQ(FitRect({0, 0, 1000, 200}, {0, 0, 1024, 768}), (Rect{0, 281, 1024, 486}));
    EXPECT_EQ(FitRect({0, 0, 400, 300}, {10, 20, 810, 620}), (Rect{10, 20, 810, 620}));  // equal quotients
}

TEST(TileDraw, StartsAtTheTopLeftAndRunsPastTheArea)
{
    Bitmap24 tile(100, 100);
    tile.Fill({1, 2, 3});
    tile.SetPixel(0, 0, {9, 9, 9});
    Bitmap24 target(250, 120);
    target.Fill({0, 0, 0});
    TileDraw(target, {0, 0, 250, 120}, tile);
    // Each tile's marked corner lands at a multiple of 100 from the top left. The tiles at x 200
    // and y 100 are cut off by the area.
    for (int x : {0, 100, 200})
        for (int y : {0, 100}) EXPECT_EQ(target.Pixel(x, y), (Bgr{9, 9, 9})) << x << "," << y;
    EXPECT_EQ(target.Pixel(249, 119), (Bgr{1, 2, 3}));
    Bitmap24 empty;
    // An empty tile must be handled without drawing or dividing by its zero size.
    TileDraw(target, {0, 0, 250, 120}, empty);  // nothing happens
}

}  // namespace
}  // namespace imagesaver
