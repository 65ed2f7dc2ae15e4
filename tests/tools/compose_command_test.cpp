// The compose command with a saver's settings file: the picture as that
// saver would show it (its background colour, blurred background, portrait
// pair with --next); the command line's own options still work alone.
#include "compose_command.h"

#include <gtest/gtest.h>

#include "image_files.h"
#include "testkit/picture_files.h"
#include "testkit/temp_folder.h"

namespace imagesaver {
namespace {

using testing::TempFolder;

class ComposeCommandTest : public ::testing::Test {
protected:
    ComposeCommandTest()
    {
        Bitmap24 red(60, 120), blue(60, 120);
        red.Fill(Bgr{0, 0, 255});
        blue.Fill(Bgr{255, 0, 0});
        testkit::WriteBmp(dir.Path() + "red.bmp", red);
        testkit::WriteBmp(dir.Path() + "blue.bmp", blue);
    }

    // Composes red.bmp for a 400 x 200 screen; the composed picture, empty when the command failed.
    Bitmap24 Compose(const std::string& set, std::vector<std::string> options)
    {
        dir.Write("s.002", "[Set]\r\n" + set + "[Pictures]\r\nred.bmp=1\r\n");
        std::vector<std::string> args{dir.Path() + "red.bmp", "--size", "400x200", "-o", dir.Path() + "out.bmp"};
        args.insert(args.end(), options.begin(), options.end());
        if (tool::ComposeCommand(args) != 0) return {};
        return tool::ReadImage(dir.Path() + "out.bmp");
    }

    TempFolder dir;
};

TEST_F(ComposeCommandTest, TheSettingsFileGivesTheSaversLook)
{
    const std::string settings = dir.Path() + "s.002", next = dir.Path() + "blue.bmp";
    struct Case {
        std::string set;
        std::vector<std::string> options;
        Bgr margin, right;  // at the left edge, and right of the centre
    } cases[] = {
        {"BackgroundColor=65280\r\n", {"--settings", settings}, Bgr{0, 255, 0}, Bgr{0, 255, 0}},
        {"BlurredBackground=1\r\n", {"--settings", settings}, Bgr{0, 0, 139}, Bgr{0, 0, 139}},
        {"BlurredBackground=1\r\nPortraitPairs=1\r\n",
         {"--settings", settings, "--next", next},
         Bgr{0, 0, 139},
         Bgr{255, 0, 0}},
        {"PortraitPairs=1\r\n", {"--settings", settings, "--next", next}, Bgr{}, Bgr{255, 0, 0}},
        {"PortraitPairs=0\r\n", {"--settings", settings, "--next", next}, Bgr{}, Bgr{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        const Bitmap24 out = Compose(c.set, c.options);
        ASSERT_EQ(out.Width(), 400);  // the whole screen
        ASSERT_EQ(out.Height(), 200);
        EXPECT_EQ(out.Pixel(2, 100), c.margin);
        EXPECT_EQ(out.Pixel(240, 100), c.right);
    }
}

TEST_F(ComposeCommandTest, WithoutSettingsThePictureAsComposed)
{
    const Bitmap24 out = Compose("", {});
    EXPECT_EQ(out.Width(), 60);
    EXPECT_EQ(out.Pixel(2, 100), (Bgr{0, 0, 255}));
}

TEST_F(ComposeCommandTest, AMissingSettingsFileOrPictureFails)
{
    EXPECT_TRUE(Compose("", {"--settings", dir.Path() + "none.002"}).Empty());
    EXPECT_NE(tool::ComposeCommand({dir.Path() + "none.bmp", "--size", "400x200", "-o", dir.Path() + "x.bmp",
                                    "--previous", dir.Path() + "red.bmp"}),
              0);
}

}  // namespace
}  // namespace imagesaver
