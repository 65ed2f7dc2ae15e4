// Frames composed through a region or straight from a shape's rectangles:
// each pixel written once, from one picture or the other.
#pragma once

#include "graphics/bitmap.h"
#include "graphics/region/region.h"

namespace imagesaver {

// Composes a frame in one pass: `inside` where `clip` holds the pixel,
// `outside` everywhere else. All three bitmaps have the same size; the
// region is clipped to it.
void ComposeThroughRegion(Bitmap24& target, const Bitmap24& outside, const Bitmap24& inside, const Region& clip);

// As ComposeThroughRegion through shape.Build(), straight from the
// rectangles: no region is built.
void ComposeThroughUnion(Bitmap24& target, const Bitmap24& outside, const Bitmap24& inside, const RegionBuilder& shape);

// As ComposeThroughRegion through the pixels both `shape` and `other` cover
// (Region::Combine of their regions with RegionOp::And), straight from the
// rectangles.
void ComposeThroughIntersection(Bitmap24& target, const Bitmap24& outside, const Bitmap24& inside,
                                const RegionBuilder& shape, const RegionBuilder& other);

// Copies `source` into `target` everywhere outside `hole` (clipped to the
// bitmaps); the pixels inside are left as they are.
void CopyOutside(Bitmap24& target, const Bitmap24& source, const Region& hole);

}  // namespace imagesaver
