// CRC-32 (the IEEE polynomial, as zip and PNG use), for the place table's checksum.
#pragma once

#include <cstdint>
#include <span>

namespace imagesaver {

uint32_t Crc32(std::span<const uint8_t> bytes);

}  // namespace imagesaver
