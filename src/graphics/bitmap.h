// A 24-bit picture in memory, the pixel format of every image of the show.
//
// Layout: Height() rows, top row first; each row holds Width() pixels of three
// bytes in the order blue, green, red, and is padded to Stride() bytes, a
// multiple of 4 (the layout of a Windows 24-bit DIB, so a row can go to the
// screen as it is). The bitmap owns its pixels; it holds no OS handle.
// Resizing keeps the allocation when it is large enough, so a bitmap reused
// frame after frame allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/geometry.h"

namespace imagesaver {

struct Bgr {
    uint8_t B = 0, G = 0, R = 0;
    friend bool operator==(const Bgr&, const Bgr&) = default;
};

class Bitmap24 {
public:
    Bitmap24() = default;
    Bitmap24(int32_t width, int32_t height) { Resize(width, height); }

    // New size; the pixel contents are unspecified afterwards. Negative sizes count as 0.
    void Resize(int32_t width, int32_t height);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    size_t Stride() const { return stride_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    Rect Bounds() const { return {0, 0, width_, height_}; }

    uint8_t* Row(int32_t y) { return pixels_.data() + static_cast<size_t>(y) * stride_; }
    const uint8_t* Row(int32_t y) const { return pixels_.data() + static_cast<size_t>(y) * stride_; }

    Bgr Pixel(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, Bgr colour);

    // Fills `area` (clipped to the bitmap) with one colour.
    void Fill(const Rect& area, Bgr colour);
    void Fill(Bgr colour) { Fill(Bounds(), colour); }

    friend bool operator==(const Bitmap24& a, const Bitmap24& b);

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    size_t stride_ = 0;
    std::vector<uint8_t> pixels_;
};

// Copies `source` unscaled with its top-left corner at (x, y) of `target`,
// clipped to `target`.
void DrawBitmap(Bitmap24& target, int32_t x, int32_t y, const Bitmap24& source);

// Copies the part `area` of `source` into the same place of `target` (both
// clipped to both bitmaps).
void CopyArea(Bitmap24& target, const Bitmap24& source, const Rect& area);

}  // namespace imagesaver
