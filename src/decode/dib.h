// Device-independent bitmaps: the pixel part of BMP files and of icon images.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "decode/dib_rle.h"
#include "decode/formats.h"

namespace imagesaver::decode {

enum DibCompression : uint32_t { kDibRgb = 0, kDibRle8 = 1, kDibRle4 = 2, kDibBitFields = 3, kDibAlphaBitFields = 6 };

struct DibFormat {
    int32_t Width = 0, Height = 0;  // Height: the picture's, positive
    bool TopDown = false;
    uint16_t Bits = 0;
    uint32_t Compression = kDibRgb;
    std::array<uint32_t, 4> Masks{};  // red, green, blue, alpha (16 and 32 bits)
    std::array<Bgr, 256> Palette{};   // entries the file does not hold stay black
    size_t PixelOffset = 0;           // from the start of the DIB header
    size_t Stride = 0;                // bytes per stored row when uncompressed
};

// Reads the header at the start of `dib`. `pixelOffset` is where the pixels start (from a BMP file
// header); without it they follow the palette. An icon image stores twice its height (`halfHeight`).
// Checks the size limits, and for uncompressed pixels that they lie inside `dib`.
DibFormat ReadDibFormat(const char* format, Bytes dib, std::optional<size_t> pixelOffset, bool halfHeight);

// Gives the rows of a DIB top first as B,G,R,A; A is 255 unless `keepAlpha` (32 bits only).
class DibRows {
public:
    DibRows(const char* format, Bytes dib, const DibFormat& dibFormat, bool keepAlpha);
    void Read(int32_t y, uint8_t* bgra) const;

private:
    void ReadIndexed(const uint8_t* row, uint8_t* bgra) const;
    void ReadDirect(const uint8_t* row, uint8_t* bgra) const;

    Bytes pixels_;
    DibFormat format_;
    bool keepAlpha_;
    std::optional<RleRows> rle_;
    mutable std::vector<uint8_t> indexes_;  // one RLE row
};

}  // namespace imagesaver::decode
