// A place table that is not whole and sound loads as no places, never a
// crash: cut short, a byte changed, or references that are wrong under a
// checksum that matches.
#include "places/place_table.h"

#include <gtest/gtest.h>

#include "place_tables.h"
#include "places/crc32.h"
#include "places/place_table_format.h"
#include "testkit/fake_file_system.h"

namespace imagesaver {
namespace {

namespace format = places_format;

// Cell offsets start after the header block and the counts block.
constexpr size_t kCellsAt = format::kHeaderBytes + format::kCountsBytes;
// There is one more offset than cells, so the last cell's end is stored too; the place records
// follow the offsets.
constexpr size_t kPlacesAt = kCellsAt + (format::kCellCount + 1) * 4;

std::vector<uint8_t> EdgeBytes() { return testing::PlaceTableBytes(IMAGESAVER_EDGE_PLACES_FILE); }

void WriteU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    // Little-endian: byte i takes bits 8i to 8i+7, so 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The checksum made right again after a change, so that the change itself is judged.
std::vector<uint8_t> Resealed(std::vector<uint8_t> bytes)
{
    // The checksum sits at byte 8 and covers every byte after the header.
    WriteU32(bytes, 8, Crc32(std::span(bytes).subspan(format::kHeaderBytes)));
    return bytes;
}

bool LoadsAsNoPlaces(std::vector<uint8_t> bytes)
{
    PlaceTable table = PlaceTable::FromBytes(std::move(bytes));
    // Besides Empty, a lookup beside an edge place and one at the Eiffel Tower must both find
    // nothing, so a table that says empty yet still answers lookups fails.
    return table.Empty() && !table.Nearest(-16.5, 179.95) && !table.Nearest(48.8584, 2.2945);
}

TEST(PlaceTableLoad, TakesTheSoundTableWhole)
{
    EXPECT_FALSE(PlaceTable::FromBytes(EdgeBytes()).Empty());
    // The edge table holds 6 places.
    EXPECT_EQ(PlaceTable::FromBytes(Resealed(EdgeBytes())).Count(), 6u);  // resealing alone changes nothing
}

TEST(PlaceTableLoad, FindsNoPlacesInATruncatedTable)
{
    const std::vector<uint8_t> whole = testing::PlaceTableBytes(IMAGESAVER_PLACE_TABLE_FILE);
    for (size_t length :
         {size_t{0}, size_t{4}, format::kHeaderBytes, kCellsAt, kPlacesAt, whole.size() / 2, whole.size() - 1}) {
        EXPECT_TRUE(LoadsAsNoPlaces({whole.begin(), whole.begin() + length})) << length << " bytes";
    }
    std::vector<uint8_t> longer = whole;
    longer.push_back(0);
    EXPECT_TRUE(LoadsAsNoPlaces(longer)) << "a byte too many";
}

TEST(PlaceTableLoad, FindsNoPlacesWhenAByteChanged)
{
    const std::vector<uint8_t> whole = EdgeBytes();
    for (size_t at :
         {size_t{0}, size_t{4}, size_t{9}, format::kHeaderBytes, kCellsAt + 4 * 100, kPlacesAt + 3, whole.size() - 1}) {
        std::vector<uint8_t> bytes = whole;
        bytes[at] ^= 0x10;
        EXPECT_TRUE(LoadsAsNoPlaces(bytes)) << "byte " << at;
    }
}

TEST(PlaceTableLoad, FindsNoPlacesWhenAReferenceIsWrongUnderAMatchingChecksum)
{
    const std::vector<uint8_t> whole = EdgeBytes();
    // The place and country counts are the first two words after the header and locate the country
    // records and the strings.
    const uint32_t places = format::ReadU32(&whole[format::kHeaderBytes]);
    const uint32_t countries = format::ReadU32(&whole[format::kHeaderBytes + 4]);
    const size_t countriesAt = kPlacesAt + places * format::kPlaceBytes;
    const size_t stringsAt = countriesAt + countries * format::kCountryBytes;
    struct Change {
        const char* what;
        size_t at;
        uint8_t value;
    } changes[] = {
        {"another version", 4, 2},
        {"the reserved field set", 6, 1},
        {"a place's name beyond the strings", kPlacesAt + 6, 0x7F},
        {"a place's country beyond the countries", kPlacesAt + 7, static_cast<uint8_t>(countries)},
        {"a place of an unknown kind", kPlacesAt + 9, 7},
        {"a country's name beyond the strings", countriesAt + 4, 0x7F},
        {"a string running past the end of the strings", stringsAt, 0xFF},
        {"a cell starting past the next one", kCellsAt + 4 * 1000 + 3, 0x01},
        {"the last cell ending short of the place count", kCellsAt + 4 * format::kCellCount,
         static_cast<uint8_t>(places - 1)},
    };
    for (const Change& change : changes) {
        std::vector<uint8_t> bytes = whole;
        bytes[change.at] = change.value;
        // Resealed so the checksum matches, leaving the reference check as the only thing that can
        // reject the table.
        EXPECT_TRUE(LoadsAsNoPlaces(Resealed(bytes))) << change.what;
    }
}

TEST(PlaceTableLoad, ReadsThroughTheFileSystemAndFindsNoPlacesInAMissingFile)
{
    const std::vector<uint8_t> whole = EdgeBytes();
    testing::FakeFileSystem files(PathStyle::Windows);
    // AddFile takes text, so the bytes are viewed as characters unchanged.
    files.AddFile("C:\\Saver\\places.bin", std::string_view(reinterpret_cast<const char*>(whole.data()), whole.size()));
    EXPECT_EQ(PlaceTable::FromFile(files, "C:\\Saver\\places.bin").Count(), 6u);
    EXPECT_TRUE(PlaceTable::FromFile(files, "C:\\Saver\\missing.bin").Empty());
    // A folder path, not a file, also loads as no places.
    EXPECT_TRUE(PlaceTable::FromFile(files, "C:\\Saver").Empty());
}

}  // namespace
}  // namespace imagesaver
