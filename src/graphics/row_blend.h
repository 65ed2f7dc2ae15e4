// Blending two rows of bytes with one weight: the vertical step of a
// bilinear enlargement, run for every row of a full-screen picture, so it
// has vector paths.
//
// Rules: out[i] = (a[i] * (256 - weight) + b[i] * weight + 128) >> 8 for a
// weight of 0 to 256 (0 gives a, 256 gives b); every path writes exactly the
// scalar reference's bytes and nothing past `bytes`. The SSE2 path runs where
// AllowedCpuLevel() is at least Sse2 and the AVX2 one where it is at least
// Avx2, so IMAGESAVER_CPU_LEVEL=scalar or a CpuLevelCap forces the reference.
// `out` may be `a` or `b` but must not overlap them otherwise.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/cpu_features.h"

namespace imagesaver {

void BlendRows(const uint8_t* a, const uint8_t* b, uint32_t weight, uint8_t* out, size_t bytes);

// The same on the path of `level` at most (for tests and benchmarks).
void BlendRowsAt(CpuLevel level, const uint8_t* a, const uint8_t* b, uint32_t weight, uint8_t* out, size_t bytes);

}  // namespace imagesaver
