// The player's calls from the caller's thread: opening, the mode changes and
// starting and joining the playback thread.
#include "player.h"

#include <algorithm>
#include <limits>

namespace imagesaver::mpegdll {

int32_t Player::Open(const char* fileName, bool stream, const StreamProcs& procs)
{
    // Close first halts any playback thread and drops the old decoder before its source, so no
    // running thread reads a decoder that is being replaced.
    Close();
    source_ = stream ? OpenStreamSource(procs) : OpenFileSource(fileName);
    if (source_) decoder_ = Decoder::Open(*source_);
    if (!decoder_) {
        source_.reset();
        return kErrInput;
    }
    format_ = decoder_->Format();
    const int64_t samples = decoder_->LengthSamples();
    // A length of 0 or less from the decoder leaves the length 0. Play then clamps only negative
    // starts, and Seek clamps every position to 0.
    lengthMs_ = samples > 0 ? SampleToMs(samples) : 0;
    bitrate_ = decoder_->BitrateKbps();
    layer_ = decoder_->Layer();
    seekable_ = decoder_->Seekable();
    SetMode(kModeOpened);
    return kErrNone;
}

int32_t Player::SetOutputDevice(int32_t device, const char* outFileName)
{
    if (device != kDeviceWaveMapper && device != kDeviceWavFile) return kErrOutput;
    device_ = device;
    outFileName_ = outFileName ? outFileName : "";
    return kErrNone;
}

int32_t Player::Play(int32_t startMs, int32_t endMs, volatile uint8_t* ended)
{
    if (!decoder_) return kErrMode;
    // With the length unknown, the upper bound is INT32_MAX, so only negatives change: a start of
    // -5 becomes 0.
    startMs_ = std::clamp(startMs, 0, lengthMs_ > 0 ? lengthMs_ : std::numeric_limits<int32_t>::max());
    endMs_ = endMs;
    ended_ = ended;
    played_ = true;
    return Start();
}

int32_t Player::Restart()
{
    if (!decoder_ || !played_) return kErrMode;
    return Start();
}

int32_t Player::Start()
{
    Halt();
    // The flag is cleared after Halt has joined the old thread, so a finishing thread's store of 1
    // cannot land after the clear.
    if (ended_) *ended_ = 0;
    std::unique_ptr<AudioOut> out = MakeOutput();
    if (!out) {
        SetMode(kModeStopped);
        return kErrOutput;
    }
    const int64_t start = MsToSample(startMs_);
    if (!decoder_->SeekSample(start)) {
        SetMode(kModeStopped);
        return kErrInput;
    }
    // An end of 0, or one at or past the length, plays to the end. With a length of 180000 and an
    // end of 200000, endSample is INT64_MAX and Run stops only when the decoder runs dry.
    const bool toEnd = endMs_ <= 0 || (lengthMs_ > 0 && endMs_ >= lengthMs_);
    const int64_t endSample = toEnd ? std::numeric_limits<int64_t>::max() : MsToSample(endMs_);
    shared_.positionMs = startMs_;
    SetMode(kModePlaying);
    // The thread takes ownership of the output. The priority is read here, so a later SetPriority
    // affects only the next Start.
    worker_ = std::thread(&Player::Run, this, std::move(out), start, endSample, priority_);
    return kErrNone;
}

std::unique_ptr<AudioOut> Player::MakeOutput() const
{
    if (device_ == kDeviceWavFile) return OpenWavOut(outFileName_, format_);
    return OpenDeviceOut(format_);
}

int32_t Player::Pause(bool resume)
{
    std::lock_guard lock(shared_.mutex);
    // Pause(false) is accepted only while playing and Pause(true) only while paused. The notify
    // wakes AwaitTurn if it is waiting on the condition.
    if (shared_.mode != (resume ? kModePaused : kModePlaying)) return kErrMode;
    shared_.paused = !resume;
    shared_.mode = resume ? kModePlaying : kModePaused;
    shared_.wake.notify_all();
    return kErrNone;
}

int32_t Player::Stop()
{
    if (!decoder_) return kErrMode;
    Halt();
    shared_.positionMs = startMs_;
    SetMode(kModeStopped);
    return kErrNone;
}

void Player::Close()
{
    Halt();
    decoder_.reset();
    source_.reset();
    format_ = {};
    lengthMs_ = bitrate_ = layer_ = 0;
    played_ = false;
    startMs_ = endMs_ = 0;
    ended_ = nullptr;
    shared_.positionMs = 0;
    SetMode(kModeClosed);
}

void Player::Release()
{
    Close();
    ReleaseAudioSystem();
}

int32_t Player::Seek(int32_t ms)
{
    if (!decoder_) return kErrMode;
    if (!seekable_) return kErrNonseekable;
    ms = std::clamp(ms, 0, lengthMs_);
    {
        std::lock_guard lock(shared_.mutex);
        // Only a running thread takes the jump: AwaitTurn picks up seekMs before the next chunk,
        // while positionMs shows the target at once.
        if (shared_.mode == kModePlaying || shared_.mode == kModePaused) {
            shared_.seekMs = ms;
            shared_.positionMs = ms;
            shared_.wake.notify_all();
            return kErrNone;
        }
    }
    Halt();  // an ended thread may still be finishing
    // Outside playback the decoder is moved directly. A later Start seeks to the last Play's start
    // again, so this only sets the position that is reported.
    if (!decoder_->SeekSample(MsToSample(ms))) return kErrInput;
    shared_.positionMs = ms;
    return kErrNone;
}

int32_t Player::ResetPlayerMode()
{
    const int32_t mode = Mode();
    // Opened, stopped and ended modes can be reset; the ended one still needs its thread joined.
    if (mode == kModeClosed || mode == kModePlaying || mode == kModePaused) return kErrMode;
    Halt();
    SetMode(kModeOpened);
    return kErrNone;
}

int32_t Player::Mode() const
{
    std::lock_guard lock(shared_.mutex);
    return shared_.mode;
}

void Player::SetMode(int32_t mode)
{
    std::lock_guard lock(shared_.mutex);
    shared_.mode = mode;
}

void Player::Halt()
{
    // No thread has been started since the last Halt, so the flags are already reset.
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(shared_.mutex);
        shared_.stop = true;
        shared_.wake.notify_all();
    }
    worker_.join();
    std::lock_guard lock(shared_.mutex);
    // The flags are reset only after the join, so the next thread starts unpaused with no leftover
    // jump.
    shared_.stop = false;
    shared_.paused = false;
    shared_.seekMs = -1;
}

}  // namespace imagesaver::mpegdll
