// WebP through libwebp: a still picture is decoded incrementally, its data fed
// in chunks with a look at the cancel flag between them, and scaled by the
// library while it decodes when it will be shown smaller. An animation shows
// its first frame on its canvas. The demuxer finds the EXIF chunk.
#include <webp/decode.h>
#include <webp/demux.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "decode/formats.h"

namespace imagesaver::decode {

namespace {

// The format name passed to every Fail in this file, so each WebP error reads the same way.
constexpr const char* kFormat = "WebP";
constexpr size_t kFeedChunk = 64 * 1024;  // bytes fed to the decoder between looks at the cancel flag

// Lets a unique_ptr free a demuxer with WebPDemuxDelete, so every exit path, a throw included,
// releases it.
struct DemuxDelete {
    void operator()(WebPDemuxer* demux) const { WebPDemuxDelete(demux); }
};
using Demuxer = std::unique_ptr<WebPDemuxer, DemuxDelete>;

// The handle is empty when the library cannot parse the container, and callers test it before use.
Demuxer Demux(Bytes bytes)
{
    const WebPData data{bytes.data(), bytes.size()};
    return Demuxer(WebPDemux(&data));
}

// Any header status other than VP8_STATUS_OK counts as not WebP. The claimed size is then checked
// against the limits before a decoder or buffer exists for it.
WebPBitstreamFeatures Features(Bytes bytes)
{
    WebPBitstreamFeatures features{};
    if (WebPGetFeatures(bytes.data(), bytes.size(), &features) != VP8_STATUS_OK) Fail(kFormat, "not a WebP picture");
    CheckPictureSize(kFormat, features.width, features.height);
    return features;
}

// A still picture decoded into the library's own buffer, B, G, R (and A).
class StillPicture {
public:
    // Decodes `data` (a whole file, or an animation frame's bitstream) at width x height.
    StillPicture(Bytes data, bool alpha, int32_t width, int32_t height, bool scaled, const DecodeOptions& options)
    {
        if (!WebPInitDecoderConfig(&config_)) Fail(kFormat, "library version mismatch");
        config_.output.colorspace = alpha ? MODE_BGRA : MODE_BGR;
        // With scaling off the library decodes at the stored size, so callers then pass the stored
        // size as width x height. The check after Feed holds in both cases.
        config_.options.use_scaling = scaled ? 1 : 0;
        config_.options.scaled_width = width;
        config_.options.scaled_height = height;
        // Feed runs before channels_ is set. If it throws, the already built config_ is still
        // destroyed and frees any partial output.
        Feed(data, options);
        if (config_.output.width != width || config_.output.height != height) Fail(kFormat, "unexpected output size");
        channels_ = alpha ? 4 : 3;
    }
    StillPicture(const StillPicture&) = delete;
    StillPicture& operator=(const StillPicture&) = delete;

    int Channels() const { return channels_; }
    // Rows are addressed by the output stride, not by width times channels. y must lie in
    // 0..height-1.
    const uint8_t* Row(int32_t y) const
    {
        return config_.output.u.RGBA.rgba + static_cast<size_t>(y) * static_cast<size_t>(config_.output.u.RGBA.stride);
    }

private:
    void Feed(Bytes data, const DecodeOptions& options)
    {
        // The decoder starts with no data and writes into config_.output. The picture therefore
        // outlives the decoder that owner deletes on return.
        WebPIDecoder* decoder = WebPIDecode(nullptr, 0, &config_);
        if (!decoder) Fail(kFormat, "cannot start decoding");
        const std::unique_ptr<WebPIDecoder, void (*)(WebPIDecoder*)> owner(decoder, WebPIDelete);
        VP8StatusCode status = VP8_STATUS_SUSPENDED;
        // Feeds up to kFeedChunk bytes at a time until the status leaves SUSPENDED. For example, a
        // 150 KiB file goes in as 64, 64 and 22 KiB, with a cancel check before each. Empty data
        // skips the loop and ends as truncated.
        for (size_t at = 0; at < data.size() && status == VP8_STATUS_SUSPENDED; at += kFeedChunk) {
            CheckCancel(options);
            status = WebPIAppend(decoder, data.data() + at, std::min(kFeedChunk, data.size() - at));
        }
        // All bytes were given and the decoder still wants more.
        if (status == VP8_STATUS_SUSPENDED) Fail(kFormat, "truncated");
        if (status != VP8_STATUS_OK) Fail(kFormat, "corrupt data");
    }

    // Frees the decoded picture, also when the constructor fails.
    struct Config : WebPDecoderConfig {
        // Zero-initialises the base, so the destructor has an empty buffer to free if construction
        // throws before anything is decoded.
        Config() : WebPDecoderConfig{} {}
        ~Config() { WebPFreeDecBuffer(&output); }
        Config(const Config&) = delete;
        Config& operator=(const Config&) = delete;
    };

    Config config_;
    // 3 for MODE_BGR output, 4 for MODE_BGRA. EmitRows relies on this to step through a row.
    int channels_ = 3;
};

// Emits `picture`'s rows, with alpha blended onto the background.
void EmitRows(const StillPicture& picture, int32_t width, int32_t height, Bgr background, RowSink& sink)
{
    // Used only for alpha rows; three-channel rows go to the sink straight from the library's
    // buffer.
    std::vector<uint8_t> bgr(static_cast<size_t>(width) * 3);
    sink.Begin(width, height);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* in = picture.Row(y);
        if (picture.Channels() == 3) {
            sink.Row(y, in);
            continue;
        }
        for (int32_t x = 0; x < width; ++x, in += 4) {
            bgr[x * 3 + 0] = Blend(in[0], in[3], background.B);
            bgr[x * 3 + 1] = Blend(in[1], in[3], background.G);
            bgr[x * 3 + 2] = Blend(in[2], in[3], background.R);
        }
        sink.Row(y, bgr.data());
    }
}

// An animation's first frame, placed on its canvas of the background colour.
void DecodeFirstFrame(Bytes bytes, const WebPBitstreamFeatures& canvas, const DecodeOptions& options, RowSink& sink)
{
    // The demux API numbers frames from 1, so 1 is the first frame.
    const Demuxer demux = Demux(bytes);
    WebPIterator frame{};
    if (!demux || !WebPDemuxGetFrame(demux.get(), 1, &frame)) Fail(kFormat, "animation without frames");
    const std::unique_ptr<WebPIterator, void (*)(WebPIterator*)> release(&frame, WebPDemuxReleaseIterator);
    // Keeps every write into the canvas row in bounds. For example, on a 100-wide canvas a frame
    // at x 90 with width 20 ends at 110 and fails.
    if (frame.x_offset < 0 || frame.y_offset < 0 || frame.width <= 0 || frame.height <= 0 ||
        frame.x_offset + frame.width > canvas.width || frame.y_offset + frame.height > canvas.height)
        Fail(kFormat, "frame outside its canvas");
    // Decoded unscaled and always with alpha, so each frame row has 4 bytes a pixel, as the loop
    // below steps. MinWidth is ignored for animations.
    const StillPicture picture(Bytes(frame.fragment.bytes, frame.fragment.size), true, frame.width, frame.height,
                               false, options);
    const Bgr bg = options.Background;
    std::vector<uint8_t> row(static_cast<size_t>(canvas.width) * 3);
    sink.Begin(canvas.width, canvas.height);
    for (int32_t y = 0; y < canvas.height; ++y) {
        // Each row is first refilled with the background, since the frame may cover only part of
        // the canvas.
        for (int32_t x = 0; x < canvas.width; ++x) row[x * 3] = bg.B, row[x * 3 + 1] = bg.G, row[x * 3 + 2] = bg.R;
        if (y >= frame.y_offset && y < frame.y_offset + frame.height) {
            const uint8_t* in = picture.Row(y - frame.y_offset);
            uint8_t* out = row.data() + static_cast<size_t>(frame.x_offset) * 3;
            for (int32_t x = 0; x < frame.width; ++x, in += 4, out += 3) {
                out[0] = Blend(in[0], in[3], bg.B);
                out[1] = Blend(in[1], in[3], bg.G);
                out[2] = Blend(in[2], in[3], bg.R);
            }
        }
        sink.Row(y, row.data());
    }
}

uint8_t WebpOrientation(Bytes bytes)
{
    const Demuxer demux = Demux(bytes);
    // Returns 1 (as stored) when the container cannot be parsed or has no EXIF chunk, so a missing
    // orientation never fails a size read.
    if (!demux || !(WebPDemuxGetI(demux.get(), WEBP_FF_FORMAT_FLAGS) & EXIF_FLAG)) return 1;
    WebPChunkIterator chunk{};
    if (!WebPDemuxGetChunk(demux.get(), "EXIF", 1, &chunk)) return 1;
    const uint8_t orientation = ExifOrientation(Bytes(chunk.chunk.bytes, chunk.chunk.size));
    WebPDemuxReleaseChunkIterator(&chunk);
    return orientation;
}

}  // namespace

PictureSize WebpSize(Bytes bytes)
{
    const WebPBitstreamFeatures features = Features(bytes);
    // Elements of a braced initializer are evaluated left to right, so a non-WebP file fails in
    // Features before the demuxer is tried.
    return {features.width, features.height, WebpOrientation(bytes)};
}

void DecodeWebp(Bytes bytes, const DecodeOptions& options, RowSink& sink)
{
    const WebPBitstreamFeatures features = Features(bytes);
    if (features.has_animation) return DecodeFirstFrame(bytes, features, options, sink);
    int32_t width = features.width, height = features.height;
    // Scales only when both minimums are set, neither exceeds the stored side, and at least one is
    // smaller. For a 4000x3000 picture, 1000x750 decodes at 1000x750. 5000x750 decodes at full
    // size, since it would enlarge the width, and so does 4000x3000.
    const bool scaled = options.MinWidth > 0 && options.MinHeight > 0 && options.MinWidth <= width &&
                        options.MinHeight <= height && (options.MinWidth < width || options.MinHeight < height);
    if (scaled) width = options.MinWidth, height = options.MinHeight;
    const StillPicture picture(bytes, features.has_alpha != 0, width, height, scaled, options);
    EmitRows(picture, width, height, options.Background, sink);
}

}  // namespace imagesaver::decode
