// Pan and zoom on the show control: the picture on screen moves by the clock
// between transitions, its caption stays where it is, and nothing moves with
// the motion off.
#include <gtest/gtest.h>

#include <memory>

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
// shown fitted), brought in with a cut so that it holds at once.
class Moving {
public:
    Moving(const std::string& file, bool motion, const std::string& caption = "")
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
        EXPECT_TRUE(show.LoadImageFile(file));
        show.Start();
        EXPECT_FALSE(show.Busy());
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
};

class MotionTest : public ::testing::Test {
protected:
    MotionTest() : file(folder.Path() + "picture.bmp")
    {
        testkit::WriteBmp(file, testkit::NumberedPicture(800, 600, 3));
    }
    imagesaver::testing::TempFolder folder;
    std::string file;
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

// With the motion off the picture holds still, frame after frame.
TEST_F(MotionTest, NothingMovesWithTheMotionOff)
{
    Moving off(file, false);
    const Bitmap24 still = off.show.ScreenBitmap();
    for (int i = 0; i < 10; ++i) off.Frame(50);
    EXPECT_FALSE(off.show.MotionWindow());
    EXPECT_EQ(off.show.ScreenBitmap(), still);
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

}  // namespace
}  // namespace imagesaver
