/*
 * Opens shared libraries with dlopen and wraps each handle in a LoadedLibrary that finds exports
 * by name with dlsym and calls dlclose when destroyed.
 */
#include "platform/posix/posix_library_loader.h"

#include <dlfcn.h>

#include <algorithm>

namespace imagesaver {

namespace {

class PosixLoadedLibrary final : public LoadedLibrary {
public:
    explicit PosixLoadedLibrary(void* handle) : handle_(handle) {}
    ~PosixLoadedLibrary() override { dlclose(handle_); }
    PosixLoadedLibrary(const PosixLoadedLibrary&) = delete;
    PosixLoadedLibrary& operator=(const PosixLoadedLibrary&) = delete;

    void* Export(const char* name) const override { return dlsym(handle_, name); }

private:
    void* handle_;
};

}  // namespace

std::unique_ptr<LoadedLibrary> PosixLibraryLoader::Load(const std::string& path)
{
    std::string host = path;
    std::replace(host.begin(), host.end(), '\\', '/');
    // RTLD_NOW resolves every symbol here, so an unresolved one fails the load; RTLD_LOCAL keeps
    // its symbols from later libraries.
    void* handle = dlopen(host.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    return std::make_unique<PosixLoadedLibrary>(handle);
}

}  // namespace imagesaver
