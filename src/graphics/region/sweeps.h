// The sweeps behind RegionBuilder (internal to the region code). Both go
// down the rows over rectangles sorted by top edge and stop wherever one
// starts or ends; they differ in what a stop costs:
//   - the list sweep keeps the rectangles covering the current row, sorted
//     by left edge, and walks all of them at every stop: cheap while few
//     are live at once;
//   - the coverage sweep (coverage.h) keeps one bit per column for
//     the current row; a rectangle live over many stops is counted into
//     its columns once at its top and once at its bottom, so a stop costs a
//     pass over the row's bits and the rectangles that start or end there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/geometry.h"
#include "graphics/region/region.h"
#include "graphics/region/scratch.h"

namespace imagesaver::region_detail {

// Sorts by one edge (&Rect::Top, &Rect::Bottom, ...), rectangles with equal
// edges keeping their order where the counting passes run.
void SortByEdge(std::vector<Rect>& rects, int32_t Rect::*edge);
// Sorts by top edge, then left edge.
void SortByTopThenLeft(std::vector<Rect>& rects);

// The union of `sorted` (by top edge, then left edge) by the list sweep.
Region ListSweepUnion(const std::vector<Rect>& sorted);

// The columns [Origin, Origin + 64 * Words) of a coverage row.
struct Columns {
    int32_t Origin = 0;
    size_t Words = 0;
};

// What each sweep would cost for a set of rectangles (in rough units of
// work), and whether the coverage sweep can take them at all.
struct SweepPlan {
    // Rows and columns in a range the coverage sweep takes, and enough
    // rectangles live at a time for it to pay: the costs are weighed then.
    bool Feasible = false;
    Columns Span;  // the columns the rectangles reach
    int64_t ListCost = 0;
    int64_t CoverageCost = 0;
};

// Rectangles ready for the sweeps, with the plan for them.
class SweepInput {
public:
    explicit SweepInput(std::span<const Rect> rects);
    // The rectangles cut to `window`, the empty ones dropped.
    SweepInput(std::span<const Rect> rects, const Rect& window);
    SweepInput(const SweepInput&) = delete;
    SweepInput& operator=(const SweepInput&) = delete;

    const SweepPlan& Plan() const { return plan_; }
    // Whether the coverage sweep is the cheaper (it is feasible then).
    bool CoverageFirst() const { return plan_.Feasible && plan_.CoverageCost < plan_.ListCost; }
    // Sorted by top edge; within a top edge by left edge too, as the list
    // sweep wants, unless CoverageFirst().
    const std::vector<Rect>& Sorted() const { return *sorted_; }
    // Whether the coverage sweep counts `r` (one of these) into its columns,
    // else it keeps it in a list and adds it to the row at every stop.
    // Feasible plans only.
    bool Counted(const Rect& r) const;

private:
    void PlanAndSort();

    Scratch<Rect> sorted_;
    SweepPlan plan_;
    int32_t firstRow_ = 0;
    // above_[y - firstRow_]: how many distinct edges lie above row y, so a
    // rectangle is live over above_[bottom - firstRow_] - above_[top -
    // firstRow_] stops of either sweep.
    Scratch<uint32_t> above_;
};

}  // namespace imagesaver::region_detail
