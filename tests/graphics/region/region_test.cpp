// Regions: the band merge against pixel sets, the shapes on small cases with
// known pixels (taken from the system's region functions), and the builder
// against adding rectangles one by one.
#include "graphics/region/region.h"
#include "testkit/grid_triangles.h"
#include "testkit/random_triangles.h"
#include "testkit/torn_edges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace imagesaver {

namespace {

// A band written out, to compare with a region's bands.
struct Band {
    // Rows run from Top up to but not including Bottom, which is how Pixels walks them and how
    // PrintTo writes them.
    int32_t Top;
    int32_t Bottom;
    // The defaulted == compares spans element by element and in order, so an expected list must
    // give a band's spans left to right.
    std::vector<RegionSpan> Spans;
    // Two band lists are equal only if both regions cut their rows into the same bands. A result
    // that leaves two equal neighbouring bands apart fails here even when it has the same pixels.
    friend bool operator==(const Band&, const Band&) = default;
};

// Google Test finds this PrintTo next to Band and uses it in failure messages. A band from 0 to 3
// with one span from 0 to 6 prints as "[0,3): [0,6)".
void PrintTo(const Band& band, std::ostream* out)
{
    *out << "[" << band.Top << "," << band.Bottom << "):";
    for (const RegionSpan& span : band.Spans) *out << " [" << span.Left << "," << span.Right << ")";
}

// Copies each band's spans into a vector of its own, giving plain values that the test's == and
// PrintTo work on.
std::vector<Band> BandsOf(const Region& region)
{
    std::vector<Band> bands;
    for (size_t i = 0; i < region.BandCount(); ++i) {
        const RegionBand band = region.Band(i);
        bands.push_back({band.Top, band.Bottom, {band.Spans.begin(), band.Spans.end()}});
    }
    return bands;
}

using Pixel = std::pair<int32_t, int32_t>;  // x, y

// The pixels straight from the bands, not through Contains.
std::set<Pixel> Pixels(const Region& region)
{
    // Holds one entry per pixel, so the cost grows with area. It is only used on the small shapes
    // of the random tests.
    std::set<Pixel> pixels;
    for (const Band& band : BandsOf(region))
        for (int32_t y = band.Top; y < band.Bottom; ++y)
            for (const RegionSpan& span : band.Spans)
                for (int32_t x = span.Left; x < span.Right; ++x) pixels.insert({x, y});
    return pixels;
}

// One string per row of the window, '#' for a pixel inside.
std::vector<std::string> Picture(const Region& region, const Rect& window)
{
    // Samples Contains rather than the bands, so comparing pictures checks the lookup as well as
    // the shape. The window's Right and Bottom are exclusive.
    std::vector<std::string> rows;
    for (int32_t y = window.Top; y < window.Bottom; ++y) {
        std::string row;
        for (int32_t x = window.Left; x < window.Right; ++x) row += region.Contains(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

Region Union(const std::vector<Rect>& rects)
{
    // Starts from the empty region and ORs in one rectangle at a time through Combine. This is the
    // reference the builder is held to, and an empty list gives the empty region.
    Region region;
    for (const Rect& r : rects) region = Region::Combine(region, Region::Rectangle(r), RegionOp::Or);
    return region;
}

// ---- The band merge on hand-made cases ----

struct CombineCase {
    // Shown through SCOPED_TRACE when the case fails.
    const char* name;
    std::vector<Rect> a;  // each operand is the union of these
    std::vector<Rect> b;
    RegionOp op;
    // The bands exactly as BandsOf should return them, already merged sideways and coalesced
    // vertically.
    std::vector<Band> expected;
};

TEST(RegionCombine, HandMadeCases)
{
    // These two overlap in the 3 x 3 block from (3,3) to (6,6). Or gives rows 0–3 with the square
    // alone, rows 3–6 with one merged span [0,9), and rows 6–9 with the shifted square alone.
    const Rect square{0, 0, 6, 6};
    const Rect shifted{3, 3, 9, 9};
    // In "xor joining bands", a covers [0,8) on rows 0–2 and [0,4) on rows 2–4. Removing b's [4,8)
    // from rows 0–2 leaves [0,4) there too, so the two bands must coalesce into one band from 0 to
    // 4.
    const std::vector<CombineCase> cases = {
        {"or with empty", {square}, {}, RegionOp::Or, {{0, 6, {{0, 6}}}}},
        {"empty or", {}, {square}, RegionOp::Or, {{0, 6, {{0, 6}}}}},
        {"and with empty", {square}, {}, RegionOp::And, {}},
        {"xor of empties", {}, {}, RegionOp::Xor, {}},
        {"or overlapping", {square}, {shifted}, RegionOp::Or, {{0, 3, {{0, 6}}}, {3, 6, {{0, 9}}}, {6, 9, {{3, 9}}}}},
        {"and overlapping", {square}, {shifted}, RegionOp::And, {{3, 6, {{3, 6}}}}},
        {"xor overlapping",
         {square},
         {shifted},
         RegionOp::Xor,
         {{0, 3, {{0, 6}}}, {3, 6, {{0, 3}, {6, 9}}}, {6, 9, {{3, 9}}}}},
        {"or touching sideways", {{0, 0, 5, 5}}, {{5, 0, 10, 5}}, RegionOp::Or, {{0, 5, {{0, 10}}}}},
        {"xor touching sideways", {{0, 0, 5, 5}}, {{5, 0, 10, 5}}, RegionOp::Xor, {{0, 5, {{0, 10}}}}},
        {"and touching sideways", {{0, 0, 5, 5}}, {{5, 0, 10, 5}}, RegionOp::And, {}},
        {"or touching vertically coalesces", {{0, 0, 5, 5}}, {{0, 5, 5, 9}}, RegionOp::Or, {{0, 9, {{0, 5}}}}},
        {"or across a gap stays apart",
         {{0, 0, 2, 2}},
         {{0, 3, 2, 5}},
         RegionOp::Or,
         {{0, 2, {{0, 2}}}, {3, 5, {{0, 2}}}}},
        {"xor with itself", {square}, {square}, RegionOp::Xor, {}},
        {"xor leaving one band", {{0, 0, 10, 10}}, {{0, 5, 10, 10}}, RegionOp::Xor, {{0, 5, {{0, 10}}}}},
        {"xor joining bands", {{0, 0, 8, 2}, {0, 2, 4, 4}}, {{4, 0, 8, 2}}, RegionOp::Xor, {{0, 4, {{0, 4}}}}},
        {"xor cutting a hole",
         {{0, 0, 8, 6}},
         {{2, 2, 6, 4}},
         RegionOp::Xor,
         {{0, 2, {{0, 8}}}, {2, 4, {{0, 2}, {6, 8}}}, {4, 6, {{0, 8}}}}},
        {"and of combs",
         {{0, 0, 2, 4}, {4, 0, 6, 4}, {8, 0, 10, 4}},
         {{1, 2, 9, 6}},
         RegionOp::And,
         {{2, 4, {{1, 2}, {4, 6}, {8, 9}}}}},
        {"or filling the gaps of a comb",
         {{0, 0, 2, 4}, {4, 0, 6, 4}},
         {{2, 0, 4, 4}, {6, 0, 8, 2}},
         RegionOp::Or,
         {{0, 2, {{0, 8}}}, {2, 4, {{0, 6}}}}},
    };
    for (const CombineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both operands are built with Union, so they come out of Combine themselves before the
        // case's own Combine.
        Region result = Region::Combine(Union(c.a), Union(c.b), c.op);
        // Every result must pass SelfCheck in addition to having the expected bands.
        EXPECT_TRUE(result.SelfCheck());
        EXPECT_EQ(BandsOf(result), c.expected);
    }
}

// ---- The band merge against pixel sets ----

Region RandomShape(std::mt19937& rng)
{
    // Keeps every coordinate between -2 and 13, leaving a margin inside the -3..14 square that the
    // test scans pixel by pixel.
    std::uniform_int_distribution<int32_t> coordinate(-2, 13);
    // Zero pieces gives the empty region, so empty operands are tested too.
    std::uniform_int_distribution<int> pieces(0, 4);
    Region region;
    // n counts down. n of 3 gives a triangle and the other values give rectangles, while even n
    // uses Xor and odd n uses Or. Four pieces are therefore: a rectangle xored, a triangle ored, a
    // rectangle xored, and a rectangle ored.
    for (int n = pieces(rng); n > 0; --n) {
        Region piece = n % 3 == 0
                           ? Region::Polygon({{coordinate(rng), coordinate(rng)},
                                              {coordinate(rng), coordinate(rng)},
                                              {coordinate(rng), coordinate(rng)}})
                           : Region::Rectangle(coordinate(rng), coordinate(rng), coordinate(rng), coordinate(rng));
        region = Region::Combine(region, piece, n % 2 == 0 ? RegionOp::Xor : RegionOp::Or);
    }
    return region;
}

// Returns the smallest rectangle holding every pixel, with Right and Bottom exclusive. Pixels
// (2,5) and (4,3) give {2,3,5,6}. The empty set gives the default Rect, as Region().Bounds() does.
Rect BoundsOf(const std::set<Pixel>& pixels)
{
    if (pixels.empty()) return {};
    // Seeded from a real pixel, so min and max never start from a value outside the set.
    Rect r{pixels.begin()->first, pixels.begin()->second, pixels.begin()->first + 1, pixels.begin()->second + 1};
    for (const auto& [x, y] : pixels) {
        r.Left = std::min(r.Left, x);
        r.Right = std::max(r.Right, x + 1);
        r.Top = std::min(r.Top, y);
        r.Bottom = std::max(r.Bottom, y + 1);
    }
    return r;
}

TEST(RegionCombine, MatchesPixelSetsOnRandomShapes)
{
    // A fixed seed makes a failing round repeat; the trace names the round and op.
    std::mt19937 rng(1234);
    for (int round = 0; round < 400; ++round) {
        const Region a = RandomShape(rng);
        const Region b = RandomShape(rng);
        const std::set<Pixel> pa = Pixels(a);
        const std::set<Pixel> pb = Pixels(b);
        for (RegionOp op : {RegionOp::Or, RegionOp::And, RegionOp::Xor}) {
            SCOPED_TRACE(::testing::Message() << "round " << round << " op " << static_cast<int>(op));
            const Region result = Region::Combine(a, b, op);
            ASSERT_TRUE(result.SelfCheck());
            std::set<Pixel> expected;
            // The scan covers the square from -3 to 14 each way, which contains every shape
            // RandomShape draws.
            for (int32_t y = -3; y < 15; ++y)
                for (int32_t x = -3; x < 15; ++x) {
                    const bool inA = pa.count({x, y}) > 0;
                    const bool inB = pb.count({x, y}) > 0;
                    // Xor is true where exactly one operand holds the pixel.
                    const bool in = op == RegionOp::Or ? inA || inB : op == RegionOp::And ? inA && inB : inA != inB;
                    if (in) expected.insert({x, y});
                    // ASSERT stops at the first wrong pixel, whose coordinates the message gives.
                    ASSERT_EQ(result.Contains(x, y), in) << x << "," << y;
                }
            // Pixels(result) lists every pixel in the bands, so this equality also fails if the
            // result has pixels outside the scanned square.
            ASSERT_EQ(Pixels(result), expected);
            // The result's bounds must be the exact hull of its pixels, with no slack.
            EXPECT_EQ(result.Bounds(), BoundsOf(expected));
            // One pixel set, one representation.
            EXPECT_EQ(result, Region::Combine(b, a, op));
        }
        // Xoring a twice cancels it, so the result must come back as b with b's exact bands,
        // although it was built another way.
        EXPECT_EQ(Region::Combine(a, Region::Combine(a, b, RegionOp::Xor), RegionOp::Xor), b);
    }
}

TEST(Region, RectOrdersCornersAndDropsEmptyOnes)
{
    // Swapped corners are put in order, so both calls give one band from row 3 to 8 with the span
    // [2,10).
    EXPECT_EQ(Region::Rectangle(10, 8, 2, 3), Region::Rectangle(2, 3, 10, 8));
    EXPECT_EQ(BandsOf(Region::Rectangle(2, 3, 10, 8)), (std::vector<Band>{{3, 8, {{2, 10}}}}));
    // A rectangle with zero width or zero height gives the empty region.
    EXPECT_TRUE(Region::Rectangle(5, 0, 5, 10).Empty());
    EXPECT_TRUE(Region::Rectangle(0, 7, 10, 7).Empty());
    EXPECT_EQ(Region().Bounds(), Rect{});
    EXPECT_EQ(Region::Rectangle(-30, -20, -10, -5).Bounds(), (Rect{-30, -20, -10, -5}));
    // The right and bottom edges are exclusive: for the box from 0 to 4, column 4 and row 4 are
    // outside.
    EXPECT_FALSE(Region::Rectangle(0, 0, 4, 4).Contains(4, 0));
    EXPECT_FALSE(Region::Rectangle(0, 0, 4, 4).Contains(0, 4));
    EXPECT_TRUE(Region::Rectangle(0, 0, 4, 4).Contains(3, 3));
}

// ---- Round rectangles ----

TEST(RegionRoundRect, SmallCasesHaveTheSystemsPixels)
{
    // The box is 10 x 10 but the shape covers only 9 x 9: column 9 and row 9 stay empty. Only the
    // corner pixels of rows 0 and 8 are cut away.
    EXPECT_EQ(Picture(Region::RoundRect(0, 0, 10, 10, 3, 3), {0, 0, 10, 10}),
              (std::vector<std::string>{".#######..", "#########.", "#########.", "#########.", "#########.",
                                        "#########.", "#########.", "#########.", ".#######..", ".........."}));
    // Ellipse as wide as the box: its first and last rows are empty.
    EXPECT_EQ(Picture(Region::RoundRect(0, 0, 5, 8, 4, 7), {0, 0, 5, 8}),
              (std::vector<std::string>{".....", ".##..", "####.", "####.", "####.", ".##..", ".....", "....."}));
    // Matches the picture: rows 1 to 5 and columns 0 to 3 hold pixels, which gives {0, 1, 4, 6}.
    EXPECT_EQ(Region::RoundRect(0, 0, 5, 8, 4, 7).Bounds(), (Rect{0, 1, 4, 6}));
}

TEST(RegionRoundRect, FallsBackAndClampsLikeTheSystem)
{
    // The reference for the cases that should reduce to the plain 3 x 3 rounding.
    const Region rounded = Region::RoundRect(0, 0, 10, 10, 3, 3);
    // In these cases, an ellipse width or height of 1 or less gives a plain rectangle one pixel
    // short of the box each way. Swapped corners and negative ellipse sizes give the normal shape.
    // An ellipse of 100 in a 10 box equals an ellipse of 9. A one-pixel box gives the empty
    // region.
    struct Case {
        const char* name;
        Region actual;
        Region expected;
    } cases[] = {
        {"ellipse 0", Region::RoundRect(0, 0, 10, 10, 0, 0), Region::Rectangle(0, 0, 9, 9)},
        {"ellipse 1", Region::RoundRect(0, 0, 10, 10, 1, 5), Region::Rectangle(0, 0, 9, 9)},
        {"ellipse height 1", Region::RoundRect(0, 0, 10, 10, 5, 1), Region::Rectangle(0, 0, 9, 9)},
        {"inverted corners", Region::RoundRect(10, 10, 0, 0, 3, 3), rounded},
        {"negative ellipse", Region::RoundRect(0, 0, 10, 10, -3, -3), rounded},
        {"ellipse larger than the box", Region::RoundRect(0, 0, 10, 10, 100, 100),
         Region::RoundRect(0, 0, 10, 10, 9, 9)},
        // An empty box loses its right column, which turns it into the column left of it.
        {"empty width", Region::RoundRect(0, 0, 0, 10, 5, 5), Region::Rectangle(-1, 0, 0, 9)},
        {"empty box", Region::RoundRect(5, 5, 5, 5, 2, 2), Region::Rectangle(4, 4, 5, 5)},
        {"one pixel", Region::RoundRect(5, 5, 6, 6, 4, 4), Region()},
    };
    // Every case must pass SelfCheck and equal its expected region exactly.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.actual.SelfCheck());
        EXPECT_EQ(c.actual, c.expected);
    }
}

// The window leaves out the box's last column and row, which the other round-rectangle cases show
// RoundRect leaves empty.
TEST(RegionRoundRect, RowsTheTraceNeverReachesGetTheEllipseTip)
{
    // A 3-wide ellipse 8 high: the trace stops one row short at each end,
    // where the system leaves stale memory; here the middle column.
    EXPECT_EQ(Picture(Region::RoundRect(0, 0, 4, 9, 3, 8), {0, 0, 3, 8}),
              (std::vector<std::string>{".#.", ".#.", "###", "###", "###", "###", ".#.", ".#."}));
}

TEST(RegionRoundRect, HugeShapesStayConsistent)
{
    // Ellipses larger than the boxes, with coordinates in the thousands and with negative ones, on
    // both sides of the origin.
    for (const Region& r :
         {Region::RoundRect(-1600, -5, 480, 605, 1600, 1600), Region::RoundRect(-3840, -4320, 768, 4320, 7680, 7680)}) {
        EXPECT_TRUE(r.SelfCheck());
        const Rect bounds = r.Bounds();
        // Symmetric about the middle of the box, both ways.
        for (const Band& band : BandsOf(r)) {
            // Mirrors the band's rows about the middle of the bounds. With bounds from row 0 to
            // 10, the band [2,4) maps to [6,8), and its top row is 0 + 10 - 4 = 6.
            const int32_t mirroredTop = bounds.Top + bounds.Bottom - band.Bottom;
            // Mirrors the first span's left edge L to the last pixel of the mirrored row. With
            // bounds from 0 to 10 and L = 2, x = 7 must be inside and x = 8 outside, which checks
            // the left–right and top–bottom symmetry together.
            EXPECT_TRUE(r.Contains(bounds.Left + bounds.Right - 1 - band.Spans.front().Left, mirroredTop));
            EXPECT_FALSE(r.Contains(bounds.Left + bounds.Right - band.Spans.front().Left, mirroredTop));
        }
    }
}

// ---- Polygons ----

TEST(RegionPolygon, SmallTrianglesHaveTheSystemsPixels)
{
    // A right triangle with legs of 4: row y holds 4 - y pixels, and the pixel at the far end of
    // each leg is left out.
    EXPECT_EQ(Picture(Region::Polygon({{0, 0}, {4, 0}, {0, 4}, {0, 0}}), {0, 0, 5, 5}),
              (std::vector<std::string>{"####.", "###..", "##...", "#....", "....."}));
    EXPECT_EQ(Picture(Region::Polygon({{0, 0}, {6, 0}, {3, 3}, {0, 0}}), {0, 0, 6, 4}),
              (std::vector<std::string>{"######", ".####.", "..##..", "......"}));
    // The apex at (3,7) lies on the window's bottom edge, yet rows 5 and 6 still hold the middle
    // column.
    EXPECT_EQ(Picture(Region::Polygon({{0, 0}, {3, 7}, {6, 0}, {0, 0}}), {0, 0, 6, 7}),
              (std::vector<std::string>{"######", ".#####", ".#####", "..###.", "..###.", "...#..", "...#.."}));
}

TEST(RegionPolygon, DegenerateOnesAreEmpty)
{
    // Zero-area inputs give an empty region instead of any pixels: collinear points, one repeated
    // point, a horizontal line, a single point and no points at all.
    EXPECT_TRUE(Region::Polygon({{0, 0}, {5, 5}, {10, 10}, {0, 0}}).Empty());
    EXPECT_TRUE(Region::Polygon({{1, 1}, {1, 1}, {1, 1}, {1, 1}}).Empty());
    EXPECT_TRUE(Region::Polygon({{0, 3}, {9, 3}, {4, 3}, {0, 3}}).Empty());
    EXPECT_TRUE(Region::Polygon({{0, 0}}).Empty());
    EXPECT_TRUE(Region::Polygon({}).Empty());
}

TEST(RegionPolygon, AxisRectanglesAreRectangles)
{
    // Either winding, with or without repeating the first point, gives the same region as
    // Rectangle.
    EXPECT_EQ(Region::Polygon({{7, 5}, {1, 5}, {1, 2}, {7, 2}}), Region::Rectangle(1, 2, 7, 5));
    EXPECT_EQ(Region::Polygon({{1, 2}, {1, 5}, {7, 5}, {7, 2}, {1, 2}}), Region::Rectangle(1, 2, 7, 5));
}

// Moves a region by ORing each span back in as a rectangle, so the result depends only on
// Rectangle and Combine, not on Polygon.
Region Shifted(const Region& region, int32_t dx, int32_t dy)
{
    Region shifted;
    for (const Band& band : BandsOf(region))
        for (const RegionSpan& span : band.Spans)
            shifted = Region::Combine(
                shifted, Region::Rectangle(span.Left + dx, band.Top + dy, span.Right + dx, band.Bottom + dy),
                RegionOp::Or);
    return shifted;
}

// Far from the origin, or drawn the other way round, a triangle keeps its pixels.
TEST(RegionPolygon, PixelsDependOnShapeOnly)
{
    std::mt19937 rng(99);
    std::uniform_int_distribution<int32_t> coordinate(-40, 40);
    for (int round = 0; round < 200; ++round) {
        std::vector<RegionPoint> points(3);
        for (RegionPoint& p : points) p = {coordinate(rng), coordinate(rng)};
        // Closes the triangle by repeating its first point.
        points.push_back(points.front());
        const Region region = Region::Polygon(points);
        ASSERT_TRUE(region.SelfCheck());

        // Reversing the list reverses the winding. The pixels must stay the same, and so must the
        // bands.
        std::vector<RegionPoint> reversed(points.rbegin(), points.rend());
        EXPECT_EQ(Region::Polygon(reversed), region);

        // Together the two choices give all four sign combinations over the rounds: rounds 0 to 5
        // already cover each one.
        const int32_t dx = round % 2 == 0 ? 19960 : -20000;
        const int32_t dy = round % 3 == 0 ? -19970 : 20000;
        std::vector<RegionPoint> far = points;
        for (RegionPoint& p : far) p = {p.X + dx, p.Y + dy};
        // The triangle moved by the offsets must match its near-origin pixels moved span by span.
        EXPECT_EQ(Region::Polygon(far), Shifted(region, dx, dy));
    }
}

// Three points on a line cover no pixel, which lets the union of triangles
// leave such triangles out.
TEST(RegionPolygon, CollinearTrianglesAreEmpty)
{
    std::mt19937 rng(17);
    // A random base point, a step of at most 40 each way, and multiples from -3 to 3.
    std::uniform_int_distribution<int32_t> coordinate(-3000, 3000), step(-40, 40), multiple(-3, 3);
    for (int round = 0; round < 2000; ++round) {
        const RegionPoint a{coordinate(rng), coordinate(rng)};
        const int32_t dx = step(rng), dy = step(rng), k = multiple(rng), m = multiple(rng);
        // b and c are a plus whole multiples of the same step, so all three lie on one line. A
        // multiple of zero, equal multiples or a zero step repeats points.
        const RegionPoint b{a.X + k * dx, a.Y + k * dy}, c{a.X + m * dx, a.Y + m * dy};
        EXPECT_TRUE(Region::Polygon({a, b, c, a}).Empty())
            << "(" << a.X << "," << a.Y << ") (" << b.X << "," << b.Y << ") (" << c.X << "," << c.Y << ")";
    }
}

// The reference for TriangleUnion: each triangle is closed, turned into a region by Polygon on its
// own, and ORed in order.
Region PairwiseUnion(const std::vector<RegionTriangle>& triangles)
{
    Region all;
    for (const RegionTriangle& t : triangles)
        all = Region::Combine(all, Region::Polygon({t[0], t[1], t[2], t[0]}), RegionOp::Or);
    return all;
}

// Triangles scanned together against the union of their own regions: sets
// as the triangle grid makes them (one shape repeated, overlapping its
// neighbours), and random ones drawn either way round, thin, collinear,
// sharing edges and corners, small and far out.
TEST(RegionPolygon, TriangleUnionEqualsTheUnionOfEachTriangle)
{
    // Grid sizes with even, odd and tiny dimensions, each at several progress values.
    for (auto [W, H] : {std::pair{800, 600}, {641, 481}, {37, 23}, {10, 10}})
        for (int progress : {1, 13, 30, 50, 70, 99}) {
            SCOPED_TRACE(::testing::Message() << "grid " << W << "x" << H << " at " << progress);
            const std::vector<RegionTriangle> grid = testing::GridTriangles(W, H, progress);
            const Region region = Region::TriangleUnion(grid);
            ASSERT_TRUE(region.SelfCheck());
            EXPECT_EQ(region, PairwiseUnion(grid));
        }
    std::mt19937 rng(31);
    // Pairs of coordinate range and round count, with fewer rounds at the larger ranges.
    for (auto [range, rounds] : {std::pair{6, 300}, {40, 300}, {400, 100}, {20000, 10}}) {
        for (int round = 0; round < rounds; ++round) {
            const std::vector<RegionTriangle> triangles = testing::RandomTriangleSet(rng, range, 0);
            const Region region = Region::TriangleUnion(triangles);
            ASSERT_TRUE(region.SelfCheck());
            // ASSERT stops at the first mismatch; the message names the range and round to run
            // again.
            ASSERT_EQ(region, PairwiseUnion(triangles)) << "range " << range << " round " << round;
        }
    }
}

// ---- The builder ----

TEST(RegionBuilder, EqualsAddingRectanglesOneByOne)
{
    std::mt19937 rng(7);
    // A count of 0 checks that an untouched builder builds the empty region.
    for (int count : {0, 1, 2, 3, 10, 100, 600}) {
        for (int spread : {8, 60, 1000, 100000}) {
            SCOPED_TRACE(::testing::Message() << count << " rectangles over " << spread);
            // The lower bound puts some rectangles left of and above the origin. With a spread of
            // 8, coordinates run from -2 to 8 and sizes from -3 to 3.
            std::uniform_int_distribution<int32_t> coordinate(-spread / 4, spread);
            std::uniform_int_distribution<int32_t> size(-3, spread / 5 + 2);  // some inverted, some empty
            RegionBuilder builder;
            Region expected;
            for (int i = 0; i < count; ++i) {
                const int32_t left = coordinate(rng);
                const int32_t top = coordinate(rng);
                const int32_t right = left + size(rng);
                const int32_t bottom = i % 4 == 0 ? top + 2 : top + size(rng);  // shared rows, as bands have
                builder.AddRect(left, top, right, bottom);
                // Rectangle puts swapped corners in order and drops empty boxes, so the builder
                // must treat such input the same way.
                expected = Region::Combine(expected, Region::Rectangle(left, top, right, bottom), RegionOp::Or);
            }
            const Region built = builder.Build();
            EXPECT_TRUE(built.SelfCheck());
            EXPECT_EQ(built, expected);
            EXPECT_EQ(builder.Build(), built);  // the builder keeps its rectangles
        }
    }
}

// Columns sharing a few row ranges among rows of their own, as the band
// shapes make them (the columns stay live while the rows come and go).
TEST(RegionBuilder, BandShapesEqualAddingRectanglesOneByOne)
{
    std::mt19937 rng(11);
    // Coordinates from -20 to 300, lengths from 1 to 120, and 1 to 4 row ranges shared by the
    // columns.
    std::uniform_int_distribution<int32_t> coordinate(-20, 300), length(1, 120), kinds(1, 4);
    for (int round = 0; round < 40; ++round) {
        std::vector<Rect> rects;
        std::vector<std::pair<int32_t, int32_t>> columnRows;
        for (int k = kinds(rng); k > 0; --k) {
            const int32_t top = coordinate(rng);
            // Each column row range is at least 41 rows tall.
            columnRows.push_back({top, top + 40 + length(rng)});
        }
        // Both values vary with the round, so columns sometimes leave gaps and sometimes touch or
        // overlap. Round 0 gives pitch 3 and width 1, round 7 gives 3 and 3, and round 14 gives 3
        // and 5.
        const int32_t pitch = 3 + round % 7, width = 1 + round % 5;
        for (int32_t x = -10, i = 0; x < 320; x += pitch, ++i) {
            // Columns cycle through the row ranges by index, so columns sharing a range are
            // interleaved with the others.
            const auto [top, bottom] = columnRows[static_cast<size_t>(i) % columnRows.size()];
            rects.push_back({x, top, x + width, bottom});
        }
        // Rows come every 2 to 6 lines and are 1 to 4 lines high, so some overlap the next row.
        for (int32_t y = -10; y < 330; y += 2 + round % 5) {
            const int32_t left = coordinate(rng);
            rects.push_back({left, y, left + 20 + length(rng), y + 1 + round % 4});
        }
        // Shuffled so the builder gets the rectangles in no particular order.
        std::shuffle(rects.begin(), rects.end(), rng);
        RegionBuilder builder;
        for (const Rect& r : rects) builder.AddRect(r.Left, r.Top, r.Right, r.Bottom);
        const Region built = builder.Build();
        ASSERT_TRUE(built.SelfCheck());
        ASSERT_EQ(built, Union(rects)) << "round " << round;
    }
}

// Squares on a grid, each there or not, as the speckle shape makes them.
std::vector<Rect> Speckles(int32_t w, int32_t h, int32_t d, std::mt19937& rng)
{
    // Each grid point keeps its square with probability one half.
    std::bernoulli_distribution there(0.5);
    std::vector<Rect> rects;
    for (int32_t x = 0; x < w; x += d)
        for (int32_t y = 0; y < h; y += d)
            if (there(rng)) rects.push_back({x - d, y - d, x + d, y + d});
    return rects;
}

// Wide rectangles over many rows among columns, all on top of each other.
std::vector<Rect> Stacked(int32_t w, int32_t h, std::mt19937& rng)
{
    // Lengths reach up to one and a half times w, so some rectangles run past the area.
    std::uniform_int_distribution<int32_t> x(-20, w), y(-20, h), length(1, 3 * w / 2);
    std::vector<Rect> rects;
    for (int i = 0; i < 40; ++i) {
        const int32_t left = x(rng), top = y(rng);
        rects.push_back({left, top, left + length(rng), top + length(rng)});
        // From the same corner, a column 1 to 3 wide that runs h rows down.
        rects.push_back({left, top, left + 1 + i % 3, top + h});
    }
    return rects;
}

std::vector<Rect> Shifted(std::vector<Rect> rects, int32_t dx, int32_t dy)
{
    for (Rect& r : rects) r = OffsetRect(r, dx, dy);
    return rects;
}

// The builder takes these either way round its rows (keeping the shapes'
// columns per column, or listing the rectangles at every row where one
// starts or ends) and must give the one region.
TEST(RegionBuilder, TornEdgesAndSpecklesEqualAddingRectanglesOneByOne)
{
    // The braced initialisers below are evaluated in order, so each case's rectangles depend on
    // the draws of the cases before it.
    std::mt19937 rng(5);
    struct Case {
        const char* name;
        std::vector<Rect> rects;
    };
    const Case cases[] = {
        {"torn edges", testing::TornEdges(200, 120, 5, rng)},
        {"overlapping torn edges", testing::TornEdges(130, 90, 8, rng)},
        {"torn edges left of and above the origin", Shifted(testing::TornEdges(120, 60, 6, rng), -500, -70)},
        {"speckles", Speckles(150, 100, 7, rng)},
        {"stacked", Stacked(150, 100, rng)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegionBuilder builder;
        for (const Rect& r : c.rects) builder.AddRect(r.Left, r.Top, r.Right, r.Bottom);
        const Region built = builder.Build();
        EXPECT_TRUE(built.SelfCheck());
        EXPECT_EQ(built, Union(c.rects));
    }
}

TEST(RegionBuilder, EdgesAtTheEndsOfTheRange)
{
    // Edges on both limits of int32_t. The first rectangle spans every row from INT32_MIN to
    // INT32_MAX, and the others reach up to INT32_MAX in one direction.
    const std::vector<Rect> rects = {{INT32_MIN, INT32_MIN, INT32_MIN + 5, INT32_MAX},
                                     {-10, INT32_MAX - 3, 10, INT32_MAX},
                                     {INT32_MAX - 7, -4, INT32_MAX, 4},
                                     {0, 0, 3, 3}};
    RegionBuilder builder;
    for (const Rect& r : rects) builder.AddRect(r.Left, r.Top, r.Right, r.Bottom);
    // Even at these limits, the built region must equal the one-by-one union.
    EXPECT_EQ(builder.Build(), Union(rects));
}

TEST(RegionBuilder, ClearStartsAgain)
{
    RegionBuilder builder;
    builder.AddRect(0, 0, 5, 5);
    // Clear drops the rectangle added before, so the next Build is empty.
    builder.Clear();
    EXPECT_TRUE(builder.Build().Empty());
    // Swapped corners are put in order, as Rectangle does.
    builder.AddRect(3, 3, 1, 1);
    EXPECT_EQ(builder.Build(), Region::Rectangle(1, 1, 3, 3));
}

}  // namespace
}  // namespace imagesaver
