// The processor level: what IMAGESAVER_CPU_LEVEL makes of it, and the caps,
// which only ever lower it.
#include "base/cpu_features.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "testkit/cpu_levels.h"

namespace imagesaver {
namespace {

// The lower of the detected and named levels wins; names match regardless of case, and anything
// else, spaces included, leaves the detected level.
TEST(CpuLevel, TheSettingOnlyLowersTheDetectedLevel)
{
    using enum CpuLevel;
    struct Case {
        CpuLevel detected;
        const char* setting;
        CpuLevel expected;
    };
    const Case cases[] = {
        {Avx512, nullptr, Avx512},  // not set
        {Avx512, "scalar", Scalar},
        {Avx512, "SSE2", Sse2},
        {Avx512, "Ssse3", Ssse3},
        {Avx512, "sse4.1", Sse41},
        {Avx512, "AVX2", Avx2},
        {Avx512, "avx512", Avx512},
        {Sse41, "avx512", Sse41},  // never raised
        {Scalar, "sse2", Scalar},
        {Avx2, "sse4.1", Sse41},
        // Anything else is ignored.
        {Avx2, "", Avx2},
        {Avx2, "sse41", Avx2},
        {Avx2, "avx", Avx2},
        {Avx2, " sse2", Avx2},
        {Avx2, "sse2 ", Avx2},
        {Avx2, "0", Avx2},
    };
    // The streamed setting and detected level name the failing case.
    for (const Case& c : cases)
        EXPECT_EQ(CapCpuLevel(c.detected, c.setting), c.expected)
            << (c.setting ? c.setting : "(not set)") << " on " << CpuLevelName(c.detected);
}

TEST(CpuLevel, AllowedLevelIsTheDetectedOneUnderTheSetting)
{
    // With no cap alive, the allowed level must equal the environment setting applied to
    // detection.
    EXPECT_EQ(AllowedCpuLevel(), CapCpuLevel(DetectedCpuLevel(), std::getenv("IMAGESAVER_CPU_LEVEL")));
#if defined(__x86_64__)
    // On x86-64, SSE2 is always expected to be detected.
    EXPECT_GE(DetectedCpuLevel(), CpuLevel::Sse2);
#endif
}

TEST(CpuLevel, CapsLowerTheLevelWhileTheyLive)
{
    const CpuLevel top = AllowedCpuLevel();
    for (CpuLevel level : RunnableCpuLevels()) {
        // Each cap lives one iteration, so every iteration starts again from top, and each
        // runnable level is expected not to exceed it.
        const CpuLevelCap cap(level);
        EXPECT_EQ(AllowedCpuLevel(), level);
    }
    {
        const CpuLevelCap cap(CpuLevel::Scalar);
        {
            // Nested caps keep the lowest: the inner Avx512 cap does not lift the outer Scalar
            // one, and when it ends Scalar stays in force.
            const CpuLevelCap higher(CpuLevel::Avx512);
            EXPECT_EQ(AllowedCpuLevel(), CpuLevel::Scalar) << "a cap never raises the level";
        }
        EXPECT_EQ(AllowedCpuLevel(), CpuLevel::Scalar);
    }
    EXPECT_EQ(AllowedCpuLevel(), top);
    // A cap above the current level, alive until the test ends, changes nothing.
    const CpuLevelCap above(CpuLevel::Avx512);
    EXPECT_EQ(AllowedCpuLevel(), top);
}

}  // namespace
}  // namespace imagesaver
