// Scaling a picture to an exact size for display: an area average (each
// target pixel is the mean of the source area it covers, partly covered
// pixels weighted by their share) when shrinking, bilinear when enlarging.
// The transitions' own scaled copies stay nearest-pixel (stretch.h); this is
// for fitting photos, which would shimmer and alias with dropped pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/bitmap.h"

namespace imagesaver {

// Shrinks a picture that arrives row by row, top row first, to width x
// height (each at most the source's), keeping only a few rows in memory.
class AreaShrinker {
public:
    AreaShrinker(int32_t sourceWidth, int32_t sourceHeight, int32_t width, int32_t height);
    // Adds source row `y` (the rows must come in order, each once): width * 3 bytes B, G, R.
    void AddRow(const uint8_t* bgr);
    // The result; complete once every source row has been added.
    Bitmap24& Result() { return result_; }

private:
    struct Share {
        int32_t Target;   // the first target pixel the source pixel falls on
        uint32_t Weight;  // its weight there, of kUnit; the rest goes to Target + 1
    };
    static std::vector<Share> Shares(int32_t sourceLength, int32_t length);
    void EmitRow(int32_t y);

    int32_t sourceWidth_, sourceHeight_;
    Bitmap24 result_;
    std::vector<Share> columns_, rows_;
    std::vector<uint64_t> columnTotals_, rowTotals_;  // the weight each target column/row receives
    std::vector<uint32_t> across_;                    // one source row, shrunk across
    std::vector<uint64_t> current_, next_;            // the target row being summed, and the one after it
    int32_t sourceRow_ = 0;
    int32_t targetRow_ = 0;
};

// `source` scaled to width x height: area average where an axis shrinks,
// bilinear where it grows.
Bitmap24 ResizePicture(const Bitmap24& source, int32_t width, int32_t height);

}  // namespace imagesaver
