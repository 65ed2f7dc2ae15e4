// Our regions against the system's region functions, pixel for pixel: the
// same rectangles, rounded rectangles, winding polygons and combinations made
// both ways, compared row by row over a window.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "graphics/region/region.h"
#include "graphics/region/round_rect.h"
#include "testkit/grid_triangles.h"
#include "testkit/random_triangles.h"

namespace imagesaver {
namespace {

class SystemRegion {
public:
    explicit SystemRegion(HRGN handle) : handle_(handle) {}
    SystemRegion(SystemRegion&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    SystemRegion& operator=(SystemRegion&& other) noexcept
    {
        std::swap(handle_, other.handle_);
        return *this;
    }
    SystemRegion(const SystemRegion&) = delete;
    SystemRegion& operator=(const SystemRegion&) = delete;
    ~SystemRegion()
    {
        if (handle_) DeleteObject(handle_);
    }
    HRGN Get() const { return handle_; }

private:
    HRGN handle_;
};

// A shape made both ways, with the rows where the system's pixels are not
// defined (see TraceRoundRect).
struct Shape {
    SystemRegion System;
    Region Ours;
    std::vector<std::pair<int32_t, int32_t>> UndefinedRows;  // [top, bottom) ranges
};

// Rows where the system's pixels are undefined and differ from ours are
// excused, but no more than this many in one comparison: the thinnest and
// tallest corner ellipse compared here is 2 wide and 13 tall (a 14-pixel box
// less its bottom row, in RoundRectanglesExhaustivelySmall); its trace ends on
// its middle row and leaves the other 6 rows of each half untraced.
constexpr int kMaxExcusedRows = 12;

// The excused rows of one test, printed when it ends.
struct ExcuseTally {
    int Comparisons = 0;  // comparisons of shapes with undefined rows
    int Excusing = 0;     // of them, those that excused a row
    int Rows = 0;
    int Most = 0;

    void Record(int rows)
    {
        ++Comparisons;
        Excusing += rows > 0;
        Rows += rows;
        Most = std::max(Most, rows);
    }
};
ExcuseTally excuses;

class RegionGdi : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (excuses.Comparisons > 0)
            std::printf("excused %d rows in %d of %d comparisons with undefined rows (at most %d in one, bound %d)\n",
                        excuses.Rows, excuses.Excusing, excuses.Comparisons, excuses.Most, kMaxExcusedRows);
        excuses = {};
    }
};

Shape RectShape(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return {SystemRegion(CreateRectRgn(left, top, right, bottom)), Region::Rectangle(left, top, right, bottom), {}};
}

Shape RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width, int32_t height)
{
    Shape shape{SystemRegion(CreateRoundRectRgn(left, top, right, bottom, width, height)),
                Region::RoundRect(left, top, right, bottom, width, height),
                {}};
    const region_detail::RoundRectRows rows = region_detail::TraceRoundRect(left, top, right, bottom, width, height);
    if (rows.UntracedRows > 0) {
        shape.UndefinedRows.push_back({rows.Box.Top, rows.Box.Top + rows.UntracedRows});
        shape.UndefinedRows.push_back({rows.Box.Bottom - rows.UntracedRows, rows.Box.Bottom});
    }
    return shape;
}

Shape Polygon(const std::vector<RegionPoint>& points)
{
    std::vector<POINT> system;
    for (const RegionPoint& p : points) system.push_back({p.X, p.Y});
    HRGN handle = CreatePolygonRgn(system.data(), static_cast<int>(system.size()), WINDING);
    return {SystemRegion(handle ? handle : CreateRectRgn(0, 0, 0, 0)), Region::Polygon(points), {}};
}

Shape Combine(const Shape& a, const Shape& b, RegionOp op)
{
    const int mode = op == RegionOp::Or ? RGN_OR : op == RegionOp::And ? RGN_AND : RGN_XOR;
    SystemRegion result(CreateRectRgn(0, 0, 0, 0));
    CombineRgn(result.Get(), a.System.Get(), b.System.Get(), mode);
    Shape shape{std::move(result), Region::Combine(a.Ours, b.Ours, op), a.UndefinedRows};
    shape.UndefinedRows.insert(shape.UndefinedRows.end(), b.UndefinedRows.begin(), b.UndefinedRows.end());
    return shape;
}

using Row = std::vector<std::pair<int32_t, int32_t>>;  // sorted, joined [left, right) runs

void AddRun(std::vector<Row>& rows, const Rect& window, int32_t top, int32_t bottom, int32_t left, int32_t right)
{
    left = std::max(left, window.Left);
    right = std::min(right, window.Right);
    if (left >= right) return;
    for (int32_t y = std::max(top, window.Top); y < std::min(bottom, window.Bottom); ++y)
        rows[static_cast<size_t>(y - window.Top)].push_back({left, right});
}

void Normalise(std::vector<Row>& rows)
{
    for (Row& row : rows) {
        std::sort(row.begin(), row.end());
        Row joined;
        for (const auto& run : row) {
            if (!joined.empty() && run.first <= joined.back().second)
                joined.back().second = std::max(joined.back().second, run.second);
            else
                joined.push_back(run);
        }
        row = std::move(joined);
    }
}

std::vector<RECT> SystemRects(HRGN region)
{
    const DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<char> buffer(size);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    if (size == 0 || GetRegionData(region, size, data) != size) return {};
    const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
    return {rects, rects + data->rdh.nCount};
}

std::vector<Row> SystemRows(HRGN region, const Rect& window)
{
    std::vector<Row> rows(static_cast<size_t>(RectHeight(window)));
    for (const RECT& r : SystemRects(region)) AddRun(rows, window, r.top, r.bottom, r.left, r.right);
    Normalise(rows);
    return rows;
}

std::vector<Row> OurRows(const Region& region, const Rect& window)
{
    std::vector<Row> rows(static_cast<size_t>(RectHeight(window)));
    for (size_t i = 0; i < region.BandCount(); ++i) {
        const RegionBand band = region.Band(i);
        for (const RegionSpan& span : band.Spans) AddRun(rows, window, band.Top, band.Bottom, span.Left, span.Right);
    }
    Normalise(rows);
    return rows;
}

std::string Describe(const Row& row)
{
    std::ostringstream out;
    for (const auto& [left, right] : row) out << " [" << left << "," << right << ")";
    return row.empty() ? " (none)" : out.str();
}

Rect Join(const Rect& a, const Rect& b)
{
    if (RectWidth(a) <= 0 || RectHeight(a) <= 0) return b;
    if (RectWidth(b) <= 0 || RectHeight(b) <= 0) return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

// Both pixel sets inside the window; by default a window holding both whole.
::testing::AssertionResult SamePixels(const Shape& shape, Rect window = {})
{
    if (RectHeight(window) == 0) {
        RECT box;
        GetRgnBox(shape.System.Get(), &box);
        window = Join({box.left, box.top, box.right, box.bottom}, shape.Ours.Bounds());
    }
    if (!shape.Ours.SelfCheck()) return ::testing::AssertionFailure() << "our region breaks its invariants";
    const std::vector<Row> system = SystemRows(shape.System.Get(), window);
    const std::vector<Row> ours = OurRows(shape.Ours, window);
    int excused = 0;
    for (size_t i = 0; i < system.size(); ++i) {
        if (system[i] == ours[i]) continue;
        const int32_t y = window.Top + static_cast<int32_t>(i);
        const bool undefined = std::any_of(shape.UndefinedRows.begin(), shape.UndefinedRows.end(),
                                           [&](const auto& rows) { return y >= rows.first && y < rows.second; });
        if (undefined) {
            ++excused;
            continue;
        }
        return ::testing::AssertionFailure()
               << "row " << y << ": system" << Describe(system[i]) << ", ours" << Describe(ours[i]);
    }
    if (!shape.UndefinedRows.empty()) excuses.Record(excused);
    if (excused > kMaxExcusedRows)
        return ::testing::AssertionFailure()
               << excused << " rows differ where the system's are undefined, more than " << kMaxExcusedRows;
    return ::testing::AssertionSuccess();
}

// ---- Shapes on their own ----

TEST_F(RegionGdi, Rectangles)
{
    const Rect cases[] = {{0, 0, 10, 10},        {10, 10, 0, 0},      {5, 0, 5, 10},  {0, 7, 10, 7},
                          {3, 3, 3, 3},          {-30, -20, -10, -5}, {7, -3, -2, 9}, {-100000, -5, 100000, 5},
                          {-4, -90000, 4, 90000}};
    for (const Rect& r : cases) {
        SCOPED_TRACE(::testing::Message() << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom);
        EXPECT_TRUE(SamePixels(RectShape(r.Left, r.Top, r.Right, r.Bottom)));
    }
}

struct RoundRectCase {
    int32_t Left, Top, Right, Bottom, Width, Height;
};

TEST_F(RegionGdi, RoundRectangles)
{
    const RoundRectCase cases[] = {
        // odd and even ellipses
        {0, 0, 20, 15, 5, 7},
        {0, 0, 20, 15, 7, 5},
        {0, 0, 21, 17, 9, 9},
        {3, 4, 40, 30, 11, 13},
        {0, 0, 20, 20, 8, 6},
        // ellipses as large as the box or larger, negative sizes
        {0, 0, 10, 10, 100, 100},
        {0, 0, 10, 10, 100, 4},
        {0, 0, 10, 10, 4, 100},
        {0, 0, 5, 8, 4, 7},
        {0, 0, 6, 6, 6, 6},
        {0, 0, 10, 10, -3, -5},
        {0, 0, 30, 20, INT_MIN, 6},
        // inverted, empty and thin boxes
        {10, 10, 0, 0, 3, 3},
        {20, 0, 0, 15, 6, 6},
        {0, 0, 0, 10, 5, 5},
        {5, 5, 5, 5, 2, 2},
        {5, 5, 6, 6, 4, 4},
        {0, 0, 1, 10, 3, 3},
        {0, 0, 2, 10, 3, 3},
        {0, 0, 3, 10, 3, 3},
        {0, 0, 10, 2, 3, 3},
        {0, 10, 10, 0, 3, 3},
        // negative and huge coordinates
        {-1600, -5, 480, 605, 1600, 1600},
        {-3840, -4320, 768, 4320, 7680, 7680},
        {-50, -60, -10, -20, 15, 25},
        {-20000, -20000, 20000, 20000, 300, 200},
        {-1282, -5, 642, 486, 1282, 1282},
        {-5, -1600, 805, 1200, 1200, 1200},
    };
    for (const RoundRectCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Left << "," << c.Top << "," << c.Right << "," << c.Bottom << " ellipse "
                                          << c.Width << "x" << c.Height);
        EXPECT_TRUE(SamePixels(RoundRect(c.Left, c.Top, c.Right, c.Bottom, c.Width, c.Height)));
    }
}

// The excused rows of one rounded rectangle, worked out by hand. The 3 x 10
// box less its right column and bottom row is 2 x 9, and the 3 x 3 ellipse
// clamped to it is 2 wide and 3 tall. Its middle row spans the box down to
// where the lower corners begin, rows 1 to 7; its top and bottom rows, 0 and
// 8, are the tips, inset by half its width (1) from both sides: empty. The
// trace reaches only the middle row, so rows 0 and 8 are the undefined ones
// (under Wine the system draws [1,2) there).
TEST_F(RegionGdi, UndefinedRowsOfOneRoundRectangleByHand)
{
    EXPECT_EQ(region_detail::TraceRoundRect(0, 0, 3, 10, 3, 3).UntracedRows, 1);
    EXPECT_EQ(Region::RoundRect(0, 0, 3, 10, 3, 3), Region::Rectangle(0, 1, 2, 8));
    const Shape shape = RoundRect(0, 0, 3, 10, 3, 3);
    EXPECT_EQ(shape.UndefinedRows, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {8, 9}}));
    EXPECT_TRUE(SamePixels(shape));
}

// Every small box with every ellipse up to one larger than the box.
TEST_F(RegionGdi, RoundRectanglesExhaustivelySmall)
{
    int failures = 0;
    for (int32_t width = 0; width <= 14 && failures < 10; ++width)
        for (int32_t height = 0; height <= 14; ++height)
            for (int32_t ew = 0; ew <= width + 1; ++ew)
                for (int32_t eh = 0; eh <= height + 1; ++eh) {
                    ::testing::AssertionResult same = SamePixels(RoundRect(-3, 2, width - 3, height + 2, ew, eh));
                    if (same) continue;
                    ADD_FAILURE() << "box " << width << "x" << height << " ellipse " << ew << "x" << eh << ": "
                                  << same.message();
                    ++failures;
                }
}

TEST_F(RegionGdi, Polygons)
{
    const std::vector<std::vector<RegionPoint>> cases = {
        {{0, 0}, {4, 0}, {0, 4}, {0, 0}},
        {{0, 0}, {3, 7}, {6, 0}, {0, 0}},
        {{5, 1}, {17, 9}, {2, 13}, {5, 1}},
        {{2, 13}, {17, 9}, {5, 1}, {2, 13}},
        {{0, 0}, {1, 30}, {2, 0}, {0, 0}},
        {{0, 0}, {30, 1}, {0, 2}, {0, 0}},
        // zero area
        {{0, 0}, {5, 5}, {10, 10}, {0, 0}},
        {{1, 1}, {1, 1}, {1, 1}, {1, 1}},
        {{0, 3}, {9, 3}, {4, 3}, {0, 3}},
        {{4, 0}, {4, 9}, {4, 3}, {4, 0}},
        {{0, 0}, {7, 7}},
        // axis rectangles, four and five points
        {{7, 5}, {1, 5}, {1, 2}, {7, 2}},
        {{1, 2}, {1, 5}, {7, 5}, {7, 2}, {1, 2}},
        // crossing edges: bow tie, pentagram, a loop wound twice
        {{0, 0}, {10, 10}, {10, 0}, {0, 10}},
        {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}},
        {{0, 0}, {12, 0}, {12, 12}, {0, 12}, {0, 0}, {12, 0}, {12, 12}, {0, 12}},
        {{0, 0}, {20, 0}, {20, 20}, {5, 5}, {15, 5}, {0, 20}},
        // far outside any picture
        {{-20000, -20000}, {20000, -19000}, {0, 20000}, {-20000, -20000}},
        {{-20000, 5}, {20000, 6}, {300, 7}, {-20000, 5}},
        {{19990, -20000}, {-20000, 19990}, {20000, 20000}, {19990, -20000}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "polygon " << i);
        EXPECT_TRUE(SamePixels(Polygon(cases[i])));
    }
}

TEST_F(RegionGdi, RandomTriangles)
{
    std::mt19937 rng(2024);
    for (int32_t range : {12, 300, 20000}) {
        std::uniform_int_distribution<int32_t> coordinate(-range, range);
        // Huge ones compared over a screen-sized window.
        const Rect window = range > 1000 ? Rect{-10, -10, 810, 610} : Rect{};
        for (int round = 0; round < 150; ++round) {
            std::vector<RegionPoint> points(3);
            for (RegionPoint& p : points) p = {coordinate(rng), coordinate(rng)};
            points.push_back(points.front());
            ::testing::AssertionResult same = SamePixels(Polygon(points), window);
            EXPECT_TRUE(same) << "(" << points[0].X << "," << points[0].Y << ") (" << points[1].X << "," << points[1].Y
                              << ") (" << points[2].X << "," << points[2].Y << ")";
        }
    }
}

// ---- Combinations ----

std::vector<Shape> Operands()
{
    std::vector<Shape> shapes;
    shapes.push_back(RectShape(0, 0, 0, 0));
    shapes.push_back(RectShape(2, 2, 12, 9));
    shapes.push_back(RectShape(12, 2, 20, 9));  // touches the one before
    shapes.push_back(RectShape(2, 9, 12, 15));  // below it
    shapes.push_back(RectShape(5, 5, 16, 13));
    shapes.push_back(RoundRect(0, 0, 18, 16, 9, 7));
    shapes.push_back(Polygon({{1, 1}, {19, 4}, {6, 15}, {1, 1}}));
    shapes.push_back(Combine(RectShape(0, 0, 4, 16), RectShape(8, 0, 12, 16), RegionOp::Or));
    return shapes;
}

TEST_F(RegionGdi, CombineEveryPair)
{
    const std::vector<Shape> shapes = Operands();
    for (size_t i = 0; i < shapes.size(); ++i)
        for (size_t j = 0; j < shapes.size(); ++j)
            for (RegionOp op : {RegionOp::Or, RegionOp::And, RegionOp::Xor}) {
                SCOPED_TRACE(::testing::Message() << "shapes " << i << ", " << j << " op " << static_cast<int>(op));
                EXPECT_TRUE(SamePixels(Combine(shapes[i], shapes[j], op)));
            }
}

TEST_F(RegionGdi, GridOfSmallTrianglesUnioned)
{
    Shape grid = RectShape(0, 0, 0, 0);
    for (int32_t row = 0; row < 10; ++row)
        for (int32_t column = 0; column < 10; ++column) {
            const int32_t x = column * 7 - 3;
            const int32_t y = row * 5 - 2;
            const int32_t size = 2 + (row + column) % 7;
            grid = Combine(grid, Polygon({{x, y}, {x + size, y}, {x, y + size}, {x, y}}), RegionOp::Or);
        }
    EXPECT_TRUE(SamePixels(grid));
}

// The system's union of each triangle's polygon region, with ours of the
// triangles scanned together put in its place.
Shape TrianglesBothWays(const std::vector<RegionTriangle>& triangles)
{
    Shape shape = RectShape(0, 0, 0, 0);
    for (const RegionTriangle& t : triangles) shape = Combine(shape, Polygon({t[0], t[1], t[2], t[0]}), RegionOp::Or);
    shape.Ours = Region::TriangleUnion(triangles);
    return shape;
}

TEST_F(RegionGdi, TriangleUnionMatchesTheUnionOfEachPolygon)
{
    // The triangle grid's sets: one shape repeated, overlapping its neighbours.
    for (auto [W, H] : {std::pair{800, 600}, {641, 481}, {37, 23}})
        for (int progress : {1, 30, 70, 99}) {
            const std::vector<RegionTriangle> grid = testing::GridTriangles(W, H, progress);
            EXPECT_TRUE(SamePixels(TrianglesBothWays(grid))) << "grid " << W << "x" << H << " at " << progress;
        }
    // Random sets drawn either way round, some thin, collinear or sharing an edge.
    std::mt19937 rng(77);
    for (int32_t range : {12, 300, 20000}) {
        const Rect window = range > 1000 ? Rect{-10, -10, 810, 610} : Rect{};
        for (int round = 0; round < 60; ++round) {
            const std::vector<RegionTriangle> triangles = testing::RandomTriangleSet(rng, range, 1);
            EXPECT_TRUE(SamePixels(TrianglesBothWays(triangles), window)) << "range " << range << " round " << round;
        }
    }
}

TEST_F(RegionGdi, BuilderMatchesRectanglesAddedOneByOne)
{
    std::mt19937 rng(5);
    std::uniform_int_distribution<int32_t> coordinate(-20, 400);
    std::uniform_int_distribution<int32_t> size(-5, 40);
    for (int count : {1, 50, 700}) {
        RegionBuilder builder;
        Shape system = RectShape(0, 0, 0, 0);
        for (int i = 0; i < count; ++i) {
            const int32_t left = coordinate(rng);
            const int32_t top = coordinate(rng);
            const int32_t right = left + size(rng);
            const int32_t bottom = top + size(rng);
            builder.AddRect(left, top, right, bottom);
            system = Combine(system, RectShape(left, top, right, bottom), RegionOp::Or);
        }
        system.Ours = builder.Build();
        EXPECT_TRUE(SamePixels(system)) << count << " rectangles";
    }
}

// ---- The shapes of the transitions, clipped to the picture and a margin ----

std::vector<int32_t> Progress(int32_t full)
{
    std::vector<int32_t> values = {0, 1, full / 7, full / 3, full / 2, 2 * full / 3, full - 1, full};
    std::erase_if(values, [&](int32_t v) { return v < 0 || v > full; });
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

std::vector<Shape> TransitionShapes(int32_t W, int32_t H, int32_t w, int32_t h)
{
    const int32_t cx = W / 2;
    const int32_t cy = H / 2;
    const int32_t dx = (3 * W / 2 - w) - (w - cx);
    const int32_t dy = (3 * H / 2 - h) - (h - cy);
    std::vector<Shape> shapes;
    shapes.push_back(RoundRect(-2 * W, -5, 2 * w, H + 5, 2 * W, 2 * W));
    shapes.push_back(RoundRect(-5, -2 * H, W + 5, 2 * h, 2 * H, 2 * H));
    shapes.push_back(RoundRect(-2 * W, -2 * H, 2 * w, 2 * h, 2 * W, 2 * H));
    shapes.push_back(RoundRect(W - 2 * w, H - 2 * h, 3 * W, 3 * H, 2 * H, 2 * H));
    shapes.push_back(RoundRect(cx - w, cy - h, cx + w, cy + h, 9 * w / 5, 9 * h / 5));
    shapes.push_back(Combine(RoundRect(w - cx, h - cy, 3 * W / 2 - w, 3 * H / 2 - h, 9 * dx / 5, 9 * dy / 5),
                             RectShape(0, 0, W, H), RegionOp::Xor));
    shapes.push_back(Polygon({{0, 0}, {2 * w, 0}, {0, 2 * h}, {0, 0}}));
    return shapes;
}

TEST_F(RegionGdi, TransitionShapes)
{
    const std::pair<int32_t, int32_t> sizes[] = {{800, 600}, {641, 481}, {1, 1}, {2, 3}, {7, 1}, {1, 7}};
    int failures = 0;
    for (const auto& [W, H] : sizes)
        for (int32_t w : Progress(W))
            for (int32_t h : Progress(H)) {
                const Shape window = RectShape(-10, -10, W + 10, H + 10);
                const std::vector<Shape> shapes = TransitionShapes(W, H, w, h);
                for (size_t i = 0; i < shapes.size() && failures < 20; ++i) {
                    ::testing::AssertionResult same = SamePixels(Combine(shapes[i], window, RegionOp::And));
                    if (same) continue;
                    ADD_FAILURE() << W << "x" << H << " at " << w << "," << h << " shape " << i << ": "
                                  << same.message();
                    ++failures;
                }
            }
}

}  // namespace
}  // namespace imagesaver
