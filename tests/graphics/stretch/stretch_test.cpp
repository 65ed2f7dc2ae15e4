// StretchCopy: the pixel each target pixel takes, worked out by hand from the
// system's mapping (target longer: the source pixel under the target pixel's
// centre, ties to the lower; source longer: the last source column, but the
// first source row, of the target pixel's share), and the clipping around it.
#include <gtest/gtest.h>

#include <cstdio>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "graphics/stretch/kernels.h"
#include "testkit/cpu_levels.h"

namespace imagesaver {
namespace {

// Source pixel (x, y) is named by a column letter and a row digit ('A' + x,
// '0' + y); untouched target pixels read "..".
Bitmap24 NamedSource(int32_t width, int32_t height)
{
    // The third byte is 1 here and 0 in BlankTarget; Names reads only the first two bytes, so
    // expected strings tell drawn pixels by letter and digit and untouched ones by "..".
    Bitmap24 source(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            source.SetPixel(x, y, {static_cast<uint8_t>('A' + x), static_cast<uint8_t>('0' + y), 1});
    return source;
}

Bitmap24 BlankTarget(int32_t width, int32_t height)
{
    Bitmap24 target(width, height);
    target.Fill({'.', '.', 0});
    return target;
}

// Each target row becomes one string of two characters per pixel, blue byte then green, so a
// 4-pixel row left alone reads "........".
std::vector<std::string> Names(const Bitmap24& target)
{
    std::vector<std::string> rows;
    for (int32_t y = 0; y < target.Height(); ++y) {
        std::string row;
        for (int32_t x = 0; x < target.Width(); ++x) {
            const Bgr p = target.Pixel(x, y);
            row += static_cast<char>(p.B);
            row += static_cast<char>(p.G);
        }
        rows.push_back(row);
    }
    return rows;
}

// The target rectangle (dx, dy, dw, dh) and source rectangle (sx, sy, sw, sh) go to StretchCopy as
// given; a negative extent mirrors, counting back from dx or sx, as in mirrored 3 to 3 where dx 2
// and dw -3 cover columns 2, 1, 0. expected holds one string per target row.
struct Case {
    const char* what;
    int32_t targetWidth, targetHeight, sourceWidth, sourceHeight;
    int32_t dx, dy, dw, dh, sx, sy, sw, sh;
    std::vector<std::string> expected;
};

// Shrink 4 to 3 traced: target pixel i has the share [4i/3, 4(i+1)/3), that is [0, 1.33), [1.33,
// 2.67) and [2.67, 4), whose last columns are 0, 2 and 3, so A, C, D. A one-pixel target first
// drops the source's last pixel, so 5 by 4 acts as 4 by 3, giving last column D and first row 0.
// Enlarging 3 to 6 from dx -2, target column 0 is pixel 2 with centre 2.5 / 2 = 1.25, so B.
const Case kCases[] = {
    {"shrink 4 to 2: the last pixel of each pair", 2, 1, 4, 1, 0, 0, 2, 1, 0, 0, 4, 1, {"B0D0"}},
    {"enlarge 2 to 5: centres 0.2 0.6 1.0 1.4 1.8", 5, 1, 2, 1, 0, 0, 5, 1, 0, 0, 2, 1, {"A0A0A0B0B0"}},
    {"shrink 4 to 3", 3, 1, 4, 1, 0, 0, 3, 1, 0, 0, 4, 1, {"A0C0D0"}},
    {"mirrored 3 to 3", 3, 1, 3, 1, 2, 0, -3, 1, 0, 0, 3, 1, {"C0B0A0"}},
    {"mirrored shrink 4 to 3", 6, 1, 4, 1, 5, 0, -3, 1, 0, 0, 4, 1, {"......D0C0A0"}},
    {"mirrored source", 3, 1, 3, 1, 0, 0, 3, 1, 2, 0, -3, 1, {"C0B0A0"}},
    {"enlarge 3 to 6 with 2 target pixels off the left", 3, 1, 3, 1, -2, 0, 6, 1, 0, 0, 3, 1, {"B0B0C0"}},
    {"enlarge 3 to 6 reaching off the right", 4, 1, 3, 1, 0, 0, 6, 1, 0, 0, 3, 1, {"A0A0B0B0"}},
    {"same size, shifted", 4, 1, 3, 1, 1, 0, 3, 1, 0, 0, 3, 1, {"..A0B0C0"}},
    {"same size, source off the right: clipped, not squeezed", 4, 1, 4, 1, 0, 0, 4, 1, 2, 0, 4, 1, {"C0D0...."}},
    {"enlarge 2x, source off the right: only what the source has",
     8,
     1,
     4,
     1,
     0,
     0,
     8,
     1,
     2,
     0,
     4,
     1,
     {"C0C0D0D0........"}},
    {"one-pixel target: the source loses its last pixel", 1, 1, 3, 1, 0, 0, 1, 1, 0, 0, 3, 1, {"B0"}},
    {"one-pixel target from 2: becomes a plain copy", 1, 1, 2, 1, 0, 0, 1, 1, 0, 0, 2, 1, {"A0"}},
    {"one-pixel target from 2, clipped at the top: the copy starts a row early",
     1,
     3,
     2,
     4,
     0,
     -1,
     1,
     4,
     0,
     0,
     2,
     4,
     {"A0", "A1", "A2"}},
    {"whole picture into one pixel", 1, 1, 5, 4, 0, 0, 1, 1, 0, 0, 5, 4, {"D0"}},
    {"rows and columns enlarged",
     4,
     5,
     2,
     2,
     0,
     0,
     4,
     5,
     0,
     0,
     2,
     2,
     {"A0A0B0B0", "A0A0B0B0", "A0A0B0B0", "A1A1B1B1", "A1A1B1B1"}},
    {"rows shrunk 5 to 2: the first row of each share", 1, 2, 1, 5, 0, 0, 1, 2, 0, 0, 1, 5, {"A0", "A3"}},
    {"mirrored both ways", 3, 2, 3, 2, 2, 1, -3, -2, 0, 0, 3, 2, {"C1B1A1", "C0B0A0"}},
    {"1-pixel strip over the whole width", 6, 1, 3, 1, 0, 0, 6, 1, 1, 0, 1, 1, {"B0B0B0B0B0B0"}},
    {"zero target width draws nothing", 2, 1, 2, 1, 0, 0, 0, 1, 0, 0, 2, 1, {"...."}},
    {"zero source height draws nothing", 2, 1, 2, 1, 0, 0, 2, 1, 0, 0, 2, 0, {"...."}},
    {"target wholly off the bitmap", 2, 1, 2, 1, 2, 0, 4, 1, 0, 0, 2, 1, {"...."}},
    {"source wholly off the bitmap", 2, 1, 2, 1, 0, 0, 4, 1, -3, 0, 2, 1, {"...."}},
};

// Each case starts from a blank target, so a pixel the mapping should not reach still reads "..";
// SCOPED_TRACE names the failing case.
TEST(StretchCopy, TakesThePixelsOfTheSystemMapping)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Bitmap24 target = BlankTarget(c.targetWidth, c.targetHeight);
        StretchCopy(target, c.dx, c.dy, c.dw, c.dh, NamedSource(c.sourceWidth, c.sourceHeight), c.sx, c.sy, c.sw, c.sh);
        EXPECT_EQ(Names(target), c.expected);
    }
}

// A picture with every pixel different.
Bitmap24 Pattern(int32_t width, int32_t height, uint8_t salt)
{
    // Blue is x and green is y, so pixels stay distinct while both sides are under 256;
    // DrawsOnlySourcePixels uses third byte 1 for the source and 2 for the target.
    Bitmap24 picture(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            picture.SetPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), salt});
    return picture;
}

TEST(StretchCopy, SameSizeIsAPlainCopy)
{
    const Bitmap24 source = Pattern(37, 23, 1);
    // Each place is 37 by 23 (right minus left, bottom minus top), the source's own size, so
    // StretchCopy runs at scale 1 and must match DrawBitmap; the second place hangs off the left
    // and bottom, the third off the top and right.
    for (const Rect& place : {Rect{0, 0, 37, 23}, Rect{-5, 3, 32, 26}, Rect{20, -10, 57, 13}}) {
        Bitmap24 ours = Pattern(41, 19, 2), expected = ours;
        StretchCopy(ours, place.Left, place.Top, 37, 23, source, 0, 0, 37, 23);
        DrawBitmap(expected, place.Left, place.Top, source);
        EXPECT_EQ(ours, expected) << place.Left << "," << place.Top;
    }
    // The same area taken from the source and drawn at the same place must equal CopyArea given
    // that area.
    const Rect area{3, 2, 30, 17};
    Bitmap24 ours = Pattern(41, 19, 2), expected = ours;
    StretchCopy(ours, area.Left, area.Top, RectWidth(area), RectHeight(area), source, area.Left, area.Top,
                RectWidth(area), RectHeight(area));
    CopyArea(expected, source, area);
    EXPECT_EQ(ours, expected);
}

// Random rectangles in and around the bitmaps (the sanitizer builds check the
// reads): every target pixel stays as it was or becomes a source pixel.
TEST(StretchCopy, DrawsOnlySourcePixels)
{
    // A fixed seed makes a failing rectangle come back on every run.
    std::mt19937 rng(7);
    // Both ends come from [-size/2 - 1, size + size/2 + 1], for size 8 that is [-5, 13], so
    // rectangles start and end off either side; extent is end minus start and may be zero or
    // negative, giving empty and mirrored rectangles.
    auto span = [&](int32_t size, int32_t& start, int32_t& extent) {
        std::uniform_int_distribution<int32_t> edge(-size / 2 - 1, size + size / 2 + 1);
        start = edge(rng);
        extent = edge(rng) - start;
    };
    // Each row lists target width and height, then source width and height, among them a one-pixel
    // target and a one-pixel-wide source.
    const int32_t sizes[][4] = {{8, 4, 4, 3}, {5, 5, 8, 2}, {1, 1, 4, 4}, {12, 7, 1, 9}, {3, 2, 2, 3}};
    for (const auto& size : sizes) {
        const Bitmap24 source = Pattern(size[2], size[3], 1);
        for (int i = 0; i < 2000; ++i) {
            Bitmap24 target = Pattern(size[0], size[1], 2);
            int32_t d[4], s[4];
            span(size[0], d[0], d[2]);
            span(size[1], d[1], d[3]);
            span(size[2], s[0], s[2]);
            span(size[3], s[1], s[3]);
            StretchCopy(target, d[0], d[1], d[2], d[3], source, s[0], s[1], s[2], s[3]);
            for (int32_t y = 0; y < target.Height(); ++y)
                for (int32_t x = 0; x < target.Width(); ++x) {
                    const Bgr p = target.Pixel(x, y);
                    // A pixel left alone still holds its Pattern value with third byte 2; a drawn
                    // one must have third byte 1 and a blue and green that name a pixel inside the
                    // source.
                    const bool untouched = p == Bgr{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 2};
                    const bool fromSource = p.R == 1 && p.B < source.Width() && p.G < source.Height();
                    // ASSERT stops at the first bad pixel and prints the target and source
                    // rectangles that drew it.
                    ASSERT_TRUE(untouched || fromSource) << d[0] << ',' << d[1] << ' ' << d[2] << 'x' << d[3] << " <- "
                                                         << s[0] << ',' << s[1] << ' ' << s[2] << 'x' << s[3];
                }
        }
    }
}

// Each byte drawn from a random generator, so that a byte taken from the
// wrong place shows.
Bitmap24 Noise(int32_t width, int32_t height, uint32_t seed)
{
    std::mt19937 rng(seed);
    Bitmap24 picture(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            picture.SetPixel(x, y,
                             {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng())});
    return picture;
}

// Like Case without expected: the expected picture is whatever the scalar kernel draws.
struct KernelCase {
    const char* what;
    int32_t targetWidth, targetHeight, sourceWidth, sourceHeight;
    int32_t dx, dy, dw, dh, sx, sy, sw, sh;
};

// Shapes that take each kernel down its chunked paths (at least 16 distinct
// rows) and to the ends of the source rows.
const KernelCase kKernelCases[] = {
    {"shrink 3.3x", 64, 24, 200, 24, 2, 0, 60, 24, 0, 0, 200, 24},
    {"shrink 10x", 64, 24, 200, 24, 0, 0, 20, 24, 0, 0, 200, 24},
    {"shrink 1.4x", 150, 24, 200, 24, 0, 0, 140, 24, 0, 0, 200, 24},
    {"shrink 1.03x, runs about one load wide", 200, 24, 200, 24, 0, 0, 194, 24, 0, 0, 200, 24},
    {"shrink 2x, some chunks too wide to shuffle", 120, 24, 200, 24, 0, 0, 97, 24, 0, 0, 200, 24},
    {"shrink 2.5x, chunks at the width of two loads", 120, 24, 200, 24, 0, 0, 80, 24, 0, 0, 200, 24},
    {"enlarge 14x from a strip", 150, 24, 200, 24, 3, 0, 140, 24, 50, 0, 10, 24},
    {"enlarge 1.5x off both sides", 150, 24, 120, 24, -20, 0, 190, 24, 0, 0, 120, 24},
    {"mirrored", 200, 24, 200, 24, 199, 0, -200, 24, 0, 0, 200, 24},
    {"mirrored shrink", 200, 24, 200, 24, 150, 0, -130, 24, 0, 0, 200, 24},
    {"the right end of the source rows", 120, 24, 200, 24, 0, 0, 110, 24, 120, 0, 80, 24},
    {"rows narrower than two 64-byte loads", 100, 24, 30, 24, 0, 0, 100, 24, 0, 0, 30, 24},
    {"rows of 16 bytes", 40, 24, 6, 24, 0, 0, 40, 24, 0, 0, 6, 24},
    {"unpadded rows, the last pixel of the last row", 48, 24, 64, 24, 0, 0, 43, 24, 0, 0, 64, 24},
    {"unpadded rows enlarged", 200, 24, 64, 24, 0, 0, 200, 24, 0, 0, 64, 24},
    {"rows repeated", 100, 60, 150, 30, 0, 0, 77, 60, 0, 0, 150, 30},
    {"rows shrunk and mirrored", 100, 20, 150, 90, 0, 19, 80, -20, 0, 0, 150, 90},
};

// Shapes whose target rows are `width` pixels wide, with 20 distinct rows
// (enough to plan chunks).
std::vector<KernelCase> RowWidthCases(int32_t width)
{
    // Width 10 traced: 10 * 7 / 5 = 14, then (14 + 4) / 4 * 4 = 16 pixels, 48 bytes, a multiple of
    // 4.
    const int32_t unpadded = (width * 7 / 5 + 4) / 4 * 4;  // a multiple of 4 pixels: rows without padding
    // For width 10, wide is 32, narrow 5 and mirrored 15 source pixels; the mirrored shape starts
    // at the last target column and runs back across all 10.
    const int32_t wide = 3 * width + 2, narrow = (width + 1) / 2, mirrored = width + 5;
    return {
        {"shrink about 1.4x, unpadded source rows", width, 20, unpadded, 24, 0, 0, width, 20, 0, 0, unpadded, 24},
        {"shrink about 3x", width, 20, wide, 24, 0, 0, width, 20, 0, 0, wide, 24},
        {"enlarge about 2x", width, 20, narrow, 24, 0, 0, width, 20, 0, 0, narrow, 24},
        {"mirrored shrink", width, 20, mirrored, 24, width - 1, 0, -width, 20, 0, 0, mirrored, 24},
    };
}

// StretchCopy at each level this machine runs (so through every kernel it
// has) draws what the scalar kernel draws.
TEST(StretchCopy, EveryLevelDrawsWhatTheScalarKernelDraws)
{
    // Which kernels this machine ran: a level it lacks is not tried, so say so.
    std::string ran;
    // The printed list pairs each level with the kernel number BestRowKernel picks, so the log
    // shows which kernels a run covered.
    for (CpuLevel level : RunnableCpuLevels()) {
        if (!ran.empty()) ran += ", ";
        ran += CpuLevelName(level);
        ran += " (kernel ";
        ran += std::to_string(static_cast<int>(stretch_detail::BestRowKernel(level)));
        ran += ")";
    }
    std::printf("scaled copy checked at the levels %s\n", ran.c_str());
    std::vector<KernelCase> cases(std::begin(kKernelCases), std::end(kKernelCases));
    for (int32_t width : kKernelRowWidths)
        for (const KernelCase& c : RowWidthCases(width)) cases.push_back(c);
    for (const KernelCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(c.targetWidth) + " pixels wide");
        // Seeds 1 and 2 make source and target bytes differ, so a pixel copied from the wrong
        // place or left undrawn shows.
        const Bitmap24 source = Noise(c.sourceWidth, c.sourceHeight, 1);
        Bitmap24 expected = Noise(c.targetWidth, c.targetHeight, 2);
        const Bitmap24 start = expected;
        stretch_detail::StretchCopyWith(stretch_detail::RowKernel::Scalar, expected, c.dx, c.dy, c.dw, c.dh, source,
                                        c.sx, c.sy, c.sw, c.sh);
        // A shape that drew nothing would pass at every level, so the scalar kernel must change
        // the target.
        ASSERT_NE(expected, start);
        for (CpuLevel level : RunnableCpuLevels()) {
            // The cap lives for one pass of the loop, so each StretchCopy call below runs under
            // that one level.
            const CpuLevelCap cap(level);
            // ours starts from the same noise as the reference, so pixels outside the drawn area
            // must match too.
            Bitmap24 ours = start;
            StretchCopy(ours, c.dx, c.dy, c.dw, c.dh, source, c.sx, c.sy, c.sw, c.sh);
            EXPECT_EQ(ours, expected) << "level " << CpuLevelName(level);
        }
    }
}

}  // namespace
}  // namespace imagesaver
