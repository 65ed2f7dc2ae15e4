// Writes a seed corpus of small valid pictures: <dir>/<format>/<name>.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "testkit/picture_fixtures.h"

using namespace imagesaver::fixtures;
namespace fs = std::filesystem;

namespace {

// Makes the format's subfolder before opening, so each seed lands at dir/format/name; the stream
// is opened in binary mode so the bytes reach the file unchanged.
void Write(const fs::path& dir, const char* format, const char* name, const ByteVector& bytes)
{
    fs::create_directories(dir / format);
    std::ofstream out(dir / format / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Each row holds width * bytesPerPixel bytes of i * 13 + y * 7, cut to a byte, so no two rows are
// alike; for example, row 1, byte 2 is 26 + 7 = 33.
std::vector<ByteVector> PngRows(int width, int height, int bytesPerPixel)
{
    std::vector<ByteVector> rows;
    for (int y = 0; y < height; ++y) {
        ByteVector row;
        for (int i = 0; i < width * bytesPerPixel; ++i) row.push_back(static_cast<uint8_t>(i * 13 + y * 7));
        rows.push_back(row);
    }
    return rows;
}

// The values cycle through 0, 1, 2, 3: Indexes(6) is 0 1 2 3 0 1.
ByteVector Indexes(int count)
{
    ByteVector out;
    for (int i = 0; i < count; ++i) out.push_back(static_cast<uint8_t>(i % 4));
    return out;
}

void JpegSeeds(const fs::path& dir)
{
    // The sample counts match each size: 16 x 8 grey is the 128 bytes of Indexes(128), and 8 x 8
    // CMYK at four bytes per pixel is the 256 bytes given. The second seed differs from the first
    // only in its boolean.
    Write(dir, "jpeg", "rgb", EncodeJpeg({24, 16, JCS_RGB, false, 80}, PatternSamples(24, 16)));
    Write(dir, "jpeg", "progressive", EncodeJpeg({24, 16, JCS_RGB, true, 80}, PatternSamples(24, 16)));
    Write(dir, "jpeg", "grey", EncodeJpeg({16, 8, JCS_GRAYSCALE, false, 80}, Indexes(128)));
    Write(dir, "jpeg", "cmyk", EncodeJpeg({8, 8, JCS_CMYK, false, 80}, ByteVector(256, 90)));
}

void PngSeeds(const fs::path& dir)
{
    // The layout is left at its defaults, with 4 x 4 rows of 3 bytes per pixel.
    PngLayout rgb;
    Write(dir, "png", "rgb", EncodePng(rgb, PngRows(4, 4, 3)));
    PngLayout rgba;
    rgba.ColourType = PNG_COLOR_TYPE_RGBA, rgba.Interlaced = true;
    Write(dir, "png", "rgba-interlaced", EncodePng(rgba, PngRows(4, 4, 4)));
    PngLayout palette;
    // At a bit depth of 2, a palette can index at most four entries, and this one has four. The
    // transparency list covers only the first two of them.
    palette.ColourType = PNG_COLOR_TYPE_PALETTE, palette.BitDepth = 2;
    palette.Palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};
    palette.Transparency = {0, 128};
    Write(dir, "png", "palette", EncodePng(palette, PngRows(1, 4, 1)));
    PngLayout grey16;
    // Grey with alpha at 16 bits is two channels of two bytes, so each pixel takes 4 bytes, as
    // PngRows(4, 4, 4) gives.
    grey16.ColourType = PNG_COLOR_TYPE_GRAY_ALPHA, grey16.BitDepth = 16;
    Write(dir, "png", "grey-alpha16", EncodePng(grey16, PngRows(4, 4, 4)));
}

void GifSeeds(const fs::path& dir)
{
    // The first seed uses the layout's defaults. The second sets Transparent and LocalColours on
    // top of the aggregate's values.
    Write(dir, "gif", "plain", EncodeGif({}, Indexes(16)));
    GifLayout framed{8, 8, 2, 3, 4, 4, true};
    framed.Transparent = 1, framed.LocalColours = true;
    Write(dir, "gif", "framed-interlaced", EncodeGif(framed, Indexes(16)));
}

// Gives stride * height bytes of i * 37, cut to a byte. The strides used below are the BMP row
// sizes padded to four bytes for 5 pixels: 1 and 4 bits give 4, 8 bits give 8, 16 bits give 10
// padded to 12, 24 bits give 15 padded to 16, and 32 bits give 20.
ByteVector Rows(size_t stride, int height)
{
    ByteVector out;
    for (size_t i = 0; i < stride * static_cast<size_t>(height); ++i) out.push_back(static_cast<uint8_t>(i * 37));
    return out;
}

void BmpSeeds(const fs::path& dir)
{
    const std::vector<uint32_t> palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    Write(dir, "bmp", "1bit", BmpFile(Dib(5, 3, 1, 0, {}, {0, 0xFFFFFF}), Rows(4, 3)));
    Write(dir, "bmp", "4bit", BmpFile(Dib(5, 3, 4, 0, {}, palette, 4), Rows(4, 3)));
    // A negative height stores the rows top-down, as BMP defines it.
    Write(dir, "bmp", "8bit-topdown", BmpFile(Dib(5, -3, 8, 0, {}, palette, 4), Rows(8, 3)));
    Write(dir, "bmp", "16bit", BmpFile(Dib(5, 3, 16), Rows(12, 3)));
    Write(dir, "bmp", "16bit-565", BmpFile(Dib(5, 3, 16, 3, {0xF800, 0x07E0, 0x001F}), Rows(12, 3)));
    Write(dir, "bmp", "24bit", BmpFile(Dib(5, 3, 24), Rows(16, 3)));
    Write(dir, "bmp", "32bit-fields", BmpFile(Dib(5, 3, 32, 3, {0xFF, 0xFF00, 0xFF0000}), Rows(20, 3)));
    // The rle8 and rle4 seeds give their pixel data as literal byte lists rather than through
    // Rows.
    Write(dir, "bmp", "rle8",
          BmpFile(Dib(5, 3, 8, 1, {}, palette, 4), {2, 1, 0, 3, 2, 3, 1, 0, 0, 0, 0, 2, 1, 0, 3, 2, 0, 0, 0, 1}));
    Write(dir, "bmp", "rle4",
          BmpFile(Dib(5, 3, 4, 2, {}, palette, 4), {2, 0x11, 0, 3, 0x23, 0x10, 0, 0, 0, 2, 1, 0, 3, 0x22, 0, 0, 0, 1}));
}

void IconSeeds(const fs::path& dir)
{
    // An icon's DIB height counts both the colour rows and the mask rows, hence 8 for a 4 x 4
    // entry. The 8-bit rows are 4 bytes each, the 1-bit mask rows are padded to 4 bytes, and the
    // 32-bit rows are 16 bytes.
    ByteVector dib8 = DibHeader(Dib(4, 8, 8, 0, {}, {0xFF0000, 0x00FF00}, 2));
    const ByteVector pixels8 = Rows(4, 4), mask = Rows(4, 4);
    dib8.insert(dib8.end(), pixels8.begin(), pixels8.end());
    dib8.insert(dib8.end(), mask.begin(), mask.end());
    ByteVector dib32 = DibHeader(Dib(4, 8, 32));
    const ByteVector pixels32 = Rows(16, 4);
    dib32.insert(dib32.end(), pixels32.begin(), pixels32.end());
    dib32.insert(dib32.end(), mask.begin(), mask.end());
    PngLayout rgba;
    rgba.ColourType = PNG_COLOR_TYPE_RGBA;
    Write(dir, "icon", "dibs", IconFile({{4, 4, 8, dib8}, {4, 4, 32, dib32}}));
    // In this file the second image is a PNG stream rather than a DIB, and its directory entry has
    // zero in both size fields.
    Write(dir, "icon", "png", IconFile({{4, 4, 8, dib8}, {0, 0, 32, EncodePng(rgba, PngRows(4, 4, 4))}}));
}

// EXIF blocks as a JPEG's APP1 segment holds them (after its marker and length).
void ExifSeeds(const fs::path& dir)
{
    // One seed for each byte order, each named after its order.
    for (bool bigEndian : {false, true}) {
        const ByteVector segment = ExifJpegSegment(6, bigEndian);
        Write(dir, "exif", bigEndian ? "big-endian" : "little-endian", ByteVector(segment.begin() + 4, segment.end()));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Exactly one argument is required. The writers below are independent of one another, so each
    // adds its own subfolder.
    if (argc != 2) {
        std::cerr << "usage: make_seeds <corpus directory>\n";
        return 2;
    }
    const fs::path dir = argv[1];
    JpegSeeds(dir);
    PngSeeds(dir);
    GifSeeds(dir);
    BmpSeeds(dir);
    IconSeeds(dir);
    ExifSeeds(dir);
    return 0;
}
