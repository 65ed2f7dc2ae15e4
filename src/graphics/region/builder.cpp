// The union of many rectangles by one sweep down the rows, with whichever of
// the two sweeps (see region_sweeps.h) costs less for the shape: the list
// sweep for rectangles that are live over few stops each (speckles, rows),
// the coverage sweep for shapes where many stay live while others come and
// go (columns crossed by rows, torn edges).
#include <utility>

#include "graphics/region/region.h"
#include "graphics/region/coverage.h"

namespace imagesaver {

RegionBuilder::RegionBuilder() : rects_(region_detail::ArrayPool<Rect>::Take()) {}

RegionBuilder::~RegionBuilder() { region_detail::ArrayPool<Rect>::Give(std::move(rects_)); }

void RegionBuilder::AddRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (left == right || top == bottom) return;
    rects_.push_back({left, top, right, bottom});
}

Region RegionBuilder::Build() const
{
    if (rects_.empty()) return {};
    const region_detail::SweepInput input(rects_);
    if (!input.CoverageFirst()) return region_detail::ListSweepUnion(input.Sorted());
    region_detail::CoverageRows rows(input, input.Plan().Span);
    region_detail::CoverageWriter out(input.Plan().Span);
    while (rows.Next()) out.Row(rows.Top(), rows.Bits());
    return out.Finish();
}

}  // namespace imagesaver
