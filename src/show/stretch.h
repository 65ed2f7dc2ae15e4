// Scaled copies with the coordinate mapping of the Windows StretchBlt
// (SRCCOPY, COLORONCOLOR: each destination pixel takes one source pixel).
//
// The mapping is the one gdi32 uses between two 24-bit DIB sections, rounding
// and clipping included, so a frame drawn here equals the frame the system
// draws, pixel for pixel:
//   - the destination and source rectangles are clipped to their bitmaps and
//     then to each other, each mapped into the other's coordinates with
//     truncating integer division and widened by one pixel;
//   - a copy of equal extents (signs included) is a plain shifted copy;
//   - otherwise each axis is a Bresenham walk from (source start, target
//     start) towards the far corner, clipped to both visible ranges: when the
//     target is the longer axis each target pixel takes the source pixel under
//     its centre (ties to the lower one); when the source is longer, each
//     source column in turn overwrites its target column, so the last one
//     wins, but only the first source row of each target row is drawn;
//   - a target extent of exactly 1 makes a positive source extent of more than
//     1 one pixel shorter (after the clipping above); when that leaves equal
//     extents, the copy is a plain one from the corner of the source's visible
//     rectangle, which can then reach a row or column past the source bitmap:
//     there the system reads memory outside the bitmap, and those target
//     pixels are left alone here.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "show/bitmap.h"

namespace imagesaver {

// Copies the source rectangle (sx, sy, sw, sh) of `source` into the
// destination rectangle (dx, dy, dw, dh) of `target`, scaling by nearest
// pixel. A negative width or height mirrors that axis. Whatever reaches
// outside either bitmap is clipped, as the system clips it.
// `target` and `source` must be different bitmaps. Allocates nothing once the
// calling thread has done a copy at least as wide and as tall.
void StretchCopy(Bitmap24& target, int32_t dx, int32_t dy, int32_t dw, int32_t dh, const Bitmap24& source, int32_t sx,
                 int32_t sy, int32_t sw, int32_t sh);

namespace stretch_detail {

// The pixels [lo, hi) of an extent: a negative length covers start + length + 1 .. start.
inline void Span(int64_t start, int64_t length, int64_t& lo, int64_t& hi)
{
    lo = start;
    hi = start + length;
    if (lo > hi) {
        lo = hi + 1;
        hi = start + 1;
    }
}

// What one StretchCopy call draws.
struct StretchLayout {
    enum class Kind : uint8_t { kNothing, kCopy, kScale };
    Kind kind = Kind::kNothing;
    TRect area;           // the target pixels written
    int32_t sourceX = 0;  // kCopy: the source pixel copied to area's top-left corner
    int32_t sourceY = 0;
};

struct StretchRequest {
    int32_t targetWidth, targetHeight, sourceWidth, sourceHeight;
    int32_t dx, dy, dw, dh;
    int32_t sx, sy, sw, sh;
};

// One axis of a scaled copy: a walk over (source, target) positions.
struct AxisInput {
    int64_t targetStart, targetLength, targetVisLo, targetVisHi;  // visible range [lo, hi)
    int64_t sourceStart, sourceLength, sourceVisLo, sourceVisHi;
};

struct AxisWalk {
    int64_t source = 0, target = 0;          // first positions
    int64_t sourceStep = 1, targetStep = 1;  // +1 or -1
    int64_t error = 0, errorIfStep = 0, errorIfNot = 0;
    int64_t length = 0;                  // steps
    bool targetMajor = false;            // the target moves every step, the source when the error is positive
    int64_t targetLo = 0, targetHi = 0;  // the target positions the walk covers, [lo, hi)
};

// The walk the system takes for `in`; nothing when the line misses the visible ranges.
std::optional<AxisWalk> PlanAxis(const AxisInput& in);

// Fills map[t - lo] with the source position each target position t in
// [lo, hi) keeps, clamped to [0, sourceSize); narrows [lo, hi) to the
// positions the walk reaches. Where several source positions fall on one
// target position, the last one wins, or the first with `firstWins`.
void FillMap(const AxisWalk& w, bool firstWins, int64_t& lo, int64_t& hi, int64_t sourceSize,
             std::vector<int32_t>& map);

// Works out what the system draws for `request`. For kScale, columns[i] and
// rows[j] receive the source x and y of target pixel (area.Left + i,
// area.Top + j); the vectors are resized, keeping their capacity.
StretchLayout PlanStretch(const StretchRequest& request, std::vector<int32_t>& columns, std::vector<int32_t>& rows);

}  // namespace stretch_detail

}  // namespace imagesaver
