// The union of many rectangles: rectangles sharing their rows become one band
// each, then the bands are merged pairwise, neighbours in row order first, as
// a merge sort does. Every level of merging walks each band once, so n
// rectangles take about n log n steps instead of the n * n of adding them one
// by one, and the result is the same canonical region.
#include <algorithm>
#include <utility>

#include "show/region.h"
#include "show/region_bands.h"

namespace imagesaver {

void RegionBuilder::AddRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (left == right || top == bottom) return;
    rects_.push_back({left, top, right, bottom});
}

namespace {

// One region per run of rectangles with the same rows; sorted by their left
// edges, their spans join as they arrive.
std::vector<Region> RowRuns(std::vector<TRect> rects, Region (*fromBands)(std::vector<RegionBand>))
{
    std::sort(rects.begin(), rects.end(), [](const TRect& a, const TRect& b) {
        if (a.Top != b.Top) return a.Top < b.Top;
        if (a.Bottom != b.Bottom) return a.Bottom < b.Bottom;
        return a.Left < b.Left;
    });
    std::vector<Region> runs;
    for (size_t start = 0; start < rects.size();) {
        size_t end = start;
        std::vector<RegionSpan> spans;
        for (; end < rects.size() && rects[end].Top == rects[start].Top && rects[end].Bottom == rects[start].Bottom; ++end)
            region_detail::AddSpan(spans, rects[end].Left, rects[end].Right);
        std::vector<RegionBand> bands;
        bands.push_back({rects[start].Top, rects[start].Bottom, std::move(spans)});
        runs.push_back(fromBands(std::move(bands)));
        start = end;
    }
    return runs;
}

}  // namespace

Region RegionBuilder::Build() const
{
    std::vector<Region> level = RowRuns(rects_, &Region::FromBands);
    while (level.size() > 1) {
        std::vector<Region> next;
        next.reserve((level.size() + 1) / 2);
        for (size_t i = 0; i + 1 < level.size(); i += 2)
            next.push_back(Region::Combine(level[i], level[i + 1], RegionOp::Or));
        if (level.size() % 2 == 1) next.push_back(std::move(level.back()));
        level = std::move(next);
    }
    return level.empty() ? Region() : std::move(level.front());
}

}  // namespace imagesaver
