// Drawing one frame of a transition: OldImage with as much of NewImage laid
// over it as the style and Progress call for.
#pragma once

#include <vector>

#include "base/random.h"
#include "graphics/bitmap.h"
#include "graphics/region/region.h"

namespace imagesaver {

struct FrameRequest {
    const Bitmap24& OldImage;  // same size as NewImage
    const Bitmap24& NewImage;
    int Style = 0;                      // 0..127; above: nothing is drawn
    int Progress = 0;                   // 0..100
    int Step = 1;                       // 1..100
    RandomGenerator* Random = nullptr;  // for the random shapes; none: the process-wide generator
};

struct FrameResult {
    int Progress = 0;               // Progress after the style's step: a cut sets it to 100
    std::vector<Rect> Invalidated;  // the rectangles to repaint, in order
};

// Draws the frame into `screen` (resized to the pictures' size). Each pixel
// is written from OldImage or NewImage, in one pass where the style allows.
class TransitionRenderer {
public:
    void Render(const FrameRequest& request, Bitmap24& screen, FrameResult& result);

    // The region a region style draws NewImage through (for tests and tools).
    Region StyleRegion(const FrameRequest& request) const;
};

// The fold styles' copy: the source strip `source` (clipped to `bitmap`)
// drawn mirrored into `dest`, whose edges swap and widen by one pixel each.
void MirrorStrip(Bitmap24& target, Rect dest, const Bitmap24& bitmap, bool mirrorTopBottom, bool mirrorLeftRight,
                 Rect source);

// The triangle (a, b, c) as a polygon region with the winding rule.
Region TriangleRegion(RegionPoint a, RegionPoint b, RegionPoint c);

}  // namespace imagesaver
