/*
 * Recognises a picture format by its leading signature bytes and walks only that container's
 * top-level headers to size its metadata, never reading payloads. Each walker stops at the first
 * header that no longer fits in the buffer, so a truncated file still reports what was declared
 * before the cut. JPEG adds up its metadata segments, while PNG, WebP and BMFF keep the largest
 * single block.
 */
#include "metadata/metadata_blocks.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace imagesaver {

namespace {

using Bytes = std::span<const uint8_t>;

uint32_t BigEndian32(Bytes b, size_t at)
{
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

uint32_t LittleEndian32(Bytes b, size_t at)
{
    return uint32_t{b[at + 3]} << 24 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 1]} << 8 | b[at];
}

bool HasTag(Bytes b, size_t at, std::string_view tag)
{
    // The size test runs first, so the comparison never reads past the span, and an `at` beyond
    // the end simply fails.
    return b.size() >= at + tag.size() && std::equal(tag.begin(), tag.end(), b.begin() + at);
}

bool IsOneOf(Bytes b, size_t at, std::span<const std::string_view> tags)
{
    return std::ranges::any_of(tags, [&](std::string_view tag) { return HasTag(b, at, tag); });
}

// Segments run from the start marker to the first scan; fill bytes and the
// markers without a length (RSTn, TEM) are stepped over.
uint64_t JpegMetadata(Bytes b)
{
    uint64_t total = 0;
    // The walk starts past the two-byte start marker. It also stops at the first byte that is not
    // 0xFF, because segments no longer line up from there.
    size_t at = 2;
    while (at + 4 <= b.size() && b[at] == 0xFF) {
        const uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill
            ++at;
            continue;
        }
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) break;
        const size_t length = size_t{b[at + 2]} << 8 | b[at + 3];
        if (marker == 0xE1 || marker == 0xED) total += length;
        // The declared length counts its own two length bytes but not the marker, so a length of
        // 16 at position 2 moves on to 20.
        at += 2 + length;
    }
    return total;
}

uint64_t PngMetadata(Bytes b)
{
    static constexpr std::array<std::string_view, 5> kTags = {"tEXt", "zTXt", "iTXt", "eXIf", "iCCP"};
    uint64_t largest = 0;
    for (size_t at = 8; at + 8 <= b.size();) {
        const uint64_t length = BigEndian32(b, at);
        if (IsOneOf(b, at + 4, kTags)) largest = std::max(largest, length);
        if (HasTag(b, at + 4, "IEND")) break;
        // Each chunk is 4 length bytes, 4 type bytes, the data and a 4-byte CRC, hence the step of
        // 12 plus the length, starting after the 8-byte signature.
        at += 12 + length;
    }
    return largest;
}

uint64_t WebpMetadata(Bytes b)
{
    static constexpr std::array<std::string_view, 2> kTags = {"EXIF", "XMP "};
    uint64_t largest = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint64_t length = LittleEndian32(b, at + 4);
        if (IsOneOf(b, at, kTags)) largest = std::max(largest, length);
        // Chunk data is padded to an even size, so a 13-byte EXIF chunk advances 8 + 13 + 1 = 22
        // bytes; the walk starts after the 12-byte RIFF header.
        at += 8 + length + (length & 1);
    }
    return largest;
}

// Top-level boxes: a 32-bit size, or 1 and a 64-bit size after the type, or
// 0 for "to the end of the file".
uint64_t BmffMetadata(Bytes b)
{
    uint64_t largest = 0;
    for (size_t at = 0; at + 8 <= b.size();) {
        uint64_t size = BigEndian32(b, at);
        // With size 1 and no room left for the 64-bit size, size stays 1 and the check below ends
        // the walk.
        if (size == 1 && at + 16 <= b.size()) size = uint64_t{BigEndian32(b, at + 8)} << 32 | BigEndian32(b, at + 12);
        if (size == 0) size = b.size() - at;
        if (HasTag(b, at + 4, "meta")) largest = std::max(largest, size);
        // A size under 8 cannot cover its own header, and one past the end cannot be stepped over.
        // Either case ends the walk, but only after a meta box has already been counted.
        if (size < 8 || size > b.size() - at) break;
        at += size;
    }
    return largest;
}

}  // namespace

uint64_t LargestMetadataBlock(std::span<const uint8_t> file)
{
    static constexpr std::array<uint8_t, 8> kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() >= 2 && file[0] == 0xFF && file[1] == 0xD8) return JpegMetadata(file);
    if (file.size() >= 8 && std::equal(kPng.begin(), kPng.end(), file.begin())) return PngMetadata(file);
    if (HasTag(file, 0, "RIFF") && HasTag(file, 8, "WEBP")) return WebpMetadata(file);
    if (HasTag(file, 4, "ftyp")) return BmffMetadata(file);
    return 0;
}

}  // namespace imagesaver
