/*
 * Encodes an IndexedImage as a single-frame GIF held in memory. encodeGif opens a writer whose
 * output callback, appendBytes, appends each chunk to a Bytes vector passed in as user data.
 * writeImage then emits the screen descriptor with a 256-entry global colour map, one image
 * descriptor and every row in turn, and closing the file writes the rest. Library failures become
 * std::runtime_error through fail, which adds the library's error text.
 */
#include "encoders.h"

#include <gif_lib.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace demo {

namespace {

// Deleter for the handle while the GIF is being written, so a throw from writeImage still closes
// it. The close status is discarded because an exception is already on its way.
struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int ignored = 0;
        EGifCloseFile(gif, &ignored);
    }
};

struct ColourMapFree {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// Output callback: UserData is the Bytes vector given to EGifOpen, and returning the full length
// reports that the whole chunk was taken.
int appendBytes(GifFileType* gif, const GifByteType* data, int length)
{
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

[[noreturn]] void fail(const char* step, int code)
{
    const char* reason = GifErrorString(code);
    throw std::runtime_error(std::string("GIF ") + step + " failed: " + (reason != nullptr ? reason : "unknown error"));
}

// GIF colour tables hold a power of two entries; unused ones stay black.
std::unique_ptr<ColorMapObject, ColourMapFree> colourMap(const std::vector<Rgb>& palette)
{
    // Always 256 slots, to match the 8-bit colour resolution passed to EGifPutScreenDesc. Entries
    // past the palette stay value-initialised, and palette entries beyond 256 are dropped.
    std::vector<GifColorType> colours(256);
    for (std::size_t i = 0; i < palette.size() && i < colours.size(); ++i) {
        colours[i] = {palette[i].r, palette[i].g, palette[i].b};
    }
    std::unique_ptr<ColorMapObject, ColourMapFree> map(GifMakeMapObject(256, colours.data()));
    if (!map) {
        throw std::runtime_error("GIF colour map allocation failed");
    }
    return map;
}

void writeImage(GifFileType* gif, const IndexedImage& image)
{
    const auto map = colourMap(image.palette);
    // Background colour index 0, with a colour resolution of 8 bits.
    if (EGifPutScreenDesc(gif, image.width, image.height, 8, 0, map.get()) == GIF_ERROR) {
        fail("screen descriptor", gif->Error);
    }
    // One non-interlaced frame covering the whole screen with no local map, so the global map
    // above applies.
    if (EGifPutImageDesc(gif, 0, 0, image.width, image.height, false, nullptr) == GIF_ERROR) {
        fail("image descriptor", gif->Error);
    }
    // The library may rewrite the line it is given, so hand it a copy.
    std::vector<GifPixelType> line(static_cast<std::size_t>(image.width));
    for (int y = 0; y < image.height; ++y) {
        // Rows are stored top-down, width indices each; for width 4, row 2 starts at index 8.
        const auto start = image.indices.begin() + static_cast<std::ptrdiff_t>(y) * image.width;
        std::copy(start, start + image.width, line.begin());
        if (EGifPutLine(gif, line.data(), image.width) == GIF_ERROR) {
            fail("line", gif->Error);
        }
    }
}

}  // namespace

Bytes encodeGif(const IndexedImage& image)
{
    Bytes bytes;
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&bytes, appendBytes, &error));
    if (!gif) {
        fail("open", error);
    }
    writeImage(gif.get(), image);
    // release hands the handle to this explicit close so its error can be checked; the unique_ptr
    // then holds nothing and does not close it again.
    if (EGifCloseFile(gif.release(), &error) == GIF_ERROR) {
        fail("close", error);
    }
    return bytes;
}

}  // namespace demo
