// The scans of a JPEG file, counted from its marker structure in the bytes alone, so that what
// its decode will cost is known before the library allocates anything for it.
#pragma once

#include <cstdint>
#include <span>

#include "decode/formats.h"

namespace imagesaver::decode {

// A component of the frame: its identifier (as a scan header names it) and its blocks.
struct JpegComponentBlocks {
    int Id = 0;
    uint64_t Blocks = 0;
};

struct JpegScanCount {
    int Scans = 0;
    uint64_t Blocks = 0;  // each scan's blocks: those of the components it lists
};

// Walks the segments by their lengths from the start of the file to its end of image (or of the
// bytes), skipping each scan's entropy-coded data to the next marker as the library does, and
// counts every scan header met. Whatever lies inside a segment (an EXIF thumbnail in APP1) is
// skipped with it. Scans naming no component of the frame add no blocks.
JpegScanCount CountJpegScans(Bytes bytes, std::span<const JpegComponentBlocks> components);

}  // namespace imagesaver::decode
