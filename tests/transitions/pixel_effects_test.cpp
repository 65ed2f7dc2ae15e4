// The cross-fade and the swing against their formulas written out plainly,
// byte by byte and pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "testkit/cpu_levels.h"
#include "transitions/pixel_effects.h"

namespace imagesaver {
namespace {

// Kept in long double so the expected angles below are built at the same precision RotationAngle
// is tested for.
constexpr long double kPi = 3.141592653589793238462643383279502884L;

// Fills every byte of each row up to Stride, padding included, from a seeded generator. The
// bitmaps are repeatable, and a stray write into padding shows up in SameBytes.
Bitmap24 RandomBitmap(int32_t width, int32_t height, uint32_t seed)
{
    Bitmap24 b(width, height);
    std::mt19937 random(seed);
    for (int32_t y = 0; y < height; ++y)
        for (size_t i = 0; i < b.Stride(); ++i) b.Row(y)[i] = static_cast<uint8_t>(random());
    return b;
}

// Every byte, padding included.
bool SameBytes(const Bitmap24& a, const Bitmap24& b)
{
    // Assumes both bitmaps have the same height and stride; only a's are read.
    for (int32_t y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.Row(y), b.Row(y), a.Stride()) != 0) return false;
    return true;
}

TEST(BlendFrame, DivisionBy100IsExactForEveryProduct)
{
    // 25500 is 255 × 100, the largest product of a byte and a percentage, so every value the blend
    // can divide is covered.
    for (uint32_t x = 0; x <= 25500; ++x) ASSERT_EQ(Div100(x), x / 100) << x;
}

TEST(BlendFrame, EachTermIsTruncatedOnItsOwn)
{
    struct Case {
        uint8_t s, n;
        int progress;
        uint8_t expected;
    };
    // Worked: 255 and 255 at 50 give 12750/100 = 127 for each term, so 127 + 127 = 254 rather than
    // 255. 200 and 100 at 30 give 140 + 30 = 170, and 1 and 1 at 50 give 0 + 0 = 0.
    const Case cases[] = {{255, 255, 50, 254}, {200, 100, 30, 170}, {0, 255, 1, 2}, {255, 0, 99, 2}, {1, 1, 50, 0}};
    for (const Case& c : cases) {
        // 7 pixels: a row long enough for the vector code, with padding behind it.
        Bitmap24 screen(7, 1), picture(7, 1);
        screen.Fill({c.s, c.s, c.s});
        picture.Fill({c.n, c.n, c.n});
        BlendFrame(screen, picture, c.progress);
        // Every pixel is checked, so both the vector part of the row and its tail must truncate
        // the same way.
        for (int32_t x = 0; x < 7; ++x)
            EXPECT_EQ(screen.Pixel(x, 0), (Bgr{c.expected, c.expected, c.expected}))
                << int{c.s} << " " << int{c.n} << " at " << c.progress << ", pixel " << x;
    }
}

// The formula byte by byte over the pixel bytes; the padding is left as it was.
Bitmap24 PlainBlend(const Bitmap24& screen, const Bitmap24& picture, int p)
{
    // Starting from a copy of screen keeps screen's padding, since only Width × 3 bytes per row
    // are rewritten. The two bitmaps are assumed to be the same size.
    Bitmap24 out = screen;
    for (int32_t y = 0; y < picture.Height(); ++y)
        for (size_t i = 0; i < static_cast<size_t>(picture.Width()) * 3; ++i)
            out.Row(y)[i] = static_cast<uint8_t>(screen.Row(y)[i] * (100 - p) / 100 + picture.Row(y)[i] * p / 100);
    return out;
}

TEST(BlendFrame, EqualsTheFormulaAtEveryLevelProgressAndWidth)
{
    std::vector<int32_t> widths = {3, 7, 33, 641};
    // Adds the row widths listed by the test kit to a few small and odd widths.
    widths.insert(widths.end(), std::begin(kKernelRowWidths), std::end(kKernelRowWidths));
    for (int32_t width : widths) {
        const Bitmap24 oldImage = RandomBitmap(width, 3, static_cast<uint32_t>(width));
        const Bitmap24 newImage = RandomBitmap(width, 3, static_cast<uint32_t>(width) + 1000);
        const Bitmap24 fresh = RandomBitmap(width, 3, 7);
        for (int p = 0; p <= 100; ++p) {
            const Bitmap24 expected = PlainBlend(oldImage, newImage, p);
            Bitmap24 expectedFresh = fresh;
            // DrawBitmap puts the expected pixels onto a copy of `fresh`. BlendFrames must then
            // leave every other byte of its destination, padding included, as `fresh` had it.
            DrawBitmap(expectedFresh, 0, 0, expected);
            for (CpuLevel level : RunnableCpuLevels()) {
                // The cap is held for this iteration only, so each run below uses at most that CPU
                // level.
                const CpuLevelCap cap(level);
                const std::string where = "width " + std::to_string(width) + ", progress " + std::to_string(p) +
                                          ", level " + std::string(CpuLevelName(level));
                Bitmap24 screen = oldImage;
                BlendFrame(screen, newImage, p);
                ASSERT_TRUE(SameBytes(screen, expected)) << where;

                // From the two pictures in one pass, onto a screen of other contents.
                Bitmap24 ours = fresh;
                BlendFrames(ours, oldImage, newImage, p);
                ASSERT_TRUE(SameBytes(ours, expectedFresh)) << "two pictures: " << where;
            }
        }
    }
}

TEST(BlendFrame, EndsLeaveTheOldPictureAndGiveTheNew)
{
    const Bitmap24 oldImage = RandomBitmap(33, 5, 1), newImage = RandomBitmap(33, 5, 2);
    Bitmap24 screen = oldImage;
    BlendFrame(screen, newImage, 0);
    EXPECT_TRUE(SameBytes(screen, oldImage));
    // The screen still holds the old picture at this point. So at 100 the pixels must equal the
    // new picture while the padding stays the old picture's, which is what PlainBlend at 100
    // produces.
    BlendFrame(screen, newImage, 100);
    EXPECT_TRUE(screen == newImage);
    EXPECT_TRUE(SameBytes(screen, PlainBlend(oldImage, newImage, 100))) << "padding changed";
}

// --- The swing ---

struct Point {
    // 64-bit, so a rounded source coordinate far outside the picture still fits.
    int64_t U, V;
};

// The formula as it reads, one pixel at a time.
Point PlainSource(int32_t x, int32_t y, int32_t px, int32_t py, double theta)
{
    // Rotates (x, y) about the pivot by theta in long double. llrint rounds to nearest, with ties
    // going to even under the default rounding mode, which is why the test below aims at sums near
    // a tie.
    const long double c = std::cos(static_cast<long double>(theta)), s = std::sin(static_cast<long double>(theta));
    const long double a = x - px, b = y - py;
    return {px + std::llrint(a * c - b * s), py + std::llrint(a * s + b * c)};
}

Bitmap24 PlainRotate(const Bitmap24& screen, const Bitmap24& picture, int32_t px, int32_t py, double theta)
{
    // Pixels whose source falls outside the picture keep the screen's contents, and the padding is
    // never written.
    Bitmap24 out = screen;
    for (int32_t y = 0; y < picture.Height(); ++y)
        for (int32_t x = 0; x < picture.Width(); ++x) {
            const Point p = PlainSource(x, y, px, py, theta);
            if (p.U >= 0 && p.U < picture.Width() && p.V >= 0 && p.V < picture.Height())
                out.SetPixel(x, y, picture.Pixel(static_cast<int32_t>(p.U), static_cast<int32_t>(p.V)));
        }
    return out;
}

struct Pivot {
    int32_t X, Y;
};

// The pivots one pixel outside each corner.
std::vector<Pivot> CornerPivots(int32_t width, int32_t height)
{
    return {{-1, -1}, {-1, height}, {width, -1}, {width, height}};
}

TEST(RotateFrame, AngleComesFromProgressInLongDouble)
{
    // The angle is (100 − progress) × π / 200, formed in long double and then narrowed: 100 gives
    // no turn and 0 a quarter turn.
    EXPECT_EQ(RotationAngle(100), 0.0);
    EXPECT_EQ(RotationAngle(50), static_cast<double>(50 * kPi / 200));
    EXPECT_EQ(RotationAngle(0), static_cast<double>(100 * kPi / 200));
    EXPECT_EQ(RotationAngle(30), static_cast<double>(70 * kPi / 200));
}

TEST(RotateFrame, WorkedExampleAtHalfway)
{
    Bitmap24 picture(64, 64);
    // Each pixel stores its own x and y as its first two bytes, so the source of a drawn pixel can
    // be read from its colour.
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x) picture.SetPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7});
    Bitmap24 screen(64, 64);
    screen.Fill({200, 200, 200});
    RotateFrame(screen, picture, -1, -1, RotationAngle(50));
    // Worked at π/4 about (−1, −1): for (50, 10), a = 51 and b = 11. a·c − b·s = 40 × 0.7071 ≈
    // 28.28, which rounds to 28, so U = 27; a·s + b·c = 62 × 0.7071 ≈ 43.84, which rounds to 44,
    // so V = 43. For (10, 50) the same sums give U = −29, outside the picture.
    EXPECT_EQ(screen.Pixel(50, 10), (Bgr{27, 43, 7}));
    EXPECT_EQ(screen.Pixel(10, 50), (Bgr{200, 200, 200}));  // source x -29
}

TEST(RotateFrame, NoTurnGivesThePictureAndAQuarterTurnTheOldOne)
{
    for (auto [width, height] : {std::pair{1, 1}, {7, 3}, {64, 48}}) {
        const Bitmap24 oldImage = RandomBitmap(width, height, 1), picture = RandomBitmap(width, height, 2);
        for (const Pivot pivot : CornerPivots(width, height)) {
            const std::string where = std::to_string(width) + "x" + std::to_string(height) + " about (" +
                                      std::to_string(pivot.X) + ", " + std::to_string(pivot.Y) + ")";
            Bitmap24 screen = oldImage;
            RotateFrame(screen, picture, pivot.X, pivot.Y, 0.0);
            EXPECT_TRUE(screen == picture) << where;
            EXPECT_TRUE(SameBytes(screen, PlainRotate(oldImage, picture, pivot.X, pivot.Y, 0.0)))
                << "padding changed, " << where;
            screen = oldImage;
            // A quarter turn about a pivot just outside a corner sends every source outside the
            // picture. About (−1, −1), for example, U = −y − 2, so no pixel changes.
            RotateFrame(screen, picture, pivot.X, pivot.Y, RotationAngle(0));
            EXPECT_TRUE(SameBytes(screen, oldImage)) << where;
        }
    }
}

TEST(RotateFrame, EqualsTheFormulaPixelByPixel)
{
    // Progress values of the show, and angles whose sine or cosine is near a
    // half, which puts many sums next to a rounding tie.
    std::vector<double> angles;
    for (int progress : {1, 10, 25, 50, 67, 90, 99}) angles.push_back(RotationAngle(progress));
    for (long double turn : {kPi / 6, kPi / 3, 2 * kPi / 3, -kPi / 3, 5 * kPi / 4})
        angles.push_back(static_cast<double>(turn));
    // The widest one is drawn in strips of columns at the steeper angles.
    for (auto [width, height] : {std::pair{31, 17}, {300, 200}, {1500, 24}}) {
        const Bitmap24 oldImage = RandomBitmap(width, height, 3), picture = RandomBitmap(width, height, 4);
        std::vector<Pivot> pivots = CornerPivots(width, height);
        // A pivot inside the picture as well, so sources fall on both sides of each edge.
        pivots.push_back({width / 3, height / 2});
        for (const Pivot pivot : pivots)
            for (double theta : angles) {
                Bitmap24 screen = oldImage;
                RotateFrame(screen, picture, pivot.X, pivot.Y, theta);
                ASSERT_TRUE(SameBytes(screen, PlainRotate(oldImage, picture, pivot.X, pivot.Y, theta)))
                    << width << "x" << height << " about (" << pivot.X << ", " << pivot.Y << ") by " << theta;
            }
    }
}

TEST(RotateFrame, EqualsTheFormulaAtEveryLevelAndRowWidth)
{
    const double angles[] = {RotationAngle(99), RotationAngle(90), RotationAngle(50), RotationAngle(10),
                             static_cast<double>(kPi / 3)};
    for (int32_t width : kKernelRowWidths) {
        // 17 rows; the row widths are what vary between kernel paths.
        const int32_t height = 17;
        const Bitmap24 oldImage = RandomBitmap(width, height, 5), picture = RandomBitmap(width, height, 6);
        std::vector<Pivot> pivots = CornerPivots(width, height);
        pivots.push_back({width / 3, height / 2});
        for (const Pivot pivot : pivots)
            for (double theta : angles) {
                const Bitmap24 expected = PlainRotate(oldImage, picture, pivot.X, pivot.Y, theta);
                for (CpuLevel level : RunnableCpuLevels()) {
                    const CpuLevelCap cap(level);
                    Bitmap24 screen = oldImage;
                    RotateFrame(screen, picture, pivot.X, pivot.Y, theta);
                    ASSERT_TRUE(SameBytes(screen, expected))
                        << width << " pixels wide about (" << pivot.X << ", " << pivot.Y << ") by " << theta
                        << ", level " << CpuLevelName(level);
                }
            }
    }
}

}  // namespace
}  // namespace imagesaver
