// StretchCopy over a whole frame, the shapes the transitions draw, through
// each row kernel the CPU runs, beside a plain copy of one whole frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_frames.h"
#include "graphics/stretch/kernels.h"

namespace imagesaver::bench {
namespace {

constexpr int32_t kWidth = 1920, kHeight = 1080;
// Spelled out to match the label Size::Label gives kWidth x kHeight, which the CopyFrame baseline
// carries.
const std::string kSize = "1920x1080";

struct Shape {
    const char* name;
    int32_t sourceWidth, sourceHeight;
    // Destination rectangle (dx, dy, dw, dh) in the 1920 x 1080 target, source rectangle (sx, sy,
    // sw, sh) in a picture of sourceWidth x sourceHeight; the mirrored row passes a negative dw
    // with dx on the last column.
    int32_t dx, dy, dw, dh, sx, sy, sw, sh;
};

// Progress 30 where the shape depends on it (w = 576, h = 324).
const Shape kShapes[] = {
    {"same-size", kWidth, kHeight, 0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight},
    {"enlarge-from-1280x720", 1280, 720, 0, 0, kWidth, kHeight, 0, 0, 1280, 720},
    {"shrink-from-2560x1440", 2560, 1440, 0, 0, kWidth, kHeight, 0, 0, 2560, 1440},
    {"mirrored", kWidth, kHeight, kWidth - 1, 0, -kWidth, kHeight, 0, 0, kWidth, kHeight},
    {"squeeze-to-576", kWidth, kHeight, 0, 0, 576, kHeight, 0, 0, kWidth, kHeight},
    {"squeeze-half-to-289", kWidth, kHeight, 0, 0, 289, kHeight, 0, 0, kWidth / 2 + 1, kHeight},
    {"squeeze-rows-to-324", kWidth, kHeight, 0, 0, kWidth, 324, 0, 0, kWidth, kHeight},
    {"magnify", kWidth, kHeight, -672, -378, 3264, 1836, 0, 0, kWidth, kHeight},
    {"thin-strip", kWidth, kHeight, 576, 0, kWidth - 576, kHeight, 576, 0, kWidth / 20, kHeight},
    {"one-column", kWidth, kHeight, 0, 0, kWidth, kHeight, 960, 0, 1, kHeight},
};

using stretch_detail::RowKernel;

struct Kernel {
    const char* name;
    RowKernel kernel;
};

// The order here is the order of each shape's rows.
const Kernel kKernels[] = {
    {"scalar", RowKernel::Scalar},
    {"ssse3", RowKernel::Ssse3},
    {"sse41", RowKernel::Sse41},
    {"avx512", RowKernel::Avx512},
};

void Stretch(benchmark::State& state, const Shape& shape, RowKernel kernel)
{
    // Pictures are cached by size and seed, so a source is made on the first row of its size and
    // reused by the later kernels.
    const Bitmap24& source = Picture({shape.sourceWidth, shape.sourceHeight}, 2);
    Bitmap24 target(kWidth, kHeight);
    for (auto _ : state) {
        stretch_detail::StretchCopyWith(kernel, target, shape.dx, shape.dy, shape.dw, shape.dh, source, shape.sx,
                                        shape.sy, shape.sw, shape.sh);
        benchmark::DoNotOptimize(target.Row(0));
    }
}

void RegisterAll()
{
    // The one baseline every Stretch row is set beside, at the frame's size.
    RegisterCopyFrame({kWidth, kHeight});
    // Kernels the processor cannot run are left out, so the set of rows differs from machine to
    // machine.
    for (const Shape& shape : kShapes)
        for (const Kernel& k : kKernels)
            if (stretch_detail::CpuRuns(k.kernel))
                benchmark::RegisterBenchmark(
                    ("Stretch/" + std::string(shape.name) + "/" + k.name + "/" + kSize).c_str(), Stretch, shape,
                    k.kernel)
                    ->Unit(benchmark::kMillisecond);
}

}  // namespace
}  // namespace imagesaver::bench

// Registration is handed in so it runs after benchmark::Initialize has parsed the flags.
int main(int argc, char** argv) { return imagesaver::bench::RunWithRatios(argc, argv, imagesaver::bench::RegisterAll); }
