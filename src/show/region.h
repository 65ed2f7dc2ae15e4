// Regions: sets of pixels made of rectangles, with the pixel sets of the
// Windows region functions (CreateRectRgn, CreateRoundRectRgn,
// CreatePolygonRgn with the winding rule, CombineRgn), computed here so
// that every platform draws the same frames.
//
// Representation: a list of bands, sorted by Top, each covering the rows
// [Top, Bottom) and holding sorted spans [Left, Right) of the columns inside
// the region on those rows.
// Invariants (checked by SelfCheck, which debug builds and the tests run
// after every operation):
//   - every band has Top < Bottom and at least one span;
//   - bands do not overlap: each band's Top >= the previous band's Bottom;
//   - two bands that touch (Top == previous Bottom) never hold the same spans
//     (such bands are merged into one);
//   - within a band, every span has Left < Right, and each span's Left is
//     greater than the previous span's Right (no overlap, no touching).
// With these rules every pixel set has exactly one representation, so two
// regions are equal exactly when their representations are.
#pragma once

#include <cstdint>
#include <vector>

#include "base/geometry.h"

namespace imagesaver {

struct RegionSpan {
    int32_t Left;
    int32_t Right;
    friend bool operator==(const RegionSpan&, const RegionSpan&) = default;
};

struct RegionBand {
    int32_t Top;
    int32_t Bottom;
    std::vector<RegionSpan> Spans;
    friend bool operator==(const RegionBand&, const RegionBand&) = default;
};

struct RegionPoint {
    int32_t X;
    int32_t Y;
};

enum class RegionOp { Or, And, Xor };

class Region {
public:
    Region() = default;  // empty

    // CreateRectRgn: the corners are put in order first; an empty rectangle gives the empty region.
    static Region Rect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    static Region Rect(const TRect& r) { return Rect(r.Left, r.Top, r.Right, r.Bottom); }
    // CreateRoundRectRgn with corner ellipse width and height: the region
    // leaves out the right column and the bottom row of the rectangle, and
    // ellipses are clamped to it. For thin, tall ellipses the system's trace
    // stops short of the first and last rows and leaves them undefined; here
    // they get the tip of the ellipse (see region_round_rect.h).
    static Region RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t ellipseWidth,
                            int32_t ellipseHeight);
    // CreatePolygonRgn with the WINDING fill mode.
    static Region Polygon(const std::vector<RegionPoint>& points);
    // CombineRgn with RGN_OR, RGN_AND or RGN_XOR.
    static Region Combine(const Region& a, const Region& b, RegionOp op);

    bool Empty() const { return bands_.empty(); }
    // The smallest rectangle holding every pixel; (0, 0, 0, 0) when empty.
    TRect Bounds() const;
    bool Contains(int32_t x, int32_t y) const;
    const std::vector<RegionBand>& Bands() const { return bands_; }

    // True when the invariants above hold.
    bool SelfCheck() const;

    friend bool operator==(const Region&, const Region&) = default;

private:
    friend class RegionBuilder;
    // Takes bands that already satisfy the invariants (debug builds check them).
    static Region FromBands(std::vector<RegionBand> bands);

    std::vector<RegionBand> bands_;
};

// The union of many rectangles at once, in O(n log n) for n rectangles:
// the band, ragged, spray and speckle shapes add hundreds to thousands a
// frame.
class RegionBuilder {
public:
    // Adds a rectangle as CreateRectRgn would make it: corners put in order,
    // an empty one adds nothing.
    void AddRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void Clear() { rects_.clear(); }
    // The union of every rectangle added so far. The builder keeps them.
    Region Build() const;

private:
    std::vector<TRect> rects_;
};

}  // namespace imagesaver
