// What the vectorised kernels are checked at: every processor level this
// machine runs, and row widths about their block sizes.
#pragma once

#include <cstdint>
#include <vector>

#include "base/cpu_features.h"

namespace imagesaver {

// Row widths in pixels: one pixel, and each side of 16 and 64 (the tails of
// blocks of 16, 32 and 64 bytes and of 4, 5 and 8 pixels all come round).
inline constexpr int32_t kKernelRowWidths[] = {1, 15, 16, 17, 63, 64, 65};

// Scalar up to AllowedCpuLevel(): every level, where this machine has them
// and IMAGESAVER_CPU_LEVEL does not hold them back.
inline std::vector<CpuLevel> RunnableCpuLevels()
{
    std::vector<CpuLevel> levels;
    const auto top = static_cast<int>(AllowedCpuLevel());
    for (int level = 0; level <= top; ++level) levels.push_back(static_cast<CpuLevel>(level));
    return levels;
}

}  // namespace imagesaver
