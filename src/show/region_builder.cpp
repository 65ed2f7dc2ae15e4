// The union of many rectangles by one sweep down the rows. The rectangles
// are sorted by top edge; the sweep keeps those that cover the current row,
// sorted by left edge, and stops wherever one starts or ends. Between two
// stops the live rectangles, joined left to right, give the spans of one
// band. Each stop costs a walk over the live rectangles only, and there are
// at most as many stops as distinct top and bottom edges.
#include <algorithm>
#include <climits>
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

struct Live {
    int32_t Left;
    int32_t Right;
    int32_t Bottom;
};

class Sweep {
public:
    explicit Sweep(std::vector<TRect> rects) : rects_(std::move(rects))
    {
        std::sort(rects_.begin(), rects_.end(), [](const TRect& a, const TRect& b) {
            return a.Top != b.Top ? a.Top < b.Top : a.Left < b.Left;
        });
    }
    Region Run();

private:
    void Advance(int32_t y);
    int32_t WriteRow(region_detail::BandWriter& out);

    std::vector<TRect> rects_;  // by top, then left
    size_t next_ = 0;           // the first rectangle not yet live
    std::vector<Live> live_;    // by left
    std::vector<Live> merged_;  // scratch for Advance
};

// Makes live_ the rectangles covering row y: drops those ending there and
// merges in those starting there, keeping the order by left edge.
void Sweep::Advance(int32_t y)
{
    merged_.clear();
    auto from = live_.begin();
    for (; next_ < rects_.size() && rects_[next_].Top == y; ++next_) {
        const TRect& r = rects_[next_];
        for (; from != live_.end() && from->Left < r.Left; ++from)
            if (from->Bottom > y) merged_.push_back(*from);
        merged_.push_back({r.Left, r.Right, r.Bottom});
    }
    for (; from != live_.end(); ++from)
        if (from->Bottom > y) merged_.push_back(*from);
    std::swap(live_, merged_);
}

// The live rectangles as the open row's spans; returns the first row where
// one of them ends.
int32_t Sweep::WriteRow(region_detail::BandWriter& out)
{
    int32_t end = INT32_MAX;
    for (const Live& r : live_) {
        out.AddSpan(r.Left, r.Right);
        end = std::min(end, r.Bottom);
    }
    return end;
}

Region Sweep::Run()
{
    region_detail::BandWriter out(rects_.size(), rects_.size());
    int32_t y = rects_.empty() ? 0 : rects_.front().Top;
    while (next_ < rects_.size() || !live_.empty()) {
        if (live_.empty()) y = std::max(y, rects_[next_].Top);
        Advance(y);
        const int32_t end = WriteRow(out);
        const int32_t stop = next_ < rects_.size() ? std::min(end, rects_[next_].Top) : end;
        out.EndRow(y, stop);
        y = stop;
    }
    return out.Finish();
}

}  // namespace

Region RegionBuilder::Build() const { return Sweep(rects_).Run(); }

}  // namespace imagesaver
