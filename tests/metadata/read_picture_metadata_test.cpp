// ReadPictureMetadata on small pictures made with exiftool
// (fixtures/make_fixtures.sh), and on copies of them spoiled byte by byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

#include "base/files/read_all.h"
#include "decode/picture_decode.h"
#include "metadata/picture_metadata.h"

namespace imagesaver {
namespace {

using Bytes = std::vector<uint8_t>;

// The name is appended straight to IMAGESAVER_METADATA_FIXTURES, so that prefix must end with a
// path separator. A failed read records a failure but returns empty bytes, so the test goes on.
Bytes Fixture(const char* name)
{
    std::optional<Bytes> bytes = ReadAll(std::string(IMAGESAVER_METADATA_FIXTURES) + name);
    EXPECT_TRUE(bytes) << name;
    return bytes.value_or(Bytes{});
}

size_t Find(const Bytes& bytes, std::string_view text)
{
    // When the text is absent, the failure is recorded and the result is bytes.size(), an offset
    // one past the last byte.
    const auto found = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
    EXPECT_NE(found, bytes.end()) << text;
    return static_cast<size_t>(found - bytes.begin());
}

void ExpectNear(const std::optional<GeoPoint>& point, double latitude, double longitude)
{
    // ASSERT returns only from this helper; the calling test keeps running.
    ASSERT_TRUE(point);
    EXPECT_NEAR(point->Latitude, latitude, 1e-6);
    EXPECT_NEAR(point->Longitude, longitude, 1e-6);
}

void ExpectDecodes(const Bytes& file)
{
    // The format is chosen from the "JPG" extension and the bytes. A spoiled metadata block must
    // not keep the 32 by 24 picture from decoding.
    const auto format = ChoosePictureFormat("JPG", file);
    ASSERT_TRUE(format);
    const Bitmap24 picture = DecodePictureBitmap(*format, file, {});
    EXPECT_EQ(picture.Width(), 32);
    EXPECT_EQ(picture.Height(), 24);
}

const TakenTime kEiffelTaken{2023, 3, 14, 9, 26, 53};

TEST(ReadPictureMetadata, TakesEachFieldFromItsBestSource)
{
    const PictureMetadata m = ReadPictureMetadata(Fixture("eiffel.jpg"));
    EXPECT_EQ(m.Taken, kEiffelTaken);    // over the digitized, XMP and modified dates
    EXPECT_EQ(m.Title, "Evening walk");  // XMP over IPTC
    EXPECT_EQ(m.Description, "On the Champ de Mars");
    EXPECT_EQ(m.Camera, "Canon EOS R6");
    ExpectNear(m.Location, 48.8584, 2.2945);
}

TEST(ReadPictureMetadata, FallsBackPastABlankDateAndUsesTheExifDescriptionOnce)
{
    const PictureMetadata m = ReadPictureMetadata(Fixture("sydney.jpg"));
    EXPECT_EQ(m.Taken, (TakenTime{2022, 12, 31, 23, 59, 59}));
    EXPECT_EQ(m.Title, "Opera House");
    EXPECT_EQ(m.Description, "Sails and steps");
    EXPECT_EQ(m.Camera, "NIKON D750");
    ExpectNear(m.Location, -33.8568, 151.2153);
}

TEST(ReadPictureMetadata, ReadsTheSameExifInEveryFormat)
{
    for (const char* name : {"dated.heic", "dated.avif", "dated.webp", "dated.png"}) {
        const PictureMetadata m = ReadPictureMetadata(Fixture(name));
        EXPECT_EQ(m.Taken, (TakenTime{2021, 7, 4, 18, 30, 0})) << name;
        EXPECT_EQ(m.Camera, "Apple iPhone 12") << name;
        EXPECT_FALSE(m.Location) << name;
    }
}

// The Eiffel picture spoiled in one block: what that block held is lost
// (the next source standing in), the other blocks are read, and the
// picture itself still decodes.
TEST(ReadPictureMetadata, ASpoiledBlockLosesOnlyItsOwnFields)
{
    const Bytes good = Fixture("eiffel.jpg");
    // The TIFF header starts right after "Exif\0\0". Its first byte is 'M' for big-endian ("MM")
    // data and 'I' otherwise.
    const size_t tiff = Find(good, std::string_view("Exif\0\0", 6)) + 6;
    const bool bigEndian = good[tiff] == 'M';

    Bytes exifOverwritten = good;  // IFD0's count and first entries
    // Forty 0xEE bytes from tiff + 8 cover IFD0's two-byte count and the start of its first
    // 12-byte entries. That removes the camera and GPS fields, and lets the XMP date stand in.
    std::fill_n(exifOverwritten.begin() + tiff + 8, 40, 0xEE);
    PictureMetadata m = ReadPictureMetadata(exifOverwritten);
    EXPECT_EQ(m.Taken, (TakenTime{2003, 3, 3, 0, 0, 0}));  // XMP's date stands in
    EXPECT_EQ(m.Title, "Evening walk");
    EXPECT_EQ(m.Camera, "");
    EXPECT_FALSE(m.Location);
    ExpectDecodes(exifOverwritten);

    Bytes absurdCount = good;  // IFD0 claims 65535 entries
    // Both bytes of the 16-bit entry count become 0xFF, so the count reads 65535 in either byte
    // order.
    absurdCount[tiff + 8 + (bigEndian ? 0 : 1)] = 0xFF, absurdCount[tiff + 8 + (bigEndian ? 1 : 0)] = 0xFF;
    m = ReadPictureMetadata(absurdCount);
    EXPECT_EQ(m.Camera, "");
    EXPECT_FALSE(m.Location);
    EXPECT_EQ(m.Title, "Evening walk");
    ExpectDecodes(absurdCount);

    Bytes xmpOverwritten = good;  // the XML broken inside its RDF
    const size_t rdf = Find(good, "<rdf:RDF");
    // Thirty '<' characters written after the opening '<' of "<rdf:RDF" leave XML that cannot
    // parse. Only the XMP fields are lost.
    std::fill_n(xmpOverwritten.begin() + rdf + 1, 30, '<');
    m = ReadPictureMetadata(xmpOverwritten);
    EXPECT_EQ(m.Title, "Older title");  // IPTC's stands in
    EXPECT_EQ(m.Taken, kEiffelTaken);
    EXPECT_EQ(m.Camera, "Canon EOS R6");
    ExpectNear(m.Location, 48.8584, 2.2945);
    ExpectDecodes(xmpOverwritten);
}

TEST(ReadPictureMetadata, ATruncatedOrForeignFileGivesNothing)
{
    const Bytes good = Fixture("eiffel.jpg");
    const size_t tiff = Find(good, std::string_view("Exif\0\0", 6)) + 6;
    // The cases are: a file cut 100 bytes into the TIFF data; only the first 3 bytes; no bytes;
    // and the file without its first byte, so that it no longer starts with the JPEG marker.
    std::vector<Bytes> files = {
        Bytes(good.begin(), good.begin() + tiff + 100),  // cut inside the EXIF block
        Bytes(good.begin(), good.begin() + 3), Bytes{}, Bytes(good.begin() + 1, good.end()),  // no longer a JPEG
    };
    for (size_t i = 0; i < files.size(); ++i) {
        const PictureMetadata m = ReadPictureMetadata(files[i]);
        EXPECT_FALSE(m.Taken) << "file " << i;
        // The concatenation is empty only when all three texts are empty.
        EXPECT_EQ(m.Title + m.Description + m.Camera, "") << "file " << i;
        EXPECT_FALSE(m.Location) << "file " << i;
    }
}

// The show prepares pictures on a worker while the library may read others.
TEST(ReadPictureMetadata, ReadsOnSeveralThreadsAtOnce)
{
    const Bytes eiffel = Fixture("eiffel.jpg"), heic = Fixture("dated.heic");
    // Each thread adds only to its own element, so the counters are never shared between threads.
    std::vector<int> wrong(4, 0);
    {
        // The jthreads join when this block ends, so every count is final before the check below.
        std::vector<std::jthread> readers;
        for (size_t t = 0; t < wrong.size(); ++t)
            readers.emplace_back([&, t] {
                for (int i = 0; i < 50; ++i) {
                    wrong[t] += ReadPictureMetadata(eiffel).Title != "Evening walk";
                    wrong[t] += ReadPictureMetadata(heic).Camera != "Apple iPhone 12";
                }
            });
    }
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

// A WebP with one more XMP chunk of `size` bytes, its RIFF size kept true.
Bytes WithXmpChunk(Bytes webp, uint32_t size)
{
    // The chunk header is the type and its size, stored little-endian as RIFF requires.
    const uint8_t header[8] = {'X',
                               'M',
                               'P',
                               ' ',
                               static_cast<uint8_t>(size),
                               static_cast<uint8_t>(size >> 8),
                               static_cast<uint8_t>(size >> 16),
                               static_cast<uint8_t>(size >> 24)};
    webp.insert(webp.end(), header, header + 8);
    // An odd size gets one pad byte so that the next chunk starts on an even offset.
    webp.resize(webp.size() + size + (size & 1), ' ');
    // The RIFF size counts every byte after the 8 bytes of "RIFF" and the size itself. It is
    // rewritten little-endian at offsets 4 to 7.
    const uint32_t riff = static_cast<uint32_t>(webp.size() - 8);
    for (int i = 0; i < 4; ++i) webp[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
    return webp;
}

TEST(ReadPictureMetadata, PassesOverAFileWithAHugeMetadataBlock)
{
    const Bytes webp = Fixture("dated.webp");
    // A 64 KiB chunk still lets the date be read, while a 5 MiB one makes the reader pass over the
    // whole file, so no date is found.
    EXPECT_TRUE(ReadPictureMetadata(WithXmpChunk(webp, 64 << 10)).Taken);
    EXPECT_FALSE(ReadPictureMetadata(WithXmpChunk(webp, 5 << 20)).Taken);
}

}  // namespace
}  // namespace imagesaver
