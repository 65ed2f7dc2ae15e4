#include "transitions/shape_rects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/geometry.h"

namespace imagesaver {
namespace {

struct Recorder final : RectSink {
    std::vector<Rect> Rects;
    void Add(int32_t l, int32_t t, int32_t r, int32_t b) override { Rects.push_back({l, t, r, b}); }
};

using Rects = std::vector<Rect>;

// The modes by their numbers (BandMode's values), so the tables stay short.
Rects Bands(int32_t A, int32_t B, int rows, int columns, int32_t S, int32_t W, int32_t H)
{
    Recorder r;
    BandRects(A, B, static_cast<BandMode>(rows), static_cast<BandMode>(columns), S, W, H, r);
    return r.Rects;
}

TEST(BandRects, BuildTheRowsAndColumnsOfEachPass)
{
    // First pass from the right; snapped to full width within S.
    EXPECT_EQ(Bands(10, 0, 1, 0, 0, 40, 20), (Rects{{30, 0, 40, 5}, {30, 10, 40, 15}, {30, 20, 40, 25}}));
    EXPECT_EQ(Bands(35, 0, 1, 0, 6, 40, 20), (Rects{{0, 0, 40, 5}, {0, 10, 40, 15}, {0, 20, 40, 25}}));
    // Second pass: the full first-pass row above each filling row.
    EXPECT_EQ(Bands(40, 0, 1, 0, 0, 30, 12),
              (Rects{{0, 0, 30, 5}, {20, 5, 30, 10}, {0, 10, 30, 15}, {20, 15, 30, 20}}));
    // The comb: first-pass rows from the right, the rows below them from the left.
    EXPECT_EQ(
        Bands(10, 0, 3, 0, 0, 40, 20),
        (Rects{{0, 5, 10, 10}, {30, 0, 40, 5}, {0, 15, 10, 20}, {30, 10, 40, 15}, {0, 25, 10, 30}, {30, 20, 40, 25}}));
    // Columns from the bottom, then their second pass.
    EXPECT_EQ(Bands(0, 6, 0, 1, 0, 30, 20),
              (Rects{{0, 14, 5, 20}, {10, 14, 15, 20}, {20, 14, 25, 20}, {30, 14, 35, 20}}));
    EXPECT_EQ(Bands(0, 30, 0, 1, 0, 12, 20),
              (Rects{{0, 0, 5, 20}, {5, 10, 10, 20}, {10, 0, 15, 20}, {15, 10, 20, 20}}));
    // A picture no higher than a band still gets its row.
    EXPECT_EQ(Bands(10, 0, 1, 0, 0, 40, 4), (Rects{{30, 0, 40, 5}}));
}

TEST(BandRects, ModesPickTheEdgeOfEachPass)
{
    // W = 20, H = 10; first pass at A = 8, second at A = 28 (8 into the second pass).
    EXPECT_EQ(Bands(8, 0, 2, 0, 0, 20, 10).front(), (Rect{0, 0, 8, 5}));
    EXPECT_EQ(Bands(8, 0, 4, 0, 0, 20, 10).front(), (Rect{0, 0, 8, 5}));
    EXPECT_EQ(Bands(8, 0, 5, 0, 0, 20, 10).front(), (Rect{12, 0, 20, 5}));
    EXPECT_EQ(Bands(28, 0, 2, 0, 0, 20, 10)[1], (Rect{0, 5, 8, 10}));
    EXPECT_EQ(Bands(28, 0, 4, 0, 0, 20, 10)[1], (Rect{12, 5, 20, 10}));
    EXPECT_EQ(Bands(28, 0, 5, 0, 0, 20, 10)[1], (Rect{0, 5, 8, 10}));
}

TEST(RaggedRects, StripsOverlapAndTheirEndsJitter)
{
    RandomGenerator random(5);
    Recorder r;
    RaggedRects(40, 0, EdgeMode::FromFar, EdgeMode::None, 100, 12, random, r);
    ASSERT_EQ(r.Rects.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.Rects[i].Top, static_cast<int32_t>(i) * 5);
        EXPECT_EQ(r.Rects[i].Bottom, static_cast<int32_t>(i) * 5 + 7);  // 5 + 12 mod 5
        EXPECT_EQ(r.Rects[i].Right, 100);
        EXPECT_GT(r.Rects[i].Left, 60 - 14);  // jitter strictly inside (-q, q), q = 100 div 7
        EXPECT_LT(r.Rects[i].Left, 60 + 14);
    }
    // The draws come in pairs per strip, in order: replaying them gives the same ends.
    RandomGenerator replay(5);
    for (const Rect& rect : r.Rects) {
        const int32_t r1 = replay.Random(14), r2 = replay.Random(14);
        EXPECT_EQ(rect.Left, 60 + r1 - r2);
    }
}

TEST(RaggedRects, AtTheFullLengthTheStripsAreWhole)
{
    RandomGenerator random(1);
    Recorder r;
    RaggedRects(30, 0, EdgeMode::FromNear, EdgeMode::None, 30, 10, random, r);
    EXPECT_EQ(r.Rects, (Rects{{0, 0, 30, 5}, {0, 5, 30, 10}}));
    RandomGenerator fresh(1);
    for (int i = 0; i < 4; ++i) fresh.Random(1);  // q = 0: the draws still happen, two per strip
    EXPECT_EQ(random.CurrentSeed(), fresh.CurrentSeed());
}

TEST(SprayRects, SquaresAheadOfTheEdgeWithFallingChances)
{
    // W = 800, A = 240: e = 80, f = 4, n = 20, k = 15; bands 4 high every 2 pixels.
    RandomGenerator random(77);
    Recorder r;
    SprayRects(240, 0, EdgeMode::FromFar, EdgeMode::None, 800, 6, random, r);
    std::vector<int32_t> bandTops;
    for (const Rect& rect : r.Rects) {
        if (rect.Left == 560 && rect.Right == 800) {
            bandTops.push_back(rect.Top);
            continue;
        }
        const int32_t i = (560 - rect.Left) / 4;
        EXPECT_EQ(rect.Left, 560 - 4 * i);
        EXPECT_EQ(rect.Right, 564 - 4 * i);
        EXPECT_GE(i, 1);
        EXPECT_LE(i, 20);
    }
    EXPECT_EQ(bandTops, (std::vector<int32_t>{0, 2, 4}));
    // Squares 1 and 2 are always there: right behind each band.
    size_t always = 0;
    for (const Rect& rect : r.Rects) always += rect.Left == 556 || rect.Left == 552;
    EXPECT_EQ(always, 6u);
}

TEST(SprayRects, ChancesAreTwoInIUpToKThenOneInI)
{
    RandomGenerator random(2024);
    Recorder r;
    constexpr int32_t kHeight = 20000;
    SprayRects(240, 0, EdgeMode::FromFar, EdgeMode::None, 800, kHeight, random, r);
    std::vector<int> hits(21, 0);
    for (const Rect& rect : r.Rects)
        if (rect.Right != 800) ++hits[static_cast<size_t>((560 - rect.Left) / 4)];
    const double bands = kHeight / 2.0;
    for (int i = 1; i <= 20; ++i) {
        const double p = i <= 15 ? std::min(1.0, 2.0 / i) : 1.0 / i;
        const double sigma = std::sqrt(bands * p * (1 - p)) + 1;
        EXPECT_NEAR(hits[static_cast<size_t>(i)], bands * p, 5 * sigma) << "square " << i;
    }
}

TEST(SprayRects, FullLengthMeansFullBandsOnly)
{
    RandomGenerator random(3);
    Recorder r;
    SprayRects(0, 50, EdgeMode::None, EdgeMode::FromNear, 20, 50, random, r);
    for (const Rect& rect : r.Rects) EXPECT_EQ(rect.Bottom - rect.Top, 50);
}

TEST(SpeckleRects, DensityFollowsProgress)
{
    for (int progress : {0, 5, 30, 100}) {
        RandomGenerator random(9);
        Recorder r;
        SpeckleRects(400, 400, progress, random, r);
        const int32_t d = std::max(1, progress / 10 + 8);
        const double points = std::ceil(400.0 / d) * std::ceil(400.0 / d);
        const double expected = points * progress / 100.0;
        EXPECT_NEAR(static_cast<double>(r.Rects.size()), expected, 4 * std::sqrt(expected + 1)) << progress;
        for (const Rect& rect : r.Rects) EXPECT_EQ(rect.Right - rect.Left, 2 * d);
    }
    RandomGenerator random(9);
    Recorder small;
    SpeckleRects(40, 40, 5, random, small);  // d = 1: 2 x 2 squares on 1600 points
    for (const Rect& rect : small.Rects) EXPECT_EQ(rect.Right - rect.Left, 2);
    EXPECT_NEAR(static_cast<double>(small.Rects.size()), 80.0, 40.0);
}

}  // namespace
}  // namespace imagesaver
