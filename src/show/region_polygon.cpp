// CreatePolygonRgn with the winding rule, by the scan conversion of the X11
// sample server that the system's region code keeps: an edge table bucketed
// by top row, an active edge list kept sorted by x, Bresenham steps down each
// edge, and on every row the spans between the edges where the winding count
// leaves and comes back to zero. A span runs from the first pixel inside the
// left edge to the first pixel inside the right edge, which it leaves out.
// The order of edges that share an x decides which of them bound a span, so
// the list keeps the system's order exactly (see LoadRow and NextRow).
#include <algorithm>
#include <utility>

#include "show/region.h"
#include "show/region_bands.h"

namespace imagesaver {

namespace {

struct Edge {
    int32_t LastRow = 0;  // the edge covers its rows up to here, not its bottom row
    int32_t X = 0;        // where the edge crosses the current row
    bool Downward = false;  // drawn from top to bottom: +1 to the winding count
    bool Winding = false;   // bounds a span on the current rows
    // Bresenham stepping down one row.
    int32_t Step = 0;
    int32_t StepLong = 0;
    int64_t Error = 0;
    int64_t ErrorShort = 0;
    int64_t ErrorLong = 0;

    Edge(RegionPoint top, RegionPoint bottom, bool downward);
    void NextRow();
};

// Starts the edge half a pixel in, so the first row takes the first pixel
// whose centre is inside on the left and the first outside on the right.
Edge::Edge(RegionPoint top, RegionPoint bottom, bool downward)
    : LastRow(bottom.Y - 1), X(top.X), Downward(downward)
{
    const int64_t dy = int64_t{bottom.Y} - top.Y;
    const int64_t dx = int64_t{bottom.X} - top.X;
    Step = static_cast<int32_t>(dx / dy);
    if (dx < 0) {
        StepLong = Step - 1;
        ErrorLong = -2 * dx + 2 * dy * StepLong;
        ErrorShort = -2 * dx + 2 * dy * Step;
        Error = 2 * Step * dy - 2 * dx - 2 * dy;
    } else {
        StepLong = Step + 1;
        ErrorLong = 2 * dx - 2 * dy * StepLong;
        ErrorShort = 2 * dx - 2 * dy * Step;
        Error = -2 * Step * dy + 2 * dx;
    }
}

void Edge::NextRow()
{
    const bool takeLong = StepLong > 0 ? Error > 0 : Error >= 0;
    if (takeLong) {
        X += StepLong;
        Error += ErrorLong;
    } else {
        X += Step;
        Error += ErrorShort;
    }
}

class PolygonScan {
public:
    explicit PolygonScan(const std::vector<RegionPoint>& points);
    std::vector<RegionBand> Run();

private:
    struct Bucket {
        int32_t Row;
        std::vector<size_t> Edges;
    };
    void AddEdge(RegionPoint from, RegionPoint to);
    void LoadRow(const Bucket& bucket);
    void MarkWinding();
    std::vector<RegionSpan> RowSpans() const;
    bool NextRow(int32_t row);

    std::vector<Edge> edges_;
    std::vector<Bucket> buckets_;  // by row
    std::vector<size_t> active_;   // sorted by X
    int32_t top_ = 0;
    int32_t bottom_ = 0;
};

PolygonScan::PolygonScan(const std::vector<RegionPoint>& points)
{
    if (points.size() < 2) return;
    RegionPoint previous = points.back();
    for (const RegionPoint& point : points) {
        AddEdge(previous, point);
        previous = point;
    }
}

// Horizontal edges add nothing. In its bucket an edge goes before the
// first edge with the same or a larger x.
void PolygonScan::AddEdge(RegionPoint from, RegionPoint to)
{
    if (from.Y == to.Y) return;
    const bool downward = from.Y < to.Y;
    const RegionPoint top = downward ? from : to;
    const RegionPoint bottom = downward ? to : from;
    if (edges_.empty()) {
        top_ = top.Y;
        bottom_ = bottom.Y;
    }
    top_ = std::min(top_, top.Y);
    bottom_ = std::max(bottom_, bottom.Y);
    edges_.emplace_back(top, bottom, downward);
    const size_t id = edges_.size() - 1;

    auto bucket = std::lower_bound(buckets_.begin(), buckets_.end(), top.Y,
                                   [](const Bucket& b, int32_t row) { return b.Row < row; });
    if (bucket == buckets_.end() || bucket->Row != top.Y) bucket = buckets_.insert(bucket, {top.Y, {}});
    auto at = std::find_if(bucket->Edges.begin(), bucket->Edges.end(),
                           [&](size_t other) { return edges_[other].X >= top.X; });
    bucket->Edges.insert(at, id);
}

// Each new edge goes before the first active edge with the same or a larger x.
void PolygonScan::LoadRow(const Bucket& bucket)
{
    for (size_t id : bucket.Edges) {
        auto at = std::find_if(active_.begin(), active_.end(),
                               [&](size_t other) { return edges_[other].X >= edges_[id].X; });
        active_.insert(at, id);
    }
}

// Left to right, an edge bounds a span where the winding count turns from
// zero to non-zero or back.
void PolygonScan::MarkWinding()
{
    bool outside = true;
    int count = 0;
    for (size_t id : active_) {
        Edge& edge = edges_[id];
        count += edge.Downward ? 1 : -1;
        edge.Winding = outside == (count != 0);
        if (edge.Winding) outside = !outside;
    }
}

std::vector<RegionSpan> PolygonScan::RowSpans() const
{
    std::vector<RegionSpan> spans;
    bool opening = true;
    int32_t left = 0;
    for (size_t id : active_) {
        const Edge& edge = edges_[id];
        if (!edge.Winding) continue;
        if (opening) left = edge.X;
        else region_detail::AddSpan(spans, left, edge.X);
        opening = !opening;
    }
    return spans;
}

// Drops the edges that end on this row, steps the others down and sorts
// again, keeping edges with the same x in their order. True when the list
// changed, so the winding edges must be found again.
bool PolygonScan::NextRow(int32_t row)
{
    const size_t before = active_.size();
    std::erase_if(active_, [&](size_t id) { return edges_[id].LastRow == row; });
    bool changed = active_.size() != before;
    for (size_t id : active_) edges_[id].NextRow();
    auto byX = [&](size_t a, size_t b) { return edges_[a].X < edges_[b].X; };
    if (!std::is_sorted(active_.begin(), active_.end(), byX)) {
        std::stable_sort(active_.begin(), active_.end(), byX);
        changed = true;
    }
    return changed;
}

std::vector<RegionBand> PolygonScan::Run()
{
    std::vector<RegionBand> bands;
    auto bucket = buckets_.begin();
    for (int32_t row = top_; row < bottom_; ++row) {
        if (bucket != buckets_.end() && bucket->Row == row) {
            LoadRow(*bucket++);
            MarkWinding();
        }
        region_detail::AppendBand(bands, row, row + 1, RowSpans());
        if (NextRow(row)) MarkWinding();
    }
    return bands;
}

// Four corners in order, the first possibly repeated as a fifth point, with
// the sides along the axes: the system makes a plain rectangle of these.
bool IsAxisRectangle(const std::vector<RegionPoint>& p)
{
    const bool closedFive = p.size() == 5 && p[4].X == p[0].X && p[4].Y == p[0].Y;
    if (p.size() != 4 && !closedFive) return false;
    return (p[0].Y == p[1].Y && p[1].X == p[2].X && p[2].Y == p[3].Y && p[3].X == p[0].X) ||
           (p[0].X == p[1].X && p[1].Y == p[2].Y && p[2].X == p[3].X && p[3].Y == p[0].Y);
}

}  // namespace

Region Region::Polygon(const std::vector<RegionPoint>& points)
{
    if (IsAxisRectangle(points)) return Rect(points[0].X, points[0].Y, points[2].X, points[2].Y);
    return FromBands(PolygonScan(points).Run());
}

}  // namespace imagesaver
