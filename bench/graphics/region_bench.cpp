// RegionBuilder on the rectangle sets of the transitions (speckles, bands,
// ragged and torn edges), beside adding the same rectangles one by one; and the
// shapes of the transitions at 1920 x 1080: a large triangle, a large rounded
// rectangle, and the triangle grid scanned at once beside merged in pairs.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "graphics/region/region.h"

namespace {

using imagesaver::Region;
using imagesaver::RegionBuilder;
using imagesaver::RegionOp;
using imagesaver::RegionTriangle;
using imagesaver::TRect;

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

std::vector<TRect> Speckles(int n, std::mt19937& rng)
{
    std::uniform_int_distribution<int32_t> x(0, kWidth), y(0, kHeight), size(2, 12);
    std::vector<TRect> rects;
    for (int i = 0; i < n; ++i) {
        const int32_t left = x(rng), top = y(rng), s = size(rng);
        rects.push_back({left, top, left + s, top + s});
    }
    return rects;
}

// Thin rows of several pieces each, as a band or blinds shape makes them.
std::vector<TRect> Bands(int n, std::mt19937& rng)
{
    std::uniform_int_distribution<int32_t> x(0, kWidth), width(5, 80);
    std::vector<TRect> rects;
    const int32_t rows = n / 8 > 0 ? n / 8 : 1;
    for (int i = 0; i < n; ++i) {
        const int32_t row = i % rows;
        const int32_t top = row * kHeight / rows;
        const int32_t bottom = (row + 1) * kHeight / rows;
        const int32_t left = x(rng);
        rects.push_back({left, top, left + width(rng), bottom});
    }
    return rects;
}

// One rectangle per row from the left edge to a ragged right edge.
std::vector<TRect> Ragged(int n, std::mt19937& rng)
{
    std::uniform_int_distribution<int32_t> jitter(-20, 20);
    std::vector<TRect> rects;
    for (int i = 0; i < n; ++i) {
        const int32_t top = static_cast<int32_t>(int64_t{i} * kHeight / n);
        const int32_t bottom = static_cast<int32_t>(int64_t{i + 1} * kHeight / n);
        rects.push_back({0, top, kWidth / 2 + jitter(rng), bottom + 1});
    }
    return rects;
}

// Torn edges in two directions: columns 5 wide from the top with lengths of
// their own, crossed by rows 5 high from the left (n of them in all).
std::vector<TRect> Torn(int n, std::mt19937& rng)
{
    std::uniform_int_distribution<int32_t> down(kHeight / 4, kHeight / 2), across(kWidth / 4, kWidth / 2);
    std::vector<TRect> rects;
    for (int i = 0; i < n; ++i) {
        const int32_t at = 5 * (i / 2);
        if (i % 2 == 0)
            rects.push_back({at % kWidth, 0, at % kWidth + 5, down(rng)});
        else
            rects.push_back({0, at % kHeight, across(rng), at % kHeight + 5});
    }
    return rects;
}

using Maker = std::vector<TRect> (*)(int, std::mt19937&);

void BuildRegion(benchmark::State& state, Maker make)
{
    std::mt19937 rng(1);
    RegionBuilder builder;
    for (const TRect& r : make(static_cast<int>(state.range(0)), rng))
        builder.AddRect(r.Left, r.Top, r.Right, r.Bottom);
    for (auto _ : state) {
        Region region = builder.Build();
        benchmark::DoNotOptimize(region.SpanCount());
    }
}

void OneByOne(benchmark::State& state, Maker make)
{
    std::mt19937 rng(1);
    const std::vector<TRect> rects = make(static_cast<int>(state.range(0)), rng);
    for (auto _ : state) {
        Region region;
        for (const TRect& r : rects) region = Region::Combine(region, Region::Rect(r), RegionOp::Or);
        benchmark::DoNotOptimize(region.SpanCount());
    }
}

void Triangle(benchmark::State& state)
{
    for (auto _ : state) {
        Region region = Region::Polygon({{0, 0}, {2688, 0}, {0, 1512}, {0, 0}});
        benchmark::DoNotOptimize(region.SpanCount());
    }
}

void RoundRect(benchmark::State& state)
{
    for (auto _ : state) {
        Region region = Region::RoundRect(-3840, -5, 1152, 1085, 3840, 3840);
        benchmark::DoNotOptimize(region.SpanCount());
    }
}

// The triangle grid at 70 percent.
std::vector<RegionTriangle> Grid()
{
    const int32_t W = 1920, H = 1080, w5 = 1344 / 5, t = w5 * H / W;
    std::vector<RegionTriangle> cells;
    for (int32_t i = 0; i < 10; ++i)
        for (int32_t j = 0; j < 10; ++j) {
            const int32_t x = W * j / 10, y = H * i / 10;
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
        while (level.size() > 1) {
            std::vector<Region> next;
            for (size_t i = 0; i + 1 < level.size(); i += 2)
                next.push_back(Region::Combine(level[i], level[i + 1], RegionOp::Or));
            if (level.size() % 2 == 1) next.push_back(std::move(level.back()));
            level = std::move(next);
        }
        benchmark::DoNotOptimize(level.front().SpanCount());
    }
}

BENCHMARK(Triangle)->Unit(benchmark::kMicrosecond);
BENCHMARK(RoundRect)->Unit(benchmark::kMicrosecond);
BENCHMARK(TriangleUnion)->Unit(benchmark::kMicrosecond);
BENCHMARK(TrianglesInPairs)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BuildRegion, speckles, &Speckles)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildRegion, bands, &Bands)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildRegion, ragged, &Ragged)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildRegion, torn, &Torn)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneByOne, speckles, &Speckles)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneByOne, bands, &Bands)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneByOne, ragged, &Ragged)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
