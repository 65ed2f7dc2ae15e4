// A generated picture library for the benchmarks: a temporary folder holding
// a tree of tiny valid pictures, removed with everything in it when it goes.
#pragma once

#include <cstddef>
#include <string>

namespace imagesaver::bench {

class PictureTree {
public:
    // `folders` folders of `perFolder` pictures each, in groups of 100
    // folders (root/gNN/fNN/pNNN.bmp), and a folder holding one picture.
    PictureTree(size_t folders, size_t perFolder);
    PictureTree(const PictureTree&) = delete;
    PictureTree& operator=(const PictureTree&) = delete;

    // Folders end with a separator, as the settings' picture entries do.
    const std::string& Library() const { return library_; }
    const std::string& OnePicture() const { return onePicture_; }
    size_t Pictures() const { return pictures_; }
    // A cache folder no library has used yet.
    std::string FreshCache();

private:
    // Removed with everything in it when the tree goes, or when making it fails.
    struct Root {
        Root();
        Root(const Root&) = delete;
        Root& operator=(const Root&) = delete;
        ~Root();
        std::string Path;
    };
    Root root_;
    std::string library_, onePicture_;
    size_t pictures_ = 0, caches_ = 0;
};

}  // namespace imagesaver::bench
