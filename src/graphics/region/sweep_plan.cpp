// Weighing the two sweeps against each other for a set of rectangles.
#include <algorithm>
#include <climits>
#include <numeric>

#include "graphics/region/sweeps.h"

namespace imagesaver::region_detail {

namespace {

// Below this many rectangles, or this many live on a row on average, the
// list sweep is cheap whatever their shape.
constexpr size_t kFewRects = 32;
constexpr int64_t kFewLive = 2;
// The widest row the coverage sweep keeps, in columns.
constexpr int64_t kMaxColumns = int64_t{1} << 16;
// Rough costs, in units of one simple step.
constexpr int64_t kListStep = 6;    // a live rectangle at one stop of the list sweep
constexpr int64_t kWordStep = 2;    // a word of the row at one stop of the coverage sweep
constexpr int64_t kColumnStep = 2;  // counting a rectangle into or out of one column
constexpr int64_t kListedStep = 4;  // a listed rectangle at one stop, besides its words

// What the coverage sweep pays for a rectangle counted into its columns,
// and for one listed over `stops` stops.
int64_t CountCost(const Rect& r) { return 2 * (int64_t{r.Right} - r.Left) * kColumnStep; }
int64_t ListedCost(const Rect& r, int64_t stops)
{
    return stops * (kListedStep + ((int64_t{r.Right} - r.Left) / 64 + 1) * kWordStep);
}

}  // namespace

SweepInput::SweepInput(std::span<const Rect> rects)
{
    sorted_->assign(rects.begin(), rects.end());
    PlanAndSort();
}

SweepInput::SweepInput(std::span<const Rect> rects, const Rect& window)
{
    for (const Rect& r : rects) {
        const Rect cut{std::max(r.Left, window.Left), std::max(r.Top, window.Top), std::min(r.Right, window.Right),
                       std::min(r.Bottom, window.Bottom)};
        if (cut.Left < cut.Right && cut.Top < cut.Bottom) sorted_->push_back(cut);
    }
    PlanAndSort();
}

bool SweepInput::Counted(const Rect& r) const
{
    const int64_t stops =
        (*above_)[static_cast<size_t>(r.Bottom - firstRow_)] - (*above_)[static_cast<size_t>(r.Top - firstRow_)];
    return CountCost(r) < ListedCost(r, stops);
}

// Plans for the rectangles, then sorts them for the sweep that will take them.
void SweepInput::PlanAndSort()
{
    std::vector<Rect>& rects = *sorted_;
    const size_t n = rects.size();
    int32_t first = INT32_MAX, last = INT32_MIN, left = INT32_MAX, right = INT32_MIN;
    int64_t area = 0;  // the rows of all rectangles together
    for (const Rect& r : rects) {
        first = std::min(first, r.Top);
        last = std::max(last, r.Bottom);
        left = std::min(left, r.Left);
        right = std::max(right, r.Right);
        area += int64_t{r.Bottom} - r.Top;
    }
    const int64_t rows = int64_t{last} - first, columns = int64_t{right} - left;
    // With a couple of rectangles live on a row on average, the list sweep
    // is cheap: no need to weigh.
    plan_.Feasible = n >= kFewRects && area > kFewLive * rows &&
                     rows <= std::max(int64_t{8192}, 4 * static_cast<int64_t>(n)) && columns <= kMaxColumns;
    if (plan_.Feasible) {
        plan_.Span = {left, static_cast<size_t>((columns + 63) / 64)};
        firstRow_ = first;
        above_->assign(static_cast<size_t>(rows) + 2, 0);
        for (const Rect& r : rects) {
            (*above_)[static_cast<size_t>(r.Top - first) + 1] = 1;
            (*above_)[static_cast<size_t>(r.Bottom - first) + 1] = 1;
        }
        std::partial_sum(above_->begin(), above_->end(), above_->begin());
        plan_.CoverageCost = static_cast<int64_t>(above_->back()) * static_cast<int64_t>(plan_.Span.Words) * kWordStep;
        for (const Rect& r : rects) {
            const int64_t stops =
                (*above_)[static_cast<size_t>(r.Bottom - first)] - (*above_)[static_cast<size_t>(r.Top - first)];
            plan_.CoverageCost += std::min(CountCost(r), ListedCost(r, stops));
            plan_.ListCost += stops * kListStep;
        }
    }
    if (CoverageFirst())
        SortByEdge(rects, &Rect::Top);
    else
        SortByTopThenLeft(rects);
}

}  // namespace imagesaver::region_detail
