#pragma once

#include "base/geometry.h"
#include "graphics/bitmap.h"

namespace imagesaver {

// Draws `tile` unscaled over `area` of `target`, starting at the area's
// top-left corner; the last row and column reach past the area and are cut
// off only by the target's edges.
void TileDraw(Bitmap24& target, const Rect& area, const Bitmap24& tile);

}  // namespace imagesaver
