/*
 * Draws into a 24-bit bitmap for a contact sheet. DrawThumbnail scales a source image into a
 * rectangle of the target by averaging the block of source pixels behind each target pixel.
 * DrawLabel draws text in a built-in 3x5 cell font by filling one scale-by-scale square per lit
 * cell. Both take absolute target coordinates.
 */
#include "sheet_drawing.h"

#include <algorithm>
#include <array>

namespace imagesaver::tool {

void DrawThumbnail(Bitmap24& target, const Rect& area, const Bitmap24& source)
{
    const int32_t tw = RectWidth(area), th = RectHeight(area);
    // Nothing is drawn for an empty or inverted area or an empty source.
    if (tw <= 0 || th <= 0 || source.Empty()) return;
    for (int32_t ty = 0; ty < th; ++ty) {
        // Source rows are split in 64-bit arithmetic to avoid overflow; with height 100 and th 30,
        // ty 0 covers rows 0-2 and ty 1 rows 3-5, while y1 is at least y0+1, so enlarging repeats
        // a row.
        const int32_t y0 = static_cast<int32_t>(int64_t{ty} * source.Height() / th);
        const int32_t y1 = std::max(y0 + 1, static_cast<int32_t>(int64_t{ty + 1} * source.Height() / th));
        for (int32_t tx = 0; tx < tw; ++tx) {
            const int32_t x0 = static_cast<int32_t>(int64_t{tx} * source.Width() / tw);
            const int32_t x1 = std::max(x0 + 1, static_cast<int32_t>(int64_t{tx + 1} * source.Width() / tw));
            // Every block holds at least one pixel, so count is never zero when it is used to
            // divide.
            uint32_t sum[3] = {0, 0, 0}, count = 0;
            for (int32_t y = y0; y < y1; ++y)
                for (int32_t x = x0; x < x1; ++x, ++count) {
                    const Bgr p = source.Pixel(x, y);
                    sum[0] += p.B;
                    sum[1] += p.G;
                    sum[2] += p.R;
                }
            // Each channel is the block's truncated mean.
            target.SetPixel(area.Left + tx, area.Top + ty,
                            {static_cast<uint8_t>(sum[0] / count), static_cast<uint8_t>(sum[1] / count),
                             static_cast<uint8_t>(sum[2] / count)});
        }
    }
}

namespace {

// 3x5 glyphs, one row of three bits per entry, top row first.
std::array<uint8_t, 5> Glyph(char c)
{
    // Bit 4 is the left column and bit 1 the right, so '1' = {2,6,2,2,7} draws a centred stroke
    // with a flag and a full base.
    switch (c) {
        case '0':
            return {7, 5, 5, 5, 7};
        case '1':
            return {2, 6, 2, 2, 7};
        case '2':
            return {7, 1, 7, 4, 7};
        case '3':
            return {7, 1, 7, 1, 7};
        case '4':
            return {5, 5, 7, 1, 1};
        case '5':
            return {7, 4, 7, 1, 7};
        case '6':
            return {7, 4, 7, 5, 7};
        case '7':
            return {7, 1, 2, 2, 2};
        case '8':
            return {7, 5, 7, 5, 7};
        case '9':
            return {7, 5, 7, 1, 7};
        case '-':
            return {0, 0, 7, 0, 0};
        case '.':
            return {0, 0, 0, 0, 2};
        // Unknown characters, space among them, draw nothing but still advance the pen.
        default:
            return {0, 0, 0, 0, 0};
    }
}

}  // namespace

void DrawLabel(Bitmap24& target, int32_t x, int32_t y, std::string_view text, int32_t scale, Bgr colour)
{
    for (char c : text) {
        const auto glyph = Glyph(c);
        // Column col tests bit 4 >> col, so columns 0, 1 and 2 read bits 4, 2 and 1.
        for (int32_t row = 0; row < 5; ++row)
            for (int32_t col = 0; col < 3; ++col)
                if (glyph[static_cast<size_t>(row)] & (4 >> col))
                    target.Fill({x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale},
                                colour);
        // The pen moves 4 cells per character: 3 for the glyph and 1 for the gap.
        x += 4 * scale;
    }
}

}  // namespace imagesaver::tool
