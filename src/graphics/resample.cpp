/*
 * Shrinks a picture by area averaging, one source row at a time, and enlarges it by bilinear
 * sampling; ResizePicture chooses between them on each call. Shares turns an axis into a table
 * that gives each source pixel the target pixel it starts in and its weight there, with the rest
 * of the weight going to the next target pixel. AddRow spreads a source row across the target
 * columns into across_, then weights it into current_ (the target row it starts in) and next_ (the
 * row after). Once the source rows move past a target row, EmitRow divides that row by the total
 * weight it received.
 */
#include "graphics/resample.h"

#include <algorithm>
#include <cmath>

namespace imagesaver {

namespace {

// Weights are in 1/256ths: a source pixel lying wholly inside one target pixel gives it 256.
constexpr uint32_t kUnit = 256;

}  // namespace

// Source pixel s covers [s, s + 1), which lies in target coordinates at
// [s * length / sourceLength, (s + 1) * length / sourceLength): at most two
// target pixels when shrinking.
std::vector<AreaShrinker::Share> AreaShrinker::Shares(int32_t sourceLength, int32_t length)
{
    std::vector<Share> shares(static_cast<size_t>(sourceLength));
    for (int32_t s = 0; s < sourceLength; ++s) {
        const int64_t start = static_cast<int64_t>(s) * length;  // in units of 1 / sourceLength target pixel
        const int32_t target = static_cast<int32_t>(start / sourceLength);
        const int64_t boundary = static_cast<int64_t>(target + 1) * sourceLength;
        const int64_t inside = std::min<int64_t>(boundary - start, length);  // of `length`
        // The rounded share of the source pixel inside target. For 3 source pixels onto 2, pixel 0
        // gives 256 to target 0. Pixel 1 starts 2 units into target 0's 3 and has 1 unit inside
        // it, so it gives 128 to target 0 and 128 to target 1. Pixel 2 gives 256 to target 1.
        uint32_t weight = static_cast<uint32_t>((inside * kUnit + length / 2) / length);
        // The last target pixel takes the whole weight, so no share is handed to a pixel past the
        // end.
        if (target + 1 >= length) weight = kUnit;
        shares[static_cast<size_t>(s)] = {target, weight};
    }
    return shares;
}

AreaShrinker::AreaShrinker(int32_t sourceWidth, int32_t sourceHeight, int32_t width, int32_t height)
    : sourceWidth_(sourceWidth), sourceHeight_(sourceHeight), result_(width, height)
{
    // An empty target, or a source with no width or height, leaves the tables empty.
    if (result_.Empty() || sourceWidth <= 0 || sourceHeight <= 0) return;
    columns_ = Shares(sourceWidth, width);
    rows_ = Shares(sourceHeight, height);
    columnTotals_.assign(static_cast<size_t>(width), 0);
    rowTotals_.assign(static_cast<size_t>(height), 0);
    // Each total sums the weights that fall on one target column; in the 3-to-2 example both
    // columns get 384, which is the column factor of EmitRow's divisor.
    for (const Share& c : columns_) {
        columnTotals_[static_cast<size_t>(c.Target)] += c.Weight;
        if (c.Weight < kUnit) columnTotals_[static_cast<size_t>(c.Target) + 1] += kUnit - c.Weight;
    }
    for (const Share& r : rows_) {
        rowTotals_[static_cast<size_t>(r.Target)] += r.Weight;
        if (r.Weight < kUnit) rowTotals_[static_cast<size_t>(r.Target) + 1] += kUnit - r.Weight;
    }
    // Three channels per target pixel. current_ and next_ are 64-bit because they hold a pixel
    // value times a column weight times a row weight.
    across_.assign(static_cast<size_t>(width) * 3, 0);
    current_.assign(static_cast<size_t>(width) * 3, 0);
    next_.assign(static_cast<size_t>(width) * 3, 0);
}

void AreaShrinker::AddRow(const uint8_t* bgr)
{
    if (result_.Empty() || sourceRow_ >= sourceHeight_) return;
    // across_ is rebuilt for each source row; a partly covered column also feeds the next target
    // pixel through out[3..5].
    std::fill(across_.begin(), across_.end(), 0u);
    for (int32_t x = 0; x < sourceWidth_; ++x) {
        const Share& c = columns_[static_cast<size_t>(x)];
        uint32_t* out = &across_[static_cast<size_t>(c.Target) * 3];
        const uint8_t* in = bgr + static_cast<size_t>(x) * 3;
        if (c.Weight == kUnit) {
            out[0] += in[0] * kUnit;
            out[1] += in[1] * kUnit;
            out[2] += in[2] * kUnit;
        } else {
            const uint32_t rest = kUnit - c.Weight;
            out[0] += in[0] * c.Weight;
            out[1] += in[1] * c.Weight;
            out[2] += in[2] * c.Weight;
            out[3] += in[0] * rest;
            out[4] += in[1] * rest;
            out[5] += in[2] * rest;
        }
    }
    const Share& r = rows_[static_cast<size_t>(sourceRow_)];
    // Rows arrive in order, so target rows before r.Target are complete.
    while (targetRow_ < r.Target) {
        EmitRow(targetRow_++);
        // The swap makes the sums already given to the following row the start of the new current
        // row, and next_ is cleared for the row after it.
        current_.swap(next_);
        std::fill(next_.begin(), next_.end(), 0u);
    }
    // As with the columns, the row's weight goes to the target row it starts in and the rest goes
    // to the row after.
    const uint64_t rest = kUnit - r.Weight;
    for (size_t i = 0; i < across_.size(); ++i) {
        current_[i] += static_cast<uint64_t>(across_[i]) * r.Weight;
        if (rest) next_[i] += static_cast<uint64_t>(across_[i]) * rest;
    }
    // After the last source row, every remaining target row, including the one still being summed,
    // is emitted.
    if (++sourceRow_ == sourceHeight_) {
        while (targetRow_ < result_.Height()) {
            EmitRow(targetRow_++);
            current_.swap(next_);
            std::fill(next_.begin(), next_.end(), 0u);
        }
    }
}

void AreaShrinker::EmitRow(int32_t y)
{
    uint8_t* out = result_.Row(y);
    const uint64_t rowTotal = rowTotals_[static_cast<size_t>(y)];
    for (int32_t x = 0; x < result_.Width(); ++x) {
        // Divides by the weight received. In the 3-to-2 case along one axis, target 0 gets (p0 *
        // 256 + p1 * 128 + 192) / 384, that is two thirds of p0 and one third of p1, rounded.
        const uint64_t total = columnTotals_[static_cast<size_t>(x)] * rowTotal;
        for (int c = 0; c < 3; ++c) {
            const size_t i = static_cast<size_t>(x) * 3 + c;
            out[i] = static_cast<uint8_t>(std::min<uint64_t>(255, (current_[i] + total / 2) / total));
        }
    }
}

namespace {

// Bilinear sampling with pixel centres aligned; edges clamp.
Bitmap24 Bilinear(const Bitmap24& source, int32_t width, int32_t height)
{
    Bitmap24 result(width, height);
    const double sx = static_cast<double>(source.Width()) / width, sy = static_cast<double>(source.Height()) / height;
    // The column positions and fractions are computed once and reused for every row.
    std::vector<int32_t> x0(static_cast<size_t>(width));
    std::vector<uint32_t> fx(static_cast<size_t>(width));
    for (int32_t x = 0; x < width; ++x) {
        // Centres line up. For a source 2 wide drawn 4 wide, p is 0 (clamped from -0.25), 0.25,
        // 0.75 and 1 (clamped from 1.25), so x0 is 0, 0, 0, 1 and fx is 0, 64, 192, 0.
        const double p = std::clamp((x + 0.5) * sx - 0.5, 0.0, source.Width() - 1.0);
        x0[static_cast<size_t>(x)] = static_cast<int32_t>(p);
        fx[static_cast<size_t>(x)] = static_cast<uint32_t>((p - std::floor(p)) * 256 + 0.5);
    }
    for (int32_t y = 0; y < height; ++y) {
        const double p = std::clamp((y + 0.5) * sy - 0.5, 0.0, source.Height() - 1.0);
        // y1 is clamped only when y0 is the last row; p was then clamped to that row, so fy is 0.
        const int32_t y0 = static_cast<int32_t>(p), y1 = std::min(y0 + 1, source.Height() - 1);
        const uint32_t fy = static_cast<uint32_t>((p - std::floor(p)) * 256 + 0.5);
        const uint8_t *top = source.Row(y0), *bottom = source.Row(y1);
        uint8_t* out = result.Row(y);
        for (int32_t x = 0; x < width; ++x) {
            const int32_t a = x0[static_cast<size_t>(x)], b = std::min(a + 1, source.Width() - 1);
            const uint32_t f = fx[static_cast<size_t>(x)];
            for (int c = 0; c < 3; ++c) {
                const uint32_t upper = top[a * 3 + c] * (256 - f) + top[b * 3 + c] * f;
                const uint32_t lower = bottom[a * 3 + c] * (256 - f) + bottom[b * 3 + c] * f;
                // upper and lower are in 1/256ths, so the vertical blend leaves 1/65536ths; adding
                // 32768 rounds before the shift.
                out[x * 3 + c] = static_cast<uint8_t>((upper * (256 - fy) + lower * fy + 32768) >> 16);
            }
        }
    }
    return result;
}

}  // namespace

Bitmap24 ResizePicture(const Bitmap24& source, int32_t width, int32_t height)
{
    // Non-positive sizes or an empty source give a blank bitmap, with negative sizes counted as 0.
    if (width <= 0 || height <= 0 || source.Empty()) return Bitmap24(std::max(width, 0), std::max(height, 0));
    if (width == source.Width() && height == source.Height()) return source;
    // Both axes shrink or stay the same: area averaging, fed row by row.
    if (width <= source.Width() && height <= source.Height()) {
        AreaShrinker shrinker(source.Width(), source.Height(), width, height);
        for (int32_t y = 0; y < source.Height(); ++y) shrinker.AddRow(source.Row(y));
        return std::move(shrinker.Result());
    }
    // Both axes grow or stay the same: bilinear. In the mixed case below, the axis left unchanged
    // has a scale of 1 in Bilinear, so p is the pixel index, its fraction is 0, and that axis is
    // copied through.
    if (width >= source.Width() && height >= source.Height()) return Bilinear(source, width, height);
    // One axis grows, the other shrinks: shrink first, then grow.
    return Bilinear(ResizePicture(source, std::min(width, source.Width()), std::min(height, source.Height())), width,
                    height);
}

}  // namespace imagesaver
