// Rectangles, queries and the invariant check of regions.
#include "graphics/region/region.h"

#include <algorithm>
#include <utility>

#include "graphics/region/scratch.h"

namespace imagesaver {

using region_detail::BandEntry;

Region& Region::operator=(Region&& other) noexcept
{
    // Without this check a self-move would hand the region's own arrays to the pool and leave it
    // empty.
    if (this == &other) return *this;
    // The old arrays go to the pool instead of being freed.
    region_detail::ArrayPool<BandEntry>::Give(std::exchange(bands_, std::move(other.bands_)));
    region_detail::ArrayPool<RegionSpan>::Give(std::exchange(spans_, std::move(other.spans_)));
    return *this;
}

Region::~Region()
{
    region_detail::ArrayPool<BandEntry>::Give(std::move(bands_));
    region_detail::ArrayPool<RegionSpan>::Give(std::move(spans_));
}

Region Region::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    Region region;
    // After ordering, zero width or height has no band, because a band needs Top < Bottom and a
    // span.
    if (left == right || top == bottom) return region;
    // For example, Rectangle(5, 2, 1, 4) gives the band {2, 4, 0, 1} and the span {1, 5}.
    region.bands_ = {{top, bottom, 0, 1}};
    region.spans_ = {{left, right}};
    return region;
}

Rect Region::Bounds() const
{
    if (bands_.empty()) return {};
    // Top and bottom come from the first and last bands. Any band may be the widest, so each
    // band's first (smallest Left) and last (largest Right) span is checked.
    Rect bounds{spans_.front().Left, bands_.front().Top, spans_.back().Right, bands_.back().Bottom};
    for (const BandEntry& band : bands_) {
        bounds.Left = std::min(bounds.Left, spans_[band.First].Left);
        bounds.Right = std::max(bounds.Right, spans_[band.First + band.Count - 1].Right);
    }
    return bounds;
}

bool Region::Contains(int32_t x, int32_t y) const
{
    // The first band below y, then the one before it is the only candidate.
    auto band =
        std::upper_bound(bands_.begin(), bands_.end(), y, [](int32_t row, const BandEntry& b) { return row < b.Top; });
    if (band == bands_.begin()) return false;
    --band;
    // The band starts at or above y, but y may lie in a gap below it.
    if (y >= band->Bottom) return false;
    const auto first = spans_.begin() + band->First;
    const auto last = first + band->Count;
    auto span = std::upper_bound(first, last, x, [](int32_t column, const RegionSpan& s) { return column < s.Left; });
    if (span == first) return false;
    --span;
    // The span starts at or left of x. An x at or past Right falls in the gap after it.
    return x < span->Right;
}

namespace {

bool SpansValid(std::span<const RegionSpan> spans)
{
    // A band needs at least one span.
    if (spans.empty()) return false;
    for (size_t i = 0; i < spans.size(); ++i) {
        if (spans[i].Left >= spans[i].Right) return false;
        if (i > 0 && spans[i].Left <= spans[i - 1].Right) return false;
    }
    return true;
}

}  // namespace

bool Region::SelfCheck() const
{
    size_t next = 0;  // where the next band's spans must start
    for (size_t i = 0; i < bands_.size(); ++i) {
        const BandEntry& entry = bands_[i];
        // The count is compared by subtraction, so next + Count cannot overflow.
        if (entry.First != next || entry.Count > spans_.size() - next) return false;
        next += entry.Count;
        const RegionBand band = Band(i);
        if (band.Top >= band.Bottom || !SpansValid(band.Spans)) return false;
        if (i == 0) continue;
        const RegionBand previous = Band(i - 1);
        if (band.Top < previous.Bottom) return false;
        // Equal touching bands must have been merged into one.
        if (band.Top == previous.Bottom && std::ranges::equal(band.Spans, previous.Spans)) return false;
    }
    return next == spans_.size();
}

}  // namespace imagesaver
