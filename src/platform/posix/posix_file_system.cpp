/*
 * Answers file-system questions on a Posix host with stat, opendir and readdir, after HostPath
 * turns every backslash into a slash. FindEntries keeps the names a wildcard pattern matches and
 * reports only whether each is a folder; ListFolder stats every entry through the open folder for
 * size, modification time and a hidden flag. Both hand their entries to SortedByName. FolderKey
 * names a folder by device and inode, so two paths to the same folder give one key.
 */
#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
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

// An empty path fails without calling stat; stat follows links, so a link answers for what it
// leads to.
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
    // True for anything stat finds that is not a folder, so a device or a pipe counts as a file
    // here.
    return StatPath(HostPath(path), info) && !S_ISDIR(info.st_mode);
}

bool PosixFileSystem::FolderExists(const std::string& path) const
{
    struct stat info {};
    return StatPath(HostPath(path), info) && S_ISDIR(info.st_mode);
}

namespace {

// Sorted by name, letter case ignored, as a Windows file system enumerates them.
std::vector<DirEntry> SortedByName(std::vector<DirEntry> entries)
{
    // Each key is computed once, not on every comparison the sort makes.
    std::vector<std::string> sortKeys;  // each name lower-cased once
    sortKeys.reserve(entries.size());
    for (const DirEntry& e : entries) sortKeys.push_back(LowerAscii(e.Name));
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        // Names whose keys are equal fall back to a byte comparison, so "Photo" comes before
        // "photo" ('P' < 'p') and the order does not depend on readdir's order or on the unstable
        // std::sort.
        return sortKeys[a] != sortKeys[b] ? sortKeys[a] < sortKeys[b] : entries[a].Name < entries[b].Name;
    });
    std::vector<DirEntry> sorted;
    sorted.reserve(entries.size());
    // Entries are moved out by index; the moved-from vector is then discarded.
    for (size_t i : order) sorted.push_back(std::move(entries[i]));
    return sorted;
}

}  // namespace

std::vector<DirEntry> PosixFileSystem::FindEntries(const std::string& folder, const std::string& pattern) const
{
    std::vector<DirEntry> entries;
    // An empty folder means the current directory.
    const std::string dirPath = folder.empty() ? std::string(".") : HostPath(folder);
    std::unique_ptr<DIR, DirCloser> dir(opendir(dirPath.c_str()));
    if (!dir) return entries;
    while (const dirent* entry = readdir(dir.get())) {
        std::string name = entry->d_name;
        if (!WildcardMatch(name, pattern)) continue;
        // The entry's own type where the file system gives it; a link (to a
        // folder, perhaps) and an unknown type are looked up.
        const bool isFolder =
            entry->d_type == DT_DIR || ((entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) &&
                                        FolderExists(WithTrailingSeparator(dirPath, PathStyle::Posix) + name));
        entries.push_back({std::move(name), isFolder});
    }
    return SortedByName(std::move(entries));
}

std::vector<DirEntry> PosixFileSystem::ListFolder(const std::string& folder) const
{
    std::vector<DirEntry> entries;
    std::unique_ptr<DIR, DirCloser> dir(opendir(folder.empty() ? "." : HostPath(folder).c_str()));
    if (!dir) return entries;
    // fstatat resolves each name against the open folder, so no full path has to be built.
    const int dirFd = dirfd(dir.get());
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat info {};
        // A link is taken as what it leads to; a broken one is left out.
        if (fstatat(dirFd, entry->d_name, &info, 0) != 0) continue;
        // A name starting with a dot is hidden; readdir never gives an empty name, so front() is
        // always valid.
        DirEntry e{std::string(name), S_ISDIR(info.st_mode), name.front() == '.'};
        // Only regular files have a size; folders and other kinds report 0.
        e.Size = S_ISREG(info.st_mode) ? static_cast<uint64_t>(info.st_size) : 0;
        // Whole seconds only; the nanoseconds are dropped.
        e.Modified = static_cast<int64_t>(info.st_mtim.tv_sec);
        entries.push_back(std::move(e));
    }
    return SortedByName(std::move(entries));
}

std::optional<std::string> PosixFileSystem::FolderKey(const std::string& folder) const
{
    struct stat info {};
    if (!StatPath(HostPath(folder), info) || !S_ISDIR(info.st_mode)) return std::nullopt;
    // Example: device 2049 and inode 12 give "2049:12".
    return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

std::optional<int64_t> PosixFileSystem::ModifiedTime(const std::string& path) const
{
    struct stat info {};
    // Nothing for a missing path and for anything not a regular file, a folder included.
    if (!StatPath(HostPath(path), info) || !S_ISREG(info.st_mode)) return std::nullopt;
    return static_cast<int64_t>(info.st_mtim.tv_sec);
}

}  // namespace imagesaver
