// Where a program finds the place table: beside itself, else in
// share/imagesaver beside its folder, skipping one that is not sound.
#include "places/place_table_location.h"

#include <gtest/gtest.h>

#include "place_tables.h"
#include "testkit/fake_file_system.h"

namespace imagesaver {
namespace {

// FakeFileSystem::AddFile takes text, so the edge table's bytes are copied byte for byte into a
// string.
std::string EdgeText()
{
    std::vector<uint8_t> bytes = testing::PlaceTableBytes(IMAGESAVER_EDGE_PLACES_FILE);
    return std::string(bytes.begin(), bytes.end());
}

TEST(PlaceTableLocation, LooksBesideTheProgramThenInShare)
{
    // The path beside the program comes first, then share/imagesaver reached through "..", which
    // is kept rather than resolved, using the separator of the given style.
    EXPECT_EQ(PlaceTablePaths("/usr/local/bin/imagesaver", PathStyle::Posix),
              (std::vector<std::string>{"/usr/local/bin/places.bin", "/usr/local/bin/../share/imagesaver/places.bin"}));
    EXPECT_EQ(PlaceTablePaths("C:\\Savers\\ImageSaver.scr", PathStyle::Windows),
              (std::vector<std::string>{"C:\\Savers\\places.bin", "C:\\Savers\\..\\share\\imagesaver\\places.bin"}));
}

TEST(PlaceTableLocation, LoadsTheFirstSoundTable)
{
    testing::FakeFileSystem files(PathStyle::Posix);
    files.AddFile("/opt/is/bin/imagesaver", "program");
    files.AddFile("/opt/is/bin/../share/imagesaver/places.bin", EdgeText());
    EXPECT_EQ(LoadPlaceTable(files, "/opt/is/bin/imagesaver").Count(), 6u) << "installed under a prefix";

    // A broken table beside the program is passed over, and the sound one in share still loads.
    files.AddFile("/opt/is/bin/places.bin", "ISPL cut short");
    EXPECT_EQ(LoadPlaceTable(files, "/opt/is/bin/imagesaver").Count(), 6u) << "a broken table beside it";

    // Neither path exists under this program's folder, so the result is empty.
    EXPECT_TRUE(LoadPlaceTable(files, "/elsewhere/imagesaver").Empty()) << "none anywhere";
}

}  // namespace
}  // namespace imagesaver
