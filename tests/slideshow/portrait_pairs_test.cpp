// Portrait pairs in the slide show: a portrait comes in beside the next
// portrait the deck deals; an odd one out comes alone, and a landscape dealt
// while looking for a partner is shown next, never lost.
#include <gtest/gtest.h>

#include <set>

#include "platform/null/null_back_end.h"
#include "slideshow/slide_show.h"
#include "testkit/picture_files.h"
#include "testkit/quiet_settings.h"
#include "testkit/temp_folder.h"
#include "testkit/test_show_host.h"
#include "testkit/test_timers.h"

namespace imagesaver {
namespace {

using Slide = std::pair<std::string, std::string>;  // the picture and the one beside it

class PortraitPairsTest : public ::testing::Test {
protected:
    PortraitPairsTest()
    {
        random.Seed(7);
        settings.PortraitPairs = true;
    }

    // A portrait ("p...") or landscape ("l...") picture, named by its shape.
    std::string Picture(const std::string& name)
    {
        const bool portrait = name[0] == 'p';
        Bitmap24 picture(portrait ? 30 : 60, portrait ? 60 : 30);
        picture.Fill(Bgr{10, 20, 30});
        testkit::WriteBmp(folder.Path() + name + ".bmp", picture);
        return folder.Path() + name + ".bmp";
    }
    std::string Name(const std::string& path) const
    {
        return path.empty() ? "" : path.substr(folder.Path().size(), path.size() - folder.Path().size() - 4);
    }

    void Run(int32_t width, int32_t height)
    {
        slideShow = std::make_unique<SlideShow>(SlideShowPlatform{host.Host(), timers, *files, random}, settings,
                                                Rect{0, 0, width, height}, false);
        slideShow->Show().Threaded = false;
        host.parent.control = &slideShow->Show();
    }

    // The slides brought in, one per interval.
    std::vector<Slide> Slides(size_t count)
    {
        std::vector<Slide> slides;
        while (slides.size() < count) {
            const uint64_t ticks = slideShow->Ticks();
            while (slideShow->Ticks() == ticks || slideShow->WaitingForPicture()) {
                slideShow->Show().WaitForPreparation();
                const std::optional<uint64_t> due = timers.NextDue();
                if (!due) return slides;
                timers.Advance(*due);
            }
            slides.push_back({Name(slideShow->CurrentFile()), Name(slideShow->CurrentPartner())});
        }
        return slides;
    }

    imagesaver::testing::TempFolder folder;
    testkit::TestShowHost host;
    testkit::TestTimers timers{host.clock};
    RandomGenerator random;
    SaverSettings settings = testkit::QuietSettings();
    const FileSystem* files = null::NullBackEnd().Files;
    std::unique_ptr<SlideShow> slideShow;
};

// The partner is the next portrait within a few cards; the landscapes passed
// over come next in their order, and a portrait with none near comes alone.
TEST_F(PortraitPairsTest, InOrderTheNextPortraitPairsAndTheLandscapesPassedOverComeNext)
{
    for (const char* name : {"p1", "l2", "l3", "p4", "p5", "l6", "l7", "l8", "p9"})
        settings.PictureList.push_back(Picture(name));
    Run(64, 48);
    EXPECT_EQ(Slides(6),
              (std::vector<Slide>{{"p1", "p4"}, {"l2", ""}, {"l3", ""}, {"p5", ""}, {"l6", ""}, {"l7", ""}}));
}

TEST_F(PortraitPairsTest, OffOrOnAScreenTallerThanWideEveryPictureComesAlone)
{
    for (const char* name : {"p1", "p2", "p3"}) settings.PictureList.push_back(Picture(name));
    for (bool pairs : {false, true}) {
        settings.PortraitPairs = pairs;
        Run(pairs ? 48 : 64, pairs ? 64 : 48);
        EXPECT_EQ(Slides(3), (std::vector<Slide>{{"p1", ""}, {"p2", ""}, {"p3", ""}})) << pairs;
    }
}

TEST_F(PortraitPairsTest, ShuffledEveryPictureComesWithinARoundAndOnlyPortraitsPair)
{
    settings.RandomImage = true;
    const std::vector<std::string> names = {"p1", "p2", "p3", "l4", "l5", "l6", "p7"};
    for (const std::string& name : names) settings.PictureList.push_back(Picture(name));
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        random.Seed(seed);
        Run(64, 48);
        const std::vector<Slide> slides = Slides(names.size());
        std::set<std::string> shown;
        for (size_t i = 0; i < slides.size(); ++i) {
            const auto& [first, beside] = slides[i];
            if (!beside.empty()) {
                EXPECT_EQ(first[0], 'p') << seed;
                EXPECT_EQ(beside[0], 'p') << seed;
                EXPECT_NE(first, beside);
                shown.insert(beside);
            }
            shown.insert(first);
        }
        EXPECT_EQ(shown, std::set<std::string>(names.begin(), names.end())) << "seed " << seed;
    }
}

}  // namespace
}  // namespace imagesaver
