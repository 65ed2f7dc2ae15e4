// The slow pan and zoom a picture makes for its whole time on screen, as a
// pure function of the picture (its size, the show's seed, its place in the
// show) and the time since it came: a late or skipped frame only samples the
// path later, it never holds the motion back.
//
// Rules:
//   - The zoom eases between 100% and the amount's zoom of the fitted size
//     (MaxZoom: 110%, 120%, 135% for amounts 1, 2, 3), in or out; the
//     visible window (the source rectangle shown) is the picture's size
//     divided by the zoom, so it always has the picture's proportions.
//   - The window always lies inside the picture, and its width and height
//     are each at least kMinVisibleShare of the picture's: the zoom is capped
//     at 1 / kMinVisibleShare (133%), which amount 3 reaches.
//   - The window's place eases along one of eight directions across the
//     slack the zoom leaves (the picture's size less the window's), slowly:
//     a short time on screen crosses less of the slack rather than faster.
//   - Consecutive pictures alternate zooming in and out and never pan the
//     same way; the seed varies the directions from show to show.
//   - Easing is a half cosine: no jerk when the motion starts or ends.
#pragma once

#include <cstdint>

#include "graphics/motion/window_resample.h"

namespace imagesaver {

inline constexpr int32_t kPanZoomAmounts = 3;
inline constexpr double kMinVisibleShare = 0.75;

class PanZoomPath {
public:
    // A picture `width` x `height` (in the pixels of the source it is drawn
    // from) on screen for `durationMs`, the `index`th picture of a show seeded
    // with `seed`; `amount` is clamped to 1..kPanZoomAmounts.
    PanZoomPath(int32_t width, int32_t height, int32_t amount, uint64_t seed, uint64_t index, double durationMs);

    // The visible source rectangle `ms` after the picture came (times outside
    // 0..duration count as its ends).
    SourceWindow At(double ms) const;
    // The zoom at `ms`: 1 shows the whole picture.
    double ZoomAt(double ms) const;

    // The largest zoom of `amount` (clamped to 1..kPanZoomAmounts), under the visible-share cap.
    static double MaxZoom(int32_t amount);

    bool ZoomsIn() const { return zoomIn_; }
    int Direction() const { return direction_; }

private:
    double Eased(double ms) const;

    double width_, height_, duration_, maxZoom_;
    bool zoomIn_;
    int direction_;                     // 0..7, counter-clockwise from "towards the right" in eighths of a turn
    double fromX_, fromY_, toX_, toY_;  // the window's place across the slack, 0..1 each way
};

}  // namespace imagesaver
