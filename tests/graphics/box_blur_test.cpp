// The box blur: exact on flat areas (its rounding), symmetric, edges
// repeated rather than faded, and the blurred backdrop's size and crop.
#include "graphics/box_blur.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "graphics/blurred_backdrop.h"

namespace imagesaver {
namespace {

TEST(BoxBlur, FlatPicturesStayExactlyAsTheyAre)
{
    for (int32_t radius : {1, 3, 20}) {
        Bitmap24 flat(17, 9);
        flat.Fill(Bgr{1, 128, 255});
        const Bitmap24 before = flat;
        BoxBlur(flat, radius);
        EXPECT_EQ(flat, before) << radius;
    }
}

TEST(BoxBlur, OnePassIsTheRoundedMeanOfTheWindowWithEdgesRepeated)
{
    // One row: 0 0 0 255 0 0 0 and radius 1: the bright pixel spreads to
    // its neighbours as 255 / 3 = 85 each; a bright edge pixel counts twice
    // for its own window.
    struct Case {
        std::vector<uint8_t> row, expected;
    } cases[] = {
        {{0, 0, 0, 255, 0, 0, 0}, {0, 0, 85, 85, 85, 0, 0}},
        {{255, 0, 0, 0}, {170, 85, 0, 0}},
        {{1, 2, 0, 0}, {1, 1, 1, 0}},  // 4 / 3 rounds down to 1, 2 / 3 up to 1
    };
    for (const Case& c : cases) {
        Bitmap24 line(static_cast<int32_t>(c.row.size()), 1);
        for (size_t x = 0; x < c.row.size(); ++x) line.SetPixel(static_cast<int32_t>(x), 0, {c.row[x], 0, 0});
        BoxBlurPass(line, 1);
        for (size_t x = 0; x < c.row.size(); ++x)
            EXPECT_EQ(line.Pixel(static_cast<int32_t>(x), 0).B, c.expected[x]) << x;
    }
}

TEST(BoxBlur, SpreadsEvenlyAcrossAndDown)
{
    Bitmap24 dot(21, 21);
    dot.Fill(Bgr{});
    dot.SetPixel(10, 10, {255, 255, 255});
    BoxBlur(dot, 2);
    // Mirror images each way; across and down differ by the rounding of the
    // first pass's across-blurred values at most.
    for (int32_t d = 1; d <= 6; ++d) {
        const Bgr right = dot.Pixel(10 + d, 10), below = dot.Pixel(10, 10 + d);
        EXPECT_EQ(right, dot.Pixel(10 - d, 10)) << d;
        EXPECT_EQ(below, dot.Pixel(10, 10 - d)) << d;
        EXPECT_LE(std::abs(right.R - below.R), 1) << d;
    }
    EXPECT_GT(dot.Pixel(10, 10).R, dot.Pixel(11, 10).R);
}

TEST(BlurredBackdrop, CoversTheScreenFromThePicturesMiddle)
{
    // A portrait picture red at the top, green in the middle third and blue
    // below: covering a wide screen takes the middle, so it is green.
    Bitmap24 picture(90, 300);
    picture.Fill(Bgr{0, 0, 255});
    picture.Fill({0, 100, 90, 200}, Bgr{0, 255, 0});
    picture.Fill({0, 200, 90, 300}, Bgr{255, 0, 0});
    const Bitmap24 backdrop = BlurredBackdrop(picture, 320, 180);
    ASSERT_EQ(backdrop.Width(), 320);
    ASSERT_EQ(backdrop.Height(), 180);
    const uint8_t dark = static_cast<uint8_t>((255 * kBackdropBrightness + 128) >> 8);
    EXPECT_EQ(backdrop.Pixel(0, 0), (Bgr{0, dark, 0}));
    EXPECT_EQ(backdrop.Pixel(319, 179), (Bgr{0, dark, 0}));
    EXPECT_EQ(BlurredBackdrop(Bitmap24(), 8, 4).Pixel(7, 3), Bgr{});
}

}  // namespace
}  // namespace imagesaver
