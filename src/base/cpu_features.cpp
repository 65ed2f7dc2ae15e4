// The processor probe: the one place that asks the processor what it has.
#include "base/cpu_features.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "base/text.h"

namespace imagesaver {
namespace {

struct NamedLevel {
    CpuLevel Level;
    std::string_view Name;
};

// Every level, lowest first.
constexpr NamedLevel kLevels[] = {
    {CpuLevel::Scalar, "scalar"}, {CpuLevel::Sse2, "sse2"}, {CpuLevel::Ssse3, "ssse3"},
    {CpuLevel::Sse41, "sse4.1"},  {CpuLevel::Avx2, "avx2"}, {CpuLevel::Avx512, "avx512"},
};
constexpr CpuLevel kTopLevel = CpuLevel::Avx512;

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
// Whether the processor has what `level` needs beyond the level below it. The
// compiler's run-time answers AVX2 and AVX-512 only where the system saves
// their registers.
bool HasOwnFeatures(CpuLevel level)
{
    switch (level) {
        case CpuLevel::Scalar:
            return true;
        case CpuLevel::Sse2:
            return __builtin_cpu_supports("sse2");
        case CpuLevel::Ssse3:
            return __builtin_cpu_supports("ssse3");
        case CpuLevel::Sse41:
            return __builtin_cpu_supports("sse4.1");
        case CpuLevel::Avx2:
            return __builtin_cpu_supports("avx2");
        case CpuLevel::Avx512:
            return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                   __builtin_cpu_supports("avx512vbmi");
    }
    return false;
}

CpuLevel AskProcessor()
{
    __builtin_cpu_init();
    CpuLevel level = CpuLevel::Scalar;
    for (const NamedLevel& next : kLevels) {
        if (!HasOwnFeatures(next.Level)) break;
        level = next.Level;
    }
    return level;
}
#else
CpuLevel AskProcessor() { return CpuLevel::Scalar; }
#endif

struct ProbedLevels {
    CpuLevel Detected;
    CpuLevel Ceiling;  // under IMAGESAVER_CPU_LEVEL
};

const ProbedLevels& Probe()
{
    static const ProbedLevels probed = [] {
        const CpuLevel detected = AskProcessor();
        return ProbedLevels{detected, CapCpuLevel(detected, std::getenv("IMAGESAVER_CPU_LEVEL"))};
    }();
    return probed;
}

// The lowest cap of the CpuLevelCap objects alive.
std::atomic<CpuLevel> capInForce{kTopLevel};

}  // namespace

CpuLevel DetectedCpuLevel() { return Probe().Detected; }

CpuLevel AllowedCpuLevel() { return std::min(Probe().Ceiling, capInForce.load(std::memory_order_relaxed)); }

std::string_view CpuLevelName(CpuLevel level)
{
    for (const NamedLevel& named : kLevels)
        if (named.Level == level) return named.Name;
    return {};
}

std::optional<CpuLevel> ParseCpuLevel(std::string_view text)
{
    for (const NamedLevel& named : kLevels)
        if (EqualNoCase(text, named.Name)) return named.Level;
    return std::nullopt;
}

CpuLevel CapCpuLevel(CpuLevel detected, const char* setting)
{
    if (setting == nullptr) return detected;
    return std::min(detected, ParseCpuLevel(setting).value_or(kTopLevel));
}

CpuLevelCap::CpuLevelCap(CpuLevel cap) : previous_(capInForce.load()) { capInForce.store(std::min(previous_, cap)); }

CpuLevelCap::~CpuLevelCap() { capInForce.store(previous_); }

}  // namespace imagesaver
