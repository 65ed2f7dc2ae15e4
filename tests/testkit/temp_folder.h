// A fresh folder on the real file system, removed with everything in it when
// the owner goes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace imagesaver::testing {

// The path of a UTF-8 name, as the file system takes it on this host (wide on Windows).
std::filesystem::path Utf8Path(std::string_view utf8);

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path (UTF-8) with a trailing separator; names below are UTF-8 too.
    const std::string& Path() const { return path_; }
    // Writes `content` to the file `name` inside the folder; returns its path.
    std::string Write(const std::string& name, const std::string& content) const;
    std::string Read(const std::string& name) const;
    std::string MakeFolder(const std::string& name) const;

private:
    std::string path_;
};

}  // namespace imagesaver::testing
