// Scaled copies with the coordinate mapping of the Windows StretchBlt
// (SRCCOPY, COLORONCOLOR: each destination pixel takes one source pixel).
//
// The mapping is the one gdi32 uses between two 24-bit DIB sections, rounding
// and clipping included, so a frame drawn here equals the frame the system
// draws, pixel for pixel:
//   - the destination and source rectangles are clipped to their bitmaps and
//     then to each other, each mapped into the other's coordinates with
//     truncating integer division and widened by one pixel;
//   - a copy of equal extents (signs included) is a plain shifted copy;
//   - otherwise each axis is a Bresenham walk from (source start, target
//     start) towards the far corner, clipped to both visible ranges: when the
//     target is the longer axis each target pixel takes the source pixel under
//     its centre (ties to the lower one); when the source is longer, each
//     source column in turn overwrites its target column, so the last one
//     wins, but only the first source row of each target row is drawn;
//   - a target extent of exactly 1 makes a positive source extent of more than
//     1 one pixel shorter (after the clipping above); when that leaves equal
//     extents, the copy is a plain one from the corner of the source's visible
//     rectangle, which can then reach a row or column past the source bitmap:
//     there the system reads memory outside the bitmap, and those target
//     pixels are left alone here.
#pragma once

#include <cstdint>

#include "graphics/bitmap.h"

namespace imagesaver {

// Copies the source rectangle (sx, sy, sw, sh) of `source` into the
// destination rectangle (dx, dy, dw, dh) of `target`, scaling by nearest
// pixel. A negative width or height mirrors that axis. Whatever reaches
// outside either bitmap is clipped, as the system clips it.
// `target` and `source` must be different bitmaps. Allocates nothing once the
// calling thread has done a copy at least as wide and as tall. The rows are
// gathered by the most capable kernel the processor runs (stretch/kernels.h).
void StretchCopy(Bitmap24& target, int32_t dx, int32_t dy, int32_t dw, int32_t dh, const Bitmap24& source, int32_t sx,
                 int32_t sy, int32_t sw, int32_t sh);

}  // namespace imagesaver
