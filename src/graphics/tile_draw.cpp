/*
 * Covers an area with whole unscaled copies of a tile, one extra row and column; an empty tile
 * returns before its width and height divide.
 */
#include "graphics/tile_draw.h"

namespace imagesaver {

void TileDraw(Bitmap24& target, const Rect& area, const Bitmap24& tile)
{
    if (tile.Empty()) return;
    const int32_t rows = RectHeight(area) / tile.Height() + 1;
    const int32_t columns = RectWidth(area) / tile.Width() + 1;
    for (int32_t i = 0; i < rows; ++i)
        for (int32_t j = 0; j < columns; ++j)
            DrawBitmap(target, area.Left + j * tile.Width(), area.Top + i * tile.Height(), tile);
}

}  // namespace imagesaver
