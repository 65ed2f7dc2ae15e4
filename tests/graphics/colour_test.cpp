#include "graphics/colour.h"

#include <gtest/gtest.h>

namespace imagesaver {
namespace {

TEST(Colour, StoredValuesDecode)
{
    struct Case {
        int32_t Stored;
        Bgr Expected;
    };
    const Case cases[] = {
        {0x0000FF, {0, 0, 255}},                                 // red lives in the low byte
        {0x123456, {0x12, 0x34, 0x56}},                          // B, G, R from high to low
        {0x01FF0000, {255, 0, 0}},                               // the top byte of a plain colour is ignored
        {static_cast<int32_t>(0x80000005), {255, 255, 255}},     // a system colour: the window's white
        {static_cast<int32_t>(0x8000000D), {0xD7, 0x78, 0x00}},  // the selection's blue
        {static_cast<int32_t>(0x800000FF), {0, 0, 0}},           // no such system colour
    };
    for (const Case& c : cases) EXPECT_EQ(DefaultColourToBgr(c.Stored), c.Expected) << std::hex << c.Stored;
    EXPECT_EQ(SystemColourIndex(static_cast<int32_t>(0x8000000F)), 15);
    EXPECT_EQ(SystemColourIndex(0x00FFFFFF), std::nullopt);
}

}  // namespace
}  // namespace imagesaver
