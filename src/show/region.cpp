// Rectangles, queries and the invariant check of regions.
#include "show/region.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace imagesaver {

Region Region::FromBands(std::vector<RegionBand> bands)
{
    Region region;
    region.bands_ = std::move(bands);
    assert(region.SelfCheck());
    return region;
}

Region Region::Rect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // For example, Rect(10, 5, 2, 8) becomes columns [2, 10) on rows [5, 8).
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    // A band needs Top < Bottom and a span Left < Right, so a zero width or height gives no band.
    if (left == right || top == bottom) return {};
    std::vector<RegionBand> bands;
    bands.push_back({top, bottom, {{left, right}}});
    return FromBands(std::move(bands));
}

TRect Region::Bounds() const
{
    if (bands_.empty()) return {};
    // Top and Bottom come from the first and last bands because bands are sorted; the horizontal
    // extent needs every band's outer spans.
    TRect bounds{bands_.front().Spans.front().Left, bands_.front().Top, bands_.front().Spans.back().Right,
                 bands_.back().Bottom};
    for (const RegionBand& band : bands_) {
        bounds.Left = std::min(bounds.Left, band.Spans.front().Left);
        bounds.Right = std::max(bounds.Right, band.Spans.back().Right);
    }
    return bounds;
}

bool Region::Contains(int32_t x, int32_t y) const
{
    // The first band below y, then the one before it is the only candidate.
    auto band = std::upper_bound(bands_.begin(), bands_.end(), y,
                                 [](int32_t row, const RegionBand& b) { return row < b.Top; });
    if (band == bands_.begin()) return false;
    --band;
    // For example, with bands [0, 5) and [8, 10) and y = 6, upper_bound finds [8, 10) and the band
    // before it is [0, 5); since 6 >= 5, y falls in the gap.
    if (y >= band->Bottom) return false;
    auto span = std::upper_bound(band->Spans.begin(), band->Spans.end(), x,
                                 [](int32_t column, const RegionSpan& s) { return column < s.Left; });
    if (span == band->Spans.begin()) return false;
    --span;
    return x < span->Right;
}

namespace {

bool SpansValid(const std::vector<RegionSpan>& spans)
{
    if (spans.empty()) return false;
    for (size_t i = 0; i < spans.size(); ++i) {
        if (spans[i].Left >= spans[i].Right) return false;
        // Using <= rejects touching spans too: [0, 3) and [3, 5) must be stored as [0, 5), or one
        // pixel set would have two forms.
        if (i > 0 && spans[i].Left <= spans[i - 1].Right) return false;
    }
    return true;
}

}  // namespace

bool Region::SelfCheck() const
{
    for (size_t i = 0; i < bands_.size(); ++i) {
        const RegionBand& band = bands_[i];
        if (band.Top >= band.Bottom || !SpansValid(band.Spans)) return false;
        if (i == 0) continue;
        const RegionBand& previous = bands_[i - 1];
        if (band.Top < previous.Bottom) return false;
        // Touching bands with equal spans must be one band, so that each pixel set has only one
        // form.
        if (band.Top == previous.Bottom && band.Spans == previous.Spans) return false;
    }
    return true;
}

}  // namespace imagesaver
