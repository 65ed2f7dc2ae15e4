// The entry points of the MPEG audio decoder library (mpegdll.dll on
// Windows, mpegdll.so elsewhere), exported unmangled under these names. Both
// the library and the MP3 player include this file: it fixes the argument
// orders and results. Every number is 32-bit; Booleans are one byte, 0 false.
//
// Every call except init sets the code that LastError answers next:
//   0 none, 1 internal decoder error, 2 incorrect mode, 3 input stream error,
//   4 input stream is non-seekable, 5 output device failure.
#pragma once

#include <cstdint>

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

namespace imagesaver::mpegdll {

// The export names, in the order the player resolves them.
inline constexpr const char* kExportNames[] = {
    "init",        "deinit",          "Open", "Pause",         "Restart",       "Stop",
    "SetPriority", "SetOutputDevice", "Play", "Close",         "GetFrequency",  "GetBitrate",
    "GetLayer",    "ResetPlayerMode", "Seek", "GetPlayerMode", "GetCurrentPos", "GetLength",
    "LastError"};
static_assert(sizeof(kExportNames) / sizeof(kExportNames[0]) == 19);

// Player modes.
inline constexpr int32_t kModeClosed = 0, kModeOpened = 1, kModePaused = 2, kModePlaying = 3, kModeStopped = 4,
                         kModeEnded = 5;

}  // namespace imagesaver::mpegdll
