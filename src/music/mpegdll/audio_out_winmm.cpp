// The wave mapper (waveOut on WAVE_MAPPER) with a few tenth-of-a-second
// buffers queued; each header is prepared when queued and unprepared when the
// device has handed it back. A machine (or Wine) without a device gets the
// silent stand-in.
#include "audio_out.h"

#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace imagesaver::mpegdll {
namespace {

// Each buffer holds a tenth of a second (bufferFrames_ is rate / 10, at least 1), so four of them
// queue about 0.4 s: at 44100 Hz, 4410 frames each.
constexpr size_t kBuffers = 4;
// How long a queued buffer may take to come back before the device counts as gone.
constexpr DWORD kStallMilliseconds = 5000;

// An event handle, closed when the owner goes.
class Event {
public:
    // An auto-reset event, initially unsignalled; its handle is null when creation fails, which
    // OpenDeviceOut checks before using it.
    Event() : handle_(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {}
    ~Event()
    {
        if (handle_) CloseHandle(handle_);
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

WAVEFORMATEX WaveFormat(PcmFormat format)
{
    WAVEFORMATEX wave{};
    wave.wFormatTag = WAVE_FORMAT_PCM;
    wave.nChannels = static_cast<WORD>(format.channels);
    wave.nSamplesPerSec = static_cast<DWORD>(format.rate);
    wave.wBitsPerSample = 16;
    wave.nBlockAlign = static_cast<WORD>(format.channels * 2);
    // Block align is two bytes per channel: stereo at 44100 Hz gives 4 bytes per frame and 176400
    // bytes per second.
    wave.nAvgBytesPerSec = wave.nSamplesPerSec * wave.nBlockAlign;
    return wave;
}

class WaveOut final : public AudioOut {
public:
    // `event` is the one waveOutOpen signals; `device` is open.
    WaveOut(std::unique_ptr<Event> event, HWAVEOUT device, PcmFormat format)
        : event_(std::move(event)),
          device_(device),
          channels_(format.channels),
          bufferFrames_(std::max<int64_t>(format.rate / 10, 1))
    {
        // The buffers are sized once here and reused for the life of the output.
        for (auto& buffer : data_) buffer.resize(static_cast<size_t>(bufferFrames_ * channels_));
    }
    ~WaveOut() override
    {
        // waveOutReset hands every queued buffer back as done, so the Reclaim calls unprepare them
        // without waiting before the device is closed.
        waveOutReset(device_);
        for (size_t i = 0; i < kBuffers; ++i) Reclaim(i);
        waveOutClose(device_);
    }
    WaveOut(const WaveOut&) = delete;
    WaveOut& operator=(const WaveOut&) = delete;

    bool Write(const int16_t* samples, int64_t frames) override
    {
        while (frames > 0) {
            // A buffer that is about to get its first frame may still be with the device from its
            // last round, so Write waits for it; a stall ends playback.
            if (filled_ == 0 && !Reclaim(current_)) return false;
            // Copies as much as fits: with 4410-frame buffers, 4000 filled and 1000 frames given,
            // 410 fill and submit this buffer, and the remaining 590 go into the next one.
            const int64_t take = std::min(frames, bufferFrames_ - filled_);
            std::memcpy(data_[current_].data() + filled_ * channels_, samples,
                        static_cast<size_t>(take * channels_) * sizeof(int16_t));
            samples += take * channels_;
            frames -= take;
            filled_ += take;
            if (filled_ == bufferFrames_ && !Submit()) return false;
        }
        return true;
    }
    int64_t Queued() override
    {
        int64_t bytes = 0;
        for (const WAVEHDR& header : headers_) {
            // The device sets WHDR_DONE from its own thread, so the flags are read through a
            // volatile reference.
            const volatile DWORD& flags = header.dwFlags;
            if ((flags & WHDR_PREPARED) && !(flags & WHDR_DONE)) bytes += header.dwBufferLength;
        }
        // Frames in the partly filled buffer plus the bytes of every submitted buffer the device
        // has not yet returned, turned into frames.
        return filled_ + bytes / (channels_ * static_cast<int64_t>(sizeof(int16_t)));
    }
    void Pause() override { waveOutPause(device_); }
    void Resume() override { waveOutRestart(device_); }
    void Discard() override
    {
        waveOutReset(device_);
        // Reset returns the queued buffers as done; the partly filled one is dropped by zeroing
        // filled_, and the returned headers are unprepared by Reclaim when they come round again.
        filled_ = 0;
    }
    void Finish() override
    {
        // The partial buffer is submitted first, so Finish returns only after every written sample
        // has been played.
        if (filled_ > 0) Submit();
        for (size_t i = 0; i < kBuffers; ++i) Reclaim(i);
    }

private:
    bool Submit()
    {
        WAVEHDR& header = headers_[current_];
        // Zeroing the header clears the flags from its previous round. filled_ is reset before
        // preparing, so a failure drops this buffer's samples.
        header = WAVEHDR{};
        header.lpData = reinterpret_cast<LPSTR>(data_[current_].data());
        header.dwBufferLength = static_cast<DWORD>(filled_ * channels_ * static_cast<int64_t>(sizeof(int16_t)));
        filled_ = 0;
        if (waveOutPrepareHeader(device_, &header, sizeof header) != MMSYSERR_NOERROR) return false;
        if (waveOutWrite(device_, &header, sizeof header) != MMSYSERR_NOERROR) {
            // Unpreparing after a failed write lets Reclaim see the header as unprepared and skip
            // waiting for it.
            waveOutUnprepareHeader(device_, &header, sizeof header);
            return false;
        }
        // current_ moves on only after a successful write, cycling through the four buffers.
        current_ = (current_ + 1) % kBuffers;
        return true;
    }
    // Waits until buffer `i` is back from the device and unprepares it; false when it stalls.
    bool Reclaim(size_t i)
    {
        WAVEHDR& header = headers_[i];
        const volatile DWORD& flags = header.dwFlags;
        // A header that was never prepared, or has already been unprepared, is free at once.
        if (!(flags & WHDR_PREPARED)) return true;
        const ULONGLONG deadline = GetTickCount64() + kStallMilliseconds;
        while (!(flags & WHDR_DONE)) {
            if (GetTickCount64() > deadline) return false;
            // The 100 ms wait means a missed signal only delays the next check; after 5000 ms the
            // device counts as gone.
            WaitForSingleObject(event_->Get(), 100);
        }
        waveOutUnprepareHeader(device_, &header, sizeof header);
        return true;
    }

    std::unique_ptr<Event> event_;
    HWAVEOUT device_;
    int channels_;
    int64_t bufferFrames_;
    std::array<std::vector<int16_t>, kBuffers> data_;
    std::array<WAVEHDR, kBuffers> headers_{};
    size_t current_ = 0;
    int64_t filled_ = 0;
};

}  // namespace

// The wave mapper keeps nothing that needs freeing.
void ReleaseAudioSystem() {}

std::unique_ptr<AudioOut> OpenDeviceOut(PcmFormat format)
{
    auto event = std::make_unique<Event>();
    const WAVEFORMATEX wave = WaveFormat(format);
    HWAVEOUT device = nullptr;
    if (event->Get() && waveOutOpen(&device, WAVE_MAPPER, &wave, reinterpret_cast<DWORD_PTR>(event->Get()), 0,
                                    CALLBACK_EVENT) == MMSYSERR_NOERROR)
        return std::make_unique<WaveOut>(std::move(event), device, format);
    return OpenSilentOut(format);
}

}  // namespace imagesaver::mpegdll
