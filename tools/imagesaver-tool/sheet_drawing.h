// Drawing helpers for the contact sheet: area-averaged thumbnails and
// labels in a small built-in digit font.
#pragma once

#include <string_view>

#include "graphics/bitmap.h"

namespace imagesaver::tool {

// `source` averaged down (or repeated up) into `area` of `target`.
void DrawThumbnail(Bitmap24& target, const Rect& area, const Bitmap24& source);

// Digits, "-", "." and space at (x, y), each glyph 3x5 cells of `scale` pixels.
void DrawLabel(Bitmap24& target, int32_t x, int32_t y, std::string_view text, int32_t scale, Bgr colour);

}  // namespace imagesaver::tool
