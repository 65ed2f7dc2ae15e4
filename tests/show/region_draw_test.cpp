// Drawing through regions: every pixel from the picture the region says,
// whichever way a band is drawn (copies for few spans, a mask for many).
#include "show/clip_draw.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace imagesaver {
namespace {

Bitmap24 Noise(int32_t width, int32_t height, std::mt19937& rng)
{
    Bitmap24 b(width, height);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            b.SetPixel(
                x, y,
                {static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng)), static_cast<uint8_t>(byte(rng))});
    return b;
}

Bitmap24 Expected(const Bitmap24& outside, const Bitmap24& inside, const Region& clip)
{
    Bitmap24 b(outside.Width(), outside.Height());
    for (int32_t y = 0; y < b.Height(); ++y)
        for (int32_t x = 0; x < b.Width(); ++x)
            b.SetPixel(x, y, clip.Contains(x, y) ? inside.Pixel(x, y) : outside.Pixel(x, y));
    return b;
}

// Columns `width` wide every `pitch` pixels, in bands `rows` high every
// 2 * rows rows, shifted by `shift` from band to band, reaching past every
// edge of a w x h picture.
Region Comb(int32_t w, int32_t h, int32_t width, int32_t pitch, int32_t rows, int32_t shift)
{
    RegionBuilder builder;
    for (int32_t top = -rows, band = 0; top < h + rows; top += 2 * rows, ++band)
        for (int32_t left = -pitch + band * shift % pitch; left < w + pitch; left += pitch)
            builder.AddRect(left, top, left + width, top + rows);
    return builder.Build();
}

TEST(RegionDraw, ComposeTakesEachPixelFromTheRightPicture)
{
    std::mt19937 rng(3);
    struct Case {
        const char* name;
        int32_t w, h;
        Region clip;
    };
    const Case cases[] = {
        {"empty", 37, 9, Region()},
        {"whole and beyond", 37, 9, Region::Rect(-5, -5, 50, 50)},
        {"few spans", 37, 9, Comb(37, 9, 3, 12, 2, 5)},
        // Many spans in tall bands (a mask) and in one-row bands (copies).
        {"many spans, tall bands", 101, 40, Comb(101, 40, 2, 5, 6, 3)},
        {"many spans, one-row bands", 101, 40, Comb(101, 40, 2, 5, 1, 3)},
        {"a great many spans, short bands", 301, 12, Comb(301, 12, 1, 3, 1, 1)},
        {"one pixel wide", 1, 30, Comb(1, 30, 1, 2, 5, 1)},
        {"rows of odd length", 643, 20, Comb(643, 20, 4, 7, 5, 2)},
        {"triangles", 200, 120,
         Region::TriangleUnion(std::vector<RegionTriangle>{{{{-10, -10}, {90, 0}, {0, 70}}},
                                                           {{{50, 20}, {210, 40}, {120, 130}}},
                                                           {{{150, 0}, {190, 0}, {170, 119}}}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bitmap24 outside = Noise(c.w, c.h, rng), inside = Noise(c.w, c.h, rng);
        Bitmap24 target = Noise(c.w, c.h, rng);
        ComposeThroughRegion(target, outside, inside, c.clip);
        EXPECT_TRUE(target == Expected(outside, inside, c.clip));
    }
}

}  // namespace
}  // namespace imagesaver
