/*
 * Drives LoadSaverSettings with a StartupEnvironment (an executable or settings-file path, the
 * null back end's file system, an install-dir source and a seed) and checks both where it settled
 * (SaverLocations) and what it wrote into the record. The settings file is looked for beside the
 * executable under its base name with ".002", then in the user's settings folder; without either,
 * the user's pictures folder stands in. Picture entries whose recorded path is gone are looked up
 * by name beside the settings file, and values left in the record by an earlier load never survive
 * a new one.
 */
#include "startup/load_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/random.h"
#include "platform/null/null_back_end.h"
#include "testkit/fake_install_dir.h"
#include "testkit/temp_folder.h"

namespace imagesaver {
namespace {

using testing::FakeInstallDirSource;
using testing::TempFolder;

// A freshly copied saver's settings still name the author's folders; the picture present beside
// the .scr is found there, and the missing one is dropped.
TEST(LoadSaverSettings, LoadsAFreshlyCopiedSaverWithItsPictures)
{
    TempFolder dir;
    dir.Write("sunrise.jpg", "x");
    dir.Write("Pictures of Rome.002",
              "[Set]\r\nImageInterval=7\r\nScrName=Rome\r\n[Pictures]\r\nC:\\Author\\sunrise.jpg=1\r\n"
              "C:\\Author\\missing.jpg=1\r\n[Music]\r\nhttp://radio/=1\r\n[Transitions]\r\n3=0\r\n");
    FakeInstallDirSource install;
    // Arguments are the .scr path, the file system, the install source and the seed, which later
    // becomes the process generator's seed.
    const StartupEnvironment env{dir.Path() + "Pictures of Rome.scr", *null::NullBackEnd().Files, install, 1234};
    SaverLocations loc;
    SaverSettings record;
    // A stale entry to show the loaded list replaces the record's old one instead of being merged
    // into it.
    record.PictureList = {"stale"};
    LoadSaverSettings(env, loc, record);
    EXPECT_EQ(loc.SettingsFile, dir.Path() + "Pictures of Rome.002");
    EXPECT_EQ(record.ImageInterval, 7);
    EXPECT_EQ(record.ScrName, "Rome");
    EXPECT_EQ(record.PictureList, std::vector<std::string>{dir.Path() + "sunrise.jpg"});
    EXPECT_EQ(record.MusicList, std::vector<std::string>{"http://radio/"});
    // Transition 1 is not named in the [Transitions] section, and it is not in the loaded set.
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
    // The executable path is in no temp folder, so the explicit SettingsFile alone decides the
    // folder and the name.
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

// With no .002 file, the record keeps its default caption name and the default transition set of
// 123.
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

// A saver with no settings file of its own: the one of its name in the
// user's settings folder, else the user's pictures with their subfolders.
TEST(LoadSaverSettings, ASaverWithoutItsSettingsFileFallsBackToTheUsersOwn)
{
    TempFolder saver, user, pictures;
    FakeInstallDirSource install;
    StartupEnvironment env{saver.Path() + "Lonely.scr", *null::NullBackEnd().Files, install, 1};
    // With no settings file anywhere, the pictures folder becomes the single picture entry and
    // subfolders are turned on.
    env.DeferPictureFolders = true;
    env.UserSettingsFolder = user.Path();
    env.UserPicturesFolder = pictures.Path();
    SaverLocations loc;
    SaverSettings record;
    LoadSaverSettings(env, loc, record);
    // The path points into the user's folder even though no file exists there yet.
    EXPECT_EQ(loc.SettingsFile, user.Path() + "Lonely.002");  // where its dialog writes
    EXPECT_EQ(record.PictureList, std::vector<std::string>{pictures.Path()});
    EXPECT_TRUE(record.IncludeSubfolders);
    EXPECT_EQ(record.ImageInterval, 3);

    // The entry is a folder made in the saver's directory; it comes back with a trailing
    // separator, and this file leaves subfolders off.
    user.Write("Lonely.002", "[Set]\r\nImageInterval=8\r\n[Pictures]\r\n" + saver.MakeFolder("mine") + "=1\r\n");
    LoadSaverSettings(env, loc, record);
    EXPECT_EQ(record.ImageInterval, 8);
    EXPECT_EQ(record.PictureList, std::vector<std::string>{saver.Path() + "mine" + saver.Path().back()});
    EXPECT_FALSE(record.IncludeSubfolders);

    // Something else in the place of its own file keeps that place its own.
    saver.MakeFolder("Lonely.002");
    // A folder in place of the saver's own file still counts as present, so the user's file is no
    // longer chosen.
    LoadSaverSettings(env, loc, record);
    EXPECT_EQ(loc.SettingsFile, saver.Path() + "Lonely.002");
    std::filesystem::remove(std::filesystem::u8path(saver.Path() + "Lonely.002"));

    // The saver's own file, once there, is the one read.
    saver.Write("Lonely.002", "[Set]\r\nImageInterval=5\r\n");
    // The saver's own file wins over the user's, and having no [Pictures] section it leaves the
    // list empty, with nothing carried over.
    LoadSaverSettings(env, loc, record);
    EXPECT_EQ(loc.SettingsFile, saver.Path() + "Lonely.002");
    EXPECT_EQ(record.ImageInterval, 5);
    EXPECT_TRUE(record.PictureList.empty());
}

TEST(LoadSaverSettings, AFolderShownOnItsOwnHasTheDefaultsAndItsSubfolders)
{
    TempFolder dir;
    dir.Write("a.jpg", "x");
    FakeInstallDirSource install;
    StartupEnvironment env{"/usr/bin/imagesaver", *null::NullBackEnd().Files, install, 1};
    // FolderOnly names a folder to show by itself, with no settings file involved.
    env.FolderOnly = dir.Path();
    SaverLocations loc;
    SaverSettings record;
    // Stale values, to show folder-only mode resets the interval to 3 and clears music rather than
    // keeping them.
    record.ImageInterval = 99;
    record.MusicList = {"stale.mp3"};
    LoadSaverSettings(env, loc, record);
    EXPECT_EQ(loc.SettingsFile, dir.Path());  // the key of its index
    EXPECT_EQ(record.ImageInterval, 3);
    EXPECT_TRUE(record.MusicList.empty());
    EXPECT_EQ(record.PictureList, std::vector<std::string>{dir.Path()});
    EXPECT_TRUE(record.IncludeSubfolders);
}

}  // namespace
}  // namespace imagesaver
