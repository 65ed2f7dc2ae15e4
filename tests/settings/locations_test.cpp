/*
 * Checks how LocateSettingsFile derives a saver's folder, settings name, settings file, temporary
 * image base and install folder from the saver's own path. Each test builds a fresh FakeFileSystem
 * of one path style and a FakeInstallDirSource, seeds files, folders or install records where
 * needed, and compares fields of the returned SaverLocations. Nothing touches the host's disk.
 */
#include "settings/locations.h"

#include <gtest/gtest.h>

#include "testkit/fake_file_system.h"
#include "testkit/fake_install_dir.h"

namespace imagesaver {
namespace {

using testing::FakeFileSystem;
using testing::FakeInstallDirSource;

TEST(LocateSettingsFile, NamesTheSettingsFileAfterTheSaver)
{
    FakeFileSystem fs(PathStyle::Windows);
    FakeInstallDirSource install;
    // The settings file is SaverDir plus SettingsName plus ".002". The temporary image base sits
    // in the same folder.
    SaverLocations loc = LocateSettingsFile("C:\\Savers\\Pictures of Rome.scr", fs, install);
    EXPECT_EQ(loc.SaverDir, "C:\\Savers\\");
    EXPECT_EQ(loc.SettingsName, "Pictures of Rome");
    EXPECT_EQ(loc.SettingsFile, "C:\\Savers\\Pictures of Rome.002");
    EXPECT_EQ(loc.TempImageBase, "C:\\Savers\\tempimagefile");
    // The settings name is cut at the first dot, not the last, so "my.screen.scr" gives "my"
    // rather than "my.screen".
    EXPECT_EQ(LocateSettingsFile("C:\\Savers\\my.screen.scr", fs, install).SettingsName, "my");
}

TEST(LocateSettingsFile, WidensAShortNameToTheFirstMatchingSettingsFile)
{
    FakeFileSystem fs(PathStyle::Windows);
    FakeInstallDirSource install;
    // With no matching settings file beside it, a short name such as "PICTUR~1" is kept as it
    // stands.
    EXPECT_EQ(LocateSettingsFile("C:\\Savers\\PICTUR~1.SCR", fs, install).SettingsName, "PICTUR~1");
    // A matching ".txt" file and a folder that ends in ".002" are both passed over; only a file
    // with the ".002" extension can widen the name.
    fs.AddFile("C:\\Savers\\Pictures.txt");
    fs.AddFolder("C:\\Savers\\Pictures dir.002");
    fs.AddFile("C:\\Savers\\Pictures of Rome.002");
    fs.AddFile("C:\\Savers\\Pictures of Paris.002");
    SaverLocations loc = LocateSettingsFile("C:\\Savers\\PICTUR~1.SCR", fs, install);
    // Rome wins over Paris even though Paris sorts first, so the match follows the fake's listing
    // order, not the alphabet.
    EXPECT_EQ(loc.SettingsName, "Pictures of Rome");
    EXPECT_EQ(loc.SettingsFile, "C:\\Savers\\Pictures of Rome.002");
}

TEST(LocateSettingsFile, FindsTheInstallFolder)
{
    // Each case gives the install records, whether the preferred install folder exists, and the
    // InstallDir expected for a saver named "Rome".
    struct Case {
        std::map<std::string, std::string> records;
        bool preferredExists;
        const char* installDir;
    } cases[] = {
        {{{"Rome", "D:\\Tool"}, {"GlintPro", "E:\\Glint"}}, false, "D:\\Tool\\"},
        {{{"GlintPro", "E:\\Glint"}}, false, "E:\\Glint\\"},
        {{{"GlintPro", "E:\\Glint\\"}}, false, "E:\\Glint\\\\"},
        {{{"Rome", ""}, {"GlintPro", "E:\\Glint"}}, false, "C:\\Program Files\\brisko\\Screensaver\\"},
        {{{"Rome", "D:"}}, true, "D:\\"},
        {{{"Rome", "D"}}, true, "C:\\Program Files\\brisko\\Rozezedoruv Uva\\"},
        {{}, true, "C:\\Program Files\\brisko\\Rozezedoruv Uva\\"},
        {{}, false, "C:\\Program Files\\brisko\\Screensaver\\"},
    };
    // Worked through the table: a record under the settings name beats any other record. A
    // separator is appended even when one is already there, which gives a doubled backslash. An
    // empty record or a bare "D" falls through to the defaults, while "D:" becomes "D:\".
    for (const Case& c : cases) {
        FakeFileSystem fs(PathStyle::Windows);
        FakeInstallDirSource install;
        install.Records = c.records;
        // Only the folder is added to the fake, so whether it exists is all that can change the
        // chosen default.
        if (c.preferredExists) fs.AddFolder(install.Preferred);
        EXPECT_EQ(LocateSettingsFile("C:\\Savers\\Rome.scr", fs, install).InstallDir, c.installDir);
    }
}

TEST(LocateSettingsFile, UsesSlashesOnPosix)
{
    FakeFileSystem fs(PathStyle::Posix);
    FakeInstallDirSource install;
    // On Posix the record gets "/" appended instead of a backslash.
    install.Records["GlintPro"] = "/opt/glint";
    SaverLocations loc = LocateSettingsFile("/home/ann/savers/Rome.scr", fs, install);
    EXPECT_EQ(loc.SaverDir, "/home/ann/savers/");
    EXPECT_EQ(loc.SettingsFile, "/home/ann/savers/Rome.002");
    EXPECT_EQ(loc.InstallDir, "/opt/glint/");
}

}  // namespace
}  // namespace imagesaver
