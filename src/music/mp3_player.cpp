/*
 * Drives a dynamically loaded MPEG decoder through its resolved entry points and turns its numeric
 * error codes into Mp3PlayerError. LoadDecoder must run first: it loads and initialises the
 * library and creates the position timer. Open, Play, Pause, Restart, Stop and Close then share
 * the opened_, playing_, paused_ and playedXTimes_ state. The address of ended_ is handed to the
 * library's Play, and PositionTimerTick polls it to raise OnPosUpdate and OnPlayEnd. In stream
 * mode the static Stream procedures route the library's callbacks, through the `this` pointer
 * given at open, to the player's events.
 */
#include "music/mp3_player.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <vector>

namespace imagesaver {

#ifdef _WIN32
const char* const Mp3Player::kLibraryName = "mpegdll.dll";
#else
const char* const Mp3Player::kLibraryName = "mpegdll.so";
#endif

namespace {

constexpr size_t kStreamNameBuffer = 512;
constexpr size_t kOutFilenameBuffer = 260;
constexpr uint8_t kCodeNotLoaded = 0, kCodeIncorrectMode = 2, kCodeInputStream = 3, kCodeOutputDevice = 5,
                  kCodeNoStream = 254;
constexpr const char* kErrorTexts[] = {
    "MPEG library not loaded", "Internal decoder error",       "Incorrect mode",
    "Input stream error",      "Input stream is non-seekable", "Output device failure"};
constexpr int32_t kPriorityValues[] = {-15, -2, -1, 0, 1, 2, 15};

std::string LibraryPath(const std::string& folder)
{
    std::string path = folder;
    // A separator is added unless the folder already ends in a backslash or a colon, and an empty
    // folder gives the bare name.
    if (!path.empty() && path.back() != '\\' && path.back() != ':') path += '\\';
    return path + Mp3Player::kLibraryName;
}

// Libraries of players destroyed while a stream was open: the library's own
// playback thread may still run in them, so they stay loaded to the end.
void KeepLoaded(std::unique_ptr<LoadedLibrary> library)
{
    // The vector is allocated once and never deleted, so no destructor unloads these libraries at
    // process exit.
    static auto* kept = new std::vector<std::unique_ptr<LoadedLibrary>>;
    kept->push_back(std::move(library));
}

std::vector<char> ZeroTerminated(const std::string& text, size_t size)
{
    // Callers have already checked that the text is shorter than `size`, so the copy fits and at
    // least one trailing zero remains.
    std::vector<char> buffer(size, '\0');
    std::memcpy(buffer.data(), text.data(), text.size());
    return buffer;
}

}  // namespace

Mp3Player::Mp3Player(LibraryLoader& loader, TimerService& timers) : loader_(loader), timers_(timers) {}

Mp3Player::~Mp3Player()
{
    // The timer is destroyed first so that no tick can run against a library being released.
    positionTimer_.reset();
    ReleaseLibrary();
}

void Mp3Player::ReleaseLibrary()
{
    entries_.reset();
    if (libraryHandle_ && opened_) KeepLoaded(std::move(libraryHandle_));
    libraryHandle_.reset();
    opened_ = playing_ = paused_ = false;
    playedXTimes_ = 0;
}

// Errors and checks.

void Mp3Player::Raise(int32_t code)
{
    // Codes that have a text in the table use it. Any other code gets a generic message with the
    // code clamped into a byte, so -1 carries 0 and 300 carries 255.
    if (code >= 0 && code < static_cast<int32_t>(std::size(kErrorTexts)))
        throw Mp3PlayerError(kErrorTexts[code], static_cast<uint8_t>(code));
    throw Mp3PlayerError("Decoder error " + std::to_string(code), static_cast<uint8_t>(std::clamp(code, 0, 255)));
}

void Mp3Player::RequireLibrary() const
{
    if (!libraryHandle_) Raise(kCodeNotLoaded);
}

void Mp3Player::CheckError()
{
    lastErrorCode_ = entries_->LastError();
    if (lastErrorCode_ > 0) Raise(lastErrorCode_);
}

// ended_ is passed by address to the library's Play, so every read and write here goes through
// atomic_ref with acquire and release ordering.
bool Mp3Player::Ended() { return std::atomic_ref<uint8_t>(ended_).load(std::memory_order_acquire) != 0; }

void Mp3Player::SetEnded(bool value)
{
    std::atomic_ref<uint8_t>(ended_).store(value ? 1 : 0, std::memory_order_release);
}

// Loading.

void Mp3Player::LoadDecoder()
{
    positionTimer_.reset();
    // The old library is released before loading, so any throw below leaves no library behind, and
    // RequireLibrary then raises.
    ReleaseLibrary();
    std::unique_ptr<LoadedLibrary> library = loader_.Load(LibraryPath(pathToDLL_));
    if (!library) throw Mp3PlayerError("Can't load MPEG library", kCodeNotLoaded);
    std::optional<mpegdll::EntryPoints> entries =
        mpegdll::ResolveEntryPoints([&](const char* name) { return library->Export(name); });
    if (!entries) Raise(kCodeNotLoaded);
    // If Init fails without a positive error code, the not-loaded code is raised instead.
    if (!entries->Init()) {
        lastErrorCode_ = entries->LastError();
        Raise(lastErrorCode_ > 0 ? lastErrorCode_ : kCodeNotLoaded);
    }
    libraryHandle_ = std::move(library);
    entries_ = entries;
    positionTimer_ = std::make_unique<Timer>(timers_, [this] {
        try {
            PositionTimerTick();
        } catch (const Mp3PlayerError&) {
        }
    });
    // An interval of 0 keeps the timer off when timing is disabled or the frequency is not
    // positive.
    positionTimer_->SetInterval(useTimer_ && timerFreq_ > 0 ? static_cast<uint32_t>(timerFreq_) : 0);
    trackLength_ = 0;
}

// Playback.

void Mp3Player::Open()
{
    RequireLibrary();
    if (opened_) Close();
    // opened_ is cleared before the library call, so a failed open leaves the player closed.
    opened_ = false;
    if (fromStream_) {
        entries_->Open(nullptr, 1, StreamOpen, StreamClose, StreamRestart, StreamRead, StreamSeek, StreamSize, this);
    } else {
        if (streamName_.empty()) throw Mp3PlayerError("Can't play non-specified stream", kCodeNoStream);
        // The name must leave room for the terminating zero in the fixed 512-byte buffer.
        if (streamName_.size() >= kStreamNameBuffer) Raise(kCodeInputStream);
        const std::vector<char> name = ZeroTerminated(streamName_, kStreamNameBuffer);
        entries_->Open(name.data(), 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    CheckError();
    opened_ = true;
    // A count of 1 means opened but not yet played. Play raises it to 2, and from then on a
    // further Play goes through Restart.
    playedXTimes_ = 1;
    trackLength_ = GetLength();
    if (autoPlay_) Play();
}

void Mp3Player::Play()
{
    RequireLibrary();
    if (paused_) return Pause(false);
    if (playing_) return;
    if (!opened_) Open();
    if (playedXTimes_ > 1) return Restart();
    Checked([this](auto& library) { library.SetPriority(priorityValue_); });
    if (outFilename_.size() >= kOutFilenameBuffer) Raise(kCodeOutputDevice);
    const std::vector<char> outName = ZeroTerminated(outFilename_, kOutFilenameBuffer);
    Checked([this, &outName](auto& library) { library.SetOutputDevice(deviceCode_, outName.data()); });
    // A nonzero return raises even when the library reports no error code.
    const int32_t started = entries_->Play(startPos_, endPos_, &ended_);
    lastErrorCode_ = entries_->LastError();
    if (lastErrorCode_ > 0 || started != 0) Raise(lastErrorCode_);
    playing_ = true;
    ++playedXTimes_;
    StartPositionTimer();
}

void Mp3Player::StartPositionTimer()
{
    if (!useTimer_ || positionTimer_->Interval() == 0) return;
    positionTimer_->SetEnabled(true);
    // The first tick runs at once, so the position is reported without waiting a full interval.
    PositionTimerTick();
}

void Mp3Player::Pause(bool value)
{
    RequireLibrary();
    // Pausing a stopped or finished player raises, while unpausing one only clears the flag.
    if (!playing_ || Ended()) {
        paused_ = false;
        if (value) Raise(kCodeIncorrectMode);
        return;
    }
    Checked([value](auto& library) { library.Pause(value ? 0 : 1); });
    paused_ = value;
}

void Mp3Player::Restart()
{
    RequireLibrary();
    if (!opened_) Raise(kCodeIncorrectMode);
    // The end flag is cleared before restarting so that the next tick does not see the previous
    // play's end.
    SetEnded(false);
    Checked([](auto& library) { library.Restart(); });
    playing_ = true;
    ++playedXTimes_;
    StartPositionTimer();
}

void Mp3Player::Stop()
{
    RequireLibrary();
    if (!playing_ || Ended()) Raise(kCodeIncorrectMode);
    Checked([](auto& library) { library.Stop(); });
    playing_ = paused_ = false;
}

void Mp3Player::Close()
{
    RequireLibrary();
    // The flags are cleared before the library call, so the player counts as closed even if
    // closing raises.
    opened_ = paused_ = playing_ = false;
    playedXTimes_ = 0;
    Checked([](auto& library) { library.Close(); });
}

int32_t Mp3Player::GetPlayerMode()
{
    return Checked([](auto& library) { return library.GetPlayerMode(); });
}

int32_t Mp3Player::GetCurrentPos()
{
    return Checked([](auto& library) { return library.GetCurrentPos(); });
}

int32_t Mp3Player::GetLength()
{
    return Checked([](auto& library) { return library.GetLength(); });
}

void Mp3Player::PositionTimerTick()
{
    if (!opened_ || !playing_) {
        if (positionTimer_) positionTimer_->SetEnabled(false);
        return;
    }
    int32_t pos = GetCurrentPos();
    if (pos > trackLength_) pos = 0;
    if (OnPosUpdate) OnPosUpdate(pos, trackLength_);
    if (!Ended()) return;
    positionTimer_->SetEnabled(false);
    playing_ = false;
    // The end is consumed only when OnPlayEnd is set. Without a handler, ended_ stays set, and
    // Pause and Stop keep treating the player as finished.
    if (OnPlayEnd) {
        SetEnded(false);
        OnPlayEnd(*this);
    }
}

// Properties.

ThreadPriority Mp3Player::PlayerPriority() const
{
    for (size_t i = 0; i < std::size(kPriorityValues); ++i)
        if (kPriorityValues[i] == priorityValue_) return static_cast<ThreadPriority>(i);
    return ThreadPriority::Normal;
}

void Mp3Player::SetPlayerPriority(ThreadPriority value)
{
    // The enum value indexes the table directly, so it must stay within the table's seven entries.
    priorityValue_ = kPriorityValues[static_cast<size_t>(value)];
    if (!libraryHandle_) return;
    Checked([this](auto& library) { library.SetPriority(priorityValue_); });
}

void Mp3Player::SetTimerFreq(int32_t milliseconds)
{
    timerFreq_ = milliseconds;
    // Zero turns timing off, but a nonzero value does not turn it back on.
    if (milliseconds == 0) useTimer_ = false;
}

void Mp3Player::SetStreamName(const std::string& name)
{
    streamName_ = name;
    // Closing here means the next Play reopens the stream with the new name.
    if (opened_) Close();
}

AudioOutput Mp3Player::OutputDevice() const
{
    return deviceCode_ != 0 ? AudioOutput::PcmFile : AudioOutput::WaveMapper;
}

void Mp3Player::SetOutputDevice(AudioOutput device)
{
    // PCM file output is chosen only when an output file name is already set; otherwise the wave
    // mapper is used.
    deviceCode_ = device == AudioOutput::PcmFile && !outFilename_.empty() ? 2 : 0;
}

// Stream procedures: each raises its event, or writes the default result.

void Mp3Player::StreamOpen(void* self, uint8_t* nonseekable, void** context)
{
    auto& player = *static_cast<Mp3Player*>(self);
    // Without a handler, the context is set to null and the non-seekable flag is left as the
    // library gave it.
    if (!player.OnOpenStream) {
        *context = nullptr;
        return;
    }
    bool flag = *nonseekable != 0;
    player.OnOpenStream(flag, *context);
    *nonseekable = flag ? 1 : 0;
}

void Mp3Player::StreamClose(void* self, void* context)
{
    auto& player = *static_cast<Mp3Player*>(self);
    if (player.OnCloseStream) player.OnCloseStream(context);
}

void Mp3Player::StreamRestart(void* self, void* context, uint8_t* res)
{
    auto& player = *static_cast<Mp3Player*>(self);
    bool result = false;
    // Restart and read report failure unless a handler sets the result to true.
    if (player.OnRestartStream) player.OnRestartStream(context, result);
    *res = result ? 1 : 0;
}

void Mp3Player::StreamRead(void* self, void* context, void* buffer, int32_t bytesToRead, int32_t* bytesRead,
                           uint8_t* res)
{
    auto& player = *static_cast<Mp3Player*>(self);
    bool result = false;
    if (player.OnReadStream) player.OnReadStream(context, buffer, bytesToRead, *bytesRead, result);
    *res = result ? 1 : 0;
}

void Mp3Player::StreamSeek(void* self, void* context, int32_t numbytes, int32_t moveMethod, int32_t* res)
{
    auto& player = *static_cast<Mp3Player*>(self);
    // Seek, like size below, reports -1 when no handler is set.
    if (!player.OnSeekStream) {
        *res = -1;
        return;
    }
    player.OnSeekStream(context, numbytes, moveMethod, *res);
}

void Mp3Player::StreamSize(void* self, void* context, int32_t* res)
{
    auto& player = *static_cast<Mp3Player*>(self);
    if (!player.OnGetStreamSize) {
        *res = -1;
        return;
    }
    player.OnGetStreamSize(context, *res);
}

}  // namespace imagesaver
