// The library's C entry points, exported unmangled: each is a call into the
// one Player (see player.h for what they do) that records its error code for
// LastError.
#include "music/mpegdll_exports.h"

#include "player.h"

#include <type_traits>

#ifdef _WIN32
#define MPEGDLL_EXPORT extern "C" __declspec(dllexport)
#else
#define MPEGDLL_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

using imagesaver::mpegdll::kErrNone;
using imagesaver::mpegdll::Player;
using imagesaver::mpegdll::StreamProcs;

Player& ThePlayer()
{
    static Player player;
    return player;
}

// Set by every entry point but init and LastError; read by LastError. The
// entry points are called from one thread.
int32_t lastError = kErrNone;

template <typename T>
T Succeed(T value)
{
    lastError = kErrNone;
    return value;
}

}  // namespace

MPEGDLL_EXPORT uint8_t init()
{
    ThePlayer();
    return 1;
}

MPEGDLL_EXPORT void deinit()
{
    ThePlayer().Release();
    lastError = kErrNone;
}

MPEGDLL_EXPORT void Open(const char* fileName, int32_t stream, MpegStreamOpenProc open, MpegStreamCloseProc close,
                         MpegStreamRestartProc restart, MpegStreamReadProc read, MpegStreamSeekProc seek,
                         MpegStreamSizeProc size, void* self)
{
    lastError = ThePlayer().Open(fileName, stream != 0, StreamProcs{open, close, restart, read, seek, size, self});
}

MPEGDLL_EXPORT void Pause(int32_t resume) { lastError = ThePlayer().Pause(resume != 0); }
MPEGDLL_EXPORT void Restart() { lastError = ThePlayer().Restart(); }
MPEGDLL_EXPORT void Stop() { lastError = ThePlayer().Stop(); }

MPEGDLL_EXPORT void SetPriority(int32_t priority)
{
    ThePlayer().SetPriority(priority);
    lastError = kErrNone;
}

MPEGDLL_EXPORT void SetOutputDevice(int32_t device, const char* outFileName)
{
    lastError = ThePlayer().SetOutputDevice(device, outFileName);
}

MPEGDLL_EXPORT int32_t Play(int32_t startPos, int32_t endPos, volatile uint8_t* ended)
{
    lastError = ThePlayer().Play(startPos, endPos, ended);
    return lastError;
}

MPEGDLL_EXPORT void Close()
{
    ThePlayer().Close();
    lastError = kErrNone;
}

MPEGDLL_EXPORT int32_t GetFrequency() { return Succeed(ThePlayer().Frequency()); }
MPEGDLL_EXPORT int32_t GetBitrate() { return Succeed(ThePlayer().Bitrate()); }
MPEGDLL_EXPORT int32_t GetLayer() { return Succeed(ThePlayer().Layer()); }
MPEGDLL_EXPORT void ResetPlayerMode() { lastError = ThePlayer().ResetPlayerMode(); }
MPEGDLL_EXPORT void Seek(int32_t position) { lastError = ThePlayer().Seek(position); }
MPEGDLL_EXPORT int32_t GetPlayerMode() { return Succeed(ThePlayer().Mode()); }
MPEGDLL_EXPORT int32_t GetCurrentPos() { return Succeed(ThePlayer().PositionMs()); }
MPEGDLL_EXPORT int32_t GetLength() { return Succeed(ThePlayer().LengthMs()); }
MPEGDLL_EXPORT int32_t LastError() { return lastError; }

// Every entry point is defined, with the type the player resolves it as.
#define MPEGDLL_DEFINED_AS_DECLARED(name, type, field) static_assert(std::is_same_v<decltype(&name), type>);
MPEGDLL_ENTRY_POINTS(MPEGDLL_DEFINED_AS_DECLARED)
#undef MPEGDLL_DEFINED_AS_DECLARED
