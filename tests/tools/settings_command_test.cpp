// The saver author's report on a saver written on Windows, read here with its
// drive mapped: every entry's fate on one line, and the exit status.
#include "settings_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "testkit/picture_files.h"
#include "testkit/temp_folder.h"

namespace imagesaver {
namespace {

using testing::TempFolder;

// Each test gets a fresh temp folder with a saver folder, an empty folder and a photos folder. The
// photos folder holds four files with picture extensions and one text file, which is what makes up
// "4 pictures; passed over 1 other file".
class SettingsCommandTest : public ::testing::Test {
protected:
    SettingsCommandTest()
    {
        dir.MakeFolder("saver");
        dir.MakeFolder("photos");
        dir.MakeFolder("empty");
        testkit::WriteJpeg(dir.Path() + "photos/good.jpg", Bitmap24(16, 8));
        dir.Write("photos/broken.jpg", "not a JPEG at all");
        dir.Write("photos/zero.gif", "");
        dir.Write("photos/notes.txt", "x");
        // The BMP content under a .png name is what the report flags as "named .PNG" while still
        // decoding it.
        testkit::WriteBmp(dir.Path() + "photos/wall.png", Bitmap24(6, 4));  // a BMP by another name
    }

    // Rewrites the settings file on every call, with CRLF line ends and the given text appended
    // under [Pictures], so one test can run several scenarios. The command gets the .scr path
    // followed by the options, and the settings file sits beside it under the same stem. The
    // printed report is kept in `report`, and the exit status is returned.
    int Run(const std::string& pictures, std::vector<std::string> options)
    {
        dir.Write("saver/My Saver.002",
                  "[Set]\r\nImageInterval=5\r\n[Transitions]\r\n3=0\r\n[Pictures]\r\n" + pictures);
        std::vector<std::string> args{dir.Path() + "saver/My Saver.scr"};
        args.insert(args.end(), options.begin(), options.end());
        std::ostringstream out;
        const int status = tool::SettingsCommand(args, out);
        report = out.str();
        return status;
    }

    void ExpectLine(const std::string& text) const
    {
        // A substring search, so a check can name just the start of a line; a trailing "\n" in the
        // text pins the end of the line too.
        EXPECT_NE(report.find(text), std::string::npos) << "no line with: " << text << "\n" << report;
    }

    TempFolder dir;
    std::string report;
};

TEST_F(SettingsCommandTest, TellsEachEntrysFate)
{
    // Maps drive Z to the temp folder, so "Z:\photos\" resolves to the photos folder created by
    // the fixture.
    const std::string z = "Z=" + dir.Path();
    ASSERT_EQ(Run("Z:\\photos\\=1\r\nZ:\\gone.jpg=1\r\nZ:\\photos\\good.jpg=0\r\nZ:\\empty\\=1\r\nZ:\\nofolder\\=1\r\n"
                  "C:\\Users\\me\\a.jpg=1\r\nY:\\pics\\=1\r\nZ:\\photos=1\r\nhttp://example.com/a.jpg=1\r\n",
                  {"--drive", z, "--check"}),
              0);
    const std::string photos = dir.Path() + "photos/";
    // The four counted pictures are wall.png, good.jpg, broken.jpg and zero.gif; notes.txt is the
    // file passed over. Files found inside a folder are reported with a four-space indent, and
    // top-level entries with two.
    ExpectLine("folder   Z:\\photos\\ -> " + photos + ": 4 pictures; passed over 1 other file");
    ExpectLine("    ok       Z:\\photos\\wall.png: BMP 6 x 4, named .PNG, decodes\n");
    ExpectLine("    ok       Z:\\photos\\good.jpg: JPEG 16 x 8, decodes\n");
    ExpectLine("    bad      Z:\\photos\\broken.jpg: cannot be decoded: ");
    ExpectLine("    bad      Z:\\photos\\zero.gif: empty file (0 bytes)\n");
    ExpectLine(
        "  missing  Z:\\gone.jpg: no such file, and no file named gone.jpg beside the saver or among the samples\n");
    ExpectLine("  off      Z:\\photos\\good.jpg: switched off (value 0)\n");
    ExpectLine("  empty    Z:\\empty\\ -> " + dir.Path() + "empty/: 0 pictures\n");
    ExpectLine("  missing  Z:\\nofolder\\ -> " + dir.Path() + "nofolder/: no such folder\n");
    ExpectLine(
        "  missing  C:\\Users\\me\\a.jpg: drive C: is not mapped (add --drive C=FOLDER), and no file named "
        "a.jpg beside the saver or among the samples\n");
    ExpectLine("  missing  Y:\\pics\\: drive Y: is not mapped (add --drive Y=FOLDER)\n");
    ExpectLine("  missing  Z:\\photos: a folder: end the entry with a separator to take its pictures\n");
    ExpectLine("  address  http://example.com/a.jpg: an address: the show takes only files\n");
    // Only good.jpg and wall.png decode, hence 2 of 4. That one decodable picture is enough for
    // the exit status of 0 asserted above.
    ExpectLine("; 2 of 4 pictures decode\n");
    // Settings that count first, the unused ones last; switched-off styles by number and name.
    EXPECT_LT(report.find("ImageInterval=5"), report.find("; kept in the file"));
    EXPECT_GT(report.find("FlashRandom="), report.find("; kept in the file"));
    // The leading and trailing newlines make each match a whole line, not part of a longer one.
    ExpectLine("\n1 squeeze in from right\n");
    ExpectLine("\n119 swing in about top-left (off by default)\n");
}

// A folder named again (however spelt) adds nothing and says so; a network
// path is skipped unless the settings allow network paths.
TEST_F(SettingsCommandTest, TellsRepeatedFoldersAndSkippedNetworkPaths)
{
    const std::string z = "Z=" + dir.Path();
    // The second entry names the same folder with a lower-case drive, a "." segment and a doubled
    // separator, so it must come out as a repeat. Neither network form is looked at, because [Set]
    // here has no AllowNetworkPaths.
    ASSERT_EQ(
        Run("Z:\\photos\\=1\r\nz:\\photos\\.\\\\=1\r\n\\\\nas\\share\\a.jpg=1\r\n//nas/share/=1\r\n", {"--drive", z}),
        0);
    ExpectLine("  repeat   z:\\photos\\.\\\\ -> ");
    ExpectLine(": a folder an earlier entry already took\n");
    ExpectLine(
        "  skipped  \\\\nas\\share\\a.jpg: a network path, not used or looked at unless AllowNetworkPaths=1 in "
        "[Set]\n");
    ExpectLine("  skipped  //nas/share/: a network path");
}

TEST_F(SettingsCommandTest, NothingToShowExitsNonZero)
{
    // Status 1 when no picture would show: here the only entry does not decode. The next call
    // gives the same status for an unmapped drive with no options at all.
    EXPECT_EQ(Run("Z:\\photos\\broken.jpg=1\r\n", {"--drive", "Z=" + dir.Path(), "--check"}), 1);
    ExpectLine("; the show would have nothing to show\n");
    EXPECT_EQ(Run("C:\\a.jpg=1\r\n", {}), 1);
    // Status 2 for options that cannot be parsed: "--drive" without "=FOLDER", or an unknown flag.
    EXPECT_EQ(Run("", {"--drive", "Z"}), 2);
    EXPECT_EQ(Run("", {"--bogus"}), 2);
}

}  // namespace
}  // namespace imagesaver
