// Where decoded samples go: the default audio device (or, when there is none,
// a silent stand-in that keeps real-time pace), or a WAV file. An output is
// made on the caller's thread and then used by the playback thread alone.
#pragma once

#include "decoder.h"

#include <cstdint>
#include <memory>
#include <string>

namespace imagesaver::mpegdll {

class AudioOut {
public:
    virtual ~AudioOut() = default;

    // Plays or writes `frames` frames of interleaved 16-bit samples; false on a
    // failure that ends playback.
    virtual bool Write(const int16_t* samples, int64_t frames) = 0;
    // Frames written but not yet heard.
    virtual int64_t Queued() { return 0; }
    virtual void Pause() {}
    virtual void Resume() {}
    // Drops what is queued and not yet heard (a jump or a stop).
    virtual void Discard() {}
    // Waits until everything written has been played (or written out).
    virtual void Finish() {}
};

// The system's default audio device (ALSA "default", or the Windows wave
// mapper); the silent stand-in when it cannot be opened. Never null.
std::unique_ptr<AudioOut> OpenDeviceOut(PcmFormat format);
// Frees what the audio system keeps cached between device openings (ALSA's
// global configuration); for when the library is done with output.
void ReleaseAudioSystem();
// A stand-in that plays nothing and returns from each Write when its samples
// would have been heard.
std::unique_ptr<AudioOut> OpenSilentOut(PcmFormat format);
// A 16-bit PCM WAV file, written as fast as samples arrive. Null when the file
// cannot be created.
std::unique_ptr<AudioOut> OpenWavOut(const std::string& path, PcmFormat format);

}  // namespace imagesaver::mpegdll
