// The one answer to "which vector code may run here", for every kernel that
// has paths for several processor levels (the scaled copy's rows, the
// cross-fade, the swing, drawing through a byte mask).
//
// Rules:
//   - The levels are ordered; each needs everything the levels below it need:
//       Scalar  nothing: the portable code, no path written for a vector unit
//       Sse2    SSE2 (every x86-64 has it)
//       Ssse3   SSSE3
//       Sse41   SSE4.1
//       Avx2    AVX2, with the system saving the 256-bit registers
//       Avx512  AVX-512 F, BW and VBMI (the scaled copy's byte permutes), with
//               the system saving the 512-bit registers
//     A processor that has a level's features but misses one of a lower
//     level's stays at the lower level. Off x86 the level is Scalar.
//   - The processor is asked once, on the first call of DetectedCpuLevel() or
//     AllowedCpuLevel(); IMAGESAVER_CPU_LEVEL is read at the same moment.
//   - IMAGESAVER_CPU_LEVEL (scalar, sse2, ssse3, sse4.1, avx2 or avx512, in
//     any case) caps the level: it only ever lowers it, never raises it above
//     what the processor has. Any other value is ignored.
//   - A CpuLevelCap lowers the level further, for every thread, while it
//     lives, so that tests and benchmarks can run every path this processor
//     has.
//   - Every function here may be called from any thread. A kernel asks for the
//     level when it starts a call; a cap made meanwhile applies from its next
//     call on.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace imagesaver {

enum class CpuLevel : uint8_t { Scalar, Sse2, Ssse3, Sse41, Avx2, Avx512 };

// The level this processor and its system have, before any cap.
CpuLevel DetectedCpuLevel();

// The level the kernels use: the detected one under IMAGESAVER_CPU_LEVEL and
// the caps in force. Cheap enough to ask for every row.
CpuLevel AllowedCpuLevel();

// The level's name as IMAGESAVER_CPU_LEVEL spells it ("sse4.1").
std::string_view CpuLevelName(CpuLevel level);

// The level named by `text`, in any case; nothing for any other text.
std::optional<CpuLevel> ParseCpuLevel(std::string_view text);

// The level `detected` under the setting `setting` of IMAGESAVER_CPU_LEVEL
// (null when the variable is not set).
CpuLevel CapCpuLevel(CpuLevel detected, const char* setting);

// Caps AllowedCpuLevel() at `cap` while it lives; a cap above the one in
// force changes nothing. Caps end in the reverse order of their making.
class CpuLevelCap {
public:
    explicit CpuLevelCap(CpuLevel cap);
    ~CpuLevelCap();
    CpuLevelCap(const CpuLevelCap&) = delete;
    CpuLevelCap& operator=(const CpuLevelCap&) = delete;

private:
    CpuLevel previous_;
};

}  // namespace imagesaver
