// The cross-fade and the swing over a whole frame, beside a plain copy of one
// whole frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_frames.h"
#include "transitions/pixel_effects.h"

namespace imagesaver::bench {
namespace {

// The formula one byte at a time, for comparison.
void PlainBlend(benchmark::State& state, Size size, int p)
{
    const Bitmap24& picture = Picture(size, 2);
    // The screen starts as picture 1 and each iteration blends into the last result, so it drifts
    // toward picture 2.
    Bitmap24 screen = Picture(size, 1);
    const size_t bytes = static_cast<size_t>(size.Width) * 3;
    for (auto _ : state) {
        for (int32_t y = 0; y < size.Height; ++y) {
            uint8_t* s = screen.Row(y);
            const uint8_t* n = picture.Row(y);
            // Each term truncates on its own: s=200, n=100, p=30 gives 200*70/100 + 100*30/100 =
            // 140 + 30 = 170.
            for (size_t i = 0; i < bytes; ++i) s[i] = static_cast<uint8_t>(s[i] * (100 - p) / 100 + n[i] * p / 100);
        }
        // Keeps the blended screen live so the loop is not optimized away.
        benchmark::DoNotOptimize(screen.Row(0));
    }
}

void Blend(benchmark::State& state, Size size, int p)
{
    const Bitmap24& picture = Picture(size, 2);
    Bitmap24 screen = Picture(size, 1);
    for (auto _ : state) {
        BlendFrame(screen, picture, p);
        benchmark::DoNotOptimize(screen.Row(0));
    }
}

void BlendTwo(benchmark::State& state, Size size, int p)
{
    const Bitmap24& oldImage = Picture(size, 1);
    const Bitmap24& newImage = Picture(size, 2);
    // Writes from two sources into a fresh screen, so every iteration does the same work.
    Bitmap24 screen(size.Width, size.Height);
    for (auto _ : state) {
        BlendFrames(screen, oldImage, newImage, p);
        benchmark::DoNotOptimize(screen.Row(0));
    }
}

void Rotate(benchmark::State& state, Size size, int p, bool farCorner)
{
    const Bitmap24& picture = Picture(size, 2);
    Bitmap24 screen = Picture(size, 1);
    // The pivot sits one pixel outside the frame, past its last corner when farCorner is set and
    // before its first otherwise.
    const int32_t px = farCorner ? size.Width : -1, py = farCorner ? size.Height : -1;
    const double theta = RotationAngle(p);
    for (auto _ : state) {
        RotateFrame(screen, picture, px, py, theta);
        benchmark::DoNotOptimize(screen.Row(0));
    }
}

void Register(const std::string& name, auto function, auto... args)
{
    // Every benchmark reports in milliseconds.
    benchmark::RegisterBenchmark(name.c_str(), function, args...)->Unit(benchmark::kMillisecond);
}

void RegisterAll()
{
    for (const Size& size : kSizes) {
        const std::string label = size.Label();
        // The plain whole-frame copy is registered first for each size as the baseline.
        RegisterCopyFrame(size);
        Register("PlainBlend/p30/" + label, PlainBlend, size, 30);
        // Blend and BlendTwo run at 30 and 70; PlainBlend runs only at 30 beside them.
        for (int p : {30, 70}) {
            Register("Blend/p" + std::to_string(p) + "/" + label, Blend, size, p);
            Register("BlendTwo/p" + std::to_string(p) + "/" + label, BlendTwo, size, p);
        }
        // Six progress points at two pivots give twelve Rotate benchmarks per size.
        for (int p : {1, 30, 50, 70, 90, 99})
            for (bool farCorner : {false, true})
                Register("Rotate/p" + std::to_string(p) + (farCorner ? "/far" : "/near") + "/" + label, Rotate, size, p,
                         farCorner);
    }
}

}  // namespace
}  // namespace imagesaver::bench

int main(int argc, char** argv) { return imagesaver::bench::RunWithRatios(argc, argv, imagesaver::bench::RegisterAll); }
