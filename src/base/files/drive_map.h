// Windows paths of a settings file read on another host. A settings file
// written on Windows names its pictures "Z:\photos\2024\" or
// "C:\Users\me\Pictures\a.jpg"; given a folder for a drive, this file system
// answers for such paths from that folder ("Z:\photos\" with Z mapped to
// "/mnt/nas" is "/mnt/nas/photos/"). Paths on unmapped drives and paths
// without a drive pass through unchanged. The media lists keep the paths as
// written; only the questions asked of the disk are mapped.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/files/file_system.h"

namespace imagesaver {

class DriveMappedFileSystem final : public FileSystem {
public:
    explicit DriveMappedFileSystem(const FileSystem& base) : base_(base) {}

    // The upper-case drive letter of a path that starts with "X:", else 0.
    static char DriveLetter(std::string_view path);

    // Answers for drive `letter` (either case) from `folder`; false when
    // `letter` is no letter or `folder` is empty.
    bool MapDrive(char letter, std::string folder);
    bool IsMapped(char letter) const;
    // `path` with a mapped drive prefix replaced by its folder.
    std::string Map(const std::string& path) const;

    PathStyle Style() const override { return base_.Style(); }
    bool FileExists(const std::string& path) const override { return base_.FileExists(Map(path)); }
    bool FolderExists(const std::string& path) const override { return base_.FolderExists(Map(path)); }
    std::vector<DirEntry> FindEntries(const std::string& folder, const std::string& pattern) const override
    {
        return base_.FindEntries(Map(folder), pattern);
    }
    std::vector<DirEntry> ListFolder(const std::string& folder) const override { return base_.ListFolder(Map(folder)); }
    std::optional<std::string> FolderKey(const std::string& folder) const override
    {
        return base_.FolderKey(Map(folder));
    }
    std::optional<int64_t> ModifiedTime(const std::string& path) const override
    {
        return base_.ModifiedTime(Map(path));
    }
    std::string HostPath(const std::string& path) const override { return base_.HostPath(Map(path)); }
    std::optional<std::vector<uint8_t>> ReadAll(const std::string& path) const override
    {
        return base_.ReadAll(Map(path));
    }

private:
    const FileSystem& base_;
    std::array<std::string, 26> folders_;  // by letter, A first; empty: not mapped
};

}  // namespace imagesaver
