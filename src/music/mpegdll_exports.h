// The entry points of the MPEG audio decoder library (mpegdll.dll on
// Windows, mpegdll.so elsewhere), exported unmangled under the names of
// MPEGDLL_ENTRY_POINTS. Both the library and the MP3 player include this file:
// it fixes the names, the argument orders and the results. Every number is 32-bit; Booleans are one byte, 0 false.
//
// Every call except init sets the code that LastError answers next:
//   0 none, 1 internal decoder error, 2 incorrect mode, 3 input stream error,
//   4 input stream is non-seekable, 5 output device failure.
#pragma once

#include <cstdint>
#include <iterator>
#include <optional>

extern "C" {

// Stream procedures, called by the library in stream mode with the context
// given to Open first.
using MpegStreamOpenProc = void (*)(void* self, uint8_t* nonseekable, void** context);
using MpegStreamCloseProc = void (*)(void* self, void* context);
using MpegStreamRestartProc = void (*)(void* self, void* context, uint8_t* res);
using MpegStreamReadProc = void (*)(void* self, void* context, void* buffer, int32_t bytesToRead, int32_t* bytesRead,
                                    uint8_t* res);
using MpegStreamSeekProc = void (*)(void* self, void* context, int32_t numbytes, int32_t moveMethod, int32_t* res);
using MpegStreamSizeProc = void (*)(void* self, void* context, int32_t* res);

using MpegInitFn = uint8_t (*)();  // true: ready
using MpegDeinitFn = void (*)();
// fileName: zero-terminated, or null in stream mode; stream: 0 file, 1 stream.
using MpegOpenFn = void (*)(const char* fileName, int32_t stream, MpegStreamOpenProc, MpegStreamCloseProc,
                            MpegStreamRestartProc, MpegStreamReadProc, MpegStreamSeekProc, MpegStreamSizeProc,
                            void* self);
using MpegPauseFn = void (*)(int32_t resume);  // 0 pause, 1 resume
using MpegRestartFn = void (*)();
using MpegStopFn = void (*)();
using MpegSetPriorityFn = void (*)(int32_t priority);  // -15, -2, -1, 0, 1, 2, 15
// device: 0 the wave mapper (the default audio device), 2 a WAV file named outFileName.
using MpegSetOutputDeviceFn = void (*)(int32_t device, const char* outFileName);
// Starts playback from startPos to endPos (milliseconds; endPos 0 = to the end); the
// library sets *ended non-zero, from its own thread, when playback reaches its end.
// Answers 0 when started.
using MpegPlayFn = int32_t (*)(int32_t startPos, int32_t endPos, volatile uint8_t* ended);
using MpegCloseFn = void (*)();
using MpegGetFrequencyFn = int32_t (*)();
using MpegGetBitrateFn = int32_t (*)();
using MpegGetLayerFn = int32_t (*)();
using MpegResetPlayerModeFn = void (*)();
using MpegSeekFn = void (*)(int32_t position);
using MpegGetPlayerModeFn = int32_t (*)();  // 3 playing
using MpegGetCurrentPosFn = int32_t (*)();  // milliseconds
using MpegGetLengthFn = int32_t (*)();      // milliseconds
using MpegLastErrorFn = int32_t (*)();
}

// Every entry point, in the order the player resolves them: its export name,
// its type and its field in EntryPoints. Expand with a macro of three
// parameters; the names, the table and the resolution below are made from it.
#define MPEGDLL_ENTRY_POINTS(ENTRY)                                \
    ENTRY(init, MpegInitFn, Init)                                  \
    ENTRY(deinit, MpegDeinitFn, Deinit)                            \
    ENTRY(Open, MpegOpenFn, Open)                                  \
    ENTRY(Pause, MpegPauseFn, Pause)                               \
    ENTRY(Restart, MpegRestartFn, Restart)                         \
    ENTRY(Stop, MpegStopFn, Stop)                                  \
    ENTRY(SetPriority, MpegSetPriorityFn, SetPriority)             \
    ENTRY(SetOutputDevice, MpegSetOutputDeviceFn, SetOutputDevice) \
    ENTRY(Play, MpegPlayFn, Play)                                  \
    ENTRY(Close, MpegCloseFn, Close)                               \
    ENTRY(GetFrequency, MpegGetFrequencyFn, GetFrequency)          \
    ENTRY(GetBitrate, MpegGetBitrateFn, GetBitrate)                \
    ENTRY(GetLayer, MpegGetLayerFn, GetLayer)                      \
    ENTRY(ResetPlayerMode, MpegResetPlayerModeFn, ResetPlayerMode) \
    ENTRY(Seek, MpegSeekFn, Seek)                                  \
    ENTRY(GetPlayerMode, MpegGetPlayerModeFn, GetPlayerMode)       \
    ENTRY(GetCurrentPos, MpegGetCurrentPosFn, GetCurrentPos)       \
    ENTRY(GetLength, MpegGetLengthFn, GetLength)                   \
    ENTRY(LastError, MpegLastErrorFn, LastError)

namespace imagesaver::mpegdll {

// The export names, in resolving order.
inline constexpr const char* kExportNames[] = {
#define MPEGDLL_EXPORT_NAME(name, type, field) #name,
    MPEGDLL_ENTRY_POINTS(MPEGDLL_EXPORT_NAME)
#undef MPEGDLL_EXPORT_NAME
};
static_assert(std::size(kExportNames) == 19);

// The entry points of a loaded library.
struct EntryPoints {
#define MPEGDLL_ENTRY_FIELD(name, type, field) type field = nullptr;
    MPEGDLL_ENTRY_POINTS(MPEGDLL_ENTRY_FIELD)
#undef MPEGDLL_ENTRY_FIELD
};

// Looks every entry point up in resolving order: lookup(name) answers the
// export's address as a void*, or null when the library lacks it. Answers nothing when
// one is missing; the lookups stop there.
template <typename Lookup>
std::optional<EntryPoints> ResolveEntryPoints(Lookup&& lookup)
{
    EntryPoints entries;
#define MPEGDLL_RESOLVE_ENTRY(name, type, field)           \
    entries.field = reinterpret_cast<type>(lookup(#name)); \
    if (!entries.field) return std::nullopt;
    MPEGDLL_ENTRY_POINTS(MPEGDLL_RESOLVE_ENTRY)
#undef MPEGDLL_RESOLVE_ENTRY
    return entries;
}

// Player modes.
inline constexpr int32_t kModeClosed = 0, kModeOpened = 1, kModePaused = 2, kModePlaying = 3, kModeStopped = 4,
                         kModeEnded = 5;

}  // namespace imagesaver::mpegdll
