// The playback thread: decodes a chunk at a time into the output, waits while
// paused, makes the jumps Seek asks for, and marks the end.
#include "player.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <utility>
#include <vector>

namespace imagesaver::mpegdll {
namespace {

// About a tenth of a second at 44.1 kHz: stops and pauses take effect within it.
constexpr int64_t kChunkFrames = 4096;

void ApplyPriority([[maybe_unused]] int32_t priority)
{
#ifdef _WIN32
    SetThreadPriority(GetCurrentThread(), priority);
#endif
}

}  // namespace

void Player::Run(std::unique_ptr<AudioOut> out, int64_t position, int64_t endSample, int32_t priority)
{
    ApplyPriority(priority);
    std::vector<int16_t> samples(static_cast<size_t>(kChunkFrames * format_.channels));
    while (AwaitTurn(*out, position)) {
        const int64_t wanted = std::min(kChunkFrames, endSample - position);
        const int64_t got = wanted > 0 ? decoder_->Read(samples.data(), wanted) : 0;
        if (got <= 0 || !out->Write(samples.data(), got)) {
            Finish(*out, position);
            return;
        }
        position += got;
        shared_.positionMs = SampleToMs(std::max<int64_t>(position - out->Queued(), 0));
    }
    out->Discard();
}

// Waits while paused (making any jumps asked for meanwhile); false when told to stop.
bool Player::AwaitTurn(AudioOut& out, int64_t& position)
{
    std::unique_lock lock(shared_.mutex);
    bool outPaused = false;
    for (;;) {
        if (shared_.stop) return false;
        if (shared_.seekMs >= 0) {
            const int32_t ms = std::exchange(shared_.seekMs, -1);
            lock.unlock();
            Jump(out, position, ms);
            lock.lock();
        } else if (!shared_.paused) {
            break;
        } else if (!outPaused) {
            lock.unlock();
            out.Pause();
            outPaused = true;
            lock.lock();
        } else {
            shared_.wake.wait(lock);
        }
    }
    lock.unlock();
    if (outPaused) out.Resume();
    return true;
}

void Player::Jump(AudioOut& out, int64_t& position, int32_t ms)
{
    out.Discard();
    if (decoder_->SeekSample(MsToSample(ms))) position = MsToSample(ms);
    shared_.positionMs = SampleToMs(position);
}

// The natural end: everything written is played out, then the mode and the ended byte say so.
void Player::Finish(AudioOut& out, int64_t position)
{
    out.Finish();
    shared_.positionMs = SampleToMs(position);
    std::lock_guard lock(shared_.mutex);
    if (shared_.stop) return;
    shared_.mode = kModeEnded;
    if (ended_) __atomic_store_n(ended_, uint8_t{1}, __ATOMIC_RELEASE);
}

}  // namespace imagesaver::mpegdll
