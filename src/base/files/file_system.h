// The core's view of the file system. Paths are UTF-8 strings in the
// platform's own form; the Posix implementation also accepts backslashes as
// folder separators, because settings files are written on Windows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace imagesaver {

enum class PathStyle {
    Windows,  // "\" separates folders, "C:" ends a drive prefix
    Posix,    // "/" and "\" both separate folders
};

struct DirEntry {
    std::string Name;
    bool IsFolder = false;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual PathStyle Style() const = 0;
    // True when `path` names a file (not a folder).
    virtual bool FileExists(const std::string& path) const = 0;
    virtual bool FolderExists(const std::string& path) const = 0;
    // The entries of `folder` (with or without a trailing separator) whose
    // names match the wildcard `pattern` ("*" and "?", letter case ignored),
    // in the order the file system enumerates them. "." and ".." may be
    // among them. An unreadable folder gives an empty list.
    virtual std::vector<DirEntry> FindEntries(const std::string& folder, const std::string& pattern) const = 0;
    // `path` in the form the host's own file functions take.
    virtual std::string HostPath(const std::string& path) const = 0;
    // Every byte of the file at `path`; nullopt when it cannot be read (a
    // folder, a missing file, a read that fails before the end).
    virtual std::optional<std::vector<uint8_t>> ReadAll(const std::string& path) const = 0;
};

}  // namespace imagesaver
