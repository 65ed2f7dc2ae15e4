// Turning a stored picture upright by its EXIF orientation (tag 0x0112):
//
//   1  as stored                       5  mirrored along the main diagonal
//   2  mirrored left to right             (rows become columns)
//   3  turned half a turn              6  turned a quarter turn clockwise
//   4  mirrored top to bottom          7  mirrored along the other diagonal
//                                      8  turned a quarter turn anticlockwise
//
// Orientations 5 to 8 swap the sides: a stored W x H picture stands H x W.
// The upright pixel (x, y) of a stored W x H picture is the stored pixel:
//   1 (x, y)            2 (W-1-x, y)       3 (W-1-x, H-1-y)   4 (x, H-1-y)
//   5 (y, x)            6 (y, H-1-x)       7 (W-1-y, H-1-x)   8 (W-1-y, x)
// Any other value is taken as 1.
#pragma once

#include <cstdint>

#include "graphics/bitmap.h"

namespace imagesaver {

// True for the orientations that swap width and height (5..8).
bool SwapsSides(uint8_t orientation);

// The stored picture turned upright.
Bitmap24 Upright(Bitmap24&& stored, uint8_t orientation);

}  // namespace imagesaver
