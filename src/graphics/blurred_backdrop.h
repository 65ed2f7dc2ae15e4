// The background of a picture that leaves part of the screen uncovered: the
// same picture scaled to cover the whole screen (cropped at its centre),
// strongly blurred and darkened, so the picture and its caption stand out in
// front of a wash of its own colours.
//
// It is made small and enlarged: the covering crop is shrunk to an eighth of
// the screen by area average (resample.h; a crop more than twice that size
// each way read at every other pixel and row first), given three box-blur passes of a
// radius of 4% of the screen's diagonal (box_blur.h, counted in the small
// picture's pixels), darkened, and enlarged bilinearly to the screen's size
// (each small row widened and rounded to bytes, then rows blended by
// row_blend.h's rule).
// The cost hardly grows with the blur.
#pragma once

#include <cstdint>

#include "graphics/bitmap.h"

namespace imagesaver {

// What the background keeps of each channel's value, of 256.
inline constexpr uint32_t kBackdropBrightness = 140;
// The blur's radius, in thousandths of the screen's diagonal.
inline constexpr int32_t kBackdropBlurPerMille = 40;
// How much smaller the backdrop is made and blurred than the screen.
inline constexpr int32_t kBackdropScale = 8;

// `picture` scaled to cover width x height, blurred and darkened; an empty
// picture gives a black backdrop of that size. The pixels inside `covered`
// (where the picture itself will be drawn) are left unspecified, so the
// enlargement does no work there.
Bitmap24 BlurredBackdrop(const Bitmap24& picture, int32_t width, int32_t height, const Rect& covered = {});

}  // namespace imagesaver
