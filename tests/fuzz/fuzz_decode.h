// What every fuzz target does with its input: read the size, then decode
// twice (full size and DCT-scaled) into a sink that checks the row protocol
// and, when the decode succeeds, that every row arrived.
// PictureDecodeError is the expected way to fail; anything else is a finding.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "decode/picture_decode.h"

namespace imagesaver {

class FuzzSink final : public RowSink {
public:
    void Begin(int32_t width, int32_t height) override
    {
        if (begun_ || width <= 0 || height <= 0) std::abort();
        begun_ = true, width_ = width, height_ = height;
    }
    void Row(int32_t y, const uint8_t* bgr) override
    {
        if (!begun_ || y != next_ || y >= height_) std::abort();
        ++next_;
        // Touch the whole row so that the sanitizers check its size.
        uint8_t sum = 0;
        for (size_t i = 0; i < static_cast<size_t>(width_) * 3; ++i) sum = static_cast<uint8_t>(sum + bgr[i]);
        checksum_ += sum;
    }
    // A decode that succeeded delivered the picture whole: begun, every row.
    void CheckComplete() const
    {
        if (!begun_ || next_ != height_) std::abort();
    }

private:
    bool begun_ = false;
    int32_t width_ = 0, height_ = 0, next_ = 0;
    uint32_t checksum_ = 0;
};

inline int FuzzDecode(PictureFormat format, const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);  // exact size, so reads past it are caught
    try {
        ReadPictureSize(format, bytes);
    } catch (const PictureDecodeError&) {
    }
    for (const DecodeOptions& options : {DecodeOptions{{1, 2, 3}}, DecodeOptions{{4, 5, 6}, 100, 50}}) {
        try {
            FuzzSink sink;
            DecodePicture(format, bytes, options, sink);
            sink.CheckComplete();
        } catch (const PictureDecodeError&) {
        }
    }
    return 0;
}

}  // namespace imagesaver
