// Run-length encoded DIB pixels (RLE8 and RLE4), read row by row without
// expanding the whole bitmap: the stream is checked once up front, noting where
// each stored row's pixels start, and each row is decoded again from there.
#pragma once

#include <cstdint>
#include <vector>

#include "decode/formats.h"

namespace imagesaver::decode {

class RleRows {
public:
    // Fails when the data runs past a stored row (the width padded to 32 bits) or the bitmap, or ends
    // before its end-of-bitmap mark.
    RleRows(const char* format, Bytes data, int32_t width, int32_t height, bool fourBits);

    // The palette indexes of stored row `row` (0 = first in the data); pixels the data does not reach
    // take index 0.
    void Read(int32_t row, uint8_t* indexes) const;

private:
    struct RowStart {
        size_t Position = 0;  // the first operation writing into the row
        int32_t X = 0;
        bool Entered = false;
    };

    const char* format_;
    Bytes data_;
    int32_t width_, height_;
    bool fourBits_;
    std::vector<RowStart> rows_;
};

}  // namespace imagesaver::decode
