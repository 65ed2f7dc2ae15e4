#pragma once

#include "canvas.h"
#include "quantise.h"

#include <cstdint>
#include <vector>

namespace demo {

// Each encoder returns the complete file contents.
using Bytes = std::vector<std::uint8_t>;

Bytes encodeJpeg(const Canvas& canvas, int quality);
Bytes encodeGif(const IndexedImage& image);
// Uncompressed 24-bit BMP, rows stored bottom-up.
Bytes encodeBmp24(const Canvas& canvas);
// Uncompressed 8-bit palettised BMP, rows stored bottom-up.
Bytes encodeBmp8(const IndexedImage& image);

}  // namespace demo
