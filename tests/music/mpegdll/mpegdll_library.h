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
        const auto lookup = [this](const char* name) { return Symbol(name); };
        api_ = mpegdll::ResolveEntryPoints(lookup).value_or(mpegdll::EntryPoints{});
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
    // Every entry point, or none when one is missing.
    const mpegdll::EntryPoints& Api() const { return api_; }

private:
    void* Symbol(const char* name) const
    {
#ifdef _WIN32
        return reinterpret_cast<void*>(GetProcAddress(module_, name));
#else
        return dlsym(module_, name);
#endif
    }

#ifdef _WIN32
    HMODULE module_;
#else
    void* module_;
#endif
    std::vector<std::string> missing_;
    mpegdll::EntryPoints api_;
};

}  // namespace imagesaver::testing
