// CombineRgn: one walk down the bands of both regions for every operation.
// The rows are cut at every band edge of either region; each piece gets the
// spans of the operation applied to the two span lists of its rows, and goes
// to the result through AppendBand, which drops empty pieces and joins a
// piece to the band above it when the spans are the same.
#include <algorithm>
#include <utility>

#include "show/region.h"
#include "show/region_bands.h"

namespace imagesaver {

using region_detail::AppendBand;
using region_detail::AppendBandCopy;

namespace {

bool Keeps(RegionOp op, bool inA, bool inB)
{
    switch (op) {
    case RegionOp::Or: return inA || inB;
    case RegionOp::And: return inA && inB;
    case RegionOp::Xor: return inA != inB;
    }
    return false;
}

// Span k's left edge is edge 2k, its right edge 2k + 1; past an odd number
// of edges a column is inside.
int32_t Edge(const std::vector<RegionSpan>& spans, size_t k)
{
    return k % 2 == 0 ? spans[k / 2].Left : spans[k / 2].Right;
}

// The spans of one row of the result, from the spans of both operands.
std::vector<RegionSpan> MergeSpans(const std::vector<RegionSpan>& a, const std::vector<RegionSpan>& b, RegionOp op)
{
    std::vector<RegionSpan> out;
    const size_t edgesA = 2 * a.size();
    const size_t edgesB = 2 * b.size();
    size_t i = 0;
    size_t j = 0;
    bool inside = false;
    int32_t start = 0;
    while (i < edgesA || j < edgesB) {
        int32_t x = i == edgesA ? Edge(b, j) : j == edgesB ? Edge(a, i) : std::min(Edge(a, i), Edge(b, j));
        // Both lists may change at the same column: take both edges before deciding.
        if (i < edgesA && Edge(a, i) == x) ++i;
        if (j < edgesB && Edge(b, j) == x) ++j;
        bool now = Keeps(op, i % 2 == 1, j % 2 == 1);
        if (now == inside) continue;
        if (now) start = x;
        else out.push_back({start, x});
        inside = now;
    }
    return out;
}

// The bands of one operand from row y on, where the other has run out.
void CopyRest(std::vector<RegionBand>& out, const std::vector<RegionBand>& bands, size_t from, int32_t y)
{
    for (size_t k = from; k < bands.size(); ++k)
        AppendBandCopy(out, std::max(bands[k].Top, y), bands[k].Bottom, bands[k].Spans);
}

}  // namespace

Region Region::Combine(const Region& a, const Region& b, RegionOp op)
{
    if (a.Empty() || b.Empty()) {
        if (op == RegionOp::And) return {};
        return a.Empty() ? b : a;
    }
    const std::vector<RegionBand>& bandsA = a.bands_;
    const std::vector<RegionBand>& bandsB = b.bands_;
    std::vector<RegionBand> out;
    size_t ia = 0;
    size_t ib = 0;
    int32_t y = std::min(bandsA[0].Top, bandsB[0].Top);
    while (ia < bandsA.size() && ib < bandsB.size()) {
        const RegionBand& bandA = bandsA[ia];
        const RegionBand& bandB = bandsB[ib];
        const bool inA = bandA.Top <= y;
        const bool inB = bandB.Top <= y;
        // The rows [y, next) lie in one band or one gap of each operand.
        const int32_t next = std::min(inA ? bandA.Bottom : bandA.Top, inB ? bandB.Bottom : bandB.Top);
        if (inA && inB) AppendBand(out, y, next, MergeSpans(bandA.Spans, bandB.Spans, op));
        else if ((inA || inB) && op != RegionOp::And) AppendBandCopy(out, y, next, inA ? bandA.Spans : bandB.Spans);
        y = next;
        if (bandA.Bottom <= y) ++ia;
        if (bandB.Bottom <= y) ++ib;
    }
    if (op != RegionOp::And) {
        CopyRest(out, bandsA, ia, y);
        CopyRest(out, bandsB, ib, y);
    }
    return FromBands(std::move(out));
}

}  // namespace imagesaver
