// RegionBuilder on the rectangle sets of the transitions (speckles, bands,
// ragged edges), beside adding the same rectangles one by one.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "show/region.h"

namespace {

using imagesaver::Region;
using imagesaver::RegionBuilder;
using imagesaver::RegionOp;
using imagesaver::TRect;

// Rectangles are placed in an 800 x 600 area. The distributions include the upper edge, so a
// speckle can reach 12 past it.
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
    // With n = 1000 there are 125 rows, and i % rows deals the rectangles to the rows in turn, 8
    // to each. Any n below 8 gives a single band of full height.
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
        // int64_t keeps i * kHeight from overflowing for large n. With n = 10000 most rows have
        // top equal to bottom, and the + 1 below gives each a height of one line.
        const int32_t top = static_cast<int32_t>(int64_t{i} * kHeight / n);
        const int32_t bottom = static_cast<int32_t>(int64_t{i + 1} * kHeight / n);
        rects.push_back({0, top, kWidth / 2 + jitter(rng), bottom + 1});
    }
    return rects;
}

using Maker = std::vector<TRect> (*)(int, std::mt19937&);

// Only Build runs inside the timed loop; the rectangles are added to the builder once, before it.
void BuildRegion(benchmark::State& state, Maker make)
{
    // Both benchmarks use seed 1, so for a given maker and count BuildRegion and OneByOne get the
    // same rectangles.
    std::mt19937 rng(1);
    RegionBuilder builder;
    for (const TRect& r : make(static_cast<int>(state.range(0)), rng)) builder.AddRect(r.Left, r.Top, r.Right, r.Bottom);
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
        // Each rectangle is ORed into the region built so far, which is the cost the builder is
        // measured against.
        for (const TRect& r : rects) region = Region::Combine(region, Region::Rect(r), RegionOp::Or);
        benchmark::DoNotOptimize(region.SpanCount());
    }
}

BENCHMARK_CAPTURE(BuildRegion, speckles, &Speckles)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildRegion, bands, &Bands)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildRegion, ragged, &Ragged)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneByOne, speckles, &Speckles)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneByOne, bands, &Bands)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneByOne, ragged, &Ragged)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
