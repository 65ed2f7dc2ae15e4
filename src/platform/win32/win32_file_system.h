#pragma once

#include "base/files/disk_file_system.h"

namespace imagesaver::win32 {

// The Windows file system through the wide file functions: UTF-8 paths and
// names, long paths in their extended-length form (WideFilePath).
class Win32FileSystem final : public DiskFileSystem {
public:
    PathStyle Style() const override { return PathStyle::Windows; }
    bool FileExists(const std::string& path) const override;
    bool FolderExists(const std::string& path) const override;
    std::vector<DirEntry> FindEntries(const std::string& folder, const std::string& pattern) const override;
    std::vector<DirEntry> ListFolder(const std::string& folder) const override;
    std::optional<std::string> FolderKey(const std::string& folder) const override;
    std::optional<int64_t> ModifiedTime(const std::string& path) const override;
    std::string HostPath(const std::string& path) const override { return path; }
};

}  // namespace imagesaver::win32
