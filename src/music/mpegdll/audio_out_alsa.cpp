// The default ALSA device, with about a fifth of a second queued. A machine
// without one gets the silent stand-in (ALSA's complaints are kept off stderr
// while the device is tried).
#include "audio_out.h"

#include <alsa/asoundlib.h>

#include <cerrno>

namespace imagesaver::mpegdll {
namespace {

// The latency handed to snd_pcm_set_params, in microseconds: 200000 is a fifth of a second of
// audio queued ahead of the listener.
constexpr unsigned kLatencyMicroseconds = 200000;

struct PcmCloser {
    // Lets PcmPtr close the device when it goes out of scope, so a device that opened but could
    // not be configured is closed by the reset in OpenDefaultPcm.
    void operator()(snd_pcm_t* pcm) const { snd_pcm_close(pcm); }
};
using PcmPtr = std::unique_ptr<snd_pcm_t, PcmCloser>;

void Quiet(const char*, int, const char*, int, const char*, ...) {}

class AlsaOut final : public AudioOut {
public:
    AlsaOut(PcmPtr pcm, PcmFormat format) : pcm_(std::move(pcm)), channels_(format.channels) {}

    bool Write(const int16_t* samples, int64_t frames) override
    {
        while (frames > 0) {
            // snd_pcm_writei may take fewer frames than offered, so the pointer moves by written
            // frames times channels: stereo, 1000 frames offered and 600 taken moves 1200 samples
            // and leaves 400 frames. -EAGAIN is retried, and other errors go through
            // snd_pcm_recover (silently) before Write gives up.
            snd_pcm_sframes_t written = snd_pcm_writei(pcm_.get(), samples, static_cast<snd_pcm_uframes_t>(frames));
            if (written == -EAGAIN) continue;
            if (written < 0) written = snd_pcm_recover(pcm_.get(), static_cast<int>(written), 1);
            if (written < 0) return false;
            samples += written * channels_;
            frames -= written;
        }
        return true;
    }
    int64_t Queued() override
    {
        snd_pcm_sframes_t delay = 0;
        // A failed snd_pcm_delay, or a delay that is not positive, counts as nothing queued.
        return snd_pcm_delay(pcm_.get(), &delay) == 0 && delay > 0 ? delay : 0;
    }
    void Pause() override
    {
        paused_ = snd_pcm_pause(pcm_.get(), 1) == 0;
        // When the device cannot pause, its queue is dropped instead and paused_ stays false, so
        // Resume prepares it afresh.
        if (!paused_) snd_pcm_drop(pcm_.get());
    }
    void Resume() override
    {
        // A dropped device, or one that will not unpause, needs snd_pcm_prepare before it accepts
        // writes again.
        if (!paused_ || snd_pcm_pause(pcm_.get(), 0) != 0) snd_pcm_prepare(pcm_.get());
        paused_ = false;
    }
    void Discard() override
    {
        snd_pcm_drop(pcm_.get());
        // The drop leaves the device stopped; prepare readies it for the next Write.
        snd_pcm_prepare(pcm_.get());
    }
    void Finish() override { snd_pcm_drain(pcm_.get()); }

private:
    PcmPtr pcm_;
    int channels_;
    bool paused_ = false;
};

PcmPtr OpenDefaultPcm(PcmFormat format)
{
    // The silent handler is installed only for the attempt and reset to ALSA's default afterwards.
    snd_lib_error_set_handler(Quiet);
    snd_pcm_t* raw = nullptr;
    PcmPtr pcm;
    if (snd_pcm_open(&raw, "default", SND_PCM_STREAM_PLAYBACK, 0) == 0) pcm.reset(raw);
    // Signed 16-bit little-endian interleaved matches what the decoder produces; the 1 allows ALSA
    // to resample.
    if (pcm && snd_pcm_set_params(pcm.get(), SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                                  static_cast<unsigned>(format.channels), static_cast<unsigned>(format.rate), 1,
                                  kLatencyMicroseconds) != 0)
        pcm.reset();
    snd_lib_error_set_handler(nullptr);
    return pcm;
}

}  // namespace

// The library is the process's one ALSA user.
void ReleaseAudioSystem() { snd_config_update_free_global(); }

std::unique_ptr<AudioOut> OpenDeviceOut(PcmFormat format)
{
    if (PcmPtr pcm = OpenDefaultPcm(format)) return std::make_unique<AlsaOut>(std::move(pcm), format);
    return OpenSilentOut(format);
}

}  // namespace imagesaver::mpegdll
