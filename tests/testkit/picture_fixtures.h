// Small pictures made in memory for the decoder tests and the fuzzing seeds:
// JPEG, PNG and GIF through the libraries' own encoders, BMP and ICO byte by byte.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

namespace imagesaver::fixtures {

using ByteVector = std::vector<uint8_t>;

// One 8-bit colour, red first, the order of the RGB samples given to the encoders.
struct Rgb {
    uint8_t R = 0, G = 0, B = 0;
};

// A colourful test pattern, smooth enough to survive JPEG.
inline Rgb Pattern(int x, int y, int width, int height)
{
    // Red ramps from 0 to 255 across the width and green down the height, with blue fixed at 128.
    // For width 16, x = 15 gives 15*255/15 = 255. A side of one pixel divides by 1, so its ramp
    // stays 0.
    return {static_cast<uint8_t>(x * 255 / (width > 1 ? width - 1 : 1)),
            static_cast<uint8_t>(y * 255 / (height > 1 ? height - 1 : 1)), static_cast<uint8_t>(128)};
}

inline void PutLe16(ByteVector& out, uint32_t v)
{
    // Low byte first.
    out.push_back(static_cast<uint8_t>(v)), out.push_back(static_cast<uint8_t>(v >> 8));
}
// Low half first, so the four bytes are little-endian.
inline void PutLe32(ByteVector& out, uint32_t v) { PutLe16(out, v & 0xFFFF), PutLe16(out, v >> 16); }
inline void SetLe32(ByteVector& out, size_t at, uint32_t v)
{
    // Overwrites four bytes already in `out` from `at`, low byte first; the vector is not grown.
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// ---- JPEG -----------------------------------------------------------------------------------------

struct JpegLayout {
    int Width = 16, Height = 16;
    J_COLOR_SPACE Space = JCS_RGB;  // JCS_RGB, JCS_GRAYSCALE or JCS_CMYK
    bool Progressive = false;
    int Quality = 95;
    int RestartRows = 0;  // a restart marker every that many rows of MCUs; 0: none
};

// `samples`: Width * Height * components, top row first. A progressive
// layout takes `scans` as its scan script when given (else the library's).
inline ByteVector EncodeJpeg(const JpegLayout& layout, const ByteVector& samples,
                             const std::vector<jpeg_scan_info>& scans = {})
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(layout.Width);
    info.image_height = static_cast<JDIMENSION>(layout.Height);
    // Components follow the colour space: 3 for RGB, 4 for CMYK and 1 otherwise. `samples` must
    // use the same count per pixel.
    info.input_components = layout.Space == JCS_RGB ? 3 : layout.Space == JCS_CMYK ? 4 : 1;
    info.in_color_space = layout.Space;
    // jpeg_set_defaults reads in_color_space, so it comes after that is set and before quality and
    // restarts, which it would otherwise reset.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, layout.Quality, TRUE);
    info.restart_in_rows = layout.RestartRows;
    // Without a script, a progressive layout takes the library's simple progression. A given
    // script is only pointed to, and `scans` outlives the compression here.
    if (layout.Progressive && scans.empty()) jpeg_simple_progression(&info);
    if (layout.Progressive && !scans.empty()) {
        info.scan_info = scans.data();
        info.num_scans = static_cast<int>(scans.size());
    }
    jpeg_start_compress(&info, TRUE);
    const size_t stride = static_cast<size_t>(layout.Width) * static_cast<size_t>(info.input_components);
    while (info.next_scanline < info.image_height) {
        // Rows are taken one at a time at next_scanline * stride, so `samples` must hold at least
        // Height * stride bytes. libjpeg takes non-const rows, hence the cast.
        JSAMPROW row = const_cast<uint8_t*>(samples.data()) + stride * info.next_scanline;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // The output is copied out before the library buffer from jpeg_mem_dest is freed.
    ByteVector out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

inline ByteVector PatternSamples(int width, int height)
{
    ByteVector samples;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = Pattern(x, y, width, height);
            samples.insert(samples.end(), {c.R, c.G, c.B});
        }
    }
    return samples;
}

// A 16 x 16 progressive JPEG of many scans: DC in two steps, then every AC
// coefficient of every component on its own, in three steps each.
inline ByteVector ManyScansJpeg()
{
    // The DC of all three components is sent first with its lowest bit held back (Ah 0, Al 1),
    // then refined by that bit (Ah 1, Al 0).
    std::vector<jpeg_scan_info> script = {{3, {0, 1, 2, 0}, 0, 0, 0, 1}, {3, {0, 1, 2, 0}, 0, 0, 1, 0}};
    // Each AC coefficient 1 to 63 of each component then gets three scans: bits above 2, then bit
    // 1, then bit 0. That adds 3 * 63 * 3 = 567 scans, 569 in all.
    for (int c = 0; c < 3; ++c)
        for (int k = 1; k < 64; ++k)
            for (auto [ah, al] : {std::pair{0, 2}, {2, 1}, {1, 0}}) script.push_back({1, {c, 0, 0, 0}, k, k, ah, al});
    // Width, Height, Space and Progressive are set; Quality stays 95 with no restarts.
    return EncodeJpeg({16, 16, JCS_RGB, true}, PatternSamples(16, 16), script);
}

// An APP1 segment holding an EXIF block whose first IFD has one entry, the orientation.
inline ByteVector ExifJpegSegment(uint16_t orientation, bool bigEndian, uint16_t type = 3)
{
    // Writes 16 bits in the chosen byte order.
    const auto put16 = [bigEndian](ByteVector& out, uint16_t v) {
        if (bigEndian) out.push_back(static_cast<uint8_t>(v >> 8));
        out.push_back(static_cast<uint8_t>(v));
        if (!bigEndian) out.push_back(static_cast<uint8_t>(v >> 8));
    };
    // Writes the high half first for big-endian and the low half first otherwise, so each half
    // keeps the chosen order.
    const auto put32 = [&](ByteVector& out, uint32_t v) {
        put16(out, static_cast<uint16_t>(bigEndian ? v >> 16 : v));
        put16(out, static_cast<uint16_t>(bigEndian ? v : v >> 16));
    };
    // The TIFF header is the byte-order mark, 42, and the offset 8 to the first IFD, which follows
    // right after the 8-byte header.
    ByteVector tiff = bigEndian ? ByteVector{'M', 'M'} : ByteVector{'I', 'I'};
    put16(tiff, 42);
    put32(tiff, 8);
    put16(tiff, 1);       // one entry
    put16(tiff, 0x0112);  // Orientation
    put16(tiff, type);    // SHORT
    // Count of one value.
    put32(tiff, 1);
    // A SHORT fills the first two bytes of the four-byte value field, and zeros pad the rest.
    put16(tiff, orientation);
    put16(tiff, 0);
    put32(tiff, 0);  // no next IFD
    // APP1 marker, two length bytes filled in below, then the Exif identifier with its two zero
    // bytes.
    const uint8_t head[] = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    ByteVector segment(std::begin(head), std::end(head));
    segment.resize(segment.size() + tiff.size());
    std::copy(tiff.begin(), tiff.end(), segment.end() - static_cast<ptrdiff_t>(tiff.size()));
    // The length counts itself but not the FF E1 marker and is big-endian, as in every JPEG
    // marker. Here the 26-byte TIFF block plus the 10-byte head gives 36 bytes, so 34.
    const size_t length = segment.size() - 2;
    segment[2] = static_cast<uint8_t>(length >> 8);
    segment[3] = static_cast<uint8_t>(length);
    return segment;
}

// ---- PNG ------------------------------------------------------------------------------------------

struct PngLayout {
    int Width = 4, Height = 4;
    int ColourType = PNG_COLOR_TYPE_RGB;
    int BitDepth = 8;
    bool Interlaced = false;
    std::vector<png_color> Palette;  // palette pictures
    ByteVector Transparency;         // tRNS: palette alphas (palette pictures)
    png_color_16 TransparentColour{};
    bool HasTransparentColour = false;  // tRNS: one grey or RGB value (grey and RGB pictures)
};

// `rows`: packed samples as libpng writes them (big-endian 16-bit samples), top row first.
inline ByteVector EncodePng(const PngLayout& layout, const std::vector<ByteVector>& rows)
{
    ByteVector out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Every chunk libpng writes is appended to `out` through the io pointer; no flush callback is
    // set.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, size_t size) {
            auto* o = static_cast<ByteVector*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(layout.Width), static_cast<png_uint_32>(layout.Height),
                 layout.BitDepth, layout.ColourType, layout.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // PLTE and tRNS are written only when their layout fields ask for them.
    if (!layout.Palette.empty())
        png_set_PLTE(png, info, layout.Palette.data(), static_cast<int>(layout.Palette.size()));
    if (!layout.Transparency.empty()) {
        // Palette form of tRNS: one alpha per palette entry, in order.
        png_set_tRNS(png, info, layout.Transparency.data(), static_cast<int>(layout.Transparency.size()), nullptr);
    }
    if (layout.HasTransparentColour) {
        png_color_16 colour = layout.TransparentColour;
        // Single-colour form of tRNS, for grey or RGB pictures: no alpha list, just the colour.
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    // libpng takes one pointer per picture row, so `rows` must hold Height rows of the byte width
    // the layout implies.
    std::vector<png_bytep> pointers;
    for (const ByteVector& row : rows) pointers.push_back(const_cast<png_bytep>(row.data()));
    png_set_rows(png, info, pointers.data());
    // PNG_TRANSFORM_IDENTITY writes the rows as given, with no packing, swapping or stripping.
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// ---- GIF ------------------------------------------------------------------------------------------

struct GifLayout {
    int ScreenWidth = 4, ScreenHeight = 4;
    int Left = 0, Top = 0, Width = 4, Height = 4;
    bool Interlaced = false;
    std::vector<GifColorType> Colours = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    bool LocalColours = false;
    int Transparent = -1;
};

// `indexes`: Width * Height, top row first (the encoder interlaces them when asked).
inline ByteVector EncodeGif(const GifLayout& layout, const ByteVector& indexes)
{
    ByteVector out;
    int error = 0;
    GifFileType* gif = EGifOpen(
        &out,
        [](GifFileType* g, const GifByteType* data, int size) {
            auto* o = static_cast<ByteVector*>(g->UserData);
            o->insert(o->end(), data, data + size);
            return size;
        },
        &error);
    // GIF colour maps need a power-of-two size of at least 2, so the map is padded with black
    // entries. For example, 5 colours become 8 and the default 4 stay 4.
    int colours = 2;
    while (colours < static_cast<int>(layout.Colours.size())) colours *= 2;
    std::vector<GifColorType> padded = layout.Colours;
    padded.resize(static_cast<size_t>(colours));
    ColorMapObject* map = GifMakeMapObject(colours, padded.data());
    // Asks for GIF89, which the graphics control extension needs.
    EGifSetGifVersion(gif, true);
    // Colour resolution 8 and background index 0. The one map goes on the screen or on the image,
    // as LocalColours says.
    EGifPutScreenDesc(gif, layout.ScreenWidth, layout.ScreenHeight, 8, 0, layout.LocalColours ? nullptr : map);
    // A graphics control extension carrying the transparent index is written only when Transparent
    // is not negative.
    if (layout.Transparent >= 0) {
        GraphicsControlBlock block{};
        block.TransparentColor = layout.Transparent;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&block, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
    }
    EGifPutImageDesc(gif, layout.Left, layout.Top, layout.Width, layout.Height, layout.Interlaced,
                     layout.LocalColours ? map : nullptr);
    std::vector<int> order;
    if (layout.Interlaced) {
        // Interlaced rows go in four passes: every 8th row from 0, every 8th from 4, every 4th
        // from 2, then every 2nd from 1. A height of 4 gives rows 0, 2, 1, 3.
        for (int pass = 0, starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2}; pass < 4; ++pass) {
            for (int y = starts[pass]; y < layout.Height; y += steps[pass]) order.push_back(y);
        }
    } else {
        for (int y = 0; y < layout.Height; ++y) order.push_back(y);
    }
    for (int y : order) {
        // Each written row is Width indexes taken from the top-down `indexes` at row y.
        EGifPutLine(gif, const_cast<GifPixelType*>(indexes.data()) + static_cast<size_t>(y) * layout.Width,
                    layout.Width);
    }
    // The map is freed only after the file is closed.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

// ---- BMP and ICO ----------------------------------------------------------------------------------

struct DibLayout {
    int32_t Width = 4, Height = 4;  // negative height: top-down
    uint16_t Bits = 24;
    uint32_t Compression = 0;
    std::vector<uint32_t> Masks;    // written after a 40-byte header (BI_BITFIELDS)
    std::vector<uint32_t> Palette;  // 0x00RRGGBB
    uint32_t ColoursUsed = 0;
};

inline DibLayout Dib(int32_t width, int32_t height, uint16_t bits, uint32_t compression = 0,
                     std::vector<uint32_t> masks = {}, std::vector<uint32_t> palette = {}, uint32_t coloursUsed = 0)
{
    // Aggregate order must match the DibLayout fields.
    return {width, height, bits, compression, std::move(masks), std::move(palette), coloursUsed};
}

// A 40-byte info header, masks and palette (no pixels).
inline ByteVector DibHeader(const DibLayout& layout, uint32_t imageSize = 0)
{
    ByteVector out;
    // Header size 40, then width and height. A negative height is written as its two's-complement
    // bits.
    PutLe32(out, 40);
    PutLe32(out, static_cast<uint32_t>(layout.Width));
    PutLe32(out, static_cast<uint32_t>(layout.Height));
    // One plane, then bits per pixel and compression.
    PutLe16(out, 1);
    PutLe16(out, layout.Bits);
    PutLe32(out, layout.Compression);
    PutLe32(out, imageSize);
    // Horizontal and vertical resolution in pixels per metre.
    PutLe32(out, 2835), PutLe32(out, 2835);
    // Colours used, then important colours 0.
    PutLe32(out, layout.ColoursUsed);
    PutLe32(out, 0);
    // Masks come before palette entries, each as 32 little-endian bits.
    for (uint32_t mask : layout.Masks) PutLe32(out, mask);
    for (uint32_t colour : layout.Palette) PutLe32(out, colour);
    return out;
}

// A BMP file: file header, `dibHeader` (any header), `pixels` right after it.
inline ByteVector BmpFile(const ByteVector& dibHeader, const ByteVector& pixels)
{
    ByteVector out = {'B', 'M'};
    // File size: the 14-byte file header, the DIB header and the pixels. Four reserved zero bytes
    // come next.
    PutLe32(out, static_cast<uint32_t>(14 + dibHeader.size() + pixels.size()));
    PutLe32(out, 0);
    // The pixel offset points just past both headers, where `pixels` is placed.
    PutLe32(out, static_cast<uint32_t>(14 + dibHeader.size()));
    out.insert(out.end(), dibHeader.begin(), dibHeader.end());
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

inline ByteVector BmpFile(const DibLayout& layout, const ByteVector& pixels)
{
    // The image-size field gets the pixel byte count, padding included.
    return BmpFile(DibHeader(layout, static_cast<uint32_t>(pixels.size())), pixels);
}

struct IconEntry {
    uint8_t Width, Height;
    uint16_t Bits;
    ByteVector Image;  // a DIB (header with doubled height, colour, mask) or a PNG
};

inline ByteVector IconFile(const std::vector<IconEntry>& entries)
{
    ByteVector out;
    // Directory header: reserved 0, type 1, then the number of images.
    PutLe16(out, 0), PutLe16(out, 1), PutLe16(out, static_cast<uint32_t>(entries.size()));
    // Images start after the 6-byte header and one 16-byte entry per image; each offset adds the
    // sizes of the images before it. With two entries the first image starts at 6 + 32 = 38.
    uint32_t offset = static_cast<uint32_t>(6 + 16 * entries.size());
    for (const IconEntry& e : entries) {
        // Width, height, colour count 0 and a reserved zero byte.
        out.insert(out.end(), {e.Width, e.Height, 0, 0});
        // One plane, then the bit depth.
        PutLe16(out, 1), PutLe16(out, e.Bits);
        PutLe32(out, static_cast<uint32_t>(e.Image.size())), PutLe32(out, offset);
        offset += static_cast<uint32_t>(e.Image.size());
    }
    // Images follow in entry order, so they land at the offsets written above.
    for (const IconEntry& e : entries) out.insert(out.end(), e.Image.begin(), e.Image.end());
    return out;
}

}  // namespace imagesaver::fixtures
