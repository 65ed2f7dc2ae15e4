// The drawing events of a frame: what a handler draws before the frame is
// the frame's old picture, and style 0 draws what its handler asks for.
#include <gtest/gtest.h>

#include "show/show_control.h"
#include "testkit/test_show_host.h"

namespace imagesaver {
namespace {

using testkit::NumberedPicture;
using testkit::TestShowHost;

class FrameEventsTest : public ::testing::Test {
protected:
    FrameEventsTest()
    {
        host.parent.control = &show;
        show.SetAutoSize(false);
        show.SetBounds(0, 0, 20, 10);
        show.Picture().Assign(NumberedPicture(20, 10, 1));
        show.SetManual(true);
    }

    TestShowHost host;
    ShowControl show{host.Host()};
    const Bgr grey{90, 90, 90};
};

TEST_F(FrameEventsTest, BeforeFrameDrawingIsTheOldPicture)
{
    show.Style = 5;  // wipe from the left
    show.OnBeforeNewFrame = [&](ShowControl&, Bitmap24&, FrameCanvas& screen) { screen.Bitmap.Fill(grey); };
    int afterCalls = 0;
    show.OnAfterNewFrame = [&](ShowControl&, Bitmap24& picture, FrameCanvas& screen) {
        ++afterCalls;
        EXPECT_EQ(screen.Bitmap.Pixel(0, 0), picture.Pixel(0, 0));
    };
    show.Start();
    show.SetProgress(50);
    EXPECT_EQ(afterCalls, 1);
    EXPECT_EQ(show.ScreenBitmap().Pixel(9, 5), show.NewImage()->Pixel(9, 5));
    EXPECT_EQ(show.ScreenBitmap().Pixel(10, 5), grey);
    EXPECT_EQ(show.ScreenBitmap().Pixel(19, 9), grey);
}

TEST_F(FrameEventsTest, CustomDrawComposesThroughItsClipRegion)
{
    show.Style = 0;
    show.OnCustomDraw = [&](ShowControl&, Bitmap24&, FrameCanvas& screen) {
        screen.Bitmap.Fill(grey);
        if (show.Progress() == 50) screen.ClipRegion = Region::Rectangle(0, 0, 5, 10);
    };
    show.Start();
    show.SetProgress(50);  // NewImage only inside the handler's clip region
    EXPECT_EQ(show.ScreenBitmap().Pixel(4, 3), show.NewImage()->Pixel(4, 3));
    EXPECT_EQ(show.ScreenBitmap().Pixel(5, 3), grey);
    show.SetProgress(60);  // no clip region: NewImage covers the frame
    EXPECT_EQ(show.ScreenBitmap(), *show.NewImage());
    show.SetProgress(0);  // the handler's frame stands
    EXPECT_EQ(show.ScreenBitmap().Pixel(0, 0), grey);
    EXPECT_TRUE(show.Busy());  // the handler decides the frames: nothing ends the transition
}

}  // namespace
}  // namespace imagesaver
