// One MPEG audio stream decoded by libmpg123 into interleaved signed 16-bit
// samples at the stream's own rate and channel count.
#pragma once

#include "byte_source.h"

#include <cstdint>
#include <memory>

struct mpg123_handle_struct;

namespace imagesaver::mpegdll {

struct PcmFormat {
    long rate = 0;
    int channels = 0;
};

class Decoder {
public:
    // Opens the stream in `source` (which must outlive the decoder). A seekable
    // source is scanned for its exact length (encoder delay and padding left
    // out); a nonseekable one gets an estimate from its size. Null when the
    // bytes are no MPEG audio.
    static std::unique_ptr<Decoder> Open(ByteSource& source);
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    PcmFormat Format() const { return format_; }
    int64_t LengthSamples() const { return length_; }  // per channel; -1 unknown
    int BitrateKbps() const { return bitrate_; }
    int Layer() const { return layer_; }
    bool Seekable() const { return source_.Seekable(); }

    // Moves to sample `sample` (per channel). A nonseekable source is started
    // again when the target lies behind, and read forward to it.
    bool SeekSample(int64_t sample);
    // Decodes up to `maxFrames` frames; answers the frames decoded, 0 at the end, -1 on an error.
    int64_t Read(int16_t* out, int64_t maxFrames);

private:
    explicit Decoder(ByteSource& source) : source_(source) {}
    bool OpenStream();
    bool SkipTo(int64_t sample);

    struct HandleDeleter {
        void operator()(mpg123_handle_struct* handle) const;
    };
    ByteSource& source_;
    std::unique_ptr<mpg123_handle_struct, HandleDeleter> handle_;
    PcmFormat format_;
    int64_t length_ = -1;
    int64_t position_ = 0;
    int bitrate_ = 0;
    int layer_ = 0;
};

}  // namespace imagesaver::mpegdll
