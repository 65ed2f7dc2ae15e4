// The decoder library loaded at run time by path, as the MP3 player loads it,
// with its entry points resolved by name. Unloaded when the owner goes.
#pragma once

#include "music/mpegdll_exports.h"

#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace imagesaver::testing {

struct MpegApi {
    MpegInitFn init = nullptr;
    MpegDeinitFn deinit = nullptr;
    MpegOpenFn Open = nullptr;
    MpegPauseFn Pause = nullptr;
    MpegRestartFn Restart = nullptr;
    MpegStopFn Stop = nullptr;
    MpegSetPriorityFn SetPriority = nullptr;
    MpegSetOutputDeviceFn SetOutputDevice = nullptr;
    MpegPlayFn Play = nullptr;
    MpegCloseFn Close = nullptr;
    MpegGetFrequencyFn GetFrequency = nullptr;
    MpegGetBitrateFn GetBitrate = nullptr;
    MpegGetLayerFn GetLayer = nullptr;
    MpegResetPlayerModeFn ResetPlayerMode = nullptr;
    MpegSeekFn Seek = nullptr;
    MpegGetPlayerModeFn GetPlayerMode = nullptr;
    MpegGetCurrentPosFn GetCurrentPos = nullptr;
    MpegGetLengthFn GetLength = nullptr;
    MpegLastErrorFn LastError = nullptr;
};

class MpegLibrary {
public:
    explicit MpegLibrary(const char* path)
#ifdef _WIN32
        : module_(LoadLibraryA(path))
#else
        : module_(dlopen(path, RTLD_NOW | RTLD_LOCAL))
#endif
    {
        if (!module_) return;
        for (const char* name : mpegdll::kExportNames) {
            if (!Symbol(name)) missing_.push_back(name);
        }
        Bind(api_.init, "init"), Bind(api_.deinit, "deinit"), Bind(api_.Open, "Open");
        Bind(api_.Pause, "Pause"), Bind(api_.Restart, "Restart"), Bind(api_.Stop, "Stop");
        Bind(api_.SetPriority, "SetPriority"), Bind(api_.SetOutputDevice, "SetOutputDevice");
        Bind(api_.Play, "Play"), Bind(api_.Close, "Close"), Bind(api_.GetFrequency, "GetFrequency");
        Bind(api_.GetBitrate, "GetBitrate"), Bind(api_.GetLayer, "GetLayer");
        Bind(api_.ResetPlayerMode, "ResetPlayerMode"), Bind(api_.Seek, "Seek");
        Bind(api_.GetPlayerMode, "GetPlayerMode"), Bind(api_.GetCurrentPos, "GetCurrentPos");
        Bind(api_.GetLength, "GetLength"), Bind(api_.LastError, "LastError");
    }
    ~MpegLibrary()
    {
#ifdef _WIN32
        if (module_) FreeLibrary(module_);
#else
        if (module_) dlclose(module_);
#endif
    }
    MpegLibrary(const MpegLibrary&) = delete;
    MpegLibrary& operator=(const MpegLibrary&) = delete;

    bool Loaded() const { return module_ != nullptr; }
    // The names of kExportNames the library does not export.
    const std::vector<std::string>& Missing() const { return missing_; }
    const MpegApi& Api() const { return api_; }

private:
    void* Symbol(const char* name) const
    {
#ifdef _WIN32
        return reinterpret_cast<void*>(GetProcAddress(module_, name));
#else
        return dlsym(module_, name);
#endif
    }
    template <typename Fn>
    void Bind(Fn& slot, const char* name)
    {
        slot = reinterpret_cast<Fn>(Symbol(name));
    }

#ifdef _WIN32
    HMODULE module_;
#else
    void* module_;
#endif
    std::vector<std::string> missing_;
    MpegApi api_;
};

}  // namespace imagesaver::testing
