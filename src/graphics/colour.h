// Colour values as the settings file and the controls store them: 0x00BBGGRR
// (red in the low byte), or, with the top bit set, a system colour whose
// index is the low byte. This is the one place that tells the two apart.
#pragma once

#include <cstdint>
#include <optional>

#include "graphics/bitmap.h"

namespace imagesaver {

// The system colour a stored value names; nothing for a plain colour.
std::optional<uint8_t> SystemColourIndex(int32_t stored);

// A plain 0x00BBGGRR colour as pixel bytes (the top byte is ignored).
Bgr BgrOfColourRef(uint32_t colourRef);

// The stored value as pixel bytes, system colours as a current desktop shows
// them by default (an index the system does not have is black). A platform
// with live system colours looks them up itself (ControlParent::ColorToBgr).
Bgr DefaultColourToBgr(int32_t stored);

// Black for a light colour, white for a dark one: text or an outline that reads on it.
Bgr ContrastingColour(Bgr colour);

}  // namespace imagesaver
