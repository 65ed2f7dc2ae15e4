// A decoder library that exports every entry point as a do-nothing, or, built
// with MPEGDLL_WITHOUT_LASTERROR, every one but LastError.
#include <cstdint>

#ifdef _WIN32
// extern "C" keeps the names unmangled, so the player can find each entry point by its bare name.
#define MPEGDLL_EXPORT extern "C" __declspec(dllexport)
#else
#define MPEGDLL_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// 1 reports a successful init, so loading goes on.
MPEGDLL_EXPORT uint8_t init() { return 1; }
MPEGDLL_EXPORT void deinit() {}
MPEGDLL_EXPORT void Open(const char*, int32_t, void*, void*, void*, void*, void*, void*, void*) {}
MPEGDLL_EXPORT void Pause(int32_t) {}
MPEGDLL_EXPORT void Restart() {}
MPEGDLL_EXPORT void Stop() {}
MPEGDLL_EXPORT void SetPriority(int32_t) {}
MPEGDLL_EXPORT void SetOutputDevice(int32_t, const char*) {}
MPEGDLL_EXPORT int32_t Play(int32_t, int32_t, volatile uint8_t*) { return 0; }
MPEGDLL_EXPORT void Close() {}
MPEGDLL_EXPORT int32_t GetFrequency() { return 0; }
MPEGDLL_EXPORT int32_t GetBitrate() { return 0; }
MPEGDLL_EXPORT int32_t GetLayer() { return 0; }
MPEGDLL_EXPORT void ResetPlayerMode() {}
MPEGDLL_EXPORT void Seek(int32_t) {}
// An odd mode value lets a test tell that a call reached this library rather than another.
MPEGDLL_EXPORT int32_t GetPlayerMode() { return 42; }
MPEGDLL_EXPORT int32_t GetCurrentPos() { return 0; }
MPEGDLL_EXPORT int32_t GetLength() { return 0; }
#ifndef MPEGDLL_WITHOUT_LASTERROR
// Left out in the "broken" build; a library lacking this export is not loaded at all.
MPEGDLL_EXPORT int32_t LastError() { return 0; }
#endif
