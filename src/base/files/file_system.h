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
    // Kept from a person's view: the hidden or system attribute on Windows, a
    // name starting with "." on Posix. Filled by ListFolder only.
    bool Hidden = false;
    uint64_t Size = 0;     // a file's bytes; filled by ListFolder only
    int64_t Modified = 0;  // a file's last write, seconds since 1970 UTC; filled by ListFolder only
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
    // Every entry of `folder` but "." and "..", in enumeration order, with
    // Hidden, Size and Modified filled where the host tells them (a link is
    // taken as what it leads to). An unreadable folder gives an empty list.
    virtual std::vector<DirEntry> ListFolder(const std::string& folder) const;
    // What names the folder itself however a path reaches it (through a link
    // or a junction): the device and the file number. Nothing where the host
    // cannot tell, or the folder cannot be opened.
    virtual std::optional<std::string> FolderKey(const std::string&) const { return std::nullopt; }
    // When the file at `path` was last written, in seconds since 1970 UTC;
    // nothing where the host cannot tell or there is no such file.
    virtual std::optional<int64_t> ModifiedTime(const std::string&) const { return std::nullopt; }
    // `path` in the form the host's own file functions take.
    virtual std::string HostPath(const std::string& path) const = 0;
    // Every byte of the file at `path`; nullopt when it cannot be read (a
    // folder, a missing file, a read that fails before the end).
    virtual std::optional<std::vector<uint8_t>> ReadAll(const std::string& path) const = 0;
};

}  // namespace imagesaver
