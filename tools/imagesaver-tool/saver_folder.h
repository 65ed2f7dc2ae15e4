// A folder made whole or not at all: its files are written into a new folder
// beside the target, which is moved into the target's place at the end.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "base/files/file_store.h"

namespace imagesaver::tool {

struct FolderFile {
    std::string Path;    // inside the folder, parts separated by "/": "Pictures/a.jpg"
    std::string Source;  // the host path of the file to copy; empty: the file holds Bytes
    std::string Bytes;
    bool Inverted = false;  // every byte of the copy inverted (the saver's picture encryption)
};

// Raised when the folder cannot be made; nothing is left behind, and a
// folder that was in the target's place is as it was.
class FolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// True when something (a file or a folder) is at the host path.
bool SomethingAt(const std::string& hostPath);

// Makes the folder at host path `target`, holding `files` and their folders.
// Something already at `target` is replaced only with `replace`, and only once
// the new folder is whole. `separator` is the host's.
void MakeFolder(const std::string& target, const std::vector<FolderFile>& files, bool replace, char separator,
                const FileStore& store);

}  // namespace imagesaver::tool
