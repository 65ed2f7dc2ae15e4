// A box blur of a 24-bit picture: each pass replaces every pixel by the mean
// of the (2 * radius + 1) pixels around it, along the rows and then along the
// columns. Three passes come close to a Gaussian blur of about the same
// radius, at a cost that does not depend on the radius.
//
// Rounding: a pass sums the window's values exactly (in 32 bits) and divides
// with rounding to nearest, halves up: (sum + n / 2) / n for a window of n
// pixels, so a flat area stays exactly as it was. Edges: the pixels beyond
// the picture repeat its edge pixel (the window is never shortened), so the
// edges keep their colour instead of fading to black.
#pragma once

#include <cstdint>

#include "graphics/bitmap.h"

namespace imagesaver {

// One box pass across and one down, each `radius` pixels to either side; a
// radius of 0 or less leaves the picture as it is.
void BoxBlurPass(Bitmap24& picture, int32_t radius);

// `passes` box passes of `radius` (three make a smooth blur).
void BoxBlur(Bitmap24& picture, int32_t radius, int passes = 3);

}  // namespace imagesaver
