#include "graphics/row_blend.h"

#include <gtest/gtest.h>

#include <vector>

#include "testkit/cpu_levels.h"

namespace imagesaver {
namespace {

// Every path gives the rule's bytes for the weights at both ends and between,
// for every length around its 16- and 32-byte rounds, and writes nothing past
// the row.
TEST(BlendRows, EveryLevelWritesTheRulesBytesAndNoMore)
{
    std::vector<uint8_t> a(80), b(80);
    for (size_t i = 0; i < a.size(); ++i) {
        a[i] = static_cast<uint8_t>(i * 37 + 11);
        b[i] = static_cast<uint8_t>(255 - i * 13);
    }
    a[5] = 255, b[5] = 255;  // the largest sum
    for (CpuLevel level : RunnableCpuLevels())
        for (uint32_t weight : {0u, 1u, 100u, 128u, 255u, 256u})
            for (size_t bytes = 0; bytes <= 70; ++bytes) {
                std::vector<uint8_t> got(bytes + 8, 0xEE), want(bytes + 8, 0xEE);
                for (size_t i = 0; i < bytes; ++i)
                    want[i] = static_cast<uint8_t>((a[i] * (256 - weight) + b[i] * weight + 128) >> 8);
                BlendRowsAt(level, a.data(), b.data(), weight, got.data(), bytes);
                ASSERT_EQ(got, want) << CpuLevelName(level) << ", weight " << weight << ", " << bytes << " bytes";
            }
}

}  // namespace
}  // namespace imagesaver
