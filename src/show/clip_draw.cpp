/*
 * Builds a frame row by row from two bitmaps, taking pixels inside a clip region from one and the
 * rest from the other. It can also copy a bitmap everywhere except one rectangle. Pixels are 3
 * bytes each and are copied in runs with memcpy.
 */
#include "show/clip_draw.h"

#include <algorithm>
#include <cstring>

namespace imagesaver {

namespace {

void CopyRun(uint8_t* target, const uint8_t* source, int32_t from, int32_t to)
{
    // A run with from >= to copies nothing.
    if (from < to) std::memcpy(target + static_cast<size_t>(from) * 3, source + static_cast<size_t>(from) * 3,
                               static_cast<size_t>(to - from) * 3);
}

}  // namespace

void ComposeThroughRegion(Bitmap24& target, const Bitmap24& outside, const Bitmap24& inside, const Region& clip)
{
    const int32_t width = target.Width(), height = target.Height();
    size_t band = 0;
    for (int32_t y = 0; y < height; ++y) {
        while (band < clip.BandCount() && clip.Band(band).Bottom <= y) ++band;
        uint8_t* row = target.Row(y);
        // A row covered by no band takes the outside bitmap whole.
        if (band == clip.BandCount() || clip.Band(band).Top > y) {
            CopyRun(row, outside.Row(y), 0, width);
            continue;
        }
        int32_t x = 0;
        for (const RegionSpan& span : clip.Band(band).Spans) {
            const int32_t left = std::clamp(span.Left, 0, width), right = std::clamp(span.Right, 0, width);
            CopyRun(row, outside.Row(y), x, left);
            CopyRun(row, inside.Row(y), left, right);
            // x only grows. With width 10 and spans [2,4) and [6,8), columns 0-2, 4-6 and 8-10
            // come from outside and the spans from inside. An overlapping span never recopies
            // outside over inside.
            x = std::max(x, right);
        }
        CopyRun(row, outside.Row(y), x, width);
    }
}

void CopyAround(Bitmap24& target, const Bitmap24& source, const TRect& hole)
{
    // Only the size both bitmaps share is copied. Pixels in the hole, and beyond the shared size,
    // keep the target's content.
    const int32_t width = std::min(target.Width(), source.Width());
    const int32_t height = std::min(target.Height(), source.Height());
    const int32_t left = std::clamp(hole.Left, 0, width), right = std::clamp(hole.Right, 0, width);
    const int32_t top = std::clamp(hole.Top, 0, height), bottom = std::clamp(hole.Bottom, 0, height);
    // A clamped hole with no area copies every row whole.
    const bool empty = left >= right || top >= bottom;
    for (int32_t y = 0; y < height; ++y) {
        if (empty || y < top || y >= bottom) {
            CopyRun(target.Row(y), source.Row(y), 0, width);
        } else {
            CopyRun(target.Row(y), source.Row(y), 0, left);
            CopyRun(target.Row(y), source.Row(y), right, width);
        }
    }
}

}  // namespace imagesaver
