#pragma once

#include "canvas.h"

#include <cstdint>
#include <vector>

namespace demo {

// A palettised picture: one palette index per pixel, rows top-down.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> palette;  // at most 256 entries
    std::vector<std::uint8_t> indices;
};

// Reduces the picture to at most maxColours (2..256) colours: median cut picks the
// palette, Floyd-Steinberg error diffusion hides the banding in gradients.
IndexedImage quantise(const Canvas& canvas, int maxColours = 256);

}  // namespace demo
