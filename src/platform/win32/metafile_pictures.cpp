/*
 * Decodes EMF and placeable WMF bytes into a Bitmap24. Each opener turns the bytes into an
 * enhanced-metafile handle plus a size in pixels at 96 dots per inch. Decode checks that size
 * against the picture limits, copies the bitmap, filled with the background colour, into a DIB
 * section, has GDI play the metafile over it, then copies the rows back. Any extension other than
 * ".EMF" takes the placeable route.
 */
#include "platform/win32/metafile_pictures.h"

#include <windows.h>

#include <cstring>

#include "platform/win32/win32_handles.h"
#include "decode/picture_decode.h"

namespace imagesaver::win32 {

namespace {

// The first four bytes of a placeable file must equal this key, and the records begin after a
// header of 22 bytes.
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr size_t kPlaceableHeaderSize = 22;

// Reads a little-endian 16-bit value; callers keep `at + 1` inside the span.
uint16_t Le16(std::span<const uint8_t> b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

struct PlayedMetafile {
    HENHMETAFILE Handle = nullptr;
    int32_t Width = 0, Height = 0;
};

// An enhanced metafile: its frame (0.01 mm) gives the size.
PlayedMetafile OpenEnhanced(std::span<const uint8_t> bytes)
{
    PlayedMetafile m;
    m.Handle = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    if (!m.Handle) return m;
    ENHMETAHEADER header{};
    if (GetEnhMetaFileHeader(m.Handle, sizeof header, &header) != 0) {
        // The frame is in 0.01 mm and an inch is 2540 of those: a frame 25400 wide gives 25400 ×
        // 96 / 2540 = 960 pixels. When the header cannot be read, the size stays 0 and Decode
        // rejects it.
        m.Width = MulDiv(header.rclFrame.right - header.rclFrame.left, 96, 2540);
        m.Height = MulDiv(header.rclFrame.bottom - header.rclFrame.top, 96, 2540);
    }
    return m;
}

// A placeable metafile: its header's box in units of 1/inch gives the size.
PlayedMetafile OpenPlaceable(std::span<const uint8_t> bytes)
{
    PlayedMetafile m;
    // The header plus at least one byte of records is required.
    if (bytes.size() <= kPlaceableHeaderSize) return m;
    uint32_t key;
    std::memcpy(&key, bytes.data(), 4);
    // Offset 14 holds the units per inch; 0 is refused because it is the divisor below.
    const uint16_t inch = Le16(bytes, 14);
    if (key != kPlaceableKey || inch == 0) return m;
    // The bounding box is four signed 16-bit values at offsets 6, 8, 10 and 12.
    const int16_t left = static_cast<int16_t>(Le16(bytes, 6)), top = static_cast<int16_t>(Le16(bytes, 8));
    const int16_t right = static_cast<int16_t>(Le16(bytes, 10)), bottom = static_cast<int16_t>(Le16(bytes, 12));
    // For example, a box from 0 to 1440 at 1440 units per inch gives 96 pixels.
    m.Width = MulDiv(right - left, 96, inch);
    m.Height = MulDiv(bottom - top, 96, inch);
    // For MM_ANISOTROPIC the extents are in 0.01 mm, which tells SetWinMetaFileBits the picture's
    // size.
    METAFILEPICT picture{MM_ANISOTROPIC, MulDiv(right - left, 2540, inch), MulDiv(bottom - top, 2540, inch), nullptr};
    const std::span<const uint8_t> records = bytes.subspan(kPlaceableHeaderSize);
    m.Handle = SetWinMetaFileBits(static_cast<UINT>(records.size()), records.data(), nullptr, &picture);
    return m;
}

}  // namespace

bool MetafilePictures::Handles(const std::string& upperExtension) const
{
    return upperExtension == ".EMF" || upperExtension == ".WMF";
}

Bitmap24 MetafilePictures::Decode(const std::string& upperExtension, std::span<const uint8_t> bytes, Bgr background)
{
    const PlayedMetafile opened = upperExtension == ".EMF" ? OpenEnhanced(bytes) : OpenPlaceable(bytes);
    // A null handle from either opener is caught by the check that follows.
    const EnhancedMetafile metafile(opened.Handle);
    if (!metafile.Get()) throw PictureDecodeError("not a readable metafile");
    const int32_t width = opened.Width, height = opened.Height;
    // The product is taken in 64 bits so that two large sides cannot overflow before the
    // comparison.
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
        static_cast<int64_t>(width) * height > kMaxPicturePixels)
        throw PictureDecodeError("metafile size out of range");
    MemoryDc dc;
    DibSection dib(dc.Get(), width, height);
    if (!dc || !dib) throw PictureDecodeError("no memory for the metafile's picture");
    Bitmap24 picture(width, height);
    picture.Fill(background);
    // DIB rows are padded to a multiple of four bytes: width 5 gives 15 bytes per row and a stride
    // of 16.
    const size_t rowBytes = static_cast<size_t>(width) * 3, stride = (rowBytes + 3) & ~size_t{3};
    // The background goes into the DIB first, so the metafile is drawn over it.
    for (int32_t y = 0; y < height; ++y) std::memcpy(dib.Bits() + y * stride, picture.Row(y), rowBytes);
    const RECT area{0, 0, width, height};
    PlayEnhMetaFile(dc.Get(), metafile.Get(), &area);
    // GdiFlush ensures that any drawing GDI has batched is in the bits before they are read back.
    GdiFlush();
    for (int32_t y = 0; y < height; ++y) std::memcpy(picture.Row(y), dib.Bits() + y * stride, rowBytes);
    return picture;
}

}  // namespace imagesaver::win32
