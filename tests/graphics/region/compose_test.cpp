// Drawing through regions: every pixel from the picture the region says,
// whichever way a band is drawn (copies for few spans, a mask for many);
// and drawing straight from rectangles the same as through their region.
#include "graphics/region/compose.h"
#include "graphics/region/mask.h"
#include "testkit/cpu_levels.h"
#include "testkit/torn_edges.h"
#include "transitions/render_frame.h"
#include "transitions/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <variant>
#include <vector>

namespace imagesaver {
namespace {

// Draws three bytes per pixel from rng in row order. A fixed seed therefore gives fixed pictures,
// but the cases share one rng, so adding a case changes every later case's pictures.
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

// Builds the reference pixel by pixel through Contains, so it shares none of the band or span
// logic under test.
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
    // Bands start one band above the picture and end past it, and columns start a pitch to the
    // left, so every edge gets cut. The offset is (band * shift) % pitch; for example, with pitch
    // 12, shift 5 and band 3, 15 % 12 = 3, so that band's first column starts at -9.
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
        {"whole and beyond", 37, 9, Region::Rectangle(-5, -5, 50, 50)},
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
        // The target also starts as noise, so a pixel the compose leaves untouched almost surely
        // fails the comparison.
        const Bitmap24 outside = Noise(c.w, c.h, rng), inside = Noise(c.w, c.h, rng);
        Bitmap24 target = Noise(c.w, c.h, rng);
        ComposeThroughRegion(target, outside, inside, c.clip);
        EXPECT_TRUE(target == Expected(outside, inside, c.clip));
    }
}

// Columns `width` wide every `pitch` pixels from `top` to `bottom`, and rows
// 2 high every 4 rows, each from `left` to half the picture and on.
std::vector<Rect> Grid(int32_t w, int32_t h, int32_t width, int32_t pitch, int32_t top, int32_t bottom, int32_t left)
{
    std::vector<Rect> rects;
    // Each row's right end wobbles by y % 7, which is negative for y = -2; for example, with w =
    // 200 and left = 0, y = -2 ends at 98 and y = 2 ends at 102.
    for (int32_t x = -pitch; x < w + pitch; x += pitch) rects.push_back({x, top, x + width, bottom});
    for (int32_t y = -2; y < h + 2; y += 4) rects.push_back({left, y, left + w / 2 + y % 7, y + 2});
    return rects;
}

// Returns the builder itself, unbuilt, because the compose-from-rectangles calls take builders
// rather than regions.
RegionBuilder BuilderOf(const std::vector<Rect>& rects)
{
    RegionBuilder builder;
    for (const Rect& r : rects) builder.AddRect(r.Left, r.Top, r.Right, r.Bottom);
    return builder;
}

TEST(RegionDraw, ComposeFromRectanglesTakesEachPixelFromTheRightPicture)
{
    std::mt19937 rng(9);
    struct Case {
        const char* name;
        int32_t w, h;
        std::vector<Rect> shape;
        std::vector<Rect> other;  // when not empty, draw through the pixels both cover
    };
    const Case cases[] = {
        {"no rectangles", 37, 9, {}, {}},
        {"a few (drawn through their region)", 37, 9, {{3, 1, 9, 4}, {-5, 5, 50, 7}}, {}},
        {"torn edges", 101, 40, testing::TornEdges(101, 40, 5, rng), {}},
        {"overlapping torn edges", 130, 50, testing::TornEdges(130, 50, 8, rng), {}},
        {"one pixel wide", 1, 30, testing::TornEdges(1, 30, 1, rng), {}},
        {"one word of columns", 64, 20, testing::TornEdges(64, 20, 5, rng), {}},
        {"a word less one", 63, 20, testing::TornEdges(63, 20, 5, rng), {}},
        {"a word and one", 65, 20, testing::TornEdges(65, 20, 5, rng), {}},
        {"fine columns and rows", 301, 30, Grid(301, 30, 1, 3, -1, 20, -3), {}},
        {"wide runs among fine ones", 700, 12, Grid(700, 12, 40, 47, 2, 9, 100), {}},
        {"where two grids meet", 200, 60, Grid(200, 60, 5, 10, -5, 40, 0), Grid(200, 60, 5, 10, 20, 70, 90)},
        {"grids apart", 200, 60, Grid(200, 60, 5, 10, 0, 20, 0), Grid(200, 60, 5, 10, 20, 60, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bitmap24 outside = Noise(c.w, c.h, rng), inside = Noise(c.w, c.h, rng);
        Bitmap24 target = Noise(c.w, c.h, rng);
        // The reference goes through Build and, for two shapes, a Combine with And, so the
        // straight-from-rectangles path is checked against the region path.
        const RegionBuilder shape = BuilderOf(c.shape);
        if (c.other.empty()) {
            ComposeThroughUnion(target, outside, inside, shape);
            EXPECT_TRUE(target == Expected(outside, inside, shape.Build()));
        } else {
            const RegionBuilder other = BuilderOf(c.other);
            ComposeThroughIntersection(target, outside, inside, shape, other);
            EXPECT_TRUE(target ==
                        Expected(outside, inside, Region::Combine(shape.Build(), other.Build(), RegionOp::And)));
        }
    }
}

std::vector<uint8_t> RandomBytes(size_t count, std::mt19937& rng)
{
    std::vector<uint8_t> bytes(count);
    // Each byte is the low byte of one rng output.
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
    return bytes;
}

// A row cut at random into pieces of each kind, some bytes left between them.
std::vector<region_detail::RowPiece> RandomPieces(uint32_t bytes, std::mt19937& rng)
{
    using region_detail::PieceSource;
    std::vector<region_detail::RowPiece> pieces;
    // Pieces are 1 to 80 bytes long and the last is clipped to the row. About one in five is
    // dropped (rng() % 5 == 0), leaving gaps whose bytes must keep their starting values.
    for (uint32_t from = 0; from < bytes;) {
        const uint32_t to = std::min(bytes, from + 1 + static_cast<uint32_t>(rng() % 80));
        if (rng() % 5 != 0) pieces.push_back({from, to, static_cast<PieceSource>(rng() % 3)});
        from = to;
    }
    return pieces;
}

// Each piece's bytes from `outside`, from `inside`, or as the mask says.
std::vector<uint8_t> PlainPieces(std::vector<uint8_t> row, const std::vector<uint8_t>& outside,
                                 const std::vector<uint8_t>& inside, const std::vector<uint8_t>& mask,
                                 const std::vector<region_detail::RowPiece>& pieces)
{
    using region_detail::PieceSource;
    // A byte comes from inside for an Inside piece, or for a Blend piece whose mask byte is
    // non-zero; otherwise it comes from outside. Bytes in no piece keep the row's value, and the
    // row is taken by value so the caller's start is left as it was.
    for (const region_detail::RowPiece& piece : pieces)
        for (uint32_t i = piece.From; i < piece.To; ++i) {
            const bool in = piece.Take == PieceSource::Inside || (piece.Take == PieceSource::Blend && mask[i] != 0);
            row[i] = in ? inside[i] : outside[i];
        }
    return row;
}

TEST(RegionDraw, PiecesAtEveryLevelTakeEachByteFromTheRightPicture)
{
    using region_detail::PieceSource;
    std::mt19937 rng(17);
    for (int32_t width : kKernelRowWidths) {
        const auto bytes = static_cast<uint32_t>(width) * 3;
        const std::vector<uint8_t> outside = RandomBytes(bytes, rng), inside = RandomBytes(bytes, rng);
        const std::vector<uint8_t> start = RandomBytes(bytes, rng);
        std::vector<uint8_t> mask = RandomBytes(bytes, rng);
        // Each mask byte is forced to 0 or 0xFF by its low bit.
        for (uint8_t& m : mask) m = m & 1 ? 0xFF : 0;
        // Three whole-row cuts, one of each source, come before the 20 random ones.
        std::vector<std::vector<region_detail::RowPiece>> cuts = {
            {{0, bytes, PieceSource::Outside}}, {{0, bytes, PieceSource::Inside}}, {{0, bytes, PieceSource::Blend}}};
        for (int i = 0; i < 20; ++i) cuts.push_back(RandomPieces(bytes, rng));
        for (const std::vector<region_detail::RowPiece>& pieces : cuts) {
            const std::vector<uint8_t> expected = PlainPieces(start, outside, inside, mask, pieces);
            // Every runnable level must give the same bytes as the plain reference; a CpuLevelCap
            // for that level is held while the row is composed.
            for (CpuLevel level : RunnableCpuLevels()) {
                const CpuLevelCap cap(level);
                // The row restarts from start at each level, so one level's output never becomes
                // the next level's input.
                std::vector<uint8_t> row = start;
                region_detail::ComposePieces(row.data(), outside.data(), inside.data(), mask.data(), pieces);
                ASSERT_EQ(row, expected) << width << " pixels wide in " << pieces.size() << " pieces, level "
                                         << CpuLevelName(level);
            }
        }
    }
}

// The band and random shapes draw straight from their rectangles; the
// frames are those drawn through the regions the styles give.
TEST(RegionDraw, RectangleStylesDrawTheirRegions)
{
    std::mt19937 rng(13);
    // Besides an ordinary size, the loop covers one that is only 3 rows high and one that is only
    // 2 columns wide.
    for (const auto& [w, h] : {std::pair{97, 61}, {200, 3}, {2, 70}}) {
        const Bitmap24 oldImage = Noise(w, h, rng), newImage = Noise(w, h, rng);
        TransitionRenderer renderer;
        Bitmap24 frame, expected;
        FrameResult result;
        for (int style = 0; style < kStyleCount; ++style) {
            const StyleRule& rule = CatalogueRule(style);
            // Only band and random-shape rules are checked here; every other style is skipped.
            if (!std::holds_alternative<BandRule>(rule) && !std::holds_alternative<RandomShapeRule>(rule)) continue;
            for (int progress : {1, 30, 70, 99}) {
                SCOPED_TRACE(::testing::Message() << "style " << style << " at " << progress << ", " << w << "x" << h);
                // Both generators are made before Render runs, with theirs seeded from ours, so
                // StyleRegion starts from the same seed the frame was drawn with.
                RandomGenerator ours(static_cast<uint32_t>(style + progress)), theirs(ours.CurrentSeed());
                renderer.Render({oldImage, newImage, style, progress, 4, &ours}, frame, result);
                // The frame and expected bitmaps are reused across iterations, so expected is
                // reset to the old picture each time before the region is drawn over it.
                expected = oldImage;
                ComposeThroughRegion(expected, oldImage, newImage,
                                     renderer.StyleRegion({oldImage, newImage, style, progress, 4, &theirs}));
                EXPECT_TRUE(frame == expected);
            }
        }
    }
}

}  // namespace
}  // namespace imagesaver
