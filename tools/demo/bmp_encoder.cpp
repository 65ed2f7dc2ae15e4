/*
 * Writes canvases and palettised images as uncompressed BMP files in memory. putHeaders emits the
 * file and info headers from the size, depth and palette length; each encoder then appends any
 * palette and the rows from the bottom up. padRow brings each row to the stride rowStride
 * computes, so the sizes in the header match the bytes that follow.
 */
#include "encoders.h"

#include <cstddef>

namespace demo {

namespace {

constexpr std::uint32_t fileHeaderSize = 14;
constexpr std::uint32_t infoHeaderSize = 40;
constexpr std::int32_t pixelsPerMetre = 2835;  // 72 dpi

// Low byte first, the order every BMP header field is stored in.
void put16(Bytes& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(Bytes& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// Each stored row is padded to a multiple of four bytes.
std::uint32_t rowStride(int width, int bytesPerPixel)
{
    // Adding 3 and clearing the low two bits rounds up to four: a 5-pixel 24-bit row is 15 bytes,
    // stored as 16.
    return (static_cast<std::uint32_t>(width * bytesPerPixel) + 3u) & ~3u;
}

void putHeaders(Bytes& out, int width, int height, std::uint16_t bitsPerPixel, std::uint32_t paletteEntries)
{
    // The pixels start after both headers and four bytes per palette entry; 256 entries give 14 +
    // 40 + 1024 = 1078.
    const std::uint32_t pixelOffset = fileHeaderSize + infoHeaderSize + 4 * paletteEntries;
    const std::uint32_t imageSize = rowStride(width, bitsPerPixel / 8) * static_cast<std::uint32_t>(height);
    out.reserve(pixelOffset + imageSize);
    out.push_back('B');
    out.push_back('M');
    put32(out, pixelOffset + imageSize);
    put32(out, 0);  // reserved
    put32(out, pixelOffset);

    put32(out, infoHeaderSize);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));  // positive: bottom-up
    put16(out, 1);                                   // planes
    put16(out, bitsPerPixel);
    put32(out, 0);  // BI_RGB, uncompressed
    put32(out, imageSize);
    put32(out, static_cast<std::uint32_t>(pixelsPerMetre));
    put32(out, static_cast<std::uint32_t>(pixelsPerMetre));
    put32(out, paletteEntries);
    put32(out, 0);  // all colours important
}

// Grows the row just written to the full stride, filling the padding with zero bytes; rowStart
// must be where that row began.
void padRow(Bytes& out, std::size_t rowStart, std::uint32_t stride) { out.resize(rowStart + stride, 0); }

}  // namespace

Bytes encodeBmp24(const Canvas& canvas)
{
    Bytes out;
    putHeaders(out, canvas.width(), canvas.height(), 24, 0);
    const std::uint32_t stride = rowStride(canvas.width(), 3);
    for (int y = canvas.height() - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        const std::uint8_t* p = canvas.row(y);
        for (int x = 0; x < canvas.width(); ++x, p += 3) {
            // The canvas holds R, G, B but BMP wants B, G, R, so each pixel is written back to
            // front.
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
        }
        padRow(out, rowStart, stride);
    }
    return out;
}

Bytes encodeBmp8(const IndexedImage& image)
{
    Bytes out;
    const auto entries = static_cast<std::uint32_t>(image.palette.size());
    putHeaders(out, image.width, image.height, 8, entries);
    for (const Rgb& colour : image.palette) {
        out.push_back(colour.b);
        out.push_back(colour.g);
        out.push_back(colour.r);
        out.push_back(0);
    }
    const std::uint32_t stride = rowStride(image.width, 1);
    for (int y = image.height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        // Row y of the indices begins y * width entries in; rows go out from the last to the
        // first.
        const auto start = image.indices.begin() + static_cast<std::ptrdiff_t>(y) * image.width;
        out.insert(out.end(), start, start + image.width);
        padRow(out, rowStart, stride);
    }
    return out;
}

}  // namespace demo
