// Regions: sets of pixels made of rectangles, with the pixel sets of the
// Windows region functions (CreateRectRgn, CreateRoundRectRgn,
// CreatePolygonRgn with the winding rule, CombineRgn), computed here so
// that every platform draws the same frames.
//
// Representation: two flat arrays per region however many bands it has (a
// region reuses arrays that others gave back, see scratch.h). The
// bands, sorted by Top, each cover the rows [Top, Bottom) and own the Count
// spans from index First of the span array: sorted spans [Left, Right) of the
// columns inside the region on those rows.
// Invariants (checked by SelfCheck, which debug builds and the tests run
// after every operation):
//   - every band has Top < Bottom and at least one span;
//   - the bands' spans follow one another in the span array with no gap and
//     nothing after the last: the first band starts at 0, each other one
//     where the one before ends;
//   - bands do not overlap: each band's Top >= the previous band's Bottom;
//   - two bands that touch (Top == previous Bottom) never hold the same spans
//     (such bands are merged into one);
//   - within a band, every span has Left < Right, and each span's Left is
//     greater than the previous span's Right (no overlap, no touching).
// With these rules every pixel set has exactly one representation, so two
// regions are equal exactly when their representations are.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "base/geometry.h"

namespace imagesaver {

struct RegionSpan {
    int32_t Left;
    int32_t Right;
    friend bool operator==(const RegionSpan&, const RegionSpan&) = default;
};

// One band as a region hands it out: a view of the region's storage, valid
// while the region lives unchanged.
struct RegionBand {
    int32_t Top;
    int32_t Bottom;
    std::span<const RegionSpan> Spans;
};

struct RegionPoint {
    int32_t X;
    int32_t Y;
};

using RegionTriangle = std::array<RegionPoint, 3>;

enum class RegionOp { Or, And, Xor };

namespace region_detail {

// A band as a region stores it (see the representation above).
struct BandEntry {
    int32_t Top;
    int32_t Bottom;
    uint32_t First;
    uint32_t Count;
    friend bool operator==(const BandEntry&, const BandEntry&) = default;
};

class BandWriter;

}  // namespace region_detail

class Region {
public:
    Region() = default;  // empty
    Region(const Region&) = default;
    Region(Region&&) noexcept = default;
    Region& operator=(const Region&) = default;
    Region& operator=(Region&& other) noexcept;
    // Gives the arrays back for reuse (see scratch.h).
    ~Region();

    // CreateRectRgn: the corners are put in order first; an empty rectangle gives the empty region.
    static Region Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
    static Region Rectangle(const Rect& r) { return Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    // CreateRoundRectRgn with corner ellipse width and height: the region
    // leaves out the right column and the bottom row of the rectangle, and
    // ellipses are clamped to it. For thin, tall ellipses the system's trace
    // stops short of the first and last rows and leaves them undefined; here
    // they get the tip of the ellipse (see region_round_rect.h).
    static Region RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t ellipseWidth,
                            int32_t ellipseHeight);
    // CreatePolygonRgn with the WINDING fill mode.
    static Region Polygon(const std::vector<RegionPoint>& points);
    // The union of Polygon({a, b, c, a}) over the triangles, in one scan of
    // all their edges instead of one region per triangle and a merge.
    static Region TriangleUnion(std::span<const RegionTriangle> triangles);
    // CombineRgn with RGN_OR, RGN_AND or RGN_XOR.
    static Region Combine(const Region& a, const Region& b, RegionOp op);

    bool Empty() const { return bands_.empty(); }
    // The smallest rectangle holding every pixel; (0, 0, 0, 0) when empty.
    Rect Bounds() const;
    bool Contains(int32_t x, int32_t y) const;

    // The bands from the top down, 0 <= index < BandCount().
    size_t BandCount() const { return bands_.size(); }
    RegionBand Band(size_t index) const
    {
        const region_detail::BandEntry& band = bands_[index];
        return {band.Top, band.Bottom, {spans_.data() + band.First, band.Count}};
    }
    // The spans of all bands together.
    size_t SpanCount() const { return spans_.size(); }

    // True when the invariants above hold.
    bool SelfCheck() const;

    friend bool operator==(const Region&, const Region&) = default;

private:
    friend class region_detail::BandWriter;

    std::vector<region_detail::BandEntry> bands_;
    std::vector<RegionSpan> spans_;
};

// The union of many rectangles at once: the band, ragged, spray and speckle
// shapes add hundreds to thousands a frame.
class RegionBuilder {
public:
    // The rectangle list reuses memory like regions do (see scratch.h).
    RegionBuilder();
    RegionBuilder(const RegionBuilder&) = default;
    RegionBuilder(RegionBuilder&&) noexcept = default;
    RegionBuilder& operator=(const RegionBuilder&) = default;
    RegionBuilder& operator=(RegionBuilder&&) noexcept = default;
    ~RegionBuilder();

    // Adds a rectangle as CreateRectRgn would make it: corners put in order,
    // an empty one adds nothing.
    void AddRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void Clear() { rects_.clear(); }
    // The union of every rectangle added so far. The builder keeps them.
    Region Build() const;
    // The rectangles added so far, as AddRect took them.
    std::span<const Rect> Rects() const { return rects_; }

private:
    std::vector<Rect> rects_;
};

}  // namespace imagesaver
