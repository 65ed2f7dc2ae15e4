/*
 * Loads libraries from a fixed place. LoadLibraryFromKnownPlace puts the executable's folder in
 * front of any path without a drive, share or root, and lets dependencies come only from the
 * library's own folder and the system folder. Win32LibraryLoader::Load wraps the loaded library in
 * a Win32LoadedLibrary while error boxes are turned off.
 */
#include "platform/win32/win32_library_loader.h"

#include <string>

#include "base/files/paths.h"
#include "base/win32/win32_text.h"
#include "platform/win32/win32_host.h"
#include "platform/win32/win32_handles.h"

namespace imagesaver::win32 {

namespace {

// A drive ("C:\"), a share ("\\server\") or the current drive's root: not looked up anywhere.
bool HasFixedPlace(const std::string& path)
{
    // Only the first two characters are checked: "C:x.dll" counts as fixed, while "lib\x.dll" does
    // not and becomes the executable's folder followed by that path.
    return (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

class Win32LoadedLibrary final : public LoadedLibrary {
public:
    explicit Win32LoadedLibrary(const std::string& path) : module_(path) {}

    explicit operator bool() const { return static_cast<bool>(module_); }
    void* Export(const char* name) const override { return reinterpret_cast<void*>(module_.Export<FARPROC>(name)); }

private:
    LibraryModule module_;
};

}  // namespace

HMODULE LoadLibraryFromKnownPlace(const std::string& path)
{
    const std::string full =
        HasFixedPlace(path) ? path : std::string(FolderPart(ExecutablePath(), PathStyle::Windows)) + path;
    const std::wstring wide = WideFilePath(full);
    if (wide.empty()) return nullptr;
    return LoadLibraryExW(wide.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
}

std::unique_ptr<LoadedLibrary> Win32LibraryLoader::Load(const std::string& path)
{
    // No system error box for a library that is missing or broken.
    const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    auto library = std::make_unique<Win32LoadedLibrary>(path);
    SetErrorMode(previous);
    // A library that failed to load gives nullptr, never an empty wrapper.
    if (!*library) return nullptr;
    return library;
}

}  // namespace imagesaver::win32
