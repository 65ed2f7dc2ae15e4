// The walk over a JPEG file's markers counts the scans the library decodes, and the blocks
// they cover, whatever surrounds them.
#include "decode/jpeg_scans.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decode/picture_decode.h"
#include "testkit/picture_fixtures.h"

namespace imagesaver {
namespace {

using namespace fixtures;
using decode::CountJpegScans;
using decode::JpegComponentBlocks;
using decode::JpegScanCount;

uint64_t Blocks(const jpeg_component_info& c) { return uint64_t{c.width_in_blocks} * c.height_in_blocks; }

uint64_t CurrentScanBlocks(const jpeg_decompress_struct& info)
{
    uint64_t blocks = 0;
    for (int i = 0; i < info.comps_in_scan; ++i) blocks += Blocks(*info.cur_comp_info[i]);
    return blocks;
}

// The library's own count, scan by scan as it reads them, and what the walk makes of the same file.
std::pair<JpegScanCount, JpegScanCount> LibraryAndWalk(const ByteVector& bytes)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), bytes.size());
    jpeg_read_header(&info, TRUE);
    std::vector<JpegComponentBlocks> components;
    for (int c = 0; c < info.num_components; ++c)
        components.push_back({info.comp_info[c].component_id, Blocks(info.comp_info[c])});
    info.buffered_image = TRUE;
    jpeg_start_decompress(&info);
    JpegScanCount library{1, CurrentScanBlocks(info)};
    for (int read = 0; read != JPEG_REACHED_EOI; read = jpeg_consume_input(&info)) {
        if (read == JPEG_REACHED_SOS) ++library.Scans, library.Blocks += CurrentScanBlocks(info);
    }
    jpeg_destroy_decompress(&info);
    return {library, CountJpegScans(bytes, components)};
}

// Each scan header preceded by fill bytes.
ByteVector WithFillBytes(const ByteVector& jpeg)
{
    ByteVector out;
    for (size_t i = 0; i < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && i + 1 < jpeg.size() && jpeg[i + 1] == 0xDA) out.insert(out.end(), {0xFF, 0xFF, 0xFF});
        out.push_back(jpeg[i]);
    }
    return out;
}

// `inner` whole inside an APP1 segment after the start of image, as a camera keeps a thumbnail.
ByteVector WithThumbnail(const ByteVector& jpeg, const ByteVector& inner)
{
    ByteVector segment = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    segment.insert(segment.end(), inner.begin(), inner.end());
    segment[2] = static_cast<uint8_t>((segment.size() - 2) >> 8), segment[3] = static_cast<uint8_t>(segment.size() - 2);
    ByteVector out = jpeg;
    out.insert(out.begin() + 2, segment.begin(), segment.end());
    return out;
}

ByteVector Followed(ByteVector jpeg, const ByteVector& after)
{
    jpeg.insert(jpeg.end(), after.begin(), after.end());
    return jpeg;
}

ByteVector Grey(int width, int height)
{
    ByteVector grey;
    for (int i = 0; i < width * height; ++i) grey.push_back(static_cast<uint8_t>(i * 7));
    return grey;
}

struct Case {
    std::string Name;
    ByteVector Bytes;
};

std::vector<Case> Files()
{
    const ByteVector colour = EncodeJpeg({64, 48, JCS_RGB, true}, PatternSamples(64, 48));
    const ByteVector many = ManyScansJpeg();
    return {
        {"baseline", EncodeJpeg({64, 48, JCS_RGB, false}, PatternSamples(64, 48))},
        {"progressive colour, 4:2:0", colour},
        {"progressive grey", EncodeJpeg({40, 24, JCS_GRAYSCALE, true}, Grey(40, 24))},
        {"progressive, a restart marker every row", EncodeJpeg({64, 48, JCS_RGB, true, 95, 1}, PatternSamples(64, 48))},
        {"progressive, fill bytes before each scan", WithFillBytes(colour)},
        {"hundreds of scans", many},
        {"a thumbnail of hundreds of scans in APP1", WithThumbnail(colour, many)},
        {"another picture after the end of image", Followed(colour, many)},
    };
}

TEST(JpegScans, TheWalkCountsTheScansTheLibraryReads)
{
    for (const Case& file : Files()) {
        SCOPED_TRACE(file.Name);
        const auto [library, walk] = LibraryAndWalk(file.Bytes);
        EXPECT_EQ(walk.Scans, library.Scans);
        EXPECT_EQ(walk.Blocks, library.Blocks);
    }
}

// Cut anywhere, a file yields no more than it does whole, and the walk stays inside the bytes.
TEST(JpegScans, CutFilesCountNoMoreThanWhole)
{
    const ByteVector jpeg = EncodeJpeg({16, 16, JCS_RGB, true, 95, 1}, PatternSamples(16, 16));
    const std::vector<JpegComponentBlocks> components = {{1, 4}, {2, 1}, {3, 1}};
    const JpegScanCount whole = CountJpegScans(jpeg, components);
    for (size_t size = 0; size < jpeg.size(); ++size) {
        const ByteVector cut(jpeg.begin(), jpeg.begin() + static_cast<ptrdiff_t>(size));
        const JpegScanCount count = CountJpegScans(cut, components);
        ASSERT_LE(count.Scans, whole.Scans) << size;
        ASSERT_LE(count.Blocks, whole.Blocks) << size;
    }
}

// A photo carrying an EXIF thumbnail of hundreds of scans is shown: the thumbnail is not its scans.
TEST(JpegScans, AThumbnailsScansDoNotCount)
{
    const ByteVector photo = EncodeJpeg({64, 48, JCS_RGB, true}, PatternSamples(64, 48));
    EXPECT_EQ(DecodePictureBitmap(PictureFormat::Jpeg, WithThumbnail(photo, ManyScansJpeg()), {}).Width(), 64);
}

}  // namespace
}  // namespace imagesaver
