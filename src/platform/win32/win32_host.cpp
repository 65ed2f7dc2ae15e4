/*
 * Builds the Windows back end. FillHostBackEnd points each BackEnd slot either at a function-local
 * static service (file system, file store, install-folder source, text renderer, pictures, library
 * loader) or at a plain function. kWin32BackEnd lists it under "win32" as always available. The
 * statics are built on first use and live until the program exits, so the pointers handed out stay
 * valid.
 */
#include <windows.h>

#include <algorithm>
#include <chrono>

#include "base/win32/win32_text.h"
#include "platform/host.h"
#include "platform/win32/win32_long_date.h"
#include "platform/win32/win32_user_folders.h"
#include "platform/win32/gdi_text.h"
#include "platform/win32/metafile_pictures.h"
#include "platform/win32/win32_file_store.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_host.h"
#include "platform/win32/win32_library_loader.h"
#include "platform/win32/win32_window_handle.h"

namespace imagesaver {

namespace {

// The installation folder is the default value of
// HKEY_CURRENT_USER\Software\Norvale\<name>.
class RegistryInstallDirSource final : public InstallDirSource {
public:
    std::optional<std::string> RecordedInstallDir(const std::string& name) const override
    {
        win32::RegistryKey key(HKEY_CURRENT_USER, "Software\\Norvale\\" + name);
        if (!key) return std::nullopt;
        DWORD type = 0, size = 0;
        // A key whose default value cannot be read gives an empty string; nullopt is kept for a
        // key that is missing.
        if (RegQueryValueExW(key.Get(), nullptr, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return "";
        if (type != REG_SZ && type != REG_EXPAND_SZ) return "";  // no folder in a value of another type
        // The extra wide character leaves room for a terminator the stored value may lack.
        std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
        if (RegQueryValueExW(key.Get(), nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) !=
            ERROR_SUCCESS)
            return "";
        // The string is cut to the size the second read reports, then trailing nulls are dropped,
        // so a value stored with its terminator comes back without it.
        value.resize(std::min<size_t>(size / sizeof(wchar_t), value.size()));
        while (!value.empty() && value.back() == L'\0') value.pop_back();
        return win32::Narrow(value);
    }
    std::string PreferredDefaultInstallDir() const override { return "C:\\Program Files\\brisko\\Rozezedoruv Uva"; }
    std::string FallbackDefaultInstallDir() const override { return "C:\\Program Files\\brisko\\Screensaver"; }
};

const FileSystem& HostFileSystem()
{
    static const win32::Win32FileSystem fs;
    return fs;
}

const FileStore& HostFileStore()
{
    static const win32::Win32FileStore store;
    return store;
}

const InstallDirSource& HostInstallDirSource()
{
    static const RegistryInstallDirSource source;
    return source;
}

std::string HostFullPath(const std::string& path)
{
    const std::wstring wide = win32::Widen(path);
    DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    DWORD n = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    // If the second call reports a length not below the buffer, the path grew between the calls;
    // the result is emptied and the original path is returned.
    full.resize(n < size ? n : 0);
    return full.empty() ? path : win32::Narrow(full);
}

WindowHandle HostForegroundWindow() { return win32::ToWindowHandle(GetForegroundWindow()); }

// The seed is the low 32 bits of the system clock's tick count since its epoch.
uint32_t HostClockSeed() { return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()); }

TextRenderer& HostTextRenderer()
{
    static win32::GdiText text;
    return text;
}

PlatformPictures* HostPictures()
{
    static win32::MetafilePictures pictures;
    return &pictures;
}

LibraryLoader& HostLibraryLoader()
{
    static win32::Win32LibraryLoader loader;
    return loader;
}

}  // namespace

namespace win32 {

std::string ExecutablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // GetModuleFileNameW fills the whole buffer when it cuts the path short, so a result equal
        // to the size doubles the buffer and tries again: 260, 520, 1040 characters.
        if (n < path.size()) {
            path.resize(n);
            return win32::Narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

const BackEndEntry kWin32BackEnd{"win32", [] { return true; }, FillHostBackEnd};

}  // namespace win32

void FillHostBackEnd(BackEnd& backEnd)
{
    backEnd.Files = &HostFileSystem();
    backEnd.Store = &HostFileStore();
    backEnd.InstallDir = &HostInstallDirSource();
    backEnd.Text = &HostTextRenderer();
    backEnd.Pictures = HostPictures();
    backEnd.Libraries = &HostLibraryLoader();
    backEnd.ExecutablePath = win32::ExecutablePath;
    backEnd.FullPath = HostFullPath;
    backEnd.ForegroundWindow = HostForegroundWindow;
    backEnd.ClockSeed = HostClockSeed;
    backEnd.CacheFolder = win32::CacheFolder;
    backEnd.PicturesFolder = win32::PicturesFolder;
    backEnd.SettingsFolder = win32::SettingsFolder;
    backEnd.LongDate = win32::LongDate;
}

}  // namespace imagesaver
