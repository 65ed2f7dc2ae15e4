/*
 * Walks folders depth first with an explicit stack of pending folder paths. Each folder popped is
 * first checked against a set of folders already seen, then listed once. Its files go to the
 * visitor, and its kept subfolders are pushed so they come off the stack in name order.
 */
#include "base/files/folder_walk.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "base/text.h"
#include "base/files/paths.h"

namespace imagesaver {

namespace {

constexpr std::array<std::string_view, 4> kHousekeepingFolders = {
    "$recycle.bin",
    ".thumbnails",
    "@eadir",
    "system volume information",
};

// Ties between names equal apart from letter case are broken by byte order, so "A" sorts before
// "a" every time.
bool NameBefore(const DirEntry& a, const DirEntry& b)
{
    const std::string la = LowerAscii(a.Name), lb = LowerAscii(b.Name);
    return la != lb ? la < lb : a.Name < b.Name;
}

}  // namespace

bool IsHousekeepingFolder(std::string_view name)
{
    const std::string lower = LowerAscii(std::string(name));
    return std::find(kHousekeepingFolders.begin(), kHousekeepingFolders.end(), lower) != kHousekeepingFolders.end();
}

bool WalkFolders(const FileSystem& fs, const std::string& root, bool deep, const FolderVisit& visit)
{
    std::unordered_set<std::string> seen;
    // Folder keys and lowered spellings share one set. A key is marked with "#", and a spelling is
    // lowered so that case variants of one path count as one folder.
    auto firstVisit = [&](const std::string& folder) {
        const std::optional<std::string> key = fs.FolderKey(folder);
        return seen.insert(key ? "#" + *key : LowerAscii(fs.HostPath(folder))).second;
    };
    // Folders still to visit, the next on top.
    std::vector<std::string> pending{WithTrailingSeparator(root, fs.Style())};
    while (!pending.empty()) {
        const std::string folder = std::move(pending.back());
        pending.pop_back();
        // A folder reached again is skipped before it is listed, which also stops a walk through a
        // looping link.
        if (!firstVisit(folder)) continue;
        std::vector<DirEntry> entries = fs.ListFolder(folder);
        std::vector<DirEntry> files, folders;
        for (DirEntry& e : entries) {
            // The filters apply only to entries found inside a folder, so the root is visited even
            // if it is hidden or a housekeeping folder.
            if (!e.IsFolder)
                files.push_back(std::move(e));
            else if (deep && !e.Hidden && !IsHousekeepingFolder(e.Name))
                folders.push_back(std::move(e));
        }
        if (!visit(folder, files)) return false;
        std::sort(folders.begin(), folders.end(), NameBefore);
        // Pushed in reverse so that the first by name is popped next: with "b" and "a", "b" is
        // pushed first, then "a", and "a" is walked first.
        for (auto it = folders.rbegin(); it != folders.rend(); ++it)
            pending.push_back(folder + it->Name + FolderSeparator(fs.Style()));
    }
    return true;
}

}  // namespace imagesaver
