#include "graphics/motion/window_resample.h"

#include <gtest/gtest.h>

#include "testkit/cpu_levels.h"

namespace imagesaver {
namespace {

Bitmap24 Noise(int32_t width, int32_t height)
{
    Bitmap24 b(width, height);
    uint32_t x = 12345;
    for (int32_t row = 0; row < height; ++row)
        for (size_t i = 0; i < static_cast<size_t>(width) * 3; ++i) {
            x = x * 1103515245u + 12345u;
            b.Row(row)[i] = static_cast<uint8_t>(x >> 24);
        }
    return b;
}

// A window of the source drawn on an area of a larger target: every path
// draws the scalar reference's bytes inside the area and nothing outside it,
// magnifying, shrinking up to twice and beyond four times (more than a vector
// group's window holds), at fractional places, at the edges, and from sources
// one pixel wide or high.
TEST(WindowResampler, EveryLevelDrawsTheReferenceInsideTheAreaOnly)
{
    struct Case {
        int32_t sourceWidth, sourceHeight;
        SourceWindow window;
        Rect area;
    };
    const Case cases[] = {
        {64, 48, {0, 0, 64, 48}, {0, 0, 64, 48}},             // same size
        {64, 48, {3.25, 2.5, 40.5, 30.375}, {5, 3, 75, 53}},  // magnified, fractional
        {128, 96, {0.7, 1.1, 120, 90}, {2, 1, 63, 47}},       // shrunk almost twice
        {128, 96, {0, 0, 128, 96}, {0, 0, 64, 48}},           // shrunk twice exactly
        {100, 30, {10.3, 2.7, 70.6, 20.2}, {3, 2, 77, 55}},   // magnified a little, many source columns
        {300, 40, {1.5, 0, 297, 40}, {4, 4, 73, 14}},         // shrunk four times
        {64, 48, {50, 40, 14, 8}, {1, 1, 79, 59}},            // a corner, magnified five times
        {1, 30, {0, 0, 1, 30}, {3, 3, 20, 40}},               // one pixel wide
        {30, 1, {0, 0, 30, 1}, {3, 3, 70, 9}},                // one pixel high
        {17, 17, {-2, -3, 21, 22}, {0, 0, 17, 17}},           // a window past the edges: clamped
    };
    for (const Case& c : cases) {
        const Bitmap24 source = Noise(c.sourceWidth, c.sourceHeight);
        Bitmap24 expected(80, 60);
        expected.Fill({1, 2, 3});
        WindowResampler reference;
        reference.DrawAt(CpuLevel::Scalar, source, c.window, expected, c.area);
        for (int32_t y = 0; y < 60; ++y) {
            for (int32_t x = 0; x < 80; ++x) {
                if (x < c.area.Left || x >= c.area.Right || y < c.area.Top || y >= c.area.Bottom) {
                    ASSERT_EQ(expected.Pixel(x, y), (Bgr{1, 2, 3})) << "reference drew outside at " << x << "," << y;
                }
            }
        }
        for (CpuLevel level : RunnableCpuLevels()) {
            Bitmap24 got(80, 60);
            got.Fill({1, 2, 3});
            WindowResampler resampler;
            resampler.DrawAt(level, source, c.window, got, c.area);
            resampler.DrawAt(level, source, c.window, got, c.area);  // reused tables draw the same
            EXPECT_EQ(got, expected) << CpuLevelName(level) << ", source " << c.sourceWidth << "x" << c.sourceHeight
                                     << ", area " << c.area.Left << "," << c.area.Top;
        }
    }
}

// The rounding rules on known values: the whole source at its own size is
// the source; halfway between two pixels is their mean rounded half up;
// a quarter of the way weights them 96 and 32.
TEST(WindowResampler, FollowsItsRoundingRules)
{
    const Bitmap24 noise = Noise(33, 7);
    Bitmap24 same(33, 7);
    WindowResampler resampler;
    resampler.DrawAt(CpuLevel::Scalar, noise, {0, 0, 33, 7}, same, same.Bounds());
    EXPECT_EQ(same, noise);

    Bitmap24 pair(2, 1);
    pair.SetPixel(0, 0, {10, 0, 255});
    pair.SetPixel(1, 0, {21, 100, 0});
    struct Case {
        double left;
        Bgr expected;
    };
    const Case cases[] = {
        {0.0, {10, 0, 255}},
        {0.5, {16, 50, 128}},   // (10 * 64 + 21 * 64 + 64) >> 7 = 16; (255 * 64 + 64) >> 7 = 128
        {0.25, {13, 25, 191}},  // (10 * 96 + 21 * 32 + 64) >> 7 = 13; (255 * 96 + 64) >> 7 = 191
        {1.0, {21, 100, 0}},
    };
    for (const Case& c : cases) {
        Bitmap24 one(1, 1);
        resampler.DrawAt(CpuLevel::Scalar, pair, {c.left, 0, 1, 1}, one, one.Bounds());
        EXPECT_EQ(one.Pixel(0, 0), c.expected) << "at " << c.left;
    }
}

}  // namespace
}  // namespace imagesaver
