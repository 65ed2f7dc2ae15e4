// The two transitions drawn pixel by pixel: the cross-fade from the old
// picture to the new one, and the new picture swung into place about a pivot
// just outside one of its corners.
//
// Both cover the new picture's size, clipped to the screen, and change only
// pixel bytes, never a row's padding.
#pragma once

#include <cstdint>

#include "graphics/bitmap.h"

namespace imagesaver {

// x div 100 for 0 <= x <= 25500 (= 255 x 100) as one multiply and a shift:
// the form the vector code uses in 16-bit lanes (a high-half multiply, which
// drops 16 bits, then a shift by the other 3).
inline constexpr uint32_t kDiv100Multiplier = 5243;
inline constexpr int kDiv100Shift = 19;
constexpr uint32_t Div100(uint32_t x) { return (x * kDiv100Multiplier) >> kDiv100Shift; }

// One step of the cross-fade. `screen` holds the old picture; with p =
// progress clamped to 0..100 and q = 100 - p, every colour byte s of it
// becomes (s * q) div 100 + (n * p) div 100, n being the same byte of
// `picture`. So p = 0 leaves the screen alone and p = 100 gives the picture.
void BlendFrame(Bitmap24& screen, const Bitmap24& picture, int progress);

// The same step from the two pictures, in one pass: equal to DrawBitmap(screen,
// 0, 0, oldImage) followed by BlendFrame(screen, newImage, progress).
// When the two pictures are the same size, `screen` may be either of them.
void BlendFrames(Bitmap24& screen, const Bitmap24& oldImage, const Bitmap24& newImage, int progress);

// The angle the new picture still has to turn at `progress` (0..100):
// (100 - progress) * pi / 200 worked out in long double.
double RotationAngle(int progress);

// One step of the swing. sin and cos of theta are taken once in long double;
// then for every pixel (x, y) of the picture's size, with a = x - pivotX and
// b = y - pivotY,
//   u = pivotX + nearest(a cos - b sin),  v = pivotY + nearest(a sin + b cos),
// each product, sum and difference in long double, nearest rounding halves to
// even. Where (u, v) lies in `picture`, pixel (x, y) of `screen` takes pixel
// (u, v) of it; elsewhere the screen (the old picture) stays. A theta that is
// not finite leaves the screen alone. `screen` and `picture` must be
// different bitmaps.
void RotateFrame(Bitmap24& screen, const Bitmap24& picture, int32_t pivotX, int32_t pivotY, double theta);

}  // namespace imagesaver
