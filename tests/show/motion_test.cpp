// Pan and zoom on the show control: the picture on screen moves by the clock
// between transitions, its caption stays where it is, each half of a portrait
// pair moves on its own inside its place, and nothing moves with the motion off.
#include <gtest/gtest.h>

#include <memory>

#include "base/files/read_all.h"
#include "show/show_control.h"
#include "testkit/picture_files.h"
#include "testkit/picture_fixtures.h"
#include "testkit/temp_folder.h"
#include "testkit/test_show_host.h"

namespace imagesaver {
namespace {

// Draws each caption as a solid block, 7 x 13 pixels a character.
class BlockText final : public TextRenderer {
public:
    TextExtent Measure(const Font&, const std::string& text) override
    {
        return {static_cast<int32_t>(text.size()) * 7, 13};
    }
    void Draw(Bitmap24& canvas, int32_t x, int32_t y, const Font&, Bgr colour, const std::string& text) override
    {
        canvas.Fill({x, y, x + static_cast<int32_t>(text.size()) * 7, y + 13}, colour);
    }
};

// A control of 400 x 300 showing an 800 x 600 picture (kept whole to move,
// shown fitted), or two portraits side by side, brought in with a cut so that
// it holds at once.
class Moving {
public:
    Moving(const std::string& file, bool motion, const std::string& caption = "")
    {
        Set(motion, caption);
        EXPECT_TRUE(show.LoadImageFile(file));
        show.Start();
        EXPECT_FALSE(show.Busy());
    }
    // `file` with `partner` beside it, captioned "A" and "BB" at the bottom.
    Moving(const std::string& file, const std::string& partner, bool motion)
    {
        Set(motion, "A");
        BringPair(file, partner);
        EXPECT_FALSE(show.Busy());
    }
    // Prepares the pair and brings it in with the transition of the control's settings.
    void BringPair(const std::string& file, const std::string& partner)
    {
        const auto reader = [](const std::string& path) -> PicturePreparer::ReadBytes {
            return [path] { return ReadAll(path); };
        };
        show.PrepareImage(file, reader(file), {{partner, reader(partner), "BB", nullptr}});
        show.WaitForPreparation();
        EXPECT_TRUE(show.TakePreparedImage());
        EXPECT_EQ(show.TakenPartner(), 0u);
        show.Start();
    }
    // Moves the clock on by `ms` and draws a frame.
    void Frame(uint64_t ms)
    {
        host.clock.Advance(ms);
        show.StepMotion();
    }

    testkit::TestShowHost host;
    BlockText text;
    ShowHost withText{host.parent, host.main, host.clock, host.pump, &text};
    ShowControl show{withText};

private:
    void Set(bool motion, const std::string& caption)
    {
        host.parent.control = &show;
        show.SetAutoSize(false);
        show.SetBounds(0, 0, 400, 300);
        show.SetColor(0);
        show.SetCenter(true);
        show.FitLargeImages = true;
        show.Threaded = false;
        show.Style = 0;
        show.CaptionText = caption;
        show.CaptionPosition = caption.empty() ? 0 : 3;
        show.CaptionFont.Color = 0xFFFFFF;
        show.Motion = {.On = motion, .Amount = 3, .Seed = 5, .HoldMs = 4000};
    }
};

// Where the two halves of the pair on `show` lie: its picture area less the gap in the middle.
std::pair<Rect, Rect> Halves(const ShowControl& show)
{
    const Rect& area = show.ImageRect;
    const int32_t middle = (area.Left + area.Right) / 2, gap = PairGap(show.Width());
    return {{area.Left, area.Top, middle - gap / 2, area.Bottom},
            {middle + gap / 2, area.Top, area.Right, area.Bottom}};
}

Bitmap24 Cut(const Bitmap24& picture, const Rect& r)
{
    Bitmap24 part(RectWidth(r), RectHeight(r));
    DrawBitmap(part, -r.Left, -r.Top, picture);
    return part;
}

bool Inside(const Rect& r, int32_t x, int32_t y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

// The pixels of `a` and `b` that differ lie inside `first` or `second`, and some differ inside each.
void ExpectChangedOnlyInside(const Bitmap24& a, const Bitmap24& b, const Rect& first, const Rect& second)
{
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    for (int32_t y = 0; y < a.Height(); ++y)
        for (int32_t x = 0; x < a.Width(); ++x)
            if (!Inside(first, x, y) && !Inside(second, x, y)) {
                ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << x << "," << y;
            }
    EXPECT_FALSE(Cut(a, first) == Cut(b, first)) << "the first half stood still";
    EXPECT_FALSE(Cut(a, second) == Cut(b, second)) << "the second half stood still";
}

class MotionTest : public ::testing::Test {
protected:
    MotionTest() : file(folder.Path() + "picture.bmp"), portrait(folder.Path() + "portrait.bmp")
    {
        testkit::WriteBmp(file, testkit::NumberedPicture(800, 600, 3));
        testkit::WriteBmp(portrait, testkit::NumberedPicture(300, 600, 4));
    }
    imagesaver::testing::TempFolder folder;
    std::string file, portrait;  // a landscape picture, and a portrait one to pair with itself
};

// The frame at a time is the same whether every frame before it was drawn
// or the ones between were skipped: the path is the clock's, not the frames'.
TEST_F(MotionTest, ASkippedFrameDoesNotShiftThePath)
{
    Moving everyFrame(file, true), skipping(file, true);
    const Bitmap24 still = everyFrame.show.ScreenBitmap();
    for (int i = 0; i < 25; ++i) everyFrame.Frame(20);
    skipping.Frame(100);
    skipping.Frame(400);
    ASSERT_TRUE(everyFrame.show.MotionWindow() && skipping.show.MotionWindow());
    EXPECT_EQ(*everyFrame.show.MotionWindow(), *skipping.show.MotionWindow());
    EXPECT_EQ(everyFrame.show.ScreenBitmap(), skipping.show.ScreenBitmap());
    EXPECT_NE(everyFrame.show.ScreenBitmap(), still);  // it has moved
}

// With the motion off a picture, or a portrait pair, holds still, frame after frame.
TEST_F(MotionTest, NothingMovesWithTheMotionOff)
{
    Moving single(file, false), pair(portrait, portrait, false);
    for (Moving* off : {&single, &pair}) {
        const Bitmap24 still = off->show.ScreenBitmap();
        for (int i = 0; i < 10; ++i) off->Frame(50);
        EXPECT_FALSE(off->show.MotionWindow());
        EXPECT_EQ(off->show.ScreenBitmap(), still);
    }
}

// The caption is drawn where it was composed, over the moving picture, at every frame.
TEST_F(MotionTest, TheCaptionStaysWhileThePictureMoves)
{
    Moving captioned(file, true, "CAPTION");
    const Rect block{(400 - 49) / 2, 300 - 23, (400 - 49) / 2 + 49, 300 - 10};
    for (int i = 0; i < 20; ++i) {
        captioned.Frame(100);
        const Bitmap24& screen = captioned.show.ScreenBitmap();
        for (int32_t y = block.Top; y < block.Bottom; ++y)
            for (int32_t x = block.Left; x < block.Right; ++x)
                ASSERT_EQ(screen.Pixel(x, y), (Bgr{255, 255, 255})) << "frame " << i << " at " << x << "," << y;
    }
}

// A portrait pair (one picture twice, so that a shared path would show as
// equal halves): each half moves on its own path inside its own place, the
// background, the gap and both captions stand still.
TEST_F(MotionTest, EachHalfOfAPairMovesOnItsOwn)
{
    Moving pair(portrait, portrait, true);
    const auto [first, second] = Halves(pair.show);
    ASSERT_EQ(RectWidth(first), RectWidth(second));
    // Each caption at the bottom, centred under its own half: "A" 7 pixels wide, "BB" 14.
    const int32_t a = first.Left + (RectWidth(first) - 7) / 2, bb = second.Left + (RectWidth(second) - 14) / 2;
    const Rect captions[] = {{a, 300 - 23, a + 7, 300 - 10}, {bb, 300 - 23, bb + 14, 300 - 10}};
    const Bitmap24 still = pair.show.ScreenBitmap();
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(::testing::Message() << "frame " << i);
        pair.Frame(700);
        const Bitmap24& screen = pair.show.ScreenBitmap();
        ExpectChangedOnlyInside(still, screen, first, second);
        // Above the captions, which differ, and their outlines.
        const Rect above{0, 0, RectWidth(first), captions[0].Top - 1};
        EXPECT_FALSE(Cut(screen, OffsetRect(above, first.Left, first.Top)) ==
                     Cut(screen, OffsetRect(above, second.Left, second.Top)))
            << "both halves on one path";
        for (const Rect& caption : captions)
            for (int32_t x = caption.Left; x < caption.Right; ++x)
                for (int32_t y = caption.Top; y < caption.Bottom; ++y)
                    ASSERT_EQ(screen.Pixel(x, y), (Bgr{255, 255, 255})) << x << "," << y;
    }
}

// Through a transition from one pair to the next, the halves of both go on
// moving: the leaving pair in OldImage, the coming one in NewImage.
TEST_F(MotionTest, BothPairsMoveThroughTheTransition)
{
    Moving pair(portrait, portrait, true);
    pair.Frame(1000);
    pair.show.Style = 1;
    pair.show.SetManual(true);
    pair.BringPair(portrait, portrait);
    ASSERT_TRUE(pair.show.Busy());
    const auto [first, second] = Halves(pair.show);
    pair.show.SetProgress(30);
    const Bitmap24 leaving = *pair.show.OldImage(), coming = *pair.show.NewImage();
    pair.host.clock.Advance(800);
    pair.show.SetProgress(31);
    {
        SCOPED_TRACE("leaving");
        ExpectChangedOnlyInside(leaving, *pair.show.OldImage(), first, second);
    }
    {
        SCOPED_TRACE("coming");
        ExpectChangedOnlyInside(coming, *pair.show.NewImage(), first, second);
    }
    pair.show.Stop();
}

}  // namespace
}  // namespace imagesaver
