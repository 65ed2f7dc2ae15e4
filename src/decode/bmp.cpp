// BMP files: a file header, then a DIB.
#include <vector>

#include "decode/dib.h"

namespace imagesaver::decode {
namespace {

constexpr const char* kFormat = "BMP";
constexpr size_t kFileHeaderSize = 14;

struct BmpFile {
    Bytes Dib;
    DibFormat Format;
};

BmpFile ReadBmpFile(Bytes bytes)
{
    // The 14-byte file header must be present and start with "BM"; its little-endian field at
    // offset 10 gives where the pixels start, counted from the start of the file.
    if (bytes.size() < kFileHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') Fail(kFormat, "no BMP signature");
    const uint32_t pixelOffset = Le32(kFormat, bytes, 10);
    if (pixelOffset < kFileHeaderSize) Fail(kFormat, "pixels outside the file");
    // The DIB begins right after the file header, so the pixel offset is rebased by subtracting 14
    // before ReadDibFormat checks it.
    const Bytes dib = bytes.subspan(kFileHeaderSize);
    return {dib, ReadDibFormat(kFormat, dib, pixelOffset - kFileHeaderSize, false)};
}

}  // namespace

PictureSize BmpSize(Bytes bytes)
{
    const BmpFile file = ReadBmpFile(bytes);
    return {file.Format.Width, file.Format.Height};
}

void DecodeBmp(Bytes bytes, const DecodeOptions&, RowSink& sink)
{
    const BmpFile file = ReadBmpFile(bytes);
    const DibRows rows(kFormat, file.Dib, file.Format, false);
    const auto width = static_cast<size_t>(file.Format.Width);
    std::vector<uint8_t> bgra(width * 4), bgr(width * 3);
    sink.Begin(file.Format.Width, file.Format.Height);
    for (int32_t y = 0; y < file.Format.Height; ++y) {
        rows.Read(y, bgra.data());
        for (size_t x = 0; x < width; ++x) {
            // The alpha of each BGRA row from DibRows is dropped; the sink gets 3 bytes per pixel,
            // B, G, R, with the top row first.
            bgr[x * 3] = bgra[x * 4], bgr[x * 3 + 1] = bgra[x * 4 + 1], bgr[x * 3 + 2] = bgra[x * 4 + 2];
        }
        sink.Row(y, bgr.data());
    }
}

}  // namespace imagesaver::decode
