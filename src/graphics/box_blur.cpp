/*
 * Implements the box blur as a running window sum along each line. BoxBlurPass runs BlurLine over
 * every row with a 3-byte step, then over every column with the stride as step, reusing one
 * scratch buffer; BoxBlur repeats that pass.
 */
#include "graphics/box_blur.h"

#include <algorithm>
#include <vector>

namespace imagesaver {

namespace {

// Blurs `count` pixels of 3 channels, `step` bytes apart, from `line` in
// place; `scratch` holds a copy of the line with `radius` repeated edge
// pixels either side.
void BlurLine(uint8_t* line, size_t step, int32_t count, int32_t radius, std::vector<uint8_t>& scratch)
{
    const int32_t padded = count + 2 * radius;
    scratch.resize(static_cast<size_t>(padded) * 3);
    // The line is copied into scratch before any output is written, which lets the blur work in
    // place.
    for (int32_t i = 0; i < padded; ++i) {
        const int32_t source = std::clamp(i - radius, 0, count - 1);
        const uint8_t* from = line + static_cast<size_t>(source) * step;
        std::copy(from, from + 3, scratch.data() + static_cast<size_t>(i) * 3);
    }
    const uint32_t n = static_cast<uint32_t>(2 * radius + 1), half = n / 2;
    uint32_t sum[3] = {0, 0, 0};
    // The window is primed with its first 2 * radius values; each step adds the entering pixel,
    // writes the rounded mean and drops the leaving one. With radius 1, n = 3 and values 10, 20,
    // 30 give (60 + 1) / 3 = 20.
    for (int32_t i = 0; i < 2 * radius; ++i)
        for (int c = 0; c < 3; ++c) sum[c] += scratch[static_cast<size_t>(i) * 3 + c];
    for (int32_t x = 0; x < count; ++x) {
        const uint8_t* entering = scratch.data() + static_cast<size_t>(x + 2 * radius) * 3;
        const uint8_t* leaving = scratch.data() + static_cast<size_t>(x) * 3;
        uint8_t* out = line + static_cast<size_t>(x) * step;
        for (int c = 0; c < 3; ++c) {
            sum[c] += entering[c];
            out[c] = static_cast<uint8_t>((sum[c] + half) / n);
            sum[c] -= leaving[c];
        }
    }
}

}  // namespace

void BoxBlurPass(Bitmap24& picture, int32_t radius)
{
    // Also guards BlurLine, whose clamp to count - 1 needs at least one pixel.
    if (radius <= 0 || picture.Empty()) return;
    std::vector<uint8_t> scratch;
    for (int32_t y = 0; y < picture.Height(); ++y) BlurLine(picture.Row(y), 3, picture.Width(), radius, scratch);
    for (int32_t x = 0; x < picture.Width(); ++x)
        BlurLine(picture.Row(0) + static_cast<size_t>(x) * 3, picture.Stride(), picture.Height(), radius, scratch);
}

void BoxBlur(Bitmap24& picture, int32_t radius, int passes)
{
    for (int i = 0; i < passes; ++i) BoxBlurPass(picture, radius);
}

}  // namespace imagesaver
