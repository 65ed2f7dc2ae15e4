/*
 * Implements Bitmap24's storage and its clipped fill and copy routines. Resize sets the size and
 * padded stride and grows the one pixel vector; Row gives each routine a row's start, and the fill
 * and copy functions clip their rectangles to the bitmaps before writing one byte run per row.
 */
#include "graphics/bitmap.h"

#include <algorithm>
#include <cstring>

namespace imagesaver {

void Bitmap24::Resize(int32_t width, int32_t height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Rows are padded to a multiple of 4 bytes: width 5 takes 15 bytes, rounded up to 16.
    stride_ = (static_cast<size_t>(width_) * 3 + 3) & ~size_t{3};
    const size_t bytes = stride_ * static_cast<size_t>(height_);
    // The vector never shrinks here, so a smaller size reuses the buffer.
    if (pixels_.size() < bytes) pixels_.resize(bytes);
}

Bgr Bitmap24::Pixel(int32_t x, int32_t y) const
{
    // No bounds check: x and y must lie inside the bitmap.
    const uint8_t* p = Row(y) + static_cast<size_t>(x) * 3;
    return {p[0], p[1], p[2]};
}

void Bitmap24::SetPixel(int32_t x, int32_t y, Bgr colour)
{
    uint8_t* p = Row(y) + static_cast<size_t>(x) * 3;
    p[0] = colour.B;
    p[1] = colour.G;
    p[2] = colour.R;
}

void Bitmap24::Fill(const Rect& area, Bgr colour)
{
    const int32_t left = std::max(area.Left, 0), right = std::min(area.Right, width_);
    const int32_t top = std::max(area.Top, 0), bottom = std::min(area.Bottom, height_);
    if (left >= right || top >= bottom) return;
    for (int32_t y = top; y < bottom; ++y) {
        uint8_t* p = Row(y) + static_cast<size_t>(left) * 3;
        for (int32_t x = left; x < right; ++x, p += 3) {
            p[0] = colour.B;
            p[1] = colour.G;
            p[2] = colour.R;
        }
    }
}

bool operator==(const Bitmap24& a, const Bitmap24& b)
{
    if (a.width_ != b.width_ || a.height_ != b.height_) return false;
    // Only each row's pixel bytes are compared, so padding and stale bytes never make equal
    // pictures differ; a zero width skips memcmp on rows of an empty buffer.
    const size_t rowBytes = static_cast<size_t>(a.width_) * 3;
    for (int32_t y = 0; y < a.height_; ++y)
        if (rowBytes && std::memcmp(a.Row(y), b.Row(y), rowBytes) != 0) return false;
    return true;
}

void DrawBitmap(Bitmap24& target, int32_t x, int32_t y, const Bitmap24& source)
{
    // Clipping is worked in target coordinates; the source column is left - x, so drawing at x =
    // -10 starts copying at source column 10.
    const int32_t left = std::max(x, 0), right = std::min(x + source.Width(), target.Width());
    const int32_t top = std::max(y, 0), bottom = std::min(y + source.Height(), target.Height());
    if (left >= right || top >= bottom) return;
    const size_t bytes = static_cast<size_t>(right - left) * 3;
    for (int32_t row = top; row < bottom; ++row)
        std::memcpy(target.Row(row) + static_cast<size_t>(left) * 3,
                    source.Row(row - y) + static_cast<size_t>(left - x) * 3, bytes);
}

void CopyArea(Bitmap24& target, const Bitmap24& source, const Rect& area)
{
    const int32_t left = std::max(area.Left, 0);
    // Both bitmaps bound the area, so neither is read or written past its edge.
    const int32_t right = std::min({area.Right, target.Width(), source.Width()});
    const int32_t top = std::max(area.Top, 0);
    const int32_t bottom = std::min({area.Bottom, target.Height(), source.Height()});
    if (left >= right || top >= bottom) return;
    const size_t bytes = static_cast<size_t>(right - left) * 3;
    for (int32_t row = top; row < bottom; ++row)
        std::memcpy(target.Row(row) + static_cast<size_t>(left) * 3, source.Row(row) + static_cast<size_t>(left) * 3,
                    bytes);
}

}  // namespace imagesaver
