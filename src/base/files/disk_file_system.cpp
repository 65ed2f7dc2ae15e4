/*
 * Reads a whole file at the path's host path through the shared whole-file reader.
 */
#include "base/files/disk_file_system.h"

#include "base/files/read_all.h"

namespace imagesaver {

std::optional<std::vector<uint8_t>> DiskFileSystem::ReadAll(const std::string& path) const
{
    return imagesaver::ReadAll(HostPath(path));
}

}  // namespace imagesaver
