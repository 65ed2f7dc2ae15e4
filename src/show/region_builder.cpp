// The union of many rectangles by one sweep down the rows. The rectangles
// are sorted by top edge; the sweep keeps those that cover the current row,
// sorted by left edge, and stops wherever one starts or ends. Between two
// stops the live rectangles, joined left to right, give the spans of one
// band. Each stop costs a walk over the live rectangles only, and there are
// at most as many stops as distinct top and bottom edges.
//
// Band shapes (many columns sharing their rows, among many rows each with
// rows of its own) are swept in two parts: together, every column would be
// walked again at every row's stops; apart, the columns take a few stops,
// the rows few rectangles each, and the union of the two parts costs about
// the size of the result.
#include <algorithm>
#include <array>
#include <climits>
#include <numeric>
#include <utility>

#include "show/region.h"
#include "show/region_bands.h"
#include "show/region_scratch.h"

namespace imagesaver {

using region_detail::Scratch;

RegionBuilder::RegionBuilder() : rects_(region_detail::ArrayPool<TRect>::Take()) {}

RegionBuilder::~RegionBuilder() { region_detail::ArrayPool<TRect>::Give(std::move(rects_)); }

void RegionBuilder::AddRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (left == right || top == bottom) return;
    rects_.push_back({left, top, right, bottom});
}

namespace {

// One pass of a counting sort on `key`, whose values lie in [low, high]:
// `from` goes to `to` in the order of the key, equal keys keeping theirs.
void CountingPass(const std::vector<TRect>& from, std::vector<TRect>& to, int32_t TRect::*key, int32_t low,
                  int32_t high)
{
    Scratch<uint32_t> counts;
    counts->assign(static_cast<size_t>(high - low) + 2, 0);
    for (const TRect& r : from) ++(*counts)[static_cast<size_t>(r.*key - low) + 1];
    std::partial_sum(counts->begin(), counts->end(), counts->begin());
    to.resize(from.size());
    for (const TRect& r : from) to[(*counts)[static_cast<size_t>(r.*key - low)]++] = r;
}

// Sorts by top edge, then left edge. The edges of shapes on a screen lie in
// a small range: then two counting passes (by left edge, then by top edge),
// in time linear in the count, else a comparison sort.
void SortByTopThenLeft(std::vector<TRect>& rects)
{
    const auto [minLeft, maxLeft] =
        std::minmax_element(rects.begin(), rects.end(), [](const TRect& a, const TRect& b) { return a.Left < b.Left; });
    const auto [minTop, maxTop] =
        std::minmax_element(rects.begin(), rects.end(), [](const TRect& a, const TRect& b) { return a.Top < b.Top; });
    const int64_t range = std::max(int64_t{8192}, 4 * static_cast<int64_t>(rects.size()));
    if (rects.size() < 64 || int64_t{maxLeft->Left} - minLeft->Left > range ||
        int64_t{maxTop->Top} - minTop->Top > range) {
        std::sort(rects.begin(), rects.end(),
                  [](const TRect& a, const TRect& b) { return a.Top != b.Top ? a.Top < b.Top : a.Left < b.Left; });
        return;
    }
    const int32_t lowLeft = minLeft->Left, highLeft = maxLeft->Left;
    const int32_t lowTop = minTop->Top, highTop = maxTop->Top;
    Scratch<TRect> byLeft;
    CountingPass(rects, *byLeft, &TRect::Left, lowLeft, highLeft);
    CountingPass(*byLeft, rects, &TRect::Top, lowTop, highTop);
}

struct Live {
    int32_t Left;
    int32_t Right;
    int32_t Bottom;
};

// Taller than wide: a column.
bool IsColumn(const TRect& r) { return int64_t{r.Bottom} - r.Top > int64_t{r.Right} - r.Left; }

// Columns that share at most a few different row ranges, and many rows with
// tops of their own (in `sorted`, by top edge).
bool IsBandShape(const std::vector<TRect>& sorted)
{
    constexpr size_t kColumnRows = 4;
    constexpr size_t kAtLeast = 32;
    std::array<std::pair<int32_t, int32_t>, kColumnRows> columnRows;
    size_t kinds = 0, columns = 0, rowTops = 0;
    int32_t lastRowTop = 0;
    for (const TRect& r : sorted) {
        if (!IsColumn(r)) {
            if (rowTops == 0 || r.Top != lastRowTop) ++rowTops;
            lastRowTop = r.Top;
            continue;
        }
        ++columns;
        const std::pair<int32_t, int32_t> rows{r.Top, r.Bottom};
        if (std::find(columnRows.begin(), columnRows.begin() + kinds, rows) != columnRows.begin() + kinds) continue;
        if (kinds == kColumnRows) return false;
        columnRows[kinds++] = rows;
    }
    return columns >= kAtLeast && rowTops >= kAtLeast;
}

class Sweep {
public:
    // `rects` sorted by top edge, then left edge.
    explicit Sweep(const std::vector<TRect>& rects) : rects_(rects) {}
    Region Run();

private:
    void Advance(int32_t y);
    int32_t WriteRow(region_detail::BandWriter& out) const;

    const std::vector<TRect>& rects_;
    size_t next_ = 0;     // the first rectangle not yet live
    Scratch<Live> live_;  // by left
    Scratch<Live> kept_;  // for Advance
};

// Makes live_ the rectangles covering row y: drops those ending there and
// merges in those starting there, keeping the order by left edge.
void Sweep::Advance(int32_t y)
{
    const std::vector<TRect>& rects = rects_;
    const std::vector<Live>& live = *live_;
    std::vector<Live>& kept = *kept_;
    size_t starting = 0;
    while (next_ + starting < rects.size() && rects[next_ + starting].Top == y) ++starting;
    kept.resize(live.size() + starting);
    Live* to = kept.data();
    auto from = live.begin();
    for (; starting > 0; --starting, ++next_) {
        const TRect& r = rects[next_];
        for (; from != live.end() && from->Left < r.Left; ++from)
            if (from->Bottom > y) *to++ = *from;
        *to++ = {r.Left, r.Right, r.Bottom};
    }
    for (; from != live.end(); ++from)
        if (from->Bottom > y) *to++ = *from;
    kept.resize(static_cast<size_t>(to - kept.data()));
    live_->swap(kept);
}

// The live rectangles, joined left to right, as the open row's spans;
// returns the first row where one of them ends.
int32_t Sweep::WriteRow(region_detail::BandWriter& out) const
{
    const std::vector<Live>& live = *live_;
    if (live.empty()) return INT32_MAX;
    int32_t left = live.front().Left, right = live.front().Right, end = live.front().Bottom;
    for (auto r = live.begin() + 1; r != live.end(); ++r) {
        end = std::min(end, r->Bottom);
        if (r->Left > right) {
            out.AddSpan(left, right);
            left = r->Left;
            right = r->Right;
        } else {
            right = std::max(right, r->Right);
        }
    }
    out.AddSpan(left, right);
    return end;
}

Region Sweep::Run()
{
    region_detail::BandWriter out;
    const std::vector<TRect>& rects = rects_;
    int32_t y = rects.empty() ? 0 : rects.front().Top;
    while (next_ < rects.size() || !live_->empty()) {
        if (live_->empty()) y = std::max(y, rects[next_].Top);
        Advance(y);
        const int32_t end = WriteRow(out);
        const int32_t stop = next_ < rects.size() ? std::min(end, rects[next_].Top) : end;
        out.EndRow(y, stop);
        y = stop;
    }
    return out.Finish();
}

}  // namespace

Region RegionBuilder::Build() const
{
    Scratch<TRect> sorted;
    sorted->assign(rects_.begin(), rects_.end());
    if (sorted->empty()) return {};
    SortByTopThenLeft(*sorted);
    if (!IsBandShape(*sorted)) return Sweep(*sorted).Run();
    Scratch<TRect> columns, rows;
    for (const TRect& r : *sorted) (IsColumn(r) ? *columns : *rows).push_back(r);
    return Region::Combine(Sweep(*columns).Run(), Sweep(*rows).Run(), RegionOp::Or);
}

}  // namespace imagesaver
