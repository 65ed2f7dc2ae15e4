// Loading and composing a picture for the next transition: fitting, placing,
// captions, widening and what a failed load leaves behind.
#include <gtest/gtest.h>

#include "base/random.h"
#include "platform/null/null_back_end.h"
#include "show/show_control.h"
#include "testkit/picture_files.h"
#include "testkit/picture_fixtures.h"
#include "testkit/temp_folder.h"
#include "testkit/test_show_host.h"

namespace imagesaver {
namespace {

using testkit::NumberedPicture;

// Measures every character as 7 x 13 pixels and records where text is drawn.
class FakeText final : public TextRenderer {
public:
    TextExtent Measure(const Font&, const std::string& text) override
    {
        return {static_cast<int32_t>(text.size()) * 7, height};
    }
    void Draw(Bitmap24&, int32_t x, int32_t y, const Font&, Bgr, const std::string& line) override
    {
        drawnAt = {x, y, 0, 0};
        lines.push_back(std::to_string(x) + "," + std::to_string(y) + " " + line);
    }
    int32_t height = 13;
    Rect drawnAt{-1, -1, 0, 0};
    std::vector<std::string> lines;  // "x,y text" of every draw
};

class CompositionTest : public ::testing::Test {
protected:
    CompositionTest()
    {
        show.SetAutoSize(false);
        show.SetBounds(0, 0, 400, 300);
        show.SetColor(0x000000);
    }
    std::string Bmp(const std::string& name, int32_t w, int32_t h)
    {
        const std::string path = folder.Path() + name;
        testkit::WriteBmp(path, NumberedPicture(w, h, 3));
        return path;
    }

    imagesaver::testing::TempFolder folder;
    testkit::TestShowHost host;
    FakeText text;
    ShowHost withText{host.parent, host.main, host.clock, host.pump, &text};
    ShowControl show{withText};
};

TEST(FittedSize, FitsByTheLargerRatio)
{
    struct Case {
        int32_t pw, ph, w, h;
        bool stretchSmall;
        std::optional<std::pair<int32_t, int32_t>> expected;
    } cases[] = {
        {2048, 1024, 1024, 768, false, std::pair{1024, 512}},
        {600, 1200, 1024, 768, false, std::pair{384, 768}},
        {512, 256, 1024, 768, true, std::pair{1024, 512}},
        {512, 256, 1024, 768, false, std::nullopt},
        {1600, 1200, 1920, 1080, false, std::pair{1440, 1080}},
        {1024, 768, 1024, 768, false, std::nullopt},
        {1024, 768, 1024, 768, true, std::pair{1024, 768}},
        // However long and thin, a picture keeps a pixel across.
        {2000, 1, 1024, 768, false, std::pair{1024, 1}},
        {1, 4000, 1024, 768, false, std::pair{1, 768}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FittedSize(c.pw, c.ph, c.w, c.h, c.stretchSmall), c.expected) << c.pw << "x" << c.ph;
}

TEST_F(CompositionTest, WidensToCoverThePreviousPicture)
{
    struct Case {
        int32_t previousW, previousH, w, h;
        int32_t resultW, resultH;
        Rect imageRect;
    } cases[] = {
        {800, 600, 640, 480, 803, 603, {82, 62, 722, 542}},
        {800, 600, 1024, 500, 1027, 603, {2, 52, 1026, 552}},
        {640, 480, 800, 600, 800, 600, {0, 0, 800, 600}},
    };
    for (const Case& c : cases) {
        show.SourcePicture.reset();
        show.LoadImageFile(Bmp("previous.bmp", c.previousW, c.previousH));
        show.LoadImageFile(Bmp("next.bmp", c.w, c.h));
        EXPECT_EQ(show.Picture().Width(), c.resultW);
        EXPECT_EQ(show.Picture().Height(), c.resultH);
        EXPECT_EQ(show.ImageRect, c.imageRect);
        const Bitmap24 loaded = NumberedPicture(c.w, c.h, 3);
        EXPECT_EQ(show.Picture().Graphic()->Pixel(c.imageRect.Left, c.imageRect.Top), loaded.Pixel(0, 0));
        EXPECT_EQ(show.Picture().Graphic()->Pixel(0, 0), (c.resultW > c.w ? Bgr{} : loaded.Pixel(0, 0)));
    }
}

TEST_F(CompositionTest, PreviewPicturesOutgrowTheControl)
{
    show.PreviewMode = true;
    show.LoadImageFile(Bmp("small.bmp", 100, 50));
    EXPECT_EQ(show.Picture().Width(), 403);
    EXPECT_EQ(show.Picture().Height(), 303);
}

TEST_F(CompositionTest, PlacesCaptions)
{
    show.CaptionText = "Caption";  // 49 x 13
    struct Case {
        uint8_t position;
        int32_t x, y, height;
        Rect expected;
    } cases[] = {
        {1, 0, 0, 13, {175, 260, 0, 0}},      // 10 below a centred 400 x 200 picture
        {1, 0, 0, 40, {175, 260, 0, 0}},      // just room below it
        {1, 0, 0, 41, {175, 249, 0, 0}},      // no room below: 10 above the control's bottom
        {2, 0, 0, 13, {175, 27, 0, 0}},       // 10 above it
        {2, 0, 0, 60, {175, 10, 0, 0}},       // too tall for the space above: at 10
        {3, 0, 0, 13, {175, 277, 0, 0}},      // bottom of the control
        {4, 0, 0, 13, {175, 10, 0, 0}},       // top
        {5, -20, 7, 13, {0, 7, 0, 0}},        // negative x raised to 0
        {5, 401, 301, 13, {351, 287, 0, 0}},  // past the right and bottom edges
    };
    for (const Case& c : cases) {
        show.CaptionPosition = c.position;
        show.CaptionX = c.x;
        show.CaptionY = c.y;
        text.height = c.height;
        show.SourcePicture.reset();
        show.LoadImageFile(Bmp("photo.bmp", 400, 200));
        EXPECT_EQ(text.drawnAt, c.expected) << int(c.position);
    }
}

// A caption made from the file's bytes, in two lines: each centred, the two
// together placed as one caption.
TEST_F(CompositionTest, CaptionsMadeFromTheFileCanHaveSeveralLines)
{
    show.CaptionText = "not this";
    size_t seen = 0;
    show.CaptionFromFile = [&seen](std::span<const uint8_t> file) {
        seen = file.size();
        return std::string("Paris\n14 March 2023");  // 35 and 91 pixels wide
    };
    show.CaptionPosition = 3;
    const std::string path = Bmp("photo.bmp", 400, 200);
    show.LoadImageFile(path);
    EXPECT_EQ(seen, folder.Read("photo.bmp").size());
    // Outlined: the last draw of each line is the line itself, 8 outline draws before it.
    ASSERT_EQ(text.lines.size(), 18u);
    EXPECT_EQ(text.lines[8], "182,264 Paris");  // the block is 91 x 26, 10 above the bottom
    EXPECT_EQ(text.lines[17], "154,277 14 March 2023");
}

// The platform's own text (GDI on Windows, FreeType on Linux) draws the caption.
TEST_F(CompositionTest, PlatformTextDrawsTheCaption)
{
    ShowControl captioned({host.parent, host.main, host.clock, host.pump, null::NullBackEnd().Text});
    captioned.SetAutoSize(false);
    captioned.SetBounds(0, 0, 400, 300);
    captioned.SetColor(0x000000);
    captioned.CaptionFont.Color = 0xFFFFFF;
    captioned.CaptionFont.Size = 12;
    captioned.CaptionText = "Harbour at dawn";
    captioned.CaptionPosition = 3;
    captioned.LoadImageFile(Bmp("photo.bmp", 200, 100));
    const TextExtent extent = null::NullBackEnd().Text->Measure(captioned.CaptionFont, captioned.CaptionText);
    ASSERT_GT(extent.Width, 50);
    const Bitmap24& picture = *captioned.Picture().Graphic();
    int inked = 0;
    for (int32_t y = 300 - extent.Height - 10; y < 290; ++y)
        for (int32_t x = 0; x < 400; ++x) inked += picture.Pixel(x, y) != Bgr{};
    EXPECT_GT(inked, 100);
    EXPECT_EQ(picture.Pixel(5, 295), Bgr{});  // only the glyphs cover the picture
}

TEST_F(CompositionTest, RandomPlacementStaysInside)
{
    show.RandomPlacement = true;
    ProcessRandom().Seed(11);
    const std::string path = Bmp("wide.bmp", 400, 100);  // as wide as the control: x is always 0
    for (int i = 0; i < 20; ++i) {
        show.SourcePicture.reset();
        show.LoadImageFile(path);
        const Bitmap24& picture = *show.Picture().Graphic();
        ASSERT_EQ(picture.Width(), 400);
        int32_t top = -1;
        for (int32_t y = 0; y < 300 && top < 0; ++y)
            if (picture.Pixel(0, y) != Bgr{}) top = y;
        EXPECT_EQ(picture.Pixel(0, top), NumberedPicture(400, 100, 3).Pixel(0, 0));
        EXPECT_LE(top, 199);
    }
}

TEST_F(CompositionTest, FailedLoadsKeepTheShowGoing)
{
    const std::string good = Bmp("good.bmp", 40, 30);
    show.ComposeOnLoad = false;
    show.LoadImageFile(good);
    ASSERT_TRUE(show.Picture().HasGraphic());

    show.LoadImageFile(folder.Write("notes.tif", "no picture"));  // no format claims it: Picture stays
    EXPECT_EQ(show.Picture().Width(), 40);
    EXPECT_EQ(show.Picture().Graphic()->Pixel(5, 5), NumberedPicture(40, 30, 3).Pixel(5, 5));

    show.LoadImageFile(folder.Write("broken.bmp", "BM not really"));  // a failed BMP leaves Picture as it was
    EXPECT_TRUE(show.Picture().HasGraphic());

    show.LoadImageFile(folder.Write("broken.jpg", "\xFF\xD8\xFF garbage"));  // a failed JPEG leaves an empty bitmap
    EXPECT_FALSE(show.Picture().HasGraphic());
    show.LoadImageFile(folder.Path() + "missing.JPEG");
    EXPECT_FALSE(show.Picture().HasGraphic());
}

TEST_F(CompositionTest, LargeJpegIsDecodedSmallerToTheSameFit)
{
    show.FitLargeImages = true;
    show.ComposeOnLoad = true;
    Bitmap24 photo(1200, 900);
    photo.Fill({40, 120, 200});
    const std::string path = folder.Path() + "photo.JPG";
    testkit::WriteJpeg(path, photo);
    show.LoadImageFile(path);
    EXPECT_EQ(show.ImageRect, (Rect{0, 0, 400, 300}));
    const Bgr centre = show.Picture().Graphic()->Pixel(200, 150);
    EXPECT_NEAR(centre.B, 40, 3);
    EXPECT_NEAR(centre.G, 120, 3);
    EXPECT_NEAR(centre.R, 200, 3);
}

// A phone's portrait photo is stored on its side with an EXIF orientation: it
// is fitted as it stands upright, and shrunk as it is decoded.
TEST_F(CompositionTest, PortraitPhotoIsFittedUpright)
{
    show.FitLargeImages = true;
    fixtures::ByteVector samples;  // stored 800 x 600: the left half red, the right half blue
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            samples.insert(samples.end(), {uint8_t(x < 400 ? 255 : 0), 0, uint8_t(x < 400 ? 0 : 255)});
    fixtures::ByteVector jpeg = fixtures::EncodeJpeg({800, 600, JCS_RGB, false, 90}, samples);
    const fixtures::ByteVector exif = fixtures::ExifJpegSegment(6, false);  // a quarter turn clockwise
    jpeg.insert(jpeg.begin() + 2, exif.begin(), exif.end());
    ASSERT_TRUE(show.LoadImageData("phone.jpg", jpeg));
    EXPECT_EQ(show.ImageRect, (Rect{0, 0, 225, 300}));  // 600 x 800 upright, fitted to the height
    const Bitmap24& picture = *show.Picture().Graphic();
    const int32_t left = (picture.Width() - 225) / 2;
    EXPECT_NEAR(picture.Pixel(left + 112, 40).R, 255, 40);  // the stored left half is now on top
    EXPECT_NEAR(picture.Pixel(left + 112, 260).B, 255, 40);
}

}  // namespace
}  // namespace imagesaver
