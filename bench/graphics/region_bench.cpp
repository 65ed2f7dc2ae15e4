// RegionBuilder on the rectangles the transitions' band, ragged, spray and
// speckle shapes produce for a 1920 x 1080 frame at 30 and 70 percent, beside
// adding the same rectangles one by one; and the other shapes of the
// transitions at 1920 x 1080: a large triangle, a large rounded rectangle, and
// the triangle grid scanned at once beside merged in pairs.
#include <benchmark/benchmark.h>

#include <vector>

#include "graphics/region/region.h"
#include "transitions/shape_rects.h"

namespace {

using imagesaver::BandMode;
using imagesaver::EdgeMode;
using imagesaver::RandomGenerator;
using imagesaver::Rect;
using imagesaver::RectSink;
using imagesaver::Region;
using imagesaver::RegionBuilder;
using imagesaver::RegionOp;
using imagesaver::RegionTriangle;

constexpr int32_t kWidth = 1920, kHeight = 1080;

// Records every rectangle a shape reports, in order, so the same list can go both to a
// RegionBuilder and to the one-by-one union.
class CollectRects final : public RectSink {
public:
    void Add(int32_t left, int32_t top, int32_t right, int32_t bottom) override
    {
        Rects.push_back({left, top, right, bottom});
    }
    std::vector<Rect> Rects;
};

// A shape's rectangles at `progress` percent of a 1920 x 1080 frame, drawn as
// the transitions draw them (w and h are the frame's sides scaled by progress).
using Shape = void (*)(int progress, RandomGenerator& random, RectSink& out);

void Bands(int progress, RandomGenerator&, RectSink& out)
{
    // At progress 30, w = 576 and h = 324; at 70, w = 1344 and h = 756.
    const int32_t w = kWidth * progress / 100, h = kHeight * progress / 100;
    // Unlike the other shapes, bands get twice the scaled sides: 1152 x 648 at progress 30.
    imagesaver::BandRects(2 * w, 2 * h, BandMode::FromFar, BandMode::FromNear, 0, kWidth, kHeight, out);
}

void Ragged(int progress, RandomGenerator& random, RectSink& out)
{
    const int32_t w = kWidth * progress / 100, h = kHeight * progress / 100;
    // The random generator is advanced here, so a shape's rectangles depend on the generator's
    // state when called.
    imagesaver::RaggedRects(w, h, EdgeMode::FromFar, EdgeMode::FromNear, kWidth, kHeight, random, out);
}

void RaggedFromCentre(int progress, RandomGenerator& random, RectSink& out)
{
    const int32_t w = kWidth * progress / 100, h = kHeight * progress / 100;
    // Same scaled sides as Ragged, with FromCentre for both edge modes.
    imagesaver::RaggedRects(w, h, EdgeMode::FromCentre, EdgeMode::FromCentre, kWidth, kHeight, random, out);
}

void Spray(int progress, RandomGenerator& random, RectSink& out)
{
    const int32_t w = kWidth * progress / 100, h = kHeight * progress / 100;
    // The second edge mode is None here, where Ragged passes FromNear.
    imagesaver::SprayRects(w, h, EdgeMode::FromFar, EdgeMode::None, kWidth, kHeight, random, out);
}

void Speckles(int progress, RandomGenerator& random, RectSink& out)
{
    // Speckles take the frame's sides and the progress directly rather than scaled sides.
    imagesaver::SpeckleRects(kWidth, kHeight, progress, random, out);
}

std::vector<Rect> ShapeRects(Shape shape, int progress)
{
    // A fixed seed gives the same rectangles on every call, so BuildRegion and OneByOne measure
    // identical input.
    RandomGenerator random(1);
    CollectRects collect;
    shape(progress, random, collect);
    return collect.Rects;
}

void BuildRegion(benchmark::State& state, Shape shape)
{
    const std::vector<Rect> rects = ShapeRects(shape, static_cast<int>(state.range(0)));
    RegionBuilder builder;
    // Rectangles are added before the timed loop, so each iteration measures Build alone.
    for (const Rect& r : rects) builder.AddRect(r.Left, r.Top, r.Right, r.Bottom);
    for (auto _ : state) {
        Region region = builder.Build();
        benchmark::DoNotOptimize(region.SpanCount());
    }
    // Set beside the time, the rectangle count shows how input size drives cost.
    state.counters["rects"] = static_cast<double>(rects.size());
}

void OneByOne(benchmark::State& state, Shape shape)
{
    const std::vector<Rect> rects = ShapeRects(shape, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Region region;
        // Each rectangle is merged into the whole union built so far, so each step's work grows
        // with the region; this is what BuildRegion is set beside.
        for (const Rect& r : rects) region = Region::Combine(region, Region::Rectangle(r), RegionOp::Or);
        benchmark::DoNotOptimize(region.SpanCount());
    }
    state.counters["rects"] = static_cast<double>(rects.size());
}

void Triangle(benchmark::State& state)
{
    for (auto _ : state) {
        // The last point repeats the first; the legs 2688 and 1512 are 1.4 times 1920 and 1080, so
        // the triangle reaches past the frame.
        Region region = Region::Polygon({{0, 0}, {2688, 0}, {0, 1512}, {0, 0}});
        benchmark::DoNotOptimize(region.SpanCount());
    }
}

void RoundRect(benchmark::State& state)
{
    for (auto _ : state) {
        // Left -3840 and right 1152 (60 percent of 1920), top -5 and bottom 1085, so the rectangle
        // runs past the frame on the left and by 5 rows above and below; 3840 is passed for both
        // corner sizes.
        Region region = Region::RoundRect(-3840, -5, 1152, 1085, 3840, 3840);
        benchmark::DoNotOptimize(region.SpanCount());
    }
}

// The triangle grid at 70 percent.
std::vector<RegionTriangle> Grid()
{
    // w5 is a fifth of 1344 (70 percent of 1920), 268 by integer division; t = 268 * 1080 / 1920 =
    // 150, keeping the frame's proportions.
    const int32_t W = 1920, H = 1080, w5 = 1344 / 5, t = w5 * H / W;
    std::vector<RegionTriangle> cells;
    for (int32_t i = 0; i < 10; ++i)
        for (int32_t j = 0; j < 10; ++j) {
            // Cells start on a 10 x 10 lattice of 192 by 108 steps, so each 268-wide triangle
            // overlaps its right neighbour.
            const int32_t x = W * j / 10, y = H * i / 10;
            // A right-angled triangle with its right angle at the cell's top-left corner.
            cells.push_back({{{x, y}, {x + w5, y}, {x, y + t}}});
        }
    return cells;
}

void TriangleUnion(benchmark::State& state)
{
    const std::vector<RegionTriangle> cells = Grid();
    for (auto _ : state) {
        Region region = Region::TriangleUnion(cells);
        benchmark::DoNotOptimize(region.SpanCount());
    }
}

void TrianglesInPairs(benchmark::State& state)
{
    const std::vector<RegionTriangle> cells = Grid();
    for (auto _ : state) {
        std::vector<Region> level;
        for (const RegionTriangle& t : cells) level.push_back(Region::Polygon({t[0], t[1], t[2], t[0]}));
        // Merges neighbours round by round like a balanced tree: 100 regions become 50, 25, 13, 7,
        // 4, 2, then 1.
        while (level.size() > 1) {
            std::vector<Region> next;
            for (size_t i = 0; i + 1 < level.size(); i += 2)
                next.push_back(Region::Combine(level[i], level[i + 1], RegionOp::Or));
            // An odd last region is carried into the next round unmerged.
            if (level.size() % 2 == 1) next.push_back(std::move(level.back()));
            level = std::move(next);
        }
        benchmark::DoNotOptimize(level.front().SpanCount());
    }
}

// The fixed shapes take no argument.
BENCHMARK(Triangle)->Unit(benchmark::kMicrosecond);
BENCHMARK(RoundRect)->Unit(benchmark::kMicrosecond);
BENCHMARK(TriangleUnion)->Unit(benchmark::kMicrosecond);
BENCHMARK(TrianglesInPairs)->Unit(benchmark::kMicrosecond);
// Each capture runs at progress 30 and 70, giving rows such as BuildRegion/bands/progress:30.
BENCHMARK_CAPTURE(BuildRegion, bands, &Bands)->ArgName("progress")->Arg(30)->Arg(70)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildRegion, ragged, &Ragged)->ArgName("progress")->Arg(30)->Arg(70)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildRegion, ragged_from_centre, &RaggedFromCentre)
    ->ArgName("progress")
    ->Arg(30)
    ->Arg(70)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildRegion, spray, &Spray)->ArgName("progress")->Arg(30)->Arg(70)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildRegion, speckles, &Speckles)
    ->ArgName("progress")
    ->Arg(30)
    ->Arg(70)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneByOne, bands, &Bands)->ArgName("progress")->Arg(30)->Arg(70)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneByOne, ragged, &Ragged)->ArgName("progress")->Arg(30)->Arg(70)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneByOne, ragged_from_centre, &RaggedFromCentre)
    ->ArgName("progress")
    ->Arg(30)
    ->Arg(70)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneByOne, spray, &Spray)->ArgName("progress")->Arg(30)->Arg(70)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneByOne, speckles, &Speckles)->ArgName("progress")->Arg(30)->Arg(70)->Unit(benchmark::kMillisecond);

}  // namespace

// Runs every benchmark registered above with the library's default main.
BENCHMARK_MAIN();
