#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "base/text.h"
#include "base/files/paths.h"

namespace imagesaver {

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

bool StatPath(const std::string& path, struct stat& info) { return !path.empty() && ::stat(path.c_str(), &info) == 0; }

}  // namespace

std::string PosixFileSystem::HostPath(const std::string& path) const
{
    std::string host = path;
    std::replace(host.begin(), host.end(), '\\', '/');
    return host;
}

bool PosixFileSystem::FileExists(const std::string& path) const
{
    struct stat info {};
    return StatPath(HostPath(path), info) && !S_ISDIR(info.st_mode);
}

bool PosixFileSystem::FolderExists(const std::string& path) const
{
    struct stat info {};
    return StatPath(HostPath(path), info) && S_ISDIR(info.st_mode);
}

std::vector<DirEntry> PosixFileSystem::FindEntries(const std::string& folder, const std::string& pattern) const
{
    std::vector<DirEntry> entries;
    const std::string dirPath = folder.empty() ? std::string(".") : HostPath(folder);
    std::unique_ptr<DIR, DirCloser> dir(opendir(dirPath.c_str()));
    if (!dir) return entries;
    while (const dirent* entry = readdir(dir.get())) {
        std::string name = entry->d_name;
        if (!WildcardMatch(name, pattern)) continue;
        entries.push_back({name, FolderExists(WithTrailingSeparator(dirPath, PathStyle::Posix) + name)});
    }
    std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) {
        std::string la = LowerAscii(a.Name), lb = LowerAscii(b.Name);
        return la != lb ? la < lb : a.Name < b.Name;
    });
    return entries;
}

}  // namespace imagesaver
