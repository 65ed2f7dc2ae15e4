#include "image_files.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "base/files/read_all.h"
#include "base/text.h"

namespace imagesaver::tool {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void Fail(const std::string& path, const std::string& why) { throw std::runtime_error(path + ": " + why); }

bool HasExtension(const std::string& path, const char* extension)
{
    const std::string lower = LowerAscii(path);
    const size_t n = std::strlen(extension);
    return lower.size() >= n && lower.compare(lower.size() - n, n, extension) == 0;
}

uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

Bitmap24 ReadBmp(const std::string& path)
{
    const std::optional<std::vector<uint8_t>> bytes = ReadAll(path);
    if (!bytes) Fail(path, "cannot read");
    const std::vector<uint8_t>& data = *bytes;
    if (data.size() < 54 || data[0] != 'B' || data[1] != 'M') Fail(path, "not a BMP file");
    const uint32_t offset = Le32(&data[10]);
    const int32_t width = static_cast<int32_t>(Le32(&data[18]));
    const int32_t rawHeight = static_cast<int32_t>(Le32(&data[22]));
    const uint16_t bits = Le16(&data[28]);
    const uint32_t compression = Le32(&data[30]);
    if ((bits != 24 && bits != 32) || (compression != 0 && compression != 3))
        Fail(path, "only 24- and 32-bit BMP files are read");
    const int32_t height = rawHeight < 0 ? -rawHeight : rawHeight;
    if (width <= 0 || height <= 0 || width > 20000 || height > 20000) Fail(path, "unusable size");
    const size_t stride = (static_cast<size_t>(width) * (bits / 8) + 3) & ~size_t{3};
    if (offset + stride * static_cast<size_t>(height) > data.size()) Fail(path, "truncated");
    Bitmap24 image(width, height);
    for (int32_t y = 0; y < height; ++y) {
        const int32_t fileRow = rawHeight < 0 ? y : height - 1 - y;
        const uint8_t* src = &data[offset + stride * static_cast<size_t>(fileRow)];
        for (int32_t x = 0; x < width; ++x, src += bits / 8) image.SetPixel(x, y, {src[0], src[1], src[2]});
    }
    return image;
}

void WriteBmp(const std::string& path, const Bitmap24& image)
{
    const uint32_t rowBytes = static_cast<uint32_t>(image.Stride());
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(image.Height());
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, 54 + pixelBytes);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(image.Width()));
    Put32(out, static_cast<uint32_t>(image.Height()));
    Put16(out, 1);
    Put16(out, 24);
    for (int i = 0; i < 6; ++i) Put32(out, 0);
    for (int32_t y = image.Height() - 1; y >= 0; --y) out.insert(out.end(), image.Row(y), image.Row(y) + rowBytes);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) Fail(path, "cannot write");
}

Bitmap24 ReadPng(const std::string& path)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) Fail(path, png.message);
    png.format = PNG_FORMAT_BGR;
    if (png.width > 20000 || png.height > 20000) {
        png_image_free(&png);
        Fail(path, "unusable size");
    }
    Bitmap24 image(static_cast<int32_t>(png.width), static_cast<int32_t>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.Row(0), static_cast<png_int_32>(image.Stride()), nullptr))
        Fail(path, png.message);
    return image;
}

void WritePng(const std::string& path, const Bitmap24& image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.Width());
    png.height = static_cast<png_uint_32>(image.Height());
    png.format = PNG_FORMAT_BGR;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.Row(0), static_cast<png_int_32>(image.Stride()), nullptr))
        Fail(path, png.message);
}

}  // namespace

Bitmap24 ReadImage(const std::string& path)
{
    if (HasExtension(path, ".png")) return ReadPng(path);
    if (HasExtension(path, ".bmp")) return ReadBmp(path);
    Fail(path, "unknown picture type (use .bmp or .png)");
}

void WriteImage(const std::string& path, const Bitmap24& image)
{
    if (HasExtension(path, ".png")) return WritePng(path, image);
    if (HasExtension(path, ".bmp")) return WriteBmp(path, image);
    Fail(path, "unknown picture type (use .bmp or .png)");
}

}  // namespace imagesaver::tool
