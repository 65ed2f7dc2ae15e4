// Sorting rectangles for the sweeps. The edges of shapes on a screen lie in
// a small range: then counting passes sort in time linear in the count,
// else a comparison sort does.
#include <algorithm>
#include <numeric>

#include "graphics/region/sweeps.h"

namespace imagesaver::region_detail {

namespace {

// One pass of a counting sort on `key`, whose values lie in [low, high]:
// `from` goes to `to` in the order of the key, equal keys keeping theirs.
void CountingPass(const std::vector<Rect>& from, std::vector<Rect>& to, int32_t Rect::*key, int32_t low, int32_t high)
{
    Scratch<uint32_t> counts;
    counts->assign(static_cast<size_t>(high - low) + 2, 0);
    for (const Rect& r : from) ++(*counts)[static_cast<size_t>(r.*key - low) + 1];
    std::partial_sum(counts->begin(), counts->end(), counts->begin());
    to.resize(from.size());
    for (const Rect& r : from) to[(*counts)[static_cast<size_t>(r.*key - low)]++] = r;
}

// Whether the values of `key` lie in a range a counting pass takes.
bool CountingRange(const std::vector<Rect>& rects, int32_t Rect::*key, int32_t& low, int32_t& high)
{
    if (rects.size() < 64) return false;
    const auto [min, max] = std::minmax_element(rects.begin(), rects.end(),
                                                [key](const Rect& a, const Rect& b) { return a.*key < b.*key; });
    low = (*min).*key;
    high = (*max).*key;
    return int64_t{high} - low <= std::max(int64_t{8192}, 4 * static_cast<int64_t>(rects.size()));
}

}  // namespace

void SortByEdge(std::vector<Rect>& rects, int32_t Rect::*edge)
{
    int32_t low, high;
    if (!CountingRange(rects, edge, low, high)) {
        std::sort(rects.begin(), rects.end(), [edge](const Rect& a, const Rect& b) { return a.*edge < b.*edge; });
        return;
    }
    Scratch<Rect> from;
    from->assign(rects.begin(), rects.end());
    CountingPass(*from, rects, edge, low, high);
}

void SortByTopThenLeft(std::vector<Rect>& rects)
{
    int32_t lowLeft, highLeft, lowTop, highTop;
    if (!CountingRange(rects, &Rect::Left, lowLeft, highLeft) || !CountingRange(rects, &Rect::Top, lowTop, highTop)) {
        std::sort(rects.begin(), rects.end(),
                  [](const Rect& a, const Rect& b) { return a.Top != b.Top ? a.Top < b.Top : a.Left < b.Left; });
        return;
    }
    Scratch<Rect> byLeft;
    CountingPass(rects, *byLeft, &Rect::Left, lowLeft, highLeft);
    CountingPass(*byLeft, rects, &Rect::Top, lowTop, highTop);
}

}  // namespace imagesaver::region_detail
