/*
 * Provides what the frame benchmarks share: test pictures built once per size and seed, the
 * whole-frame DrawBitmap baseline (registered as "CopyFrame/<size>" or timed alone by thread CPU
 * time), and a main that runs benchmarks through a RatioReporter keyed on that prefix.
 * RunWithRatios calls the given registration function after Initialize and before the run.
 */
#include "bench_frames.h"

#include <map>
#include <tuple>
#include <vector>

#include "percentile.h"
#include "ratio_reporter.h"
#include "thread_cpu.h"

namespace imagesaver::bench {

const Bitmap24& Picture(Size size, uint8_t seed)
{
    static std::map<std::tuple<int32_t, int32_t, uint8_t>, Bitmap24> cache;
    // Keyed by width, height and seed; std::map keeps references stable as entries are added, so a
    // returned picture stays valid after later calls.
    Bitmap24& b = cache[{size.Width, size.Height, seed}];
    if (!b.Empty()) return b;
    b.Resize(size.Width, size.Height);
    for (int32_t y = 0; y < size.Height; ++y) {
        uint8_t* row = b.Row(y);
        // Each byte is x*3 + y + seed, wrapping at 256: with seed 1, row 0 starts 1, 4, 7.
        for (int32_t x = 0; x < size.Width * 3; ++x) row[x] = static_cast<uint8_t>(x * 3 + y + seed);
    }
    return b;
}

void CopyFrame(benchmark::State& state, Size size)
{
    const Bitmap24& source = Picture(size, 1);
    Bitmap24 target(size.Width, size.Height);
    for (auto _ : state) {
        DrawBitmap(target, 0, 0, source);
        benchmark::DoNotOptimize(target.Row(0));
    }
}

void RegisterCopyFrame(Size size)
{
    benchmark::RegisterBenchmark(("CopyFrame/" + size.Label()).c_str(), CopyFrame, size)->Unit(benchmark::kMillisecond);
}

double MedianCopyFrameMs(Size size, int repetitions)
{
    const Bitmap24& source = Picture(size, 1);
    Bitmap24 target(size.Width, size.Height);
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        const double start = ThreadCpuMs();
        DrawBitmap(target, 0, 0, source);
        benchmark::DoNotOptimize(target.Row(0));
        times.push_back(ThreadCpuMs() - start);
    }
    return Percentile(times, 50);
}

int RunWithRatios(int argc, char** argv, void (*registerAll)())
{
    benchmark::Initialize(&argc, argv);
    registerAll();
    RatioReporter reporter("CopyFrame/");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace imagesaver::bench
