// The silent stand-in for a machine without an audio device: each Write
// returns when its samples would have been heard, so positions advance and
// playback ends at the natural time.
#include "audio_out.h"

#include <chrono>
#include <thread>

namespace imagesaver::mpegdll {
namespace {

using Clock = std::chrono::steady_clock;

class SilentOut final : public AudioOut {
public:
    explicit SilentOut(PcmFormat format) : rate_(format.rate) {}

    bool Write(const int16_t*, int64_t frames) override
    {
        if (!running_) Restart();
        frames_ += frames;
        std::this_thread::sleep_until(start_ + std::chrono::microseconds(frames_ * 1000000 / rate_));
        return true;
    }
    void Pause() override { running_ = false; }
    void Discard() override { running_ = false; }

private:
    void Restart()
    {
        start_ = Clock::now();
        frames_ = 0;
        running_ = true;
    }

    long rate_;
    Clock::time_point start_{};
    int64_t frames_ = 0;
    bool running_ = false;
};

}  // namespace

std::unique_ptr<AudioOut> OpenSilentOut(PcmFormat format) { return std::make_unique<SilentOut>(format); }

}  // namespace imagesaver::mpegdll
