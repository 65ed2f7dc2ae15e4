#include "decode/dib_rle.h"

#include <algorithm>

namespace imagesaver::decode {
namespace {

// The decoder's place: in the data, and in the bitmap.
struct RleState {
    size_t Position = 0;
    int32_t X = 0, Y = 0;
};

// Pixel `i` of a run of `value`: RLE4 alternates its high and low nibble.
uint8_t RunIndex(uint8_t value, int32_t i, bool fourBits)
{
    if (!fourBits) return value;
    return (i & 1) == 0 ? value >> 4 : value & 0x0F;
}

// A row's runs may reach past the bitmap's width up to its stored row's
// padding (a row of 4 bytes at a time), as some writers encode whole stored
// rows; the pixels past the width are dropped.
int32_t PaddedWidth(int32_t width, bool fourBits)
{
    const int64_t bits = static_cast<int64_t>(width) * (fourBits ? 4 : 8);
    return static_cast<int32_t>((bits + 31) / 32 * 32 / (fourBits ? 4 : 8));
}

class RleStepper {
public:
    RleStepper(const char* format, Bytes data, int32_t width, int32_t height, bool fourBits)
        : format_(format), data_(data), width_(PaddedWidth(width, fourBits)), height_(height), fourBits_(fourBits)
    {
    }

    // Carries out one operation; `put(x, index)` receives the pixels of row s.Y, x up to the padded
    // width. False at the end mark.
    template <typename Put>
    bool Step(RleState& s, Put put) const
    {
        const uint8_t count = Next(s), value = Next(s);
        if (count > 0) {
            Reserve(s, count);
            for (int32_t i = 0; i < count; ++i) put(s.X++, RunIndex(value, i, fourBits_));
        } else if (value == 0) {
            s.X = 0, ++s.Y;
        } else if (value == 1) {
            return false;
        } else if (value == 2) {
            const uint8_t dx = Next(s), dy = Next(s);
            if (dx > width_ - s.X || dy > height_ - s.Y) Fail(format_, "RLE delta past the bitmap");
            s.X += dx, s.Y += dy;
        } else {
            Reserve(s, value);
            uint8_t packed = 0;
            for (int32_t i = 0; i < value; ++i) {
                if (!fourBits_ || (i & 1) == 0) packed = Next(s);
                put(s.X++, RunIndex(packed, i, fourBits_));
            }
            s.Position += s.Position & 1;  // absolute runs end on a 16-bit boundary
        }
        return true;
    }

private:
    uint8_t Next(RleState& s) const
    {
        if (s.Position >= data_.size()) Fail(format_, "RLE data ends before its end mark");
        return data_[s.Position++];
    }
    void Reserve(const RleState& s, int32_t count) const
    {
        if (s.Y >= height_ || count > width_ - s.X) Fail(format_, "RLE run past the bitmap");
    }

    const char* format_;
    Bytes data_;
    int32_t width_, height_;
    bool fourBits_;
};

}  // namespace

RleRows::RleRows(const char* format, Bytes data, int32_t width, int32_t height, bool fourBits)
    : format_(format), data_(data), width_(width), height_(height), fourBits_(fourBits)
{
    const RleStepper stepper(format, data, width, height, fourBits);
    rows_.resize(static_cast<size_t>(height));
    RleState s;
    for (;;) {
        const RleState before = s;
        if (before.Y < height && !rows_[static_cast<size_t>(before.Y)].Entered) {
            rows_[static_cast<size_t>(before.Y)] = {before.Position, before.X, true};
        }
        if (!stepper.Step(s, [](int32_t, uint8_t) {})) break;
    }
}

void RleRows::Read(int32_t row, uint8_t* indexes) const
{
    std::fill(indexes, indexes + width_, uint8_t{0});
    const RowStart& start = rows_[static_cast<size_t>(row)];
    if (!start.Entered) return;
    const RleStepper stepper(format_, data_, width_, height_, fourBits_);
    RleState s{start.Position, start.X, row};
    const int32_t width = width_;
    while (s.Y == row && stepper.Step(s, [indexes, width](int32_t x, uint8_t index) {
        if (x < width) indexes[x] = index;
    })) {
    }
}

}  // namespace imagesaver::decode
