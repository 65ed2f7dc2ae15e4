// What every file system on the host's own disk shares: a whole file is read
// at its host path, through the one reading of a whole file.
#pragma once

#include "base/files/file_system.h"

namespace imagesaver {

class DiskFileSystem : public FileSystem {
public:
    std::optional<std::vector<uint8_t>> ReadAll(const std::string& path) const final;
};

}  // namespace imagesaver
