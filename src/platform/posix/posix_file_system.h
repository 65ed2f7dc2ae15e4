// The file system of a Posix host. Backslashes in paths are taken as folder
// separators (settings files come from Windows). Entries (of FindEntries and
// ListFolder) come back sorted by name, letter case ignored, as a Windows
// file system enumerates them.
#pragma once

#include "base/files/disk_file_system.h"

namespace imagesaver {

class PosixFileSystem final : public DiskFileSystem {
public:
    PathStyle Style() const override { return PathStyle::Posix; }
    bool FileExists(const std::string& path) const override;
    bool FolderExists(const std::string& path) const override;
    std::vector<DirEntry> FindEntries(const std::string& folder, const std::string& pattern) const override;
    std::vector<DirEntry> ListFolder(const std::string& folder) const override;
    std::optional<std::string> FolderKey(const std::string& folder) const override;
    std::optional<int64_t> ModifiedTime(const std::string& path) const override;
    std::string HostPath(const std::string& path) const override;
};

}  // namespace imagesaver
