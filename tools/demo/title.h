#pragma once

#include "canvas.h"
#include "font.h"

#include <string_view>

namespace demo {

// Draws a caption band across the bottom of the picture: a big name with a smaller
// detail line (size and format) under it. Without a font the picture stays as it is.
void drawTitle(Canvas& canvas, const Font* font, std::string_view name, std::string_view detail);

}  // namespace demo
