// What every frame benchmark shares: the frame sizes, test pictures made once
// and kept, the baseline (a plain copy of one whole frame, named
// "CopyFrame/<size>"), and a main that reports each benchmark as a ratio to
// that baseline.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "graphics/bitmap.h"

namespace imagesaver::bench {

struct Size {
    int32_t Width, Height;
    std::string Label() const { return std::to_string(Width) + "x" + std::to_string(Height); }
};
inline constexpr Size kSizes[] = {{1920, 1080}, {3840, 2160}};

// A picture of `size` whose bytes all differ from their neighbours; made once
// per size and seed (making a 4K one takes longer than drawing a frame).
const Bitmap24& Picture(Size size, uint8_t seed);

// The baseline: DrawBitmap of one whole frame.
void CopyFrame(benchmark::State& state, Size size);
void RegisterCopyFrame(Size size);
// The baseline measured on its own: the median CPU time of `repetitions` copies, in ms.
double MedianCopyFrameMs(Size size, int repetitions = 31);

// Runs the registered benchmarks and prints the ratio table.
int RunWithRatios(int argc, char** argv, void (*registerAll)());

}  // namespace imagesaver::bench
