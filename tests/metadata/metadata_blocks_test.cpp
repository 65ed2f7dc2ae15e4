// The metadata blocks' sizes as each container's headers declare them,
// on files built byte by byte: only the blocks that hold metadata count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "metadata/metadata_blocks.h"

namespace imagesaver {
namespace {

using Bytes = std::vector<uint8_t>;

void Append(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }
void AppendBig32(Bytes& out, uint32_t v)
{
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<uint8_t>(v >> shift));
}
void AppendLittle32(Bytes& out, uint32_t v)
{
    for (int shift : {0, 8, 16, 24}) out.push_back(static_cast<uint8_t>(v >> shift));
}

// A JPEG segment of `length` (its two length bytes included).
void JpegSegment(Bytes& out, uint8_t marker, uint16_t length)
{
    out.insert(out.end(), {0xFF, marker, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)});
    out.resize(out.size() + length - 2, 0);
}

Bytes Jpeg()
{
    Bytes out = {0xFF, 0xD8};
    JpegSegment(out, 0xE0, 16);                       // JFIF: not metadata
    JpegSegment(out, 0xE1, 60000);                    // EXIF
    out.insert(out.end(), {0xFF, 0xFF, 0xFF, 0xD0});  // fill and a marker without a length
    JpegSegment(out, 0xED, 50000);                    // IPTC, joined with the others
    JpegSegment(out, 0xDA, 12);                       // the scan: nothing after it is looked at
    JpegSegment(out, 0xE1, 60000);
    return out;
}

// Chunk sizes are declared only: the data need not be there.
Bytes Png()
{
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (auto [type, size] : {std::pair{"IHDR", 13u}, {"IDAT", 9'000'000u}, {"iTXt", 5'000'000u}}) {
        AppendBig32(out, size);
        Append(out, type);
        if (std::string_view(type) != "iTXt") out.resize(out.size() + size + 4, 0);
    }
    return out;
}

Bytes Webp()
{
    Bytes out;
    Append(out, "RIFF");
    AppendLittle32(out, 0);
    Append(out, "WEBP");
    for (auto [type, size] : {std::pair{"VP8 ", 7'000'001u}, {"EXIF", 3u}, {"XMP ", 4'500'000u}}) {
        Append(out, type);
        AppendLittle32(out, size);
        if (std::string_view(type) != "XMP ") out.resize(out.size() + size + (size & 1), 0);
    }
    return out;
}

Bytes Bmff()
{
    Bytes out;
    AppendBig32(out, 16);
    Append(out, "ftypheic");
    AppendBig32(out, 0);
    AppendBig32(out, 1);  // a 64-bit size follows the type
    Append(out, "mdat");
    AppendBig32(out, 0);
    AppendBig32(out, 24);
    out.resize(out.size() + 8, 0);
    AppendBig32(out, 6'000'000);
    Append(out, "meta");
    return out;
}

TEST(MetadataBlocks, CountOnlyWhatHoldsMetadata)
{
    struct Case {
        const char* Name;
        Bytes File;
        uint64_t Expected;
    };
    const Case cases[] = {
        {"JPEG", Jpeg(), 110000},
        {"PNG", Png(), 5'000'000},
        {"WebP", Webp(), 4'500'000},
        {"HEIC", Bmff(), 6'000'000},
        {"GIF", Bytes{'G', 'I', 'F', '8', '9', 'a'}, 0},
        {"empty", Bytes{}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(LargestMetadataBlock(c.File), c.Expected) << c.Name;
}

}  // namespace
}  // namespace imagesaver
