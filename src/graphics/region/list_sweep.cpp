// The list sweep (see region_sweeps.h). The sweep keeps the rectangles that
// cover the current row, sorted by left edge, and stops wherever one starts
// or ends. Between two stops the live rectangles, joined left to right, give
// the spans of one band.
#include <algorithm>
#include <climits>

#include "graphics/region/bands.h"
#include "graphics/region/sweeps.h"

namespace imagesaver::region_detail {

namespace {

struct Live {
    int32_t Left;
    int32_t Right;
    int32_t Bottom;
};

class ListSweep {
public:
    // `rects` sorted by top edge, then left edge.
    explicit ListSweep(const std::vector<Rect>& rects) : rects_(rects) {}
    Region Run();

private:
    void Advance(int32_t y);
    int32_t WriteRow(BandWriter& out) const;

    const std::vector<Rect>& rects_;
    size_t next_ = 0;     // the first rectangle not yet live
    Scratch<Live> live_;  // by left
    Scratch<Live> kept_;  // for Advance
};

// Makes live_ the rectangles covering row y: drops those ending there and
// merges in those starting there, keeping the order by left edge.
void ListSweep::Advance(int32_t y)
{
    const std::vector<Rect>& rects = rects_;
    const std::vector<Live>& live = *live_;
    std::vector<Live>& kept = *kept_;
    size_t starting = 0;
    while (next_ + starting < rects.size() && rects[next_ + starting].Top == y) ++starting;
    kept.resize(live.size() + starting);
    Live* to = kept.data();
    auto from = live.begin();
    for (; starting > 0; --starting, ++next_) {
        const Rect& r = rects[next_];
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
int32_t ListSweep::WriteRow(BandWriter& out) const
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

Region ListSweep::Run()
{
    BandWriter out;
    const std::vector<Rect>& rects = rects_;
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

Region ListSweepUnion(const std::vector<Rect>& sorted) { return ListSweep(sorted).Run(); }

}  // namespace imagesaver::region_detail
