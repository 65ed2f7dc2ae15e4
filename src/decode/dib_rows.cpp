/*
 * Turns the stored rows of a DIB into BGRA rows, top row first. For each row asked for, DibRows
 * picks the matching stored row. It then either looks up palette indexes, packed from the high
 * bits of each byte or decoded through RleRows, or splits direct pixels into channels using one
 * Field per mask. The RLE stream is checked in the constructor. Read is const but writes a member
 * buffer holding one row of RLE indexes.
 */
#include <bit>

#include "decode/dib.h"
#include "decode/dib_rle.h"

namespace imagesaver::decode {
namespace {

// A colour field under a bit mask, scaled to 0..255.
class Field {
public:
    // The shift moves the mask's lowest set bit to bit 0; for example, mask 0x03E0 gives shift 5,
    // width 5 and max 31.
    explicit Field(uint32_t mask) : mask_(mask), shift_(mask == 0 ? 0 : std::countr_zero(mask))
    {
        const uint32_t value = mask >> shift_;
        width_ = std::bit_width(value);
        max_ = width_ >= 32 ? 0xFFFFFFFFu : (1u << width_) - 1;
    }
    bool Empty() const { return mask_ == 0; }
    uint8_t operator()(uint32_t pixel) const
    {
        if (mask_ == 0) return 0;
        const uint32_t value = (pixel & mask_) >> shift_;
        // Fields of 8 bits or more keep their top 8 bits; narrower fields are scaled with
        // rounding, so a 5-bit 31 becomes 255 and 16 becomes (4080 + 15) / 31 = 132.
        if (width_ >= 8) return static_cast<uint8_t>(value >> (width_ - 8));
        return static_cast<uint8_t>((value * 255 + max_ / 2) / max_);
    }

private:
    uint32_t mask_;
    int shift_;
    int width_ = 0;
    uint32_t max_ = 0;
};

uint32_t LoadPixel(const uint8_t* p, uint16_t bits)
{
    // Pixels are little-endian; 16-bit pixels take two bytes and any other depth takes four.
    if (bits == 16) return uint32_t{p[0]} | uint32_t{p[1]} << 8;
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

}  // namespace

DibRows::DibRows(const char* format, Bytes dib, const DibFormat& dibFormat, bool keepAlpha)
    : pixels_(dib.subspan(dibFormat.PixelOffset)), format_(dibFormat), keepAlpha_(keepAlpha)
{
    if (format_.Compression != kDibRle8 && format_.Compression != kDibRle4) return;
    // RleRows walks the whole stream at this point, so a broken RLE stream fails when DibRows is
    // built.
    rle_.emplace(format, pixels_, format_.Width, format_.Height, format_.Compression == kDibRle4);
    indexes_.resize(static_cast<size_t>(format_.Width));
}

void DibRows::Read(int32_t y, uint8_t* bgra) const
{
    // Bottom-up DIBs store the last row first: with a height of 100, y 0 reads stored row 99.
    const auto stored = static_cast<size_t>(format_.TopDown ? y : format_.Height - 1 - y);
    if (rle_) {
        rle_->Read(static_cast<int32_t>(stored), indexes_.data());
        const uint8_t* indexes = indexes_.data();
        for (int32_t x = 0; x < format_.Width; ++x, bgra += 4) {
            const Bgr c = format_.Palette[indexes[x]];
            // RLE pixels are always opaque.
            bgra[0] = c.B, bgra[1] = c.G, bgra[2] = c.R, bgra[3] = 255;
        }
        return;
    }
    const uint8_t* row = pixels_.data() + stored * format_.Stride;
    if (format_.Bits <= 8)
        ReadIndexed(row, bgra);
    else
        ReadDirect(row, bgra);
}

void DibRows::ReadIndexed(const uint8_t* row, uint8_t* bgra) const
{
    const int bits = format_.Bits, perByte = 8 / bits, mask = (1 << bits) - 1;
    for (int32_t x = 0; x < format_.Width; ++x, bgra += 4) {
        // Pixels fill each byte from the high bits: at 4 bits, x 0 takes shift 4 and x 1 takes
        // shift 0.
        const int shift = 8 - bits * (x % perByte + 1);
        const Bgr c = format_.Palette[(row[x / perByte] >> shift) & mask];
        bgra[0] = c.B, bgra[1] = c.G, bgra[2] = c.R, bgra[3] = 255;
    }
}

void DibRows::ReadDirect(const uint8_t* row, uint8_t* bgra) const
{
    // 24-bit pixels are already B, G, R bytes and use no masks.
    if (format_.Bits == 24) {
        for (int32_t x = 0; x < format_.Width; ++x, row += 3, bgra += 4) {
            bgra[0] = row[0], bgra[1] = row[1], bgra[2] = row[2], bgra[3] = 255;
        }
        return;
    }
    const Field red(format_.Masks[0]), green(format_.Masks[1]), blue(format_.Masks[2]), alpha(format_.Masks[3]);
    // Alpha comes from the mask only for 32-bit pixels with a nonzero alpha mask when the caller
    // asked to keep it; otherwise every pixel is opaque.
    const bool useAlpha = keepAlpha_ && format_.Bits == 32 && !alpha.Empty();
    const int step = format_.Bits / 8;
    for (int32_t x = 0; x < format_.Width; ++x, row += step, bgra += 4) {
        const uint32_t pixel = LoadPixel(row, format_.Bits);
        bgra[0] = blue(pixel), bgra[1] = green(pixel), bgra[2] = red(pixel);
        bgra[3] = useAlpha ? alpha(pixel) : 255;
    }
}

}  // namespace imagesaver::decode
