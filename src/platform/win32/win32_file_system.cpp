/*
 * Answers file-system questions with the wide Win32 file functions, taking UTF-8 paths through
 * WideFilePath and giving names back through Narrow. Existence checks read attributes. FindEntries
 * and ListFolder walk a FindFirstFileW search from its first match through Next. FolderKey
 * identifies a folder by volume and file index, and times turn from FILETIME into Unix seconds.
 */
#include "platform/win32/win32_file_system.h"

#include "platform/win32/win32_handles.h"
#include "base/files/paths.h"

namespace imagesaver::win32 {

namespace {

// 100-nanosecond ticks from 1601 to 1970.
constexpr int64_t kUnixEpochTicks = 116'444'736'000'000'000LL;

int64_t UnixSeconds(const FILETIME& time)
{
    const int64_t ticks = static_cast<int64_t>((static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    // FILETIME counts 100 ns ticks since 1601, so subtracting the 1970 offset and dividing by ten
    // million gives Unix seconds; a time of exactly 116,444,736,000,000,000 ticks gives 0.
    return (ticks - kUnixEpochTicks) / 10'000'000;
}

DWORD Attributes(const std::string& path)
{
    // An empty path reads as absent without asking the system.
    return path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(WideFilePath(path).c_str());
}

}  // namespace

bool Win32FileSystem::FileExists(const std::string& path) const
{
    DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::FolderExists(const std::string& path) const
{
    DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<DirEntry> Win32FileSystem::FindEntries(const std::string& folder, const std::string& pattern) const
{
    std::vector<DirEntry> entries;
    WIN32_FIND_DATAW data{};
    FileSearch search(WithTrailingSeparator(folder, PathStyle::Windows) + pattern, data);
    if (!search) return entries;
    do {
        // Unlike ListFolder, no entry is skipped here and no size or time is filled in.
        entries.push_back({Narrow(data.cFileName), (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (search.Next(data));
    return entries;
}

std::vector<DirEntry> Win32FileSystem::ListFolder(const std::string& folder) const
{
    std::vector<DirEntry> entries;
    WIN32_FIND_DATAW data{};
    FileSearch search(WithTrailingSeparator(folder, PathStyle::Windows) + "*", data);
    if (!search) return entries;
    do {
        const std::wstring_view name = data.cFileName;
        // The folder itself and its parent are left out of the listing.
        if (name == L"." || name == L"..") continue;
        const DWORD a = data.dwFileAttributes;
        DirEntry e{Narrow(data.cFileName), (a & FILE_ATTRIBUTE_DIRECTORY) != 0,
                   (a & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0};
        // The two 32-bit halves join into one size: high 1 and low 0 give 4,294,967,296 bytes.
        e.Size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        e.Modified = UnixSeconds(data.ftLastWriteTime);
        entries.push_back(std::move(e));
    } while (search.Next(data));
    return entries;
}

std::optional<std::string> Win32FileSystem::FolderKey(const std::string& folder) const
{
    // A folder opens only with backup semantics; a junction is followed to its target.
    FileHandle handle(CreateFileW(WideFilePath(folder).c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!handle || !GetFileInformationByHandle(handle.Get(), &info)) return std::nullopt;
    // The key is serial:high:low in decimal, so two paths that reach the same folder give the same
    // string.
    return std::to_string(info.dwVolumeSerialNumber) + ":" + std::to_string(info.nFileIndexHigh) + ":" +
           std::to_string(info.nFileIndexLow);
}

std::optional<int64_t> Win32FileSystem::ModifiedTime(const std::string& path) const
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // A folder has no modified time here; only files do.
    if (!GetFileAttributesExW(WideFilePath(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return UnixSeconds(data.ftLastWriteTime);
}

}  // namespace imagesaver::win32
