/*
 * Gives the default listing: every entry FindEntries matches with "*", with "." and ".." removed.
 */
#include "base/files/file_system.h"

namespace imagesaver {

std::vector<DirEntry> FileSystem::ListFolder(const std::string& folder) const
{
    std::vector<DirEntry> entries = FindEntries(folder, "*");
    std::erase_if(entries, [](const DirEntry& e) { return e.Name == "." || e.Name == ".."; });
    return entries;
}

}  // namespace imagesaver
