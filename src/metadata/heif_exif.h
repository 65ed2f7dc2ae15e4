// The EXIF block of a HEIC or AVIF file, through libheif: exiv2 0.27 finds
// the EXIF item of some writers' files (libheif's own among them) but not of
// others.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace imagesaver {

// The TIFF data (from its byte-order mark) of the primary image's first EXIF
// block, pointing into `exif`, which it fills. Empty when the file is not
// HEIF, has no EXIF block, or holds one larger than `limit` bytes.
std::span<const uint8_t> HeifExifBlock(std::span<const uint8_t> file, size_t limit, std::vector<uint8_t>& exif);

}  // namespace imagesaver
