// Widening three-byte pixels (B, G, R: Bitmap24's rows) into four-byte ones
// (B, G, R, 0: the 32-bit XRGB layout a window surface or a frame buffer
// keeps on a little-endian machine), as a frame is handed to the screen. It
// runs for every pixel of every frame presented, so it has a vector path.
//
// Rules: every path writes exactly the bytes of the scalar reference (the
// fourth byte of each pixel is 0); the SSSE3 path runs where
// AllowedCpuLevel() is at least Ssse3, so IMAGESAVER_CPU_LEVEL=scalar or a
// CpuLevelCap forces the reference.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/cpu_features.h"
#include "graphics/bitmap.h"

namespace imagesaver {

// `pixels` pixels of `bgr` (3 bytes each) into `xrgb` (4 bytes each); the
// two do not overlap.
void WidenRowToXrgb(const uint8_t* bgr, uint8_t* xrgb, size_t pixels);

// The same on the path of `level` at most (for tests and benchmarks).
void WidenRowToXrgbAt(CpuLevel level, const uint8_t* bgr, uint8_t* xrgb, size_t pixels);

// `area` of `source` into a four-byte buffer whose row `y` starts at
// `target + y * pitch`, the area's top-left pixel landing at (x, y) there.
// `area` lies inside `source`.
void WidenAreaToXrgb(const Bitmap24& source, const Rect& area, uint8_t* target, size_t pitch, int32_t x, int32_t y);

}  // namespace imagesaver
