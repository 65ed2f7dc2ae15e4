// RenderFrame for every style, beside a plain copy of one whole frame that
// runs again before every group of styles.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_frames.h"
#include "transitions/render_frame.h"
#include "transitions/catalogue.h"

namespace imagesaver::bench {
namespace {

void RenderStyle(benchmark::State& state, Size size, int style, int progress)
{
    const Bitmap24& oldImage = Picture(size, 1);
    const Bitmap24& newImage = Picture(size, 2);
    // The renderer, screen and result are made once and reused by every iteration, so only the
    // rendering is timed.
    TransitionRenderer renderer;
    Bitmap24 screen(size.Width, size.Height);
    FrameResult result;
    for (auto _ : state) {
        renderer.Render({oldImage, newImage, style, progress, 4}, screen, result);
        benchmark::DoNotOptimize(screen.Row(0));
    }
}

// A copy-frame baseline is registered before styles 0, 8, 16 and so on, so each group of eight
// runs next to a fresh baseline.
constexpr int kStylesPerBaseline = 8;

void RegisterAll()
{
    for (const Size& size : kSizes) {
        for (int style = 0; style < kStyleCount; ++style) {
            if (style % kStylesPerBaseline == 0) RegisterCopyFrame(size);
            for (int progress : {30, 70}) {
                // Names read "Render/style3/p70/" plus the size label, with two progress points
                // for each style.
                const std::string name =
                    "Render/style" + std::to_string(style) + "/p" + std::to_string(progress) + "/" + size.Label();
                // Times are reported in milliseconds.
                benchmark::RegisterBenchmark(name.c_str(), RenderStyle, size, style, progress)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
}

}  // namespace
}  // namespace imagesaver::bench

int main(int argc, char** argv) { return imagesaver::bench::RunWithRatios(argc, argv, imagesaver::bench::RegisterAll); }
