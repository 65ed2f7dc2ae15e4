#include "startup/load_settings.h"

#include <gtest/gtest.h>

#include "base/random.h"
#include "platform/null/null_back_end.h"
#include "testkit/fake_install_dir.h"
#include "testkit/temp_folder.h"

namespace imagesaver {
namespace {

using testing::FakeInstallDirSource;
using testing::TempFolder;

TEST(LoadSaverSettings, LoadsAFreshlyCopiedSaverWithItsPictures)
{
    TempFolder dir;
    dir.Write("sunrise.jpg", "x");
    dir.Write("Pictures of Rome.002",
              "[Set]\r\nImageInterval=7\r\nScrName=Rome\r\n[Pictures]\r\nC:\\Author\\sunrise.jpg=1\r\n"
              "C:\\Author\\missing.jpg=1\r\n[Music]\r\nhttp://radio/=1\r\n[Transitions]\r\n3=0\r\n");
    FakeInstallDirSource install;
    const StartupEnvironment env{dir.Path() + "Pictures of Rome.scr", *null::NullBackEnd().Files, install, 1234};
    SaverLocations loc;
    SaverSettings record;
    record.PictureList = {"stale"};
    LoadSaverSettings(env, loc, record);
    EXPECT_EQ(loc.SettingsFile, dir.Path() + "Pictures of Rome.002");
    EXPECT_EQ(record.ImageInterval, 7);
    EXPECT_EQ(record.ScrName, "Rome");
    EXPECT_EQ(record.PictureList, std::vector<std::string>{dir.Path() + "sunrise.jpg"});
    EXPECT_EQ(record.MusicList, std::vector<std::string>{"http://radio/"});
    EXPECT_FALSE(record.TransitionSet.Contains(1));
    EXPECT_EQ(ProcessRandom().CurrentSeed(), 1234u);
}

TEST(LoadSaverSettings, LoadsASettingsFileNamedOutright)
{
    // No executable beside it: the folder and the name are the settings file's,
    // whatever the executable is called, and a moved picture is found beside it.
    TempFolder dir;
    dir.Write("beach.jpg", "x");
    dir.Write("Holiday.002", "[Set]\r\nImageInterval=9\r\n[Pictures]\r\nD:\\Trip\\beach.jpg=1\r\n");
    FakeInstallDirSource install;
    StartupEnvironment env{"/usr/bin/imagesaver", *null::NullBackEnd().Files, install, 1};
    env.SettingsFile = dir.Path() + "Holiday.002";
    SaverLocations loc;
    SaverSettings record;
    LoadSaverSettings(env, loc, record);
    EXPECT_EQ(loc.SaverDir, dir.Path());
    EXPECT_EQ(loc.SettingsName, "Holiday");
    EXPECT_EQ(loc.SettingsFile, dir.Path() + "Holiday.002");
    EXPECT_EQ(record.ImageInterval, 9);
    EXPECT_EQ(record.PictureList, std::vector<std::string>{dir.Path() + "beach.jpg"});
}

TEST(LoadSaverSettings, MissingSettingsFileMeansDefaultsAndEmptyLists)
{
    TempFolder dir;
    FakeInstallDirSource install;
    const StartupEnvironment env{dir.Path() + "Lonely.scr", *null::NullBackEnd().Files, install, 1};
    SaverLocations loc;
    SaverSettings record;
    LoadSaverSettings(env, loc, record);
    EXPECT_TRUE(record.PictureList.empty());
    EXPECT_EQ(record.ScrName, "Screensaver Setting");
    EXPECT_EQ(record.TransitionSet.Count(), 123);
}

}  // namespace
}  // namespace imagesaver
