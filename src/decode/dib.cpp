/*
 * Parses a DIB header into a DibFormat: size and orientation, depth and compression, colour masks
 * and palette, and where the stored rows start and how wide they are. The header size picks the
 * layout. A 12-byte header is the core header, with 16-bit sizes and 3-byte palette entries; sizes
 * of 40, 52, 56, 108 and 124 share the layout of the first 40 bytes. Every problem found ends in
 * Fail, including pixels that cannot fit in the data, so it is caught before any row is read.
 */
#include "decode/dib.h"

#include <algorithm>
#include <bit>

namespace imagesaver::decode {
namespace {

// Only the pairings of depth and compression that DibRows can read are accepted: RLE8 needs 8
// bits, RLE4 needs 4, and bit fields need 16 or 32.
bool ValidDepth(uint16_t bits, uint32_t compression)
{
    switch (compression) {
        case kDibRgb:
            return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
        case kDibRle8:
            return bits == 8;
        case kDibRle4:
            return bits == 4;
        case kDibBitFields:
        case kDibAlphaBitFields:
            return bits == 16 || bits == 32;
        default:
            return false;
    }
}

void SetDefaultMasks(DibFormat& f)
{
    // Without masks from the file, 16 bits reads as 5-5-5 and 32 bits as 8-8-8 with the top byte
    // as alpha.
    if (f.Bits == 16) f.Masks = {0x7C00, 0x03E0, 0x001F, 0};
    if (f.Bits == 32) f.Masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
}

// Reads the masks and returns where the palette starts.
size_t ReadMasks(const char* format, Bytes dib, uint32_t headerSize, DibFormat& f)
{
    SetDefaultMasks(f);
    const bool fields = f.Compression == kDibBitFields || f.Compression == kDibAlphaBitFields;
    if (!fields) return headerSize;
    // Headers of 56 bytes or more also hold an alpha mask, as does alpha-bit-fields compression;
    // the masks start right after the first 40 bytes.
    const size_t count = headerSize >= 56 || f.Compression == kDibAlphaBitFields ? 4 : 3;
    for (size_t i = 0; i < count; ++i) f.Masks[i] = Le32(format, dib, 40 + 4 * i);
    if (count == 3) f.Masks[3] = 0;
    // In a 40-byte header the masks follow the header, so the palette starts after them (40 + 12 =
    // 52 for three masks); larger headers hold the masks inside themselves.
    return headerSize > 40 ? headerSize : 40 + 4 * count;
}

// Reads up to 256 entries, as many as lie before `end`.
void ReadPalette(Bytes dib, size_t start, size_t end, size_t claimed, size_t entrySize, DibFormat& f)
{
    // Both ends are clamped to the DIB, so an end before the start or past the data reads no extra
    // entries; for example, start 52, end 1076 and entry size 4 give room for 256.
    const size_t room = end > start ? (std::min(end, dib.size()) - std::min(start, dib.size())) / entrySize : 0;
    const size_t count = std::min({claimed, size_t{256}, room});
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* e = dib.data() + start + i * entrySize;
        f.Palette[i] = {e[0], e[1], e[2]};
    }
}

}  // namespace

DibFormat ReadDibFormat(const char* format, Bytes dib, std::optional<size_t> pixelOffset, bool halfHeight)
{
    DibFormat f;
    const uint32_t headerSize = Le32(format, dib, 0);
    int64_t width = 0, height = 0;
    uint32_t used = 0;
    size_t paletteStart = headerSize, entrySize = 4;
    if (headerSize == 12) {
        // The core header's height is a signed 16-bit value, negative when the rows are stored
        // top-down.
        width = Le16(format, dib, 4), height = static_cast<int16_t>(Le16(format, dib, 6));
        f.Bits = Le16(format, dib, 10);
        entrySize = 3;
    } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 || headerSize == 124) {
        width = static_cast<int32_t>(Le32(format, dib, 4)), height = static_cast<int32_t>(Le32(format, dib, 8));
        f.Bits = Le16(format, dib, 14);
        f.Compression = Le32(format, dib, 16);
        // The number of palette entries used; 0 means the full 2^Bits for depths of 8 bits or
        // fewer.
        used = Le32(format, dib, 32);
    } else {
        Fail(format, "unsupported header size " + std::to_string(headerSize));
    }
    if (!ValidDepth(f.Bits, f.Compression)) {
        Fail(format,
             "unsupported depth " + std::to_string(f.Bits) + " with compression " + std::to_string(f.Compression));
    }
    if (headerSize != 12)
        paletteStart = ReadMasks(format, dib, headerSize, f);
    else
        SetDefaultMasks(f);

    f.TopDown = height < 0;
    height = height < 0 ? -height : height;
    // Halving comes after the sign is removed, so a height of -64 with halfHeight gives 32,
    // top-down.
    if (halfHeight) height /= 2;
    CheckPictureSize(format, width, height);
    f.Width = static_cast<int32_t>(width), f.Height = static_cast<int32_t>(height);

    // For example, 8 bits with used 0 claims 256 entries, while deeper pixels claim none unless
    // the header gives a count.
    const size_t claimed = used != 0 ? used : (f.Bits <= 8 ? size_t{1} << f.Bits : 0);
    ReadPalette(dib, paletteStart, pixelOffset.value_or(dib.size()), claimed, entrySize, f);
    // Without a file header the pixels follow the palette, which counts at most 256 entries even
    // when more are claimed.
    f.PixelOffset = pixelOffset.value_or(paletteStart + std::min<size_t>(claimed, 256) * entrySize);
    // Rows are padded to 4 bytes: a width of 10 at 24 bits is 240 bits, rounded up to 256, which
    // gives a stride of 32.
    f.Stride = ((static_cast<size_t>(f.Width) * f.Bits + 31) / 32) * 4;
    if (f.PixelOffset < headerSize || f.PixelOffset > dib.size()) Fail(format, "pixels outside the file");
    const bool rle = f.Compression == kDibRle8 || f.Compression == kDibRle4;
    // Dividing avoids overflow in Stride * Height; uncompressed data must hold every row.
    if (!rle && (dib.size() - f.PixelOffset) / f.Stride < static_cast<size_t>(f.Height))
        Fail(format, "truncated pixels");
    // RLE can leave any part of the bitmap unwritten with a few bytes (deltas, ends of line and of
    // bitmap): a bitmap far larger than its data could fill fails before anything is allocated.
    constexpr uint64_t kRleFreePixels = 4'000'000, kRlePixelsPerByte = 4096;
    const uint64_t pixels = static_cast<uint64_t>(f.Width) * static_cast<uint64_t>(f.Height);
    // An RLE bitmap may reach 4 million pixels whatever its data, and beyond that 4096 pixels per
    // data byte; for example, 1000 bytes allow 4,096,000 pixels.
    if (rle && pixels > std::max<uint64_t>(kRleFreePixels, (dib.size() - f.PixelOffset) * kRlePixelsPerByte))
        Fail(format, "RLE data too short for the bitmap");
    return f;
}

}  // namespace imagesaver::decode
