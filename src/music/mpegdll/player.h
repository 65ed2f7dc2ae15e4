// The library's one player: an open MPEG audio stream, the output chosen for
// it, and the playback thread. The C entry points (mpegdll_exports.cpp) are
// thin calls into it, all from one thread, the caller's.
//
// Behaviour, as the entry points see it (error codes as in mpegdll_exports.h):
//  - init answers 1; deinit closes whatever is open, joins the playback
//    thread and frees ALSA's cached configuration (the library takes itself
//    for the process's one ALSA user). Call deinit (or Close) before
//    unloading the library.
//  - Open(file, 0, ...) opens the file (narrow system name) and scans it for
//    its exact length; Open(null, 1, procs..., self) calls the open procedure
//    and reads through the read, seek (0 from the start, 1 from the current
//    position, 2 from the end; answers the new position or -1) and size
//    procedures. A nonseekable stream is not scanned (its length is estimated
//    from its size) and is started again through the restart procedure when
//    playback must go back. The close procedure is called when the stream is
//    closed (Close, the next Open, deinit, or a failed Open). An Open while a
//    stream is open closes it first. A file that cannot be opened or holds no
//    MPEG audio: error 3, mode closed. Success: mode opened (1), position 0.
//  - SetOutputDevice(0, _) picks the default audio device (ALSA "default" /
//    the wave mapper); a machine without one plays silently at real-time pace,
//    so positions advance and playback ends at the natural time.
//    SetOutputDevice(2, name) writes a 16-bit PCM WAV file as fast as decoding
//    goes. Other devices: error 5. SetPriority(p) takes a Windows thread
//    priority (-15..15) for the next playback thread (ignored elsewhere). Both
//    are remembered for the next Play and survive Close.
//  - Play(start, end, ended) needs an open stream (else error 2, result 2);
//    it stops any running playback, clears *ended, opens the output (a WAV
//    file that cannot be created: error 5, result 5) and plays from `start` ms
//    up to `end` ms (0, or beyond the length: to the end). Result 0, mode
//    playing (3). At the end the thread sets the mode to ended (5), then
//    *ended = 1 (after a WAV file has been completed and closed).
//  - Pause(0) pauses a playing stream (mode 2), Pause(1) resumes a paused one
//    (mode 3); any other mode: error 2.
//  - Restart plays the last Play's range again with the same ended address
//    (cleared first; a WAV file is written anew); error 2 when nothing has
//    been played since Open.
//  - Stop ends playback (the thread is joined): mode stopped (4), position
//    back at the last Play's start. Error 2 when no stream is open.
//  - Close stops and closes: mode closed (0), position 0. Closing when
//    closed is no error.
//  - Seek(ms) (clamped to the length): while playing or paused, playback goes
//    on from there; otherwise it only moves the position. No stream: error 2;
//    a nonseekable stream: error 4.
//  - ResetPlayerMode: mode opened when a stream is open and not playing or
//    paused (error 2 otherwise).
//  - GetPlayerMode answers the mode; GetCurrentPos the milliseconds played
//    (written, for a WAV file); GetLength the length in milliseconds;
//    GetFrequency the sample rate in Hz; GetBitrate kbit/s (of the first
//    frame); GetLayer 1, 2 or 3. With no stream open they answer 0.
//  - Every entry point except init and LastError sets the code LastError
//    answers: 0 on success.
#pragma once

#include "audio_out.h"
#include "byte_source.h"
#include "decoder.h"
#include "stream_source.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace imagesaver::mpegdll {

inline constexpr int32_t kErrNone = 0, kErrMode = 2, kErrInput = 3, kErrNonseekable = 4, kErrOutput = 5;
inline constexpr int32_t kDeviceWaveMapper = 0, kDeviceWavFile = 2;

class Player {
public:
    Player() = default;
    ~Player() { Release(); }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Each answers an error code (kErrNone on success).
    int32_t Open(const char* fileName, bool stream, const StreamProcs& procs);
    int32_t SetOutputDevice(int32_t device, const char* outFileName);
    void SetPriority(int32_t priority) { priority_ = priority; }
    int32_t Play(int32_t startMs, int32_t endMs, volatile uint8_t* ended);
    int32_t Restart();
    int32_t Pause(bool resume);
    int32_t Stop();
    void Close();
    // Close, and the audio system's caches freed (deinit, unloading).
    void Release();
    int32_t Seek(int32_t ms);
    int32_t ResetPlayerMode();

    int32_t Mode() const;
    int32_t PositionMs() const { return shared_.positionMs.load(); }
    int32_t LengthMs() const { return lengthMs_; }
    int32_t Frequency() const { return static_cast<int32_t>(format_.rate); }
    int32_t Bitrate() const { return bitrate_; }
    int32_t Layer() const { return layer_; }

private:
    // What the caller's thread and the playback thread share.
    struct Shared {
        mutable std::mutex mutex;
        std::condition_variable wake;
        int32_t mode = 0;
        bool stop = false;
        bool paused = false;
        int32_t seekMs = -1;  // a jump the playback thread has yet to make
        std::atomic<int32_t> positionMs{0};
    };

    std::unique_ptr<AudioOut> MakeOutput() const;
    int32_t Start();
    void Halt();
    void SetMode(int32_t mode);
    int64_t MsToSample(int64_t ms) const { return ms * format_.rate / 1000; }
    int32_t SampleToMs(int64_t sample) const { return static_cast<int32_t>(sample * 1000 / format_.rate); }

    // The playback thread.
    void Run(std::unique_ptr<AudioOut> out, int64_t position, int64_t endSample, int32_t priority);
    bool AwaitTurn(AudioOut& out, int64_t& position);
    void Jump(AudioOut& out, int64_t& position, int32_t ms);
    void Finish(AudioOut& out, int64_t position);

    // The source outlives the decoder that reads it.
    std::unique_ptr<ByteSource> source_;
    std::unique_ptr<Decoder> decoder_;
    PcmFormat format_;
    int32_t lengthMs_ = 0;
    int32_t bitrate_ = 0;
    int32_t layer_ = 0;
    bool seekable_ = false;

    int32_t device_ = kDeviceWaveMapper;
    std::string outFileName_;
    int32_t priority_ = 0;

    bool played_ = false;  // a Play since Open: Restart has a range
    int32_t startMs_ = 0;
    int32_t endMs_ = 0;
    volatile uint8_t* ended_ = nullptr;

    Shared shared_;
    std::thread worker_;  // joined by Halt; declared last, so it goes first
};

}  // namespace imagesaver::mpegdll
