// A fresh folder on the real file system, removed with everything in it when
// the owner goes.
#pragma once

#include <string>

namespace imagesaver::testing {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path with a trailing separator.
    const std::string& Path() const { return path_; }
    // Writes `content` to the file `name` inside the folder; returns its path.
    std::string Write(const std::string& name, const std::string& content) const;
    std::string Read(const std::string& name) const;
    std::string MakeFolder(const std::string& name) const;

private:
    std::string path_;
};

}  // namespace imagesaver::testing
