/*
 * These tests check the transition renderer against numbers and drawings worked out by hand. They
 * cover ComputeFrameQuantities, the rectangles Render reports in FrameResult::Invalidated, pixel
 * comparisons against StretchCopy calls, the regions from StyleRegion, and the first and last
 * frame of every style below kStyleCount. A Render call takes the old and new pictures, a style, a
 * progress, a step and, for random styles, a generator, and it fills a screen and a result. The
 * screens start default-constructed, and after Render they have the picture's width. One renderer
 * is reused across many calls in several tests, so any state it keeps between frames is exercised
 * too.
 */
#include "transitions/render_frame.h"

#include <gtest/gtest.h>

#include <set>

#include "transitions/frame_quantities.h"
#include "transitions/shape_rects.h"
#include "graphics/stretch/stretch.h"
#include "transitions/catalogue.h"
#include "testkit/pattern_picture.h"

namespace imagesaver {
namespace {

using enum Quantity;

Bitmap24 Pattern(int32_t width, int32_t height, uint8_t seed) { return testing::PatternPicture(width, height, seed); }

TEST(FrameQuantities, FollowThePictureProportions)
{
    // The quantities are read by name through `using enum Quantity`. At 30 percent of 800 × 600, w
    // and h are 240 × 180 and dx is 800 − 240; a portrait picture swaps w and h.
    FrameQuantities q = ComputeFrameQuantities(800, 600, 30, 10);
    EXPECT_EQ(q[w], 240);
    EXPECT_EQ(q[h], 180);
    EXPECT_EQ(q[N], 89);
    EXPECT_EQ(q[dx], 560);
    q = ComputeFrameQuantities(600, 800, 30, 10);
    EXPECT_EQ(q[h], 240);
    EXPECT_EQ(q[w], 180);
    EXPECT_EQ(q[N], 89);
    q = ComputeFrameQuantities(641, 481, 1, 4);
    EXPECT_EQ(q[w], 6);
    EXPECT_EQ(q[h], 5);
    EXPECT_EQ(q[N], 28);
    // cx is 641 / 2 truncated, and hw is half of w.
    EXPECT_EQ(q[cx], 320);
    EXPECT_EQ(q[hw], 3);
    EXPECT_EQ(q[foldW], 3);  // w < W/5: half of w
    // At 800 × 600, w = 240 is not below W/5 = 160, so the other rule applies.
    EXPECT_EQ(ComputeFrameQuantities(800, 600, 30, 10)[foldW], 80);
}

// The rectangles a rectangle style repaints are its pieces' destinations.
std::vector<Rect> PieceDestinations(int style, int32_t width, int32_t height, int progress, int step)
{
    // Renders a single frame onto an empty screen and returns the rectangles in the order the
    // renderer reported them; the comparisons below depend on that order.
    const Bitmap24 oldImage = Pattern(width, height, 1), newImage = Pattern(width, height, 2);
    TransitionRenderer renderer;
    Bitmap24 screen;
    FrameResult result;
    renderer.Render({oldImage, newImage, style, progress, step}, screen, result);
    return result.Invalidated;
}

TEST(TransitionRenderer, PiecesOfTheWorkedExamples)
{
    using Rects = std::vector<Rect>;
    // Style 1 repaints from dx = 560 to the right edge at full height; in portrait the same rule
    // gives 600 − 180 = 420.
    EXPECT_EQ(PieceDestinations(1, 800, 600, 30, 10), (Rects{{560, 0, 800, 600}}));
    EXPECT_EQ(PieceDestinations(12, 800, 600, 30, 10), (Rects{{0, 0, 121, 600}, {679, 0, 800, 600}}));
    EXPECT_EQ(PieceDestinations(14, 800, 600, 30, 10), (Rects{{240, 0, 320, 600}, {0, 0, 240, 600}}));
    EXPECT_EQ(PieceDestinations(1, 600, 800, 30, 10), (Rects{{420, 0, 600, 800}}));
    EXPECT_EQ(PieceDestinations(13, 641, 481, 1, 4), (Rects{{0, 0, 4, 481}, {637, 0, 641, 481}}));
}

TEST(TransitionRenderer, OddSizedSqueezeTakesTheHalvesOfThePicture)
{
    // Style 13 at 641 x 481, Progress 1: (0,0,4,481) <- (0,0,321,481), then (637,0,641,481) <- (320,0,641,481).
    const Bitmap24 oldImage = Pattern(641, 481, 1), newImage = Pattern(641, 481, 2);
    Bitmap24 screen, expected = oldImage;
    FrameResult result;
    TransitionRenderer().Render({oldImage, newImage, 13, 1, 4}, screen, result);
    StretchCopy(expected, 0, 0, 4, 481, newImage, 0, 0, 321, 481);
    StretchCopy(expected, 637, 0, 4, 481, newImage, 320, 0, 321, 481);
    EXPECT_TRUE(screen == expected);
}

TEST(TransitionRenderer, FoldDrawsTheStripMirrored)
{
    // Style 14 at 800 x 600, Progress 30: the fold (240,0,320,600) from (320,0,400,600) mirrored,
    // drawn by a copy whose destination starts at x 321 with width -82.
    const Bitmap24 oldImage = Pattern(800, 600, 1), newImage = Pattern(800, 600, 2);
    Bitmap24 screen, expected = oldImage;
    FrameResult result;
    TransitionRenderer().Render({oldImage, newImage, 14, 30, 10}, screen, result);
    StretchCopy(expected, 321, 0, -82, 600, newImage, 320, 0, 80, 600);
    StretchCopy(expected, 0, 0, 240, 600, newImage, 0, 0, 240, 600);
    EXPECT_TRUE(screen == expected);
}

TEST(TransitionRenderer, RegionsOfTheWorkedExamples)
{
    const Bitmap24 oldImage = Pattern(800, 600, 1), newImage = Pattern(800, 600, 2);
    TransitionRenderer renderer;
    auto region = [&](int style) { return renderer.StyleRegion({oldImage, newImage, style, 30, 10}); };
    EXPECT_EQ(region(58), Region::RoundRect(-1600, -5, 480, 605, 1600, 1600));
    EXPECT_EQ(region(84), Region::RoundRect(160, 120, 640, 480, 432, 324));
    EXPECT_EQ(region(85), Region::Combine(Region::RoundRect(-160, -120, 960, 720, 1008, 756),
                                          Region::Rectangle(0, 0, 800, 600), RegionOp::Xor));
    EXPECT_EQ(region(110), TriangleRegion({0, 0}, {480, 0}, {0, 360}));
    // Style 117 is a grid of triangles; it is checked only by intersecting it with two of its
    // cells, plus the region's own SelfCheck.
    const Region grid = region(117);
    const Region first = TriangleRegion({0, 0}, {48, 0}, {0, 36});
    const Region cell11 = TriangleRegion({80, 60}, {128, 60}, {80, 96});
    EXPECT_EQ(Region::Combine(grid, first, RegionOp::And), first);
    EXPECT_EQ(Region::Combine(grid, cell11, RegionOp::And), cell11);
    EXPECT_TRUE(grid.SelfCheck());
}

TEST(TransitionRenderer, EndsShowTheNewPictureAndStartsTheOld)
{
    // At Progress 0 these styles already show pieces of the new picture.
    const std::set<int> showAtZero = {12, 13, 29, 30, 55, 56, 57};
    for (auto [width, height] : {std::pair{64, 48}, {48, 64}, {1, 1}, {7, 3}}) {
        const Bitmap24 oldImage = Pattern(width, height, 1), newImage = Pattern(width, height, 2);
        // One renderer and screen serve every style, so each frame starts on whatever the previous
        // style left.
        TransitionRenderer renderer;
        Bitmap24 screen;
        FrameResult result;
        for (int style = 0; style < kStyleCount; ++style) {
            renderer.Render({oldImage, newImage, style, 100, 4}, screen, result);
            EXPECT_TRUE(screen == newImage) << "style " << style << " at 100, " << width << "x" << height;
            renderer.Render({oldImage, newImage, style, 0, 4}, screen, result);
            // At progress 0, every style not listed above must leave exactly the old picture.
            if (style == 0) continue;  // a cut shows the new picture at once
            EXPECT_EQ(screen == oldImage, !showAtZero.count(style))
                << "style " << style << " at 0, " << width << "x" << height;
        }
    }
}

TEST(TransitionRenderer, CutEndsTheTransitionAtOnce)
{
    const Bitmap24 oldImage = Pattern(5, 4, 1), newImage = Pattern(5, 4, 2);
    Bitmap24 screen;
    FrameResult result;
    TransitionRenderer().Render({oldImage, newImage, 0, 3, 3}, screen, result);
    // A cut returns progress 100 however early it is asked for.
    EXPECT_EQ(result.Progress, 100);
    EXPECT_TRUE(screen == newImage);
}

TEST(TransitionRenderer, UnknownStylesDrawNothing)
{
    const Bitmap24 oldImage = Pattern(5, 4, 1), newImage = Pattern(5, 4, 2);
    // The screen is filled beforehand, so the check can show that style 128 neither redraws nor
    // resizes it.
    Bitmap24 screen = Pattern(5, 4, 3);
    const Bitmap24 before = screen;
    FrameResult result;
    TransitionRenderer renderer;
    renderer.Render({oldImage, newImage, 128, 50, 4}, screen, result);
    EXPECT_TRUE(screen == before);
    EXPECT_TRUE(result.Invalidated.empty());
}

// Every built style, every Progress, on small and odd sizes: the sanitizers watch.
TEST(TransitionRenderer, EveryFrameOfSmallAndOddPictures)
{
    for (auto [width, height] : {std::pair{1, 1}, {1, 7}, {7, 1}, {2, 3}, {641, 481}}) {
        const Bitmap24 oldImage = Pattern(width, height, 1), newImage = Pattern(width, height, 2);
        TransitionRenderer renderer;
        Bitmap24 screen;
        FrameResult result;
        for (int style = 0; style < kStyleCount; ++style) {
            for (int progress = 0; progress <= 100; ++progress) {
                // The step alternates between 4 and 10 with the parity of the progress.
                renderer.Render({oldImage, newImage, style, progress, progress % 2 ? 4 : 10}, screen, result);
                ASSERT_EQ(screen.Width(), width);
            }
        }
    }
}

}  // namespace
}  // namespace imagesaver

namespace imagesaver {
namespace {

struct CountingSink final : RectSink {
    // Counts the rectangles without keeping them.
    int Count = 0;
    void Add(int32_t, int32_t, int32_t, int32_t) override { ++Count; }
};

TEST(TransitionRenderer, SpeckleFrameWithoutSquaresShowsTheOldPicture)
{
    const Bitmap24 oldImage = Pattern(4, 4, 1), newImage = Pattern(4, 4, 2);
    // Uses a probe generator to look for a seed under which SpeckleRects yields no square at 4 × 4
    // and progress 1. The render then gets a fresh generator with that seed, so if style 127 draws
    // through SpeckleRects with these inputs, it makes the same draws and must leave the old
    // picture.
    for (uint32_t seed = 1; seed < 100; ++seed) {
        RandomGenerator probe(seed);
        CountingSink squares;
        SpeckleRects(4, 4, 1, probe, squares);
        if (squares.Count != 0) continue;
        RandomGenerator random(seed);
        Bitmap24 screen;
        FrameResult result;
        TransitionRenderer().Render({oldImage, newImage, 127, 1, 4, &random}, screen, result);
        EXPECT_TRUE(screen == oldImage);
        return;
    }
    // Reached only if no seed from 1 to 99 yields zero squares.
    FAIL() << "no seed without squares";
}

}  // namespace
}  // namespace imagesaver
