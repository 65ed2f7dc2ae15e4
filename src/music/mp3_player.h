// The MP3 player: plays MPEG audio through the decoder library (mpegdll.dll on
// Windows, mpegdll.so elsewhere), loaded at run time with its 19 entry points
// resolved by name. It opens a file (or, in stream mode, a source served by
// the stream events), starts, pauses, restarts, stops and closes playback,
// polls the position with a main-thread timer and reports the end of a track
// through OnPlayEnd. Every library call is followed by LastError; a code
// above 0 is raised as Mp3PlayerError with the code's text.
//
// Choices of ours:
// - A StreamName longer than 511 characters is refused by Open with
//   Mp3PlayerError "Input stream error" (code 3); an OutFilename longer than 259
//   characters is refused by Play with "Output device failure" (code 5).
//   Nothing is truncated.
// - A library error code above 5 raises "Decoder error N" with ErrorCode N
//   (at most 255).
// - A negative TimerFreq gives the position timer no period, as 0 does.
// - When init fails the library is unloaded with its handle. LoadDecoder on
//   a player that has a library starts over: the old one goes (as at
//   destruction) and the player is closed.
// - A library error raised inside a tick of the position timer ends that
//   tick quietly (there is no caller to take it).
// - Destroying the player destroys its timer and calls no library function.
//   A player destroyed with a stream still open may leave the library's own
//   playback thread running, so it keeps the library loaded until the process
//   ends; a closed player unloads it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "base/thread_priority.h"
#include "base/loaded_library.h"
#include "base/timer.h"
#include "music/mpegdll_exports.h"

namespace imagesaver {

class Mp3PlayerError : public std::runtime_error {
public:
    Mp3PlayerError(const std::string& message, uint8_t errorCode) : std::runtime_error(message), errorCode_(errorCode)
    {
    }
    uint8_t ErrorCode() const { return errorCode_; }

private:
    uint8_t errorCode_;
};

// Playback priority, passed to the library as -15, -2, -1, 0, 1, 2, 15.
enum class AudioOutput { WaveMapper, PcmFile };

class Mp3Player {
public:
    // The library file name this platform loads.
    static const char* const kLibraryName;

    Mp3Player(LibraryLoader& loader, TimerService& timers);
    virtual ~Mp3Player();
    Mp3Player(const Mp3Player&) = delete;
    Mp3Player& operator=(const Mp3Player&) = delete;

    // Properties.
    bool FromStream() const { return fromStream_; }
    void SetFromStream(bool value) { fromStream_ = value; }
    ThreadPriority PlayerPriority() const;
    void SetPlayerPriority(ThreadPriority value);
    bool UseTimer() const { return useTimer_; }
    void SetUseTimer(bool value) { useTimer_ = value; }
    int32_t TimerFreq() const { return timerFreq_; }
    void SetTimerFreq(int32_t milliseconds);
    bool AutoPlay() const { return autoPlay_; }
    void SetAutoPlay(bool value) { autoPlay_ = value; }
    const std::string& StreamName() const { return streamName_; }
    void SetStreamName(const std::string& name);
    AudioOutput OutputDevice() const;
    // pcmfile takes effect only when OutFilename is set first.
    void SetOutputDevice(AudioOutput device);
    const std::string& OutFilename() const { return outFilename_; }
    void SetOutFilename(const std::string& name) { outFilename_ = name; }
    const std::string& PathToDLL() const { return pathToDLL_; }
    void SetPathToDLL(const std::string& folder) { pathToDLL_ = folder; }
    int32_t StartPos() const { return startPos_; }
    void SetStartPos(int32_t value) { startPos_ = value; }
    int32_t EndPos() const { return endPos_; }
    void SetEndPos(int32_t value) { endPos_ = value; }
    int32_t PlayedXTimes() const { return playedXTimes_; }

    // Events (out parameters are references).
    std::function<void(bool& Nonseekable, void*& Context)> OnOpenStream;
    std::function<void(void* Context)> OnCloseStream;
    std::function<void(void* Context, bool& res)> OnRestartStream;
    std::function<void(void* Context, int32_t& res)> OnGetStreamSize;
    std::function<void(void* Context, int32_t numbytes, int32_t MoveMethod, int32_t& res)> OnSeekStream;
    std::function<void(void* Context, void* read_buffer, int32_t nNumberOfBytesToRead, int32_t& nNumberOfBytesRead,
                       bool& res)>
        OnReadStream;
    std::function<void(int32_t Pos, int32_t Len)> OnPosUpdate;
    std::function<void(Mp3Player& sender)> OnPlayEnd;

    // Operations. LoadDecoder must run before any of the others.
    void LoadDecoder();
    void Open();
    void Play();
    void Pause(bool value);
    void Restart();
    void Stop();
    void Close();
    int32_t GetPlayerMode();
    int32_t GetCurrentPos();
    int32_t GetLength();
    // The position timer's event; also run once when playback starts.
    virtual void PositionTimerTick();

    // The stream procedures handed to the library's Open; `self` is the player.
    static void StreamOpen(void* self, uint8_t* nonseekable, void** context);
    static void StreamClose(void* self, void* context);
    static void StreamRestart(void* self, void* context, uint8_t* res);
    static void StreamRead(void* self, void* context, void* buffer, int32_t bytesToRead, int32_t* bytesRead,
                           uint8_t* res);
    static void StreamSeek(void* self, void* context, int32_t numbytes, int32_t moveMethod, int32_t* res);
    static void StreamSize(void* self, void* context, int32_t* res);

private:
    void RequireLibrary() const;
    void CheckError();
    // One call into the decoder library: it must be loaded, and an error it
    // reports after the call is raised.
    template <typename Call>
    auto Checked(Call call)
    {
        RequireLibrary();
        if constexpr (std::is_void_v<decltype(call(*entries_))>) {
            call(*entries_);
            CheckError();
        } else {
            auto result = call(*entries_);
            CheckError();
            return result;
        }
    }
    [[noreturn]] static void Raise(int32_t code);
    bool Ended();
    void SetEnded(bool value);
    void StartPositionTimer();
    void ReleaseLibrary();

    LibraryLoader& loader_;
    TimerService& timers_;
    std::unique_ptr<LoadedLibrary> libraryHandle_;
    std::optional<mpegdll::EntryPoints> entries_;  // set while libraryHandle_ is
    int32_t deviceCode_ = 0;
    bool opened_ = false;
    bool playing_ = false;
    bool paused_ = false;
    // Written by the library, possibly from its playback thread: accessed
    // atomically (std::atomic_ref) on our side.
    uint8_t ended_ = 0;
    int32_t priorityValue_ = 0;
    std::unique_ptr<Timer> positionTimer_;
    int32_t trackLength_ = 0;
    int32_t lastErrorCode_ = 0;

    bool fromStream_ = false;
    bool useTimer_ = false;
    int32_t timerFreq_ = 0;
    bool autoPlay_ = false;
    std::string streamName_;
    std::string outFilename_;
    std::string pathToDLL_;
    int32_t startPos_ = 0;
    int32_t endPos_ = 0;
    int32_t playedXTimes_ = 0;
};

}  // namespace imagesaver
