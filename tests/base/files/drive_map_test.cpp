/*
 * Tests a file-system wrapper that rewrites Windows drive paths into host paths for the drives it
 * has been given, over an in-memory fake disk that uses POSIX paths. Each test first registers
 * drives with MapDrive and then checks one of three results: the rewritten path from Map, a
 * whole-file read through ReadAll, or the media list that LoadMediaList builds from a settings
 * file. Paths on an unmapped drive, POSIX paths and URLs pass through unchanged, so a read of them
 * asks the wrapped disk for exactly the text written.
 */
#include "base/files/drive_map.h"

#include <gtest/gtest.h>

#include "settings/media_lists.h"
#include "testkit/fake_file_system.h"
#include "testkit/temp_folder.h"

namespace imagesaver {
namespace {

using testing::FakeFileSystem;

TEST(DriveMap, MapsOnlyMappedDrivesWhateverTheLetterCase)
{
    FakeFileSystem disk(PathStyle::Posix);
    DriveMappedFileSystem fs(disk);
    // The letter is accepted in either case. Only letters can be mapped, and an empty target is
    // refused.
    EXPECT_TRUE(fs.MapDrive('z', "/"));
    EXPECT_TRUE(fs.MapDrive('C', "/mnt/c/"));
    EXPECT_FALSE(fs.MapDrive('1', "/x"));
    EXPECT_FALSE(fs.MapDrive('D', ""));
    struct Case {
        const char* Path;
        const char* Mapped;
    };
    for (const Case& c : {
             // Only the drive prefix and its first backslash are replaced by the target, so "Z:\"
             // plus "photos\2024\" becomes "/photos\2024\". The backslashes after it are left as
             // written.
             Case{"Z:\\photos\\2024\\", "/photos\\2024\\"},
             Case{"z:\\a.jpg", "/a.jpg"},
             Case{"C:\\Users\\me\\a.jpg", "/mnt/c/Users\\me\\a.jpg"},
             Case{"C:a.jpg", "/mnt/c/a.jpg"},
             Case{"D:\\a.jpg", "D:\\a.jpg"},  // not mapped
             Case{"/home/a.jpg", "/home/a.jpg"},
             Case{"http://x/a.jpg", "http://x/a.jpg"},
         }) {
        EXPECT_EQ(fs.Map(c.Path), c.Mapped) << c.Path;
    }
    // DriveLetter reports the letter in upper case and returns 0 for a path with no drive, such as
    // a UNC share.
    EXPECT_EQ(DriveMappedFileSystem::DriveLetter("q:\\"), 'Q');
    EXPECT_EQ(DriveMappedFileSystem::DriveLetter("\\\\server\\share"), 0);
}

TEST(DriveMap, ReadsAWholeFileFromTheMappedFolder)
{
    FakeFileSystem disk(PathStyle::Posix);
    disk.AddFile("/nas/photos/a.jpg", "mapped");
    // The fake disk also holds a file literally named "D:\a.jpg", so the read below succeeds only
    // if the unmapped path reaches the disk unchanged.
    disk.AddFile("D:\\a.jpg", "as written");
    DriveMappedFileSystem fs(disk);
    fs.MapDrive('Z', "/nas");
    const auto Text = [&fs](const char* path) -> std::optional<std::string> {
        const std::optional<std::vector<uint8_t>> bytes = fs.ReadAll(path);
        if (!bytes) return std::nullopt;
        return std::string(bytes->begin(), bytes->end());
    };
    EXPECT_EQ(Text("z:\\photos\\a.jpg"), "mapped");
    EXPECT_EQ(Text("D:\\a.jpg"), "as written");     // not mapped: asked as it is
    // Both a folder and a missing file read as nullopt rather than as an empty buffer.
    EXPECT_EQ(Text("Z:\\photos\\"), std::nullopt);  // a folder
    EXPECT_EQ(Text("Z:\\photos\\b.jpg"), std::nullopt);
}

// A settings file written on Windows, read on Linux with its drive mapped:
// folders expand and the lists keep the paths as written.
TEST(DriveMap, MediaListsOfAWindowsSettingsFileResolve)
{
    FakeFileSystem disk(PathStyle::Posix);
    disk.AddFile("/nas/photos/a.jpg");
    disk.AddFile("/nas/photos/b.gif");
    disk.AddFile("/nas/single.jpg");
    DriveMappedFileSystem fs(disk);
    fs.MapDrive('Z', "/nas");
    SaverLocations loc;
    loc.SaverDir = "/savers/";
    loc.InstallDir = "/usr/share/imagesaver/";
    testing::TempFolder dir;
    // The lines end in CRLF, as a file saved on Windows would. Y: is never mapped and no such file
    // exists, so "Y:\other.jpg" is left out of the list.
    IniFile file(dir.Write("s.002", "[Pictures]\r\nZ:\\photos\\=1\r\nZ:\\single.jpg=1\r\nY:\\other.jpg=1\r\n"));
    SaverSettings record;
    LoadMediaList(file, MediaSections()[0], record, fs, loc);
    EXPECT_EQ(record.PictureList,
              (std::vector<std::string>{"Z:\\photos\\a.jpg", "Z:\\photos\\b.gif", "Z:\\single.jpg"}));
}

}  // namespace
}  // namespace imagesaver
