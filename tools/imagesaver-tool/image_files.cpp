/*
 * Reads pictures through the show's decoders, picking the decoder from the file's extension.
 * Writes a Bitmap24 as 24-bit BMP or PNG, also chosen by extension. Both writers build the whole
 * file in memory and hand it to WriteWhole. Every failure goes through Fail, so callers see one
 * std::runtime_error whose message starts with the path.
 */
#include "image_files.h"

#include <png.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "base/files/read_all.h"
#include "base/files/paths.h"
#include "decode/picture_decode.h"
#include "platform/null/null_back_end.h"

namespace imagesaver::tool {

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& why) { throw std::runtime_error(path + ": " + why); }

bool HasExtension(const std::string& path, const char* upperExtension)
{
    return UpperExtension(path) == upperExtension;
}

// Bytes go out little-endian, as the BMP header fields are stored: Put32 of 54 gives 36 00 00 00.
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Through the host's file store, so a name in any script (UTF-8) is written on every host.
void WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!ReplaceWholeFile(*null::NullBackEnd().Store, path, view)) Fail(path, "cannot write");
}

void WriteBmp(const std::string& path, const Bitmap24& image)
{
    // The bitmap's stride is used as the BMP row length, so each row goes out with whatever
    // padding the bitmap keeps.
    const uint32_t rowBytes = static_cast<uint32_t>(image.Stride());
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(image.Height());
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    // The file size is the 14-byte file header plus the 40-byte info header (54) plus the pixels;
    // 54 is also the pixel-data offset two fields later.
    Put32(out, 54 + pixelBytes);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(image.Width()));
    // A positive height marks the rows as bottom-up, which is why the loop below writes the last
    // row first.
    Put32(out, static_cast<uint32_t>(image.Height()));
    Put16(out, 1);
    Put16(out, 24);
    // Compression, image size, both resolutions and both palette counts are all left at zero.
    for (int i = 0; i < 6; ++i) Put32(out, 0);
    for (int32_t y = image.Height() - 1; y >= 0; --y) out.insert(out.end(), image.Row(y), image.Row(y) + rowBytes);
    WriteWhole(path, out);
}

void WritePng(const std::string& path, const Bitmap24& image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.Width());
    png.height = static_cast<png_uint_32>(image.Height());
    // The rows are passed to libpng as BGR, the same byte order the BMP writer copies out
    // unchanged.
    png.format = PNG_FORMAT_BGR;
    const auto stride = static_cast<png_int_32>(image.Stride());
    png_alloc_size_t size = 0;
    // The first call, with a null buffer, only asks libpng for the encoded size. The second call
    // fills a buffer of that size and can report a smaller final size, which the resize keeps.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.Row(0), stride, nullptr)) Fail(path, png.message);
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.Row(0), stride, nullptr))
        Fail(path, png.message);
    bytes.resize(size);
    WriteWhole(path, bytes);
}

}  // namespace

Bitmap24 ReadImage(const std::string& path)
{
    // The reader is chosen by extension alone; the bytes are never sniffed.
    const std::optional<PictureFormat> format = FormatForExtension(UpperExtension(path));
    if (!format) Fail(path, "not a picture type the show takes");
    const std::optional<std::vector<uint8_t>> bytes = ReadAll(path);
    if (!bytes) Fail(path, "cannot read");
    try {
        return DecodePictureBitmap(*format, *bytes, DecodeOptions{});
    } catch (const PictureDecodeError& e) {
        Fail(path, e.what());
    }
}

void WriteImage(const std::string& path, const Bitmap24& image)
{
    // The match is on the upper-cased extension, so .png and .PNG both pick PNG.
    if (HasExtension(path, ".PNG")) return WritePng(path, image);
    if (HasExtension(path, ".BMP")) return WriteBmp(path, image);
    Fail(path, "unknown picture type (use .bmp or .png)");
}

}  // namespace imagesaver::tool
