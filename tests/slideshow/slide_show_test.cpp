// The slide show's clock, its choice of pictures and styles, captions, and
// pictures that are missing, corrupt or stored inverted.
#include "slideshow/slide_show.h"

#include <gtest/gtest.h>

#include <set>

#include <filesystem>
#include <fstream>

#include "platform/null/null_back_end.h"
#include "settings/media_lists.h"
#include "platform/null/null_text.h"
#include "testkit/fake_file_system.h"
#include "testkit/picture_files.h"
#include "testkit/quiet_settings.h"
#include "testkit/temp_folder.h"
#include "testkit/test_show_host.h"
#include "testkit/test_timers.h"

namespace imagesaver {
namespace {

constexpr int32_t kWidth = 64, kHeight = 48;

Bitmap24 Solid(Bgr colour)
{
    Bitmap24 b(kWidth, kHeight);
    b.Fill(colour);
    return b;
}

class SlideShowTest : public ::testing::Test {
protected:
    SlideShowTest() { random.Seed(7); }

    std::string Bmp(const std::string& name, Bgr colour)
    {
        const std::string path = folder.Path() + name;
        testkit::WriteBmp(path, Solid(colour));
        return path;
    }

    // Runs the show with in-line transitions, so each one ends inside its tick.
    SlideShow& Run(bool inPreview = false)
    {
        slideShow = std::make_unique<SlideShow>(SlideShowPlatform{host.Host(), timers, *files, random}, settings,
                                                Rect{0, 0, kWidth, kHeight}, inPreview);
        slideShow->Show().Threaded = false;
        host.parent.control = &slideShow->Show();
        slideShow->Show().OnChange = [this](ShowControl&) {};
        return *slideShow;
    }

    // Moves time on to the next due tick of either timer, once the picture
    // being prepared has finished loading: the show as it runs when loading
    // takes no time.
    bool Step()
    {
        slideShow->Show().WaitForPreparation();
        const std::optional<uint64_t> due = timers.NextDue();
        if (!due) return false;
        timers.Advance(*due);
        return true;
    }

    // Moves time on until the next interval tick has brought its picture in
    // (or given up), and returns the picture it chose.
    std::string NextPicture()
    {
        const uint64_t ticks = slideShow->Ticks();
        while (slideShow->Ticks() == ticks || slideShow->WaitingForPicture())
            if (!Step()) return "<stopped>";
        return slideShow->CurrentFile();
    }

    // The bytes of a JPEG of one colour, each inverted, as an encrypted picture is stored.
    std::string InvertedJpeg(Bgr colour)
    {
        testkit::WriteJpeg(folder.Path() + "plain.jpg", Solid(colour), 95);
        std::string bytes = folder.Read("plain.jpg");
        std::filesystem::remove(folder.Path() + "plain.jpg");
        for (char& c : bytes) c = static_cast<char>(~c);
        return bytes;
    }

    Bgr ShownColour()
    {
        const Bitmap24& screen = slideShow->Show().ScreenBitmap();
        if (screen.Empty()) return {};
        return screen.Pixel(screen.Width() / 2, screen.Height() / 2);
    }

    imagesaver::testing::TempFolder folder;
    testkit::TestShowHost host;
    testkit::TestTimers timers{host.clock};
    RandomGenerator random;
    SaverSettings settings = testkit::QuietSettings();
    const FileSystem* files = null::NullBackEnd().Files;
    std::unique_ptr<SlideShow> slideShow;
};

const Bgr kRed{0, 0, 255}, kGreen{0, 255, 0}, kBlue{255, 0, 0};

TEST_F(SlideShowTest, FirstTickAfter100msThenTheIntervalCountsFromCompletion)
{
    settings.PictureList = {Bmp("a.bmp", kRed), Bmp("b.bmp", kGreen)};
    Run();
    slideShow->Show().Threaded = true;
    EXPECT_EQ(slideShow->IntervalTimer().Interval(), 100u);
    // The first picture loads meanwhile; the preparation timer finds it loaded.
    slideShow->Show().WaitForPreparation();
    timers.Advance(99);
    EXPECT_EQ(slideShow->CurrentFile(), "");
    timers.Advance(1);
    EXPECT_EQ(slideShow->CurrentFile(), settings.PictureList[0]);
    ASSERT_TRUE(slideShow->Show().Busy());
    // While the transition runs no timer runs, however long it takes; the
    // next picture is prepared once it has ended.
    EXPECT_EQ(timers.ArmedCount(), 0);
    EXPECT_EQ(slideShow->Show().PreparationState(), ShowControl::Preparation::None);
    host.main.WaitUntil([&] { return !slideShow->Show().Busy(); });
    EXPECT_TRUE(slideShow->IntervalTimer().Enabled());
    EXPECT_EQ(slideShow->IntervalTimer().Interval(), 2000u);
    EXPECT_NE(slideShow->Show().PreparationState(), ShowControl::Preparation::None);
    EXPECT_EQ(ShownColour(), kRed);
}

TEST_F(SlideShowTest, SequentialOrderWraps)
{
    settings.PictureList = {Bmp("a.bmp", kRed), Bmp("b.bmp", kGreen), Bmp("c.bmp", kBlue)};
    Run();
    const auto& p = settings.PictureList;
    for (const std::string& expected : {p[0], p[1], p[2], p[0], p[1]}) EXPECT_EQ(NextPicture(), expected);
    EXPECT_EQ(ShownColour(), kGreen);
}

TEST_F(SlideShowTest, RandomOrderNeverRepeatsTheCurrentPicture)
{
    const std::string a = Bmp("a.bmp", kRed), b = Bmp("b.bmp", kGreen);
    settings.RandomImage = true;
    settings.PictureList = {a, a, b};
    Run();
    std::string previous = NextPicture();
    for (int i = 0; i < 30; ++i) {
        const std::string next = NextPicture();
        EXPECT_NE(next, previous);
        previous = next;
    }
}

TEST_F(SlideShowTest, ShuffleShowsEveryPictureBeforeAnyRepeats)
{
    settings.RandomImage = true;
    for (int i = 0; i < 6; ++i) settings.PictureList.push_back(Bmp(std::to_string(i) + ".bmp", kRed));
    Run();
    for (int round = 0; round < 3; ++round) {
        std::set<std::string> shown;
        for (int i = 0; i < 6; ++i) shown.insert(NextPicture());
        EXPECT_EQ(shown.size(), 6u) << "round " << round;
    }
}

TEST_F(SlideShowTest, IdenticalEntriesAlwaysGiveTheFirst)
{
    const std::string a = Bmp("a.bmp", kRed);
    for (bool randomImage : {false, true}) {
        settings.RandomImage = randomImage;
        settings.PictureList = {a, a, a};
        Run();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(NextPicture(), a);
        EXPECT_EQ(slideShow->SequenceIndex(), -1);
    }
    EXPECT_TRUE(AllPicturesIdentical(PictureCatalog()));
    EXPECT_TRUE(AllPicturesIdentical(PictureCatalog({"x"}, PathStyle::Posix)));
    EXPECT_FALSE(AllPicturesIdentical(PictureCatalog({"x", "x", "X"}, PathStyle::Posix)));
}

TEST_F(SlideShowTest, StylesComeFromTheTransitionSet)
{
    settings.PictureList = {Bmp("a.bmp", kRed), Bmp("b.bmp", kGreen)};
    settings.TransitionSet = TransitionSet();
    Run();
    NextPicture();
    EXPECT_EQ(slideShow->Show().Style, 0);
    EXPECT_EQ(ShownColour(), kRed);

    settings.TransitionSet.Add(17);
    settings.TransitionSet.Add(127);
    for (int i = 0; i < 10; ++i) {
        NextPicture();
        EXPECT_TRUE(slideShow->Show().Style == 17 || slideShow->Show().Style == 127) << int(slideShow->Show().Style);
    }
}

TEST_F(SlideShowTest, EffectSpeedSetsStepAndDelay)
{
    // Out of range, the control keeps its own initial pace: 4 % per frame, 30 ms.
    struct Case {
        int32_t speed, step, delay;
    } cases[] = {{1, 10, 1}, {2, 6, 20}, {3, 4, 30}, {4, 2, 30}, {5, 1, 30}, {0, 4, 30}, {6, 4, 30}};
    for (const Case& c : cases) {
        settings.EffectSpeed = c.speed;
        Run();
        EXPECT_EQ(slideShow->Show().Step(), c.step) << c.speed;
        EXPECT_EQ(slideShow->Show().Delay(), c.delay) << c.speed;
    }
}

TEST_F(SlideShowTest, IntervalZeroStopsOnTheFirstPicture)
{
    settings.ImageInterval = 0;
    settings.PictureList = {Bmp("a.bmp", kRed), Bmp("b.bmp", kGreen)};
    Run();
    EXPECT_EQ(NextPicture(), settings.PictureList[0]);
    timers.Advance(1'000'000);
    EXPECT_EQ(slideShow->CurrentFile(), settings.PictureList[0]);
    EXPECT_EQ(ShownColour(), kRed);
}

// Entries that cannot be shown (missing, undecodable, empty, of a type the
// show does not take) are passed over within the same tick: the next good
// picture comes in at once, and no transition brings a picture onto itself.
TEST_F(SlideShowTest, PicturesThatCannotBeShownArePassedOverAtOnce)
{
    const std::string corrupt = folder.Write("broken.jpg", "\xFF\xD8\xFF\xE0 this is no picture");
    const std::string empty = folder.Write("empty.png", "");
    const std::string text = folder.Write("notes.txt", "not a picture");
    settings.PictureList = {Bmp("a.bmp", kRed), folder.Path() + "gone.bmp", corrupt, empty, text, Bmp("c.bmp", kGreen)};
    Run();
    int completed = 0;
    EXPECT_EQ(NextPicture(), settings.PictureList[0]);
    EXPECT_EQ(ShownColour(), kRed);
    slideShow->Show().OnComplete = [&, previous = slideShow->Show().OnComplete](ShowControl& s) {
        ++completed;
        previous(s);
    };
    EXPECT_EQ(NextPicture(), settings.PictureList[5]);  // one interval from red to green
    EXPECT_EQ(ShownColour(), kGreen);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(NextPicture(), settings.PictureList[0]);
    EXPECT_EQ(ShownColour(), kRed);
}

// A list of nothing but bad entries tries each once a tick, starts no
// transition, keeps the timer going and puts a message on screen.
TEST_F(SlideShowTest, NothingToShowPutsAMessageOnScreen)
{
    const std::string corrupt = folder.Write("broken.jpg", "\xFF\xD8\xFF\xE0 this is no picture");
    settings.PictureList = {corrupt, folder.Path() + "gone.bmp"};
    null::NullText text;  // draws each character as a box
    ShowHost withText = host.Host();
    withText.Text = &text;
    slideShow = std::make_unique<SlideShow>(SlideShowPlatform{withText, timers, *files, random}, settings,
                                            Rect{0, 0, kWidth, kHeight}, false);
    slideShow->Show().Threaded = false;
    host.parent.control = &slideShow->Show();
    NextPicture();
    EXPECT_FALSE(slideShow->Show().Busy());
    // The timer goes on: a file may turn up.
    EXPECT_TRUE(slideShow->IntervalTimer().Enabled());
    EXPECT_EQ(slideShow->IntervalTimer().Interval(), 2000u);
    const Bitmap24& screen = slideShow->Show().ScreenBitmap();
    ASSERT_FALSE(screen.Empty());
    int lit = 0;
    for (int32_t y = 0; y < screen.Height(); ++y)
        for (int32_t x = 0; x < screen.Width(); ++x) lit += screen.Pixel(x, y).R > 128 ? 1 : 0;
    EXPECT_GT(lit, 0);  // the message, light on the black background
    EXPECT_EQ(NothingToShowLines(PictureCatalog(settings.PictureList, PathStyle::Posix)).back(), corrupt);
    EXPECT_EQ(NothingToShowLines(PictureCatalog()).size(), 2u);
}

TEST_F(SlideShowTest, AnInvertedJpegShowsWithoutAnyFileWritten)
{
    const std::string stored = folder.Write("secret.jpg", InvertedJpeg(kGreen));
    settings.ImageEncrypt = true;
    settings.PictureList = {stored};
    Run();
    NextPicture();
    const Bgr shown = ShownColour();
    EXPECT_NEAR(shown.G, 255, 4);
    EXPECT_NEAR(shown.R, 0, 4);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(SlideShowTest, AnInvertedPictureIsReadThroughTheFileSystem)
{
    imagesaver::testing::FakeFileSystem fake(PathStyle::Windows);
    fake.AddFile("C:\\Pictures\\secret.jpg", InvertedJpeg(kGreen));  // on no disk
    files = &fake;
    settings.ImageEncrypt = true;
    settings.PictureList = {"C:\\Pictures\\secret.jpg"};
    Run();
    NextPicture();
    EXPECT_NEAR(ShownColour().G, 255, 4);
    EXPECT_NEAR(ShownColour().R, 0, 4);
    slideShow.reset();  // the next picture is being read through `fake`, which goes first
}

TEST(SlideShowCaption, TextsFromTheSettings)
{
    SaverSettings s;
    s.Position = 3;
    s.AdditionalText = "Trip: ";
    const std::string path = "C:\\Pics\\sea.jpg";
    struct Case {
        bool name, folder, ext, additional, forceHide;
        uint8_t position;
        bool preview;
        const char* expected;
    } cases[] = {
        {true, true, true, true, false, 3, false, "Trip: C:\\Pics\\sea.jpg"},
        {true, false, false, true, false, 3, false, "Trip: sea"},
        {true, false, true, false, false, 3, false, "sea.jpg"},
        {false, true, true, true, false, 3, false, "Trip: "},
        {true, true, true, true, true, 3, false, ""},
        {true, true, true, true, false, 0, false, ""},
        {true, true, true, true, false, 3, true, ""},
    };
    for (const Case& c : cases) {
        s.IncludeFilename = c.name;
        s.Filepath = c.folder;
        s.FileExt = c.ext;
        s.IncludeAdditionalText = c.additional;
        s.ForceHide = c.forceHide;
        s.Position = c.position;
        EXPECT_EQ(CaptionFor(s, path, PathStyle::Windows, c.preview), c.expected);
    }
    s.IncludeAdditionalText = false;
    s.Filepath = s.FileExt = false;
    EXPECT_EQ(CaptionFor(s, "C:\\a.jpg.jpg", PathStyle::Windows, false), "a");
}

// A background picture named by a network path (one that starts with two
// separators, here a local file's: "\\\\?\\C:\\..." on Windows, "//tmp/..." elsewhere)
// is used only when network paths are allowed.
TEST_F(SlideShowTest, BackgroundPictureOnANetworkPathOnlyWhenAllowed)
{
    const std::string local = Bmp("back.bmp", kBlue);
    settings.Back_Image_Filename = (files->Style() == PathStyle::Windows ? "\\\\?\\" : "/") + local;
    ASSERT_TRUE(IsNetworkPath(settings.Back_Image_Filename));
    settings.Back_Mode_UseColor = false;
    for (bool allowed : {false, true}) {
        settings.AllowNetworkPaths = allowed;
        Run();
        EXPECT_EQ(slideShow->Show().BackgroundFill, allowed ? BackgroundMode::Tiled : BackgroundMode::None) << allowed;
    }
}

TEST_F(SlideShowTest, BackgroundPictureOnlyWhenWantedAndLoadable)
{
    const std::string good = Bmp("back.bmp", kBlue);
    const std::string bad = folder.Write("back.jpg", "not a picture");
    struct Case {
        std::string file;
        bool useColor, tiled, preview;
        BackgroundMode fill;
    } cases[] = {
        {good, false, true, false, BackgroundMode::Tiled},
        {good, false, false, false, BackgroundMode::Stretched},
        {good, true, true, false, BackgroundMode::None},
        {good, false, true, true, BackgroundMode::None},
        {bad, false, true, false, BackgroundMode::None},
        {folder.Path() + "none.bmp", false, true, false, BackgroundMode::None},
    };
    for (const Case& c : cases) {
        settings.Back_Image_Filename = c.file;
        settings.Back_Mode_UseColor = c.useColor;
        settings.Back_Image_UseTiled = c.tiled;
        Run(c.preview);
        EXPECT_EQ(slideShow->Show().BackgroundFill, c.fill) << c.file << c.preview;
    }
}

}  // namespace
}  // namespace imagesaver
