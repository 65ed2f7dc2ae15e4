// Fitting a picture: shrinking averages areas, enlarging interpolates.
#include <gtest/gtest.h>

#include "graphics/resample.h"
#include "testkit/test_show_host.h"

namespace imagesaver {
namespace {

// A bitmap of one colour, used to check that flat areas stay exact.
Bitmap24 Solid(int32_t w, int32_t h, Bgr colour)
{
    Bitmap24 b(w, h);
    b.Fill(colour);
    return b;
}

TEST(Resample, ShrinkingAveragesTheCoveredArea)
{
    // 4 x 2 -> 2 x 1: each target pixel is the mean of a 2 x 2 block.
    Bitmap24 source(4, 2);
    // Only the blue channel varies. The left 2 x 2 block holds 0, 100, 20 and 80, with mean 50.
    // The right block holds 200, 40, 0 and 0, with mean 60.
    const uint8_t values[2][4] = {{0, 100, 200, 40}, {20, 80, 0, 0}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) source.SetPixel(x, y, {values[y][x], 0, 255});
    const Bitmap24 result = ResizePicture(source, 2, 1);
    EXPECT_EQ(result.Pixel(0, 0), (Bgr{50, 0, 255}));
    EXPECT_EQ(result.Pixel(1, 0), (Bgr{60, 0, 255}));

    // 3 -> 2: the middle pixel is shared half and half.
    Bitmap24 row(3, 1);
    row.SetPixel(0, 0, {0, 0, 0});
    row.SetPixel(1, 0, {90, 90, 90});
    row.SetPixel(2, 0, {180, 180, 180});
    // Three source pixels over two target pixels gives each target pixel 1.5 source pixels of
    // area.
    const Bitmap24 two = ResizePicture(row, 2, 1);
    EXPECT_EQ(two.Pixel(0, 0).B, 30);   // (0 * 1 + 90 * 0.5) / 1.5
    EXPECT_EQ(two.Pixel(1, 0).B, 150);  // (90 * 0.5 + 180) / 1.5
}

TEST(Resample, KeepsFlatColoursAndFineDetailAveraged)
{
    for (auto [sw, sh, w, h] :
         {std::array{1000, 700, 333, 211}, std::array{7, 5, 1, 1}, std::array{640, 480, 640, 1}}) {
        // A flat colour must survive exactly, whether shrunk unevenly, shrunk to 1 x 1, or shrunk
        // in height only.
        const Bitmap24 result = ResizePicture(Solid(sw, sh, {10, 200, 77}), w, h);
        ASSERT_EQ(result.Width(), w);
        ASSERT_EQ(result.Height(), h);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) ASSERT_EQ(result.Pixel(x, y), (Bgr{10, 200, 77}));
    }
    // A one-pixel checkerboard shrunk by 3.7 is an even grey, not a pattern of black and white.
    Bitmap24 checker(370, 370);
    for (int32_t y = 0; y < 370; ++y)
        for (int32_t x = 0; x < 370; ++x) {
            const uint8_t v = (x + y) % 2 ? 255 : 0;
            checker.SetPixel(x, y, {v, v, v});
        }
    const Bitmap24 grey = ResizePicture(checker, 100, 100);
    for (int32_t y = 0; y < 100; ++y)
        for (int32_t x = 0; x < 100; ++x) ASSERT_NEAR(grey.Pixel(x, y).G, 128, 12) << x << "," << y;
}

TEST(Resample, StreamingShrinkEqualsWholeShrink)
{
    const Bitmap24 source = testkit::NumberedPicture(301, 203, 4);
    // Fed rows one at a time, top to bottom, the shrinker must give the same bitmap as
    // ResizePicture on the whole picture.
    AreaShrinker shrinker(301, 203, 97, 64);
    for (int32_t y = 0; y < 203; ++y) shrinker.AddRow(source.Row(y));
    EXPECT_EQ(shrinker.Result(), ResizePicture(source, 97, 64));
}

TEST(Resample, EnlargingInterpolates)
{
    Bitmap24 source(2, 1);
    source.SetPixel(0, 0, {0, 0, 0});
    source.SetPixel(1, 0, {200, 200, 200});
    // Stretched along the row, the end pixels keep 0 and 200, and the two between take 50 and 150,
    // a quarter and three quarters of the way. With one source row, the second target row repeats
    // it.
    const Bitmap24 result = ResizePicture(source, 4, 2);
    EXPECT_EQ(result.Pixel(0, 0).B, 0);
    EXPECT_EQ(result.Pixel(1, 0).B, 50);
    EXPECT_EQ(result.Pixel(2, 0).B, 150);
    EXPECT_EQ(result.Pixel(3, 1).B, 200);
}

}  // namespace
}  // namespace imagesaver
