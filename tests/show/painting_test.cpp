// Painting the control: what a paint composes, where the frame sits, and
// what a changed part of the frame repaints on the parent.
#include <gtest/gtest.h>

#include <random>

#include "show/show_control.h"
#include "testkit/test_show_host.h"

namespace imagesaver {
namespace {

using testkit::NumberedPicture;
using testkit::TestShowHost;

// The colour is an integer with red in its low byte, while a Bgr pixel lists blue, green and red
// in that order, so these two name the same red.
constexpr int32_t kRed = 0x0000FF;
constexpr Bgr kRedPixels{0, 0, 255};

class PaintingTest : public ::testing::Test {
protected:
    PaintingTest() { host.parent.control = &show; }

    // Shows `picture` through a one-frame cut, as the slide show's first picture.
    void ShowPicture(const Bitmap24& picture)
    {
        show.Picture().Assign(&picture);
        show.Style = 0;
        // Without a worker thread the cut ends inside Start, so DisplayRect and PaintBuffer can be
        // read right after the call.
        show.Threaded = false;
        show.Start();
    }
    void PaintAll() { ASSERT_TRUE(show.HandlePaint(show.ClientRect())); }

    TestShowHost host;
    // Members are built in declaration order, so host exists before show takes host.Host(); moving
    // show above host would hand it an unbuilt host.
    ShowControl show{host.Host()};
};

TEST_F(PaintingTest, NewControlShowsColourAndTiledBackground)
{
    show.SetColor(kRed);
    const Bitmap24 tile = NumberedPicture(100, 100, 9);
    show.BgPicture().Assign(&tile);
    show.SetBounds(0, 0, 250, 120);
    EXPECT_EQ(show.BgMode(), BackgroundMode::Tiled);
    EXPECT_TRUE(show.ScreenBitmap().Empty());
    PaintAll();
    const Bitmap24& buffer = show.PaintBuffer();
    // Every pixel repeats the 100x100 tile: for example (249, 119) must equal tile pixel (49, 19).
    for (int32_t y = 0; y < 120; ++y)
        for (int32_t x = 0; x < 250; ++x) ASSERT_EQ(buffer.Pixel(x, y), tile.Pixel(x % 100, y % 100)) << x << "," << y;

    show.SetBgMode(BackgroundMode::None);
    PaintAll();
    EXPECT_EQ(show.PaintBuffer().Pixel(249, 119), kRedPixels);
}

TEST_F(PaintingTest, CentredBackgroundShowsItsMiddle)
{
    const Bitmap24 background = NumberedPicture(300, 200, 4);
    show.BgPicture().Assign(&background);
    show.SetBgMode(BackgroundMode::Centered);
    show.SetBounds(0, 0, 100, 50);
    PaintAll();
    // Centring a 300x200 picture in 100x50 offsets it by (300 - 100) / 2 = 100 and (200 - 50) / 2
    // = 75, so the corners show (100, 75) and (199, 124).
    EXPECT_EQ(show.PaintBuffer().Pixel(0, 0), background.Pixel(100, 75));
    EXPECT_EQ(show.PaintBuffer().Pixel(99, 49), background.Pixel(199, 124));
}

TEST_F(PaintingTest, DisplayRectCentresTheFrame)
{
    show.SetAutoSize(false);
    show.SetBounds(0, 0, 1024, 768);
    show.SetCenter(true);
    ShowPicture(Bitmap24(1027, 771));
    // Centring 1027x771 in 1024x768 gives offsets of -3 / 2 each way; the expected -1 shows the
    // half pixel dropped towards zero, so the frame spans -1..1026 and -1..770.
    EXPECT_EQ(show.DisplayRect(), (Rect{-1, -1, 1026, 770}));
    host.parent.invalidated.clear();
    show.SetCenter(false);  // moves the frame at once
    EXPECT_EQ(show.DisplayRect(), (Rect{0, 0, 1027, 771}));
    // The frame covers the control both before and after the move, so the single invalidation is
    // the whole 1024x768 client area.
    EXPECT_EQ(host.parent.invalidated, std::vector<Rect>{(Rect{0, 0, 1024, 768})});
    host.parent.invalidated.clear();
    show.SetCenter(false);
    show.SetStretch(false);
    show.SetBgMode(BackgroundMode::Tiled);
    EXPECT_TRUE(host.parent.invalidated.empty());
}

TEST_F(PaintingTest, InvalidateAreaMapsFrameToParent)
{
    show.SetAutoSize(false);
    show.SetBounds(7, 9, 1000, 500);
    ShowPicture(Bitmap24(100, 100));
    // With the control at (7, 9) and 1000x500: a plain stretch scales 100x100 by 10 across and 5
    // down, so {0,0,10,10} becomes {7,9,107,59}; a fine stretch fits it as 500x500 at x 250, scale
    // 5, giving {257,9,307,59}; unstretched, the change is first clipped to the frame,
    // {0,90,100,100}; centred, the frame sits at (450, 200).
    struct Case {
        bool stretch, fine, center;
        Rect changed, expected;
    } cases[] = {
        {true, false, false, {0, 0, 10, 10}, {7, 9, 107, 59}},
        {true, true, false, {0, 0, 10, 10}, {257, 9, 307, 59}},  // fitted: (250, 0, 750, 500)
        {false, false, false, {-5, 90, 150, 120}, {7, 99, 107, 109}},
        {false, false, true, {0, 0, 10, 10}, {457, 209, 467, 219}},
    };
    for (const Case& c : cases) {
        show.SetStretch(c.stretch);
        show.SetStretchFine(c.fine);
        show.SetCenter(c.center);
        host.parent.invalidated.clear();
        show.InvalidateArea(c.changed);
        EXPECT_EQ(host.parent.invalidated, std::vector<Rect>{c.expected}) << c.stretch << c.fine << c.center;
    }
}

TEST_F(PaintingTest, SettersClampAndSizeToPicture)
{
    show.SetStep(0);
    // Step is held to 1..100: 0 reads back as 1 and 250 as 100.
    EXPECT_EQ(show.Step(), 1);
    show.SetStep(250);
    EXPECT_EQ(show.Step(), 100);
    const Bitmap24 picture(64, 48);
    show.Picture().Assign(&picture);
    EXPECT_EQ(show.Width(), 64);
    EXPECT_EQ(show.Height(), 48);
    show.Align = Alignment::Client;
    show.Picture().Assign(Bitmap24(32, 16));
    // With client alignment the control keeps its size when a new picture is assigned, so Width
    // stays 64 rather than 32.
    EXPECT_EQ(show.Width(), 64);
}

// Whatever happens, a paint leaves PaintBuffer equal to a composition of the
// whole control, though it composes only what changed.
TEST_F(PaintingTest, PartialPaintsKeepTheWholeComposition)
{
    std::mt19937 random(7);
    show.SetAutoSize(false);
    show.SetBounds(0, 0, 120, 90);
    show.SetColor(0x203040);
    const Bitmap24 tile = NumberedPicture(23, 17, 5);
    show.BgPicture().Assign(&tile);
    show.Threaded = false;
    Bitmap24 whole;
    int partial = 0;
    const auto check = [&] {
        show.ComposeWhole(whole);
        ASSERT_EQ(show.PaintBuffer(), whole);
        for (const Rect& r : host.parent.painted) partial += r != show.ClientRect();
        host.parent.painted.clear();
    };
    show.OnProgress = [&](ShowControl&) { check(); };
    for (int i = 0; i < 60; ++i) {
        show.SetCenter(random() % 3 != 0);
        show.SetBgMode(static_cast<BackgroundMode>(random() % 4));
        // Style is drawn from 1..127 and is never 0, the one-frame cut.
        show.Style = static_cast<uint8_t>(1 + random() % 127);
        show.SetStep(static_cast<int32_t>(10 + random() % 40));
        show.SetReverse(random() % 4 == 0);
        if (random() % 10 == 0) show.SetBounds(0, 0, 100 + random() % 40, 80 + random() % 20);
        show.Picture().Assign(NumberedPicture(60 + random() % 80, 40 + random() % 70, static_cast<uint8_t>(i)));
        host.parent.UpdateNow();
        if (random() % 8 == 0) show.Clear();
        host.parent.UpdateNow();
        show.Start();
    }
    // More than 100 partial paints over the 60 pictures show that the whole-composition check ran
    // on partial repaints, not only on full ones.
    EXPECT_GT(partial, 100);
}

}  // namespace
}  // namespace imagesaver
