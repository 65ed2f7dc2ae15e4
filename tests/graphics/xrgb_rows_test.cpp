/*
 * Checks how 24-bit pixel rows are widened into 4-byte pixels. Each CPU level's WidenRowToXrgbAt
 * is compared with a hand-built expectation for 0 to 80 pixels from three byte offsets, and
 * WidenAreaToXrgb must place a rectangle of a bitmap at a given pixel of a pitched buffer. Bytes
 * preset to 0xEE show any write outside what should change.
 */
#include "graphics/xrgb_rows.h"

#include <gtest/gtest.h>

#include <vector>

#include "testkit/cpu_levels.h"

namespace imagesaver {
namespace {

// Every path gives the reference's bytes for every length around its 16-pixel
// rounds, from every alignment, and writes nothing past the row.
TEST(WidenRowToXrgb, EveryLevelWritesTheReferenceBytesAndNoMore)
{
    // Three spare bytes let a row of 80 pixels start at any offset from 0 to 2.
    std::vector<uint8_t> bgr(3 * 80 + 3);
    for (size_t i = 0; i < bgr.size(); ++i) bgr[i] = static_cast<uint8_t>(i * 7 + 1);
    for (CpuLevel level : RunnableCpuLevels())
        for (size_t offset : {0, 1, 2})
            for (size_t pixels = 0; pixels <= 80; ++pixels) {
                // Eight bytes past the row stay 0xEE in want, so a write beyond the last pixel
                // fails the comparison.
                std::vector<uint8_t> got(4 * pixels + 8, 0xEE), want(4 * pixels + 8, 0xEE);
                for (size_t p = 0; p < pixels; ++p)
                    for (size_t k = 0; k < 3; ++k) want[4 * p + k] = bgr[offset + 3 * p + k];
                // The fourth byte of each widened pixel must be written as 0, not left as it was.
                for (size_t p = 0; p < pixels; ++p) want[4 * p + 3] = 0;
                WidenRowToXrgbAt(level, bgr.data() + offset, got.data(), pixels);
                ASSERT_EQ(got, want) << CpuLevelName(level) << ", " << pixels << " pixels from byte " << offset;
            }
}

TEST(WidenAreaToXrgb, PlacesTheAreaAtTheGivenPixel)
{
    Bitmap24 source(5, 4);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 5; ++x)
            source.SetPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x + y)});
    const size_t pitch = 10 * 4;
    std::vector<uint8_t> target(pitch * 6, 0xEE);
    // Area {1, 2, 4, 4} is columns 1 to 3 and rows 2 to 3, three by two pixels, drawn with its top
    // left at target pixel (6, 3).
    WidenAreaToXrgb(source, {1, 2, 4, 4}, target.data(), pitch, 6, 3);
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 10; ++x) {
            const uint8_t* p = target.data() + static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4;
            const bool inside = x >= 6 && x < 9 && y >= 3 && y < 5;
            if (!inside) {
                EXPECT_EQ(p[0], 0xEE) << x << "," << y;
                continue;
            }
            // Target (6, 3) takes source (1, 2), hence the offsets 5 and 1.
            const Bgr want = source.Pixel(x - 5, y - 1);
            EXPECT_EQ(p[0], want.B);
            EXPECT_EQ(p[1], want.G);
            EXPECT_EQ(p[2], want.R);
            EXPECT_EQ(p[3], 0);
        }
}

}  // namespace
}  // namespace imagesaver
