#include "platform/win32/win32_library_loader.h"

#include "platform/win32/win32_handles.h"

namespace imagesaver::win32 {

namespace {

class Win32LoadedLibrary final : public ::imagesaver::LoadedLibrary {
public:
    explicit Win32LoadedLibrary(const std::string& path) : module_(path) {}

    explicit operator bool() const { return static_cast<bool>(module_); }
    void* Export(const char* name) const override { return reinterpret_cast<void*>(module_.Export<FARPROC>(name)); }

private:
    win32::LoadedLibrary module_;
};

}  // namespace

std::unique_ptr<::imagesaver::LoadedLibrary> Win32LibraryLoader::Load(const std::string& path)
{
    // No system error box for a library that is missing or broken.
    const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    auto library = std::make_unique<Win32LoadedLibrary>(path);
    SetErrorMode(previous);
    if (!*library) return nullptr;
    return library;
}

}  // namespace imagesaver::win32
