// CombineRgn: one walk down the bands of both regions for every operation.
// The rows are cut at every band edge of either region; each piece gets the
// spans of the operation applied to the two span lists of its rows, written
// straight into the result, whose writer drops empty pieces and joins a
// piece to the band above it when the spans are the same.
#include <algorithm>

#include "graphics/region/region.h"
#include "graphics/region/bands.h"

namespace imagesaver {

using region_detail::BandWriter;

namespace {

using Spans = std::span<const RegionSpan>;

// Spans sorted by left edge, each extending the one before when they meet.
void Or(BandWriter& out, Spans a, Spans b)
{
    auto i = a.begin();
    auto j = b.begin();
    while (i != a.end() && j != b.end()) {
        const RegionSpan& s = i->Left <= j->Left ? *i++ : *j++;
        out.AddSpan(s.Left, s.Right);
    }
    for (; i != a.end(); ++i) out.AddSpan(i->Left, i->Right);
    for (; j != b.end(); ++j) out.AddSpan(j->Left, j->Right);
}

// Where two spans overlap; then the one that ends first is done.
void And(BandWriter& out, Spans a, Spans b)
{
    auto i = a.begin();
    auto j = b.begin();
    while (i != a.end() && j != b.end()) {
        out.AddSpan(std::max(i->Left, j->Left), std::min(i->Right, j->Right));
        if (i->Right < j->Right)
            ++i;
        else if (j->Right < i->Right)
            ++j;
        else
            ++i, ++j;
    }
}

// Span k's left edge is edge 2k, its right edge 2k + 1; past an odd number
// of edges a column is inside.
int32_t Edge(Spans spans, size_t k) { return k % 2 == 0 ? spans[k / 2].Left : spans[k / 2].Right; }

// Inside one or the other: every column where either list has an edge flips it.
void Xor(BandWriter& out, Spans a, Spans b)
{
    const size_t edgesA = 2 * a.size();
    const size_t edgesB = 2 * b.size();
    size_t i = 0;
    size_t j = 0;
    int32_t start = 0;
    while (i < edgesA || j < edgesB) {
        const int32_t x = i == edgesA ? Edge(b, j) : j == edgesB ? Edge(a, i) : std::min(Edge(a, i), Edge(b, j));
        // Both lists may change at the same column: take both edges before deciding.
        const bool before = (i + j) % 2 == 1;
        if (i < edgesA && Edge(a, i) == x) ++i;
        if (j < edgesB && Edge(b, j) == x) ++j;
        const bool now = (i + j) % 2 == 1;
        if (now == before) continue;
        if (now)
            start = x;
        else
            out.AddSpan(start, x);
    }
}

void Merge(BandWriter& out, Spans a, Spans b, RegionOp op)
{
    switch (op) {
        case RegionOp::Or:
            Or(out, a, b);
            break;
        case RegionOp::And:
            And(out, a, b);
            break;
        case RegionOp::Xor:
            Xor(out, a, b);
            break;
    }
}

// The bands of one operand from row y on, where the other has run out.
void CopyRest(BandWriter& out, const Region& region, size_t from, int32_t y)
{
    for (size_t k = from; k < region.BandCount(); ++k) {
        const RegionBand band = region.Band(k);
        out.AddBand(std::max(band.Top, y), band.Bottom, band.Spans);
    }
}

}  // namespace

Region Region::Combine(const Region& a, const Region& b, RegionOp op)
{
    if (a.Empty() || b.Empty()) {
        if (op == RegionOp::And) return {};
        return a.Empty() ? b : a;
    }
    BandWriter out;
    size_t ia = 0;
    size_t ib = 0;
    int32_t y = std::min(a.bands_[0].Top, b.bands_[0].Top);
    while (ia < a.BandCount() && ib < b.BandCount()) {
        const RegionBand bandA = a.Band(ia);
        const RegionBand bandB = b.Band(ib);
        const bool inA = bandA.Top <= y;
        const bool inB = bandB.Top <= y;
        // The rows [y, next) lie in one band or one gap of each operand.
        const int32_t next = std::min(inA ? bandA.Bottom : bandA.Top, inB ? bandB.Bottom : bandB.Top);
        if (inA && inB) {
            Merge(out, bandA.Spans, bandB.Spans, op);
            out.EndRow(y, next);
        } else if ((inA || inB) && op != RegionOp::And) {
            out.AddBand(y, next, inA ? bandA.Spans : bandB.Spans);
        }
        y = next;
        if (bandA.Bottom <= y) ++ia;
        if (bandB.Bottom <= y) ++ib;
    }
    if (op != RegionOp::And) {
        CopyRest(out, a, ia, y);
        CopyRest(out, b, ib, y);
    }
    return out.Finish();
}

}  // namespace imagesaver
