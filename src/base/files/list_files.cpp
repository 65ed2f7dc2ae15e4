/*
 * Fills a list of file names from FindEntries, optionally stripping extensions.
 */
#include "base/files/list_files.h"

#include "base/files/paths.h"

namespace imagesaver {

void ListFiles(const FileSystem& fs, const std::string& folder, const std::string& pattern, bool withExtension,
               std::vector<std::string>& out)
{
    out.clear();
    for (const DirEntry& entry : fs.FindEntries(folder, pattern)) {
        // "." and ".." are skipped by name too, in case they are not marked as folders.
        if (entry.IsFolder || entry.Name == "." || entry.Name == "..") continue;
        // With the extension dropped, "a.b.jpg" becomes "a.b".
        out.emplace_back(withExtension ? std::string_view(entry.Name) : WithoutExtension(entry.Name));
    }
}

}  // namespace imagesaver
