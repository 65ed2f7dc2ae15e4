// A place lookup in the packed table on points where the table is densest
// (northern Italy), on land where people live, in the open sea and near the
// poles, beside the baseline: summing 64 KB of the table's bytes. The goal is
// a lookup well under 10 us, at most a third of that scan where it is densest
// (a tenth here, 3 us of CPU time, on a busy 2.1 GHz machine).
// Also loading the table whole (read, checksum, every reference checked), and
// the table's size, which must stay under 4 MB.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

#include "platform/null/null_back_end.h"
#include "places/place_table.h"
#include "ratio_reporter.h"

namespace {

using namespace imagesaver;

constexpr size_t kScanBytes = 64 * 1024;
constexpr size_t kPointCount = 4096;

const FileSystem& Files() { return *null::NullBackEnd().Files; }

const PlaceTable& Table()
{
    static const PlaceTable table = PlaceTable::FromFile(Files(), IMAGESAVER_PLACE_TABLE_FILE);
    return table;
}

struct Point {
    double Latitude, Longitude;
};

struct Box {
    double South, North, West, East;
};

// Points spread evenly over the boxes, the same every run.
std::vector<Point> PointsIn(std::initializer_list<Box> boxes)
{
    std::mt19937 random(20240314);
    std::vector<Point> points;
    while (points.size() < kPointCount) {
        for (const Box& box : boxes) {
            std::uniform_real_distribution<double> latitude(box.South, box.North), longitude(box.West, box.East);
            points.push_back({latitude(random), longitude(random)});
        }
    }
    return points;
}

void Lookups(benchmark::State& state, const std::vector<Point>& points)
{
    const PlaceTable& table = Table();
    if (table.Empty()) {
        state.SkipWithError("no place table at " IMAGESAVER_PLACE_TABLE_FILE);
        return;
    }
    size_t next = 0, found = 0;
    for (auto _ : state) {
        const Point& point = points[next++ % points.size()];
        std::optional<Place> place = table.Nearest(point.Latitude, point.Longitude);
        found += place.has_value();
        benchmark::DoNotOptimize(place);
    }
    state.counters["found"] = benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}

// The baseline: the bytes of 64 KB of the table added up, as a bare scan of memory.
void BM_ScanMemory64KB(benchmark::State& state)
{
    std::vector<uint8_t> bytes = Files().ReadAll(IMAGESAVER_PLACE_TABLE_FILE).value_or(std::vector<uint8_t>());
    bytes.resize(kScanBytes);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bytes.data());
        uint32_t sum = std::accumulate(bytes.begin(), bytes.end(), uint32_t{0});
        benchmark::DoNotOptimize(sum);
    }
}

void BM_NearestInTheDensestRegion(benchmark::State& state)
{
    static const std::vector<Point> points = PointsIn({{44.8, 46.2, 7.5, 11.5}});  // Piedmont and Lombardy
    Lookups(state, points);
}

void BM_NearestOnLand(benchmark::State& state)
{
    static const std::vector<Point> points = PointsIn({
        {36, 60, -10, 30},     // Europe
        {25, 48, -124, -70},   // the United States
        {8, 30, 70, 88},       // India
        {-35, -10, -70, -40},  // South America's south
        {-38, -28, 140, 153},  // south-eastern Australia
        {22, 40, 105, 122},    // eastern China
    });
    Lookups(state, points);
}

void BM_NearestInTheOpenSea(benchmark::State& state)
{
    static const std::vector<Point> points = PointsIn({{-40, 40, -170, -130}, {-50, -20, 60, 100}});
    Lookups(state, points);
}

void BM_NearestNearThePoles(benchmark::State& state)
{
    static const std::vector<Point> points = PointsIn({{75, 90, -180, 180}, {-90, -75, -180, 180}});
    Lookups(state, points);
}

void BM_LoadTheTable(benchmark::State& state)
{
    for (auto _ : state) {
        PlaceTable table = PlaceTable::FromFile(Files(), IMAGESAVER_PLACE_TABLE_FILE);
        benchmark::DoNotOptimize(table);
    }
}

BENCHMARK(BM_ScanMemory64KB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NearestInTheDensestRegion)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NearestOnLand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NearestInTheOpenSea)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NearestNearThePoles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadTheTable)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const std::optional<std::vector<uint8_t>> bytes = Files().ReadAll(IMAGESAVER_PLACE_TABLE_FILE);
    const size_t size = bytes ? bytes->size() : 0;
    std::printf("place table %s: %zu bytes (%.2f MB of the 4 MB allowed), %zu places\n", IMAGESAVER_PLACE_TABLE_FILE,
                size, static_cast<double>(size) / (1 << 20), Table().Count());
    imagesaver::bench::RatioReporter reporter("BM_ScanMemory64KB");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
