// ICO files: a directory of images, each a DIB (colour then AND mask) or a PNG;
// the largest is shown, flattened onto the background.
#include <bit>
#include <cstring>
#include <vector>

#include "decode/dib.h"

namespace imagesaver::decode {
namespace {

constexpr const char* kFormat = "ICO";
// An image whose data begins with these eight bytes is handed whole to the PNG decoder instead of
// the DIB reader.
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

bool IsPng(Bytes image) { return image.size() >= 8 && std::memcmp(image.data(), kPngSignature, 8) == 0; }

// The bytes of the directory entry with most pixels, then most bits.
Bytes LargestImage(Bytes bytes)
{
    // Reads the directory header: a reserved zero word, the type (1 or 2), then the entry count;
    // each read fails as truncated if the bytes stop short.
    const uint16_t type = Le16(kFormat, bytes, 2), count = Le16(kFormat, bytes, 4);
    if (Le16(kFormat, bytes, 0) != 0 || (type != 1 && type != 2)) Fail(kFormat, "no icon directory");
    if (count == 0) Fail(kFormat, "empty icon directory");
    size_t best = 0;
    int64_t bestPixels = -1, bestBits = -1;
    for (size_t i = 0; i < count; ++i) {
        // Entries are 16 bytes each and follow the 6-byte header, so entry 2 starts at 6 + 32 =
        // 38.
        const size_t entry = 6 + 16 * i;
        // Reading the entry's last field proves bytes up to entry + 16 exist, so the unchecked
        // bytes[entry + n] reads below stay in range.
        Le32(kFormat, bytes, entry + 12);  // the whole entry is there
        const int64_t width = bytes[entry] == 0 ? 256 : bytes[entry];
        const int64_t height = bytes[entry + 1] == 0 ? 256 : bytes[entry + 1];
        const uint8_t colours = bytes[entry + 2];
        const uint16_t bits = Le16(kFormat, bytes, entry + 6);
        // With no bit count, depth comes from the colour count: 16 colours gives bit_width(15) =
        // 4, and 0 (meaning 256 or more) is taken as 8.
        const int64_t depth = bits != 0 ? bits : (colours == 0 ? 8 : std::bit_width(colours - 1u));
        // Strict comparisons keep the earliest entry when both pixels and depth tie.
        if (width * height > bestPixels || (width * height == bestPixels && depth > bestBits)) {
            best = entry, bestPixels = width * height, bestBits = depth;
        }
    }
    const uint64_t size = Le32(kFormat, bytes, best + 8), offset = Le32(kFormat, bytes, best + 12);
    // Written as size > size - offset so offset + size cannot wrap around.
    if (offset > bytes.size() || size > bytes.size() - offset) Fail(kFormat, "image outside the file");
    return bytes.subspan(offset, size);
}

// The AND mask after the colour rows: one bit per pixel, set where the background shows.
class IconMask {
public:
    // Mask rows are padded to 32 bits: a width of 20 gives (20 + 31) / 32 * 4 = 4 bytes a row.
    IconMask(Bytes image, const DibFormat& f) : format_(f), stride_((static_cast<size_t>(f.Width) + 31) / 32 * 4)
    {
        const bool rle = f.Compression == kDibRle8 || f.Compression == kDibRle4;
        // Leaving mask_ empty makes Transparent always false, so only the decoded alpha applies.
        if (rle || f.Bits == 32) return;  // 32-bit images carry alpha instead
        const size_t start = f.PixelOffset + f.Stride * static_cast<size_t>(f.Height);
        // The mask sits after Height colour rows and is used only if all Height mask rows fit,
        // otherwise it is ignored.
        if (start <= image.size() && (image.size() - start) / stride_ >= static_cast<size_t>(f.Height)) {
            mask_ = image.subspan(start);
        }
    }
    bool Transparent(int32_t x, int32_t y) const
    {
        if (mask_.empty()) return false;
        // Bottom-up images store the last row first: with Height 16, row y = 0 reads stored row
        // 15.
        const auto stored = static_cast<size_t>(format_.TopDown ? y : format_.Height - 1 - y);
        // Bits run from the most significant: x = 10 reads byte 1, shifted right by 7 - 2 = 5.
        return (mask_[stored * stride_ + static_cast<size_t>(x) / 8] >> (7 - x % 8) & 1) != 0;
    }

private:
    // Held by reference, so the DibFormat passed in must outlive the mask, as f does in
    // DecodeDibImage.
    const DibFormat& format_;
    size_t stride_;
    Bytes mask_;
};

void DecodeDibImage(Bytes image, Bgr background, RowSink& sink)
{
    const DibFormat f = ReadDibFormat(kFormat, image, std::nullopt, true);
    const DibRows rows(kFormat, image, f, true);
    const IconMask mask(image, f);
    const auto width = static_cast<size_t>(f.Width);
    std::vector<uint8_t> bgra(width * 4), bgr(width * 3);
    sink.Begin(f.Width, f.Height);
    for (int32_t y = 0; y < f.Height; ++y) {
        rows.Read(y, bgra.data());
        for (size_t x = 0; x < width; ++x) {
            // A set mask bit forces alpha to 0, so Blend yields the background there.
            const uint8_t a = mask.Transparent(static_cast<int32_t>(x), y) ? 0 : bgra[x * 4 + 3];
            bgr[x * 3] = Blend(bgra[x * 4], a, background.B);
            bgr[x * 3 + 1] = Blend(bgra[x * 4 + 1], a, background.G);
            bgr[x * 3 + 2] = Blend(bgra[x * 4 + 2], a, background.R);
        }
        sink.Row(y, bgr.data());
    }
}

}  // namespace

PictureSize IconSize(Bytes bytes)
{
    const Bytes image = LargestImage(bytes);
    // Picks the entry the same way DecodeIcon does, so the size reported matches the picture
    // decoded.
    if (IsPng(image)) return PngSize(image);
    const DibFormat f = ReadDibFormat(kFormat, image, std::nullopt, true);
    return {f.Width, f.Height};
}

void DecodeIcon(Bytes bytes, const DecodeOptions& options, RowSink& sink)
{
    const Bytes image = LargestImage(bytes);
    // PNG entries get the full options, while the DIB path uses only the background colour.
    if (IsPng(image)) return DecodePng(image, options, sink);
    DecodeDibImage(image, options.Background, sink);
}

}  // namespace imagesaver::decode
