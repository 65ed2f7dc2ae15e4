// The metadata blocks of a picture file, measured from their containers'
// headers alone, so that a file with absurdly large ones can be passed over
// before any of it is parsed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace imagesaver {

// The size in bytes of the largest metadata block the file declares:
// - JPEG: the APP1 (EXIF, XMP) and APP13 (IPTC) segments before the scan,
//   added up (a reader joins the IPTC segments into one block);
// - PNG: each text, eXIf or ICC chunk;
// - WebP: each EXIF or XMP chunk;
// - HEIC and AVIF: the top-level meta box.
// A size is what the header declares, even past the file's end; other
// formats give 0.
uint64_t LargestMetadataBlock(std::span<const uint8_t> file);

}  // namespace imagesaver
