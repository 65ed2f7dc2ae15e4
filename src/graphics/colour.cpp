#include "graphics/colour.h"

#include <iterator>

namespace imagesaver {

namespace {

// The system colours a stored colour value can name (the low byte of a
// value with the top bit set), as a current desktop shows them.
constexpr uint32_t kSystemColours[] = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000, 0x000000, 0xB4B4B4,
    0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969,
    0xE3E3E3, 0x000000, 0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0,
};

}  // namespace

std::optional<uint8_t> SystemColourIndex(int32_t stored)
{
    const uint32_t value = static_cast<uint32_t>(stored);
    if (!(value & 0x80000000u)) return std::nullopt;
    return static_cast<uint8_t>(value & 0xFF);
}

Bgr BgrOfColourRef(uint32_t colourRef)
{
    return {static_cast<uint8_t>(colourRef >> 16), static_cast<uint8_t>(colourRef >> 8),
            static_cast<uint8_t>(colourRef)};
}

Bgr ContrastingColour(Bgr colour)
{
    const int luminance = (299 * colour.R + 587 * colour.G + 114 * colour.B) / 1000;
    return luminance > 128 ? Bgr{0, 0, 0} : Bgr{255, 255, 255};
}

Bgr DefaultColourToBgr(int32_t stored)
{
    const std::optional<uint8_t> system = SystemColourIndex(stored);
    if (!system) return BgrOfColourRef(static_cast<uint32_t>(stored));
    return BgrOfColourRef(*system < std::size(kSystemColours) ? kSystemColours[*system] : 0);
}

}  // namespace imagesaver
