// RenderFrame for every style, beside a plain copy of one whole frame.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <tuple>

#include "ratio_reporter.h"
#include "show/render_frame.h"
#include "show/transition_catalogue.h"

namespace imagesaver::bench {
namespace {

struct Size {
    int32_t Width, Height;
    std::string Label() const { return std::to_string(Width) + "x" + std::to_string(Height); }
};
// Labels become 1920x1080 and 3840x2160, the size part by which RatioReporter pairs Render rows
// with CopyFrame.
constexpr Size kSizes[] = {{1920, 1080}, {3840, 2160}};

// Pictures are made once per size and kept: making a 4K one takes longer than drawing a frame.
const Bitmap24& Picture(Size size, uint8_t seed)
{
    // Keyed by width, height and seed. std::map does not move its elements on insertion, so the
    // returned references stay valid, and a still-empty bitmap marks an entry not yet filled.
    static std::map<std::tuple<int32_t, int32_t, uint8_t>, Bitmap24> cache;
    Bitmap24& b = cache[{size.Width, size.Height, seed}];
    if (!b.Empty()) return b;
    b.Resize(size.Width, size.Height);
    for (int32_t y = 0; y < size.Height; ++y) {
        uint8_t* row = b.Row(y);
        // Each row holds Width * 3 bytes; adding the seed makes pictures 1 and 2 differ.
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

void RenderStyle(benchmark::State& state, Size size, int style, int progress)
{
    const Bitmap24& oldImage = Picture(size, 1);
    const Bitmap24& newImage = Picture(size, 2);
    TransitionRenderer renderer;
    Bitmap24 screen(size.Width, size.Height);
    FrameResult result;
    for (auto _ : state) {
        // The renderer, screen and result are made once before the loop, so only drawing frames is
        // timed.
        renderer.Render({oldImage, newImage, style, progress, 4}, screen, result);
        benchmark::DoNotOptimize(screen.Row(0));
    }
}

void RegisterAll()
{
    for (const Size& size : kSizes) {
        // CopyFrame/ plus the size is the baseline that every Render row of that size is divided
        // by.
        benchmark::RegisterBenchmark(("CopyFrame/" + size.Label()).c_str(), CopyFrame, size)->Unit(benchmark::kMillisecond);
        for (int style = 0; style < kStyleCount; ++style) {
            for (int progress : {30, 70}) {
                // For example Render/style0/p30/1920x1080.
                const std::string name =
                    "Render/style" + std::to_string(style) + "/p" + std::to_string(progress) + "/" + size.Label();
                benchmark::RegisterBenchmark(name.c_str(), RenderStyle, size, style, progress)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
}

}  // namespace
}  // namespace imagesaver::bench

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    imagesaver::bench::RegisterAll();
    // The trailing slash in the prefix keeps only the CopyFrame/<size> runs as baselines.
    imagesaver::bench::RatioReporter reporter("CopyFrame/");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
