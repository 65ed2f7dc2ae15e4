// CreatePolygonRgn with the winding rule, by the scan conversion of the X11
// sample server that the system's region code keeps: an edge table sorted
// by top row, an active edge list kept sorted by x, Bresenham steps down each
// edge, and on every row the spans between the edges where the winding count
// leaves and comes back to zero. A span runs from the first pixel inside the
// left edge to the first pixel inside the right edge, which it leaves out.
// Edges that share an x keep the system's order (see PolygonScan::Sort and
// LoadRow), though the pixels do not depend on it: a column is inside exactly
// when the edges at or left of it add up to a winding count other than zero.
#include <algorithm>
#include <utility>

#include "graphics/region/region.h"
#include "graphics/region/bands.h"
#include "graphics/region/scratch.h"

namespace imagesaver {

namespace {

struct Edge {
    uint32_t Id = 0;  // in the order the edges were added
    int32_t TopRow = 0;
    int32_t LastRow = 0;    // the edge covers its rows up to here, not its bottom row
    int32_t X = 0;          // where the edge crosses the current row
    bool Downward = false;  // drawn from top to bottom: +1 to the winding count
    bool Winding = false;   // bounds a span on the current rows
    // Bresenham stepping down one row.
    int32_t Step = 0;
    int32_t StepLong = 0;
    int64_t LongAbove = 0;  // the long step is taken while Error > LongAbove
    int64_t Error = 0;
    int64_t ErrorShort = 0;
    int64_t ErrorLong = 0;

    Edge(uint32_t id, RegionPoint top, RegionPoint bottom, bool downward);
    void NextRow();
};

// Starts the edge half a pixel in, so the first row takes the first pixel
// whose centre is inside on the left and the first outside on the right.
Edge::Edge(uint32_t id, RegionPoint top, RegionPoint bottom, bool downward)
    : Id(id), TopRow(top.Y), LastRow(bottom.Y - 1), X(top.X), Downward(downward)
{
    const int64_t dy = int64_t{bottom.Y} - top.Y;
    const int64_t dx = int64_t{bottom.X} - top.X;
    Step = static_cast<int32_t>(dx / dy);
    if (dx < 0) {
        StepLong = Step - 1;
        LongAbove = -1;  // from Error >= 0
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
    if (Error > LongAbove) {
        X += StepLong;
        Error += ErrorLong;
    } else {
        X += Step;
        Error += ErrorShort;
    }
}

// The scan of one or more closed polygons at once: CreatePolyPolygonRgn with
// the winding rule.
class PolygonScan {
public:
    void AddPolygon(std::span<const RegionPoint> points);
    Region Run();

private:
    void AddEdge(RegionPoint from, RegionPoint to);
    void Sort();
    void LoadRow(int32_t row);
    void MarkWinding();
    void WriteRow(region_detail::BandWriter& out) const;
    bool NextRow(int32_t row);

    region_detail::Scratch<Edge> edgeArray_;
    region_detail::Scratch<Edge> activeArray_;
    std::vector<Edge>& edges_ = *edgeArray_;     // by top row once sorted
    std::vector<Edge>& active_ = *activeArray_;  // the edges crossing the current row, by X
    size_t loaded_ = 0;                          // edges_[0, loaded_) have been active
};

void PolygonScan::AddPolygon(std::span<const RegionPoint> points)
{
    if (points.size() < 2) return;
    RegionPoint previous = points.back();
    for (const RegionPoint& point : points) {
        AddEdge(previous, point);
        previous = point;
    }
}

// Horizontal edges add nothing.
void PolygonScan::AddEdge(RegionPoint from, RegionPoint to)
{
    if (from.Y == to.Y) return;
    const bool downward = from.Y < to.Y;
    edges_.emplace_back(static_cast<uint32_t>(edges_.size()), downward ? from : to, downward ? to : from, downward);
}

// The system files each edge under its top row, before the first edge there
// with the same or a larger x: by x, and among equal ones the later first.
void PolygonScan::Sort()
{
    std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) {
        if (a.TopRow != b.TopRow) return a.TopRow < b.TopRow;
        if (a.X != b.X) return a.X < b.X;
        return a.Id > b.Id;
    });
}

// Each edge starting on this row, in the order filed, goes before the first
// active edge with the same or a larger x.
void PolygonScan::LoadRow(int32_t row)
{
    for (; loaded_ < edges_.size() && edges_[loaded_].TopRow == row; ++loaded_) {
        const int32_t x = edges_[loaded_].X;
        auto at = std::find_if(active_.begin(), active_.end(), [&](const Edge& other) { return other.X >= x; });
        active_.insert(at, edges_[loaded_]);
    }
}

// Left to right, an edge bounds a span where the winding count turns from
// zero to non-zero or back.
void PolygonScan::MarkWinding()
{
    bool outside = true;
    int count = 0;
    for (Edge& edge : active_) {
        count += edge.Downward ? 1 : -1;
        edge.Winding = outside == (count != 0);
        if (edge.Winding) outside = !outside;
    }
}

void PolygonScan::WriteRow(region_detail::BandWriter& out) const
{
    bool opening = true;
    int32_t left = 0;
    for (const Edge& edge : active_) {
        if (!edge.Winding) continue;
        if (opening)
            left = edge.X;
        else
            out.AddSpan(left, edge.X);
        opening = !opening;
    }
}

// Drops the edges that end on this row, steps the others down and sorts
// again, keeping edges with the same x in their order. True when the list
// changed, so the winding edges must be found again.
bool PolygonScan::NextRow(int32_t row)
{
    size_t kept = 0;
    bool sorted = true;
    for (size_t i = 0; i < active_.size(); ++i) {
        Edge& edge = active_[i];
        if (edge.LastRow == row) continue;
        edge.NextRow();
        if (kept > 0 && edge.X < active_[kept - 1].X) sorted = false;
        if (kept != i) active_[kept] = edge;
        ++kept;
    }
    const bool changed = kept != active_.size() || !sorted;
    active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(kept), active_.end());
    // Nearly sorted: an insertion sort moves the few edges that crossed.
    for (size_t i = 1; !sorted && i < kept; ++i)
        for (size_t j = i; j > 0 && active_[j].X < active_[j - 1].X; --j) std::swap(active_[j], active_[j - 1]);
    return changed;
}

Region PolygonScan::Run()
{
    if (edges_.empty()) return {};
    Sort();
    int32_t bottom = edges_.front().LastRow + 1;
    for (const Edge& edge : edges_) bottom = std::max(bottom, edge.LastRow + 1);
    const int32_t top = edges_.front().TopRow;
    region_detail::BandWriter out;
    for (int32_t row = top; row < bottom; ++row) {
        if (loaded_ < edges_.size() && edges_[loaded_].TopRow == row) {
            LoadRow(row);
            MarkWinding();
        }
        WriteRow(out);
        out.EndRow(row, row + 1);
        if (NextRow(row)) MarkWinding();
    }
    return out.Finish();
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

// Wide enough for the products of coordinate differences, which may need 64 bits and a sign.
__extension__ typedef __int128 Wide;

// The sign of twice the signed area: which way round the triangle goes.
int Orientation(const RegionTriangle& t)
{
    const Wide area = Wide{int64_t{t[1].X} - t[0].X} * (int64_t{t[2].Y} - t[0].Y) -
                      Wide{int64_t{t[2].X} - t[0].X} * (int64_t{t[1].Y} - t[0].Y);
    return (area > 0) - (area < 0);
}

}  // namespace

Region Region::Polygon(const std::vector<RegionPoint>& points)
{
    if (IsAxisRectangle(points)) return Rectangle(points[0].X, points[0].Y, points[2].X, points[2].Y);
    PolygonScan scan;
    scan.AddPolygon(points);
    return scan.Run();
}

// The winding count of one triangle is 0 outside and +1 or -1 inside, the
// same sign all over; drawn the same way round, the triangles' counts add up
// without cancelling, so a column is inside the sum exactly when it is inside
// one of them. Turning a triangle round only flips its sign, and a triangle
// without area covers no pixel.
Region Region::TriangleUnion(std::span<const RegionTriangle> triangles)
{
    PolygonScan scan;
    for (const RegionTriangle& t : triangles) {
        const int orientation = Orientation(t);
        if (orientation > 0)
            scan.AddPolygon(t);
        else if (orientation < 0)
            scan.AddPolygon(RegionTriangle{t[2], t[1], t[0]});
    }
    return scan.Run();
}

}  // namespace imagesaver
