// Settings files that are not what the building tool writes still load: each
// setting takes its default where its value is unusable.
#include <gtest/gtest.h>

#include "base/random.h"
#include "settings/media_lists.h"
#include "settings/settings_io.h"
#include "testkit/fake_file_system.h"
#include "testkit/temp_folder.h"

namespace imagesaver {
namespace {

using testing::TempFolder;

// The text goes through the same steps as a real load: every media list section first, then the
// other settings, all into a fresh record.
SaverSettings LoadEverything(const std::string& text)
{
    TempFolder dir;
    IniFile file(dir.Write("s.002", text));
    testing::FakeFileSystem fs(PathStyle::Windows);
    SaverLocations loc;
    SaverSettings record;
    for (const MediaSection& section : MediaSections()) LoadMediaList(file, section, record, fs, loc);
    ReadSettings(record, file);
    return record;
}

TEST(BadSettingsFile, BinaryGarbageGivesDefaults)
{
    // The fixed seed makes the garbage identical on every run, so any failure repeats.
    RandomGenerator random(99);
    std::string garbage(256 * 1024, '\0');
    for (char& c : garbage) c = static_cast<char>(random.Random(256));
    // A [Set] section with a non-numeric value follows the garbage, so ImageInterval is found but
    // unusable and takes its default 3.
    garbage += "\n[Set]\nImageInterval=\x01\xff\n";
    SaverSettings r = LoadEverything(garbage);
    EXPECT_EQ(r.ImageInterval, 3);
    EXPECT_EQ(r.TransitionSet, TransitionSet::Standard());  // the garbage holds no [Transitions] section
}

TEST(BadSettingsFile, VeryLongLinesAreCutNotFatal)
{
    // Three million characters is far past the 2047-character value limit: ScrName is cut to 2047,
    // ImageInterval holds no usable number, and X=5 afterwards still reads.
    const std::string huge(3'000'000, 'A');
    SaverSettings r = LoadEverything("[Set]\r\nScrName=" + huge + "\r\nImageInterval=" + huge + "\r\n" + huge +
                                     "\r\n[Pictures]\r\n" + huge + "=1\r\n[Caption]\r\nX=5\r\n");
    EXPECT_EQ(r.ScrName, std::string(2047, 'A'));
    EXPECT_EQ(r.ImageInterval, 3);
    EXPECT_EQ(r.X, 5);
    EXPECT_TRUE(r.PictureList.empty());
}

TEST(BadSettingsFile, NoSectionsAtAll)
{
    // Keys above every header belong to the unnamed section, so none reach [Set].
    SaverSettings r = LoadEverything("ImageInterval=9\r\nScrName=x\r\n3=0\r\n");
    EXPECT_EQ(r.ImageInterval, 3);
    EXPECT_EQ(r.ScrName, "Screensaver Setting");
    EXPECT_EQ(r.TransitionSet, TransitionSet::Standard());
}

TEST(BadSettingsFile, HundredThousandKeys)
{
    std::string text;
    for (const char* section : {"Set", "Transitions", "Pictures"}) {
        text += std::string("[") + section + "]\r\n";
        // Transitions keys are bare numbers; the other sections get a "k" prefix.
        const std::string prefix = std::string(section) == "Transitions" ? "" : "k";
        // 100000 / 3 gives 33333 keys in each of the three sections.
        for (int i = 0; i < 100000 / 3; ++i) text += prefix + std::to_string(i) + "=0\r\n";
    }
    text += "[Caption]\r\nPosition=2\r\n";
    SaverSettings r = LoadEverything(text);
    // Position comes after every generated key and still reads.
    EXPECT_EQ(r.Position, 2);
    EXPECT_EQ(r.ImageInterval, 3);
    EXPECT_TRUE(r.TransitionSet.Empty());  // the listed keys 0..383 switch every style off
    EXPECT_TRUE(r.PictureList.empty());
}

}  // namespace
}  // namespace imagesaver
