// Test pictures for the drawing tests: every pixel differs from its
// neighbours, and pictures made with different seeds differ everywhere.
#pragma once

#include "graphics/bitmap.h"

namespace imagesaver::testing {

inline Bitmap24 PatternPicture(int32_t width, int32_t height, uint8_t seed)
{
    Bitmap24 b(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            b.SetPixel(x, y,
                       {static_cast<uint8_t>(x * 7 + seed), static_cast<uint8_t>(y * 13 + seed),
                        static_cast<uint8_t>((x + y) * 3 + seed * 2)});
    return b;
}

}  // namespace imagesaver::testing
