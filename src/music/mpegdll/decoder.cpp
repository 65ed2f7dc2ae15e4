// libmpg123 reading through our ByteSource (mpg123_replace_reader_handle), so
// files and the caller's streams take the same road and file names stay in
// the system's narrow form.
#include "decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <array>
#include <mutex>

namespace imagesaver::mpegdll {
namespace {

mpg123_ssize_t ReadBytes(void* source, void* buffer, size_t size)
{
    // mpg123 passes back the handle given to mpg123_open_handle, which is the ByteSource itself.
    return static_cast<mpg123_ssize_t>(static_cast<ByteSource*>(source)->Read(buffer, size));
}

off_t SeekBytes(void* source, off_t offset, int whence)
{
    // A -1 from the source comes back as -1, which mpg123 takes as a failed seek.
    return static_cast<off_t>(static_cast<ByteSource*>(source)->Seek(offset, whence));
}

// Asks for signed 16-bit output at every rate, mono or stereo, and no chatter on stderr.
bool Configure(mpg123_handle* handle)
{
    // MPG123_GAPLESS is what leaves the encoder delay and padding out of the output and the
    // length.
    if (mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0) != MPG123_OK) return false;
    // All formats are cleared and then only signed 16-bit is enabled at every supported rate, so
    // the output is 16-bit whatever the stream holds.
    if (mpg123_format_none(handle) != MPG123_OK) return false;
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i) {
        if (mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK)
            return false;
    }
    // No cleanup procedure is given, because the ByteSource belongs to the caller.
    return mpg123_replace_reader_handle(handle, ReadBytes, SeekBytes, nullptr) == MPG123_OK;
}

}  // namespace

void Decoder::HandleDeleter::operator()(mpg123_handle_struct* handle) const { mpg123_delete(handle); }

std::unique_ptr<Decoder> Decoder::Open(ByteSource& source)
{
    static std::once_flag initialised;
    // mpg123_init must run before the first handle; call_once runs it once per process even when
    // decoders are opened from several threads.
    std::call_once(initialised, [] { mpg123_init(); });
    std::unique_ptr<Decoder> decoder(new Decoder(source));
    // Any failure in OpenStream gives null.
    if (!decoder->OpenStream()) return nullptr;
    return decoder;
}

Decoder::~Decoder() = default;

bool Decoder::OpenStream()
{
    int error = MPG123_OK;
    // OpenStream also reopens a restarted nonseekable source; the reset deletes the earlier handle
    // first.
    handle_.reset(mpg123_new(nullptr, &error));
    if (!handle_ || !Configure(handle_.get())) return false;
    if (mpg123_open_handle(handle_.get(), &source_) != MPG123_OK) return false;
    if (!source_.Seekable()) {
        const int64_t size = source_.Size();
        // A nonseekable source cannot be scanned, so its byte size is given to mpg123, which
        // estimates the length from it.
        if (size > 0) mpg123_set_filesize(handle_.get(), static_cast<off_t>(size));
    }
    int encoding = 0;
    if (mpg123_getformat(handle_.get(), &format_.rate, &format_.channels, &encoding) != MPG123_OK) return false;
    // Only mono or stereo at a positive rate is accepted, as Configure set up.
    if (format_.rate <= 0 || format_.channels < 1 || format_.channels > 2) return false;
    // mpg123_scan reads through the whole seekable stream to count its exact length.
    if (source_.Seekable() && mpg123_scan(handle_.get()) != MPG123_OK) return false;
    const off_t length = mpg123_length(handle_.get());
    length_ = length >= 0 ? static_cast<int64_t>(length) : -1;
    mpg123_frameinfo2 info{};
    if (mpg123_info2(handle_.get(), &info) == MPG123_OK) {
        bitrate_ = info.bitrate;
        layer_ = info.layer;
    }
    // position_ counts frames decoded since the stream was opened.
    position_ = 0;
    return true;
}

bool Decoder::SeekSample(int64_t sample)
{
    sample = std::max<int64_t>(sample, 0);
    if (source_.Seekable()) {
        const off_t reached = mpg123_seek(handle_.get(), static_cast<off_t>(sample), SEEK_SET);
        if (reached < 0) return false;
        position_ = reached;
        return true;
    }
    // Behind the target on a nonseekable source, the source is restarted and the decoder reopened:
    // at 50000 with a target of 10000, position_ returns to 0 and 10000 frames are decoded and
    // thrown away.
    if (sample < position_ && !(source_.Restart() && OpenStream())) return false;
    return SkipTo(sample);
}

bool Decoder::SkipTo(int64_t sample)
{
    std::array<int16_t, 4096> scratch{};
    // The 4096-sample scratch holds 2048 stereo or 4096 mono frames per read.
    const int64_t frames = static_cast<int64_t>(scratch.size()) / format_.channels;
    while (position_ < sample) {
        // Each read asks for no more than the distance left, so position_ stops exactly on the
        // target.
        const int64_t got = Read(scratch.data(), std::min(frames, sample - position_));
        if (got < 0) return false;
        if (got == 0) break;  // past the end: playback ends at once
    }
    return true;
}

int64_t Decoder::Read(int16_t* out, int64_t maxFrames)
{
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(format_.channels);
    // A new format or a frame without output gives nothing; a stream that keeps
    // giving nothing is broken.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        size_t done = 0;
        const int result = mpg123_read(handle_.get(), out, static_cast<size_t>(maxFrames) * frameBytes, &done);
        const auto frames = static_cast<int64_t>(done / frameBytes);
        position_ += frames;
        // Frames, or MPG123_DONE with 0 frames, are returned at once; MPG123_OK or
        // MPG123_NEW_FORMAT with nothing decoded is tried again, up to 1000 times.
        if (frames > 0 || result == MPG123_DONE) return frames;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) return -1;
    }
    return -1;
}

}  // namespace imagesaver::mpegdll
