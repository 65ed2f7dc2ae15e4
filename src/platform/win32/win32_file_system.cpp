#include "platform/win32/win32_file_system.h"

#include "platform/win32/win32_handles.h"
#include "base/files/paths.h"

namespace imagesaver::win32 {

namespace {

DWORD Attributes(const std::string& path)
{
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
        entries.push_back({Narrow(data.cFileName), (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (search.Next(data));
    return entries;
}

}  // namespace imagesaver::win32
