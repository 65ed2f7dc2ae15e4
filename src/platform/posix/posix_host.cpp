// The Posix host. Without a registry, the installation folder is recorded in
// the environment variable IMAGESAVER_INSTALL_DIR (for every saver); without
// it the data folder $XDG_DATA_HOME/imagesaver (~/.local/share/imagesaver)
// is used when it exists, else /usr/share/imagesaver.
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "platform/host.h"
#include "platform/posix/posix_long_date.h"
#include "platform/posix/posix_user_folders.h"
#include "platform/posix/freetype_text.h"
#include "platform/posix/posix_file_store.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_library_loader.h"

namespace imagesaver {

namespace {

// An unset and an empty variable both give the fallback.
std::string EnvOr(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

class PosixInstallDirSource final : public InstallDirSource {
public:
    std::optional<std::string> RecordedInstallDir(const std::string&) const override
    {
        // The argument is ignored, so one variable answers for every saver; a set but empty value
        // comes back as an empty string, not as nothing.
        const char* value = std::getenv("IMAGESAVER_INSTALL_DIR");
        if (!value) return std::nullopt;
        return std::string(value);
    }
    std::string PreferredDefaultInstallDir() const override
    {
        // Example: with XDG_DATA_HOME unset and HOME=/home/u this gives
        // /home/u/.local/share/imagesaver; with HOME unset as well, /.local/share/imagesaver.
        std::string data = EnvOr("XDG_DATA_HOME", EnvOr("HOME", "") + "/.local/share");
        return data + "/imagesaver";
    }
    std::string FallbackDefaultInstallDir() const override { return "/usr/share/imagesaver"; }
};

const FileSystem& HostFileSystem()
{
    // Function-local statics are built on first use, once per process, and live to its end, so the
    // pointers FillHostBackEnd hands out stay valid.
    static const PosixFileSystem fs;
    return fs;
}

const FileStore& HostFileStore()
{
    static const PosixFileStore store;
    return store;
}

const InstallDirSource& HostInstallDirSource()
{
    static const PosixInstallDirSource source;
    return source;
}

std::string HostExecutablePath()
{
    std::string path(4096, '\0');
    ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    // readlink writes no terminating NUL and returns the byte count, so the string is cut to that
    // count; a failure (-1) leaves it empty.
    path.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return path;
}

std::string HostFullPath(const std::string& path)
{
    // Only a leading slash marks a path as absolute; ".." and "." are left in place.
    if (!path.empty() && path[0] == '/') return path;
    std::string cwd(4096, '\0');
    if (!getcwd(cwd.data(), cwd.size())) return path;
    // getcwd writes a NUL-terminated string into the buffer; the string is cut at that NUL.
    cwd.resize(cwd.find('\0'));
    return cwd + "/" + path;
}

// No window system here, so there is never a foreground window.
WindowHandle HostForegroundWindow() { return {}; }

// The system clock's tick count since the epoch, cut to its low 32 bits.
uint32_t HostClockSeed() { return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()); }

TextRenderer& HostTextRenderer()
{
    // One renderer serves every thread; it keeps per-thread FreeType state inside.
    static FreeTypeText text;
    return text;
}

PlatformPictures* HostPictures() { return nullptr; }

LibraryLoader& HostLibraryLoader()
{
    static PosixLibraryLoader loader;
    return loader;
}

}  // namespace

// Points each back-end field at this host's singletons and free functions; Pictures is left null
// on this host.
void FillHostBackEnd(BackEnd& backEnd)
{
    backEnd.Files = &HostFileSystem();
    backEnd.Store = &HostFileStore();
    backEnd.InstallDir = &HostInstallDirSource();
    backEnd.Text = &HostTextRenderer();
    backEnd.Pictures = HostPictures();
    backEnd.Libraries = &HostLibraryLoader();
    backEnd.ExecutablePath = HostExecutablePath;
    backEnd.FullPath = HostFullPath;
    backEnd.ForegroundWindow = HostForegroundWindow;
    backEnd.ClockSeed = HostClockSeed;
    backEnd.CacheFolder = PosixCacheFolder;
    backEnd.PicturesFolder = PosixPicturesFolder;
    backEnd.SettingsFolder = PosixSettingsFolder;
    backEnd.LongDate = PosixLongDate;
}

}  // namespace imagesaver
