// An in-memory file system for tests: files (with their contents) and
// folders by full path, listed in the order they were added, with the
// letter-case and separator rules of the chosen path style.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/files/file_system.h"

namespace imagesaver::testing {

class FakeFileSystem final : public FileSystem {
public:
    explicit FakeFileSystem(PathStyle style) : style_(style) {}

    // Adds a file holding `contents`; its folders are added too.
    void AddFile(const std::string& path, std::string_view contents = {});
    void AddFolder(const std::string& path);

    PathStyle Style() const override { return style_; }
    bool FileExists(const std::string& path) const override;
    bool FolderExists(const std::string& path) const override;
    std::vector<DirEntry> FindEntries(const std::string& folder, const std::string& pattern) const override;
    std::string HostPath(const std::string& path) const override { return path; }
    std::optional<std::vector<uint8_t>> ReadAll(const std::string& path) const override;

private:
    struct Node {
        std::string Path;  // as added, without a trailing separator
        std::string Key;   // Path as compared: lower case on Windows
        bool IsFolder;
        std::vector<uint8_t> Contents;
    };
    std::string Trimmed(const std::string& path) const;
    std::string KeyOf(const std::string& path) const;
    const Node* Find(const std::string& path) const;

    PathStyle style_;
    std::vector<Node> nodes_;
};

}  // namespace imagesaver::testing
