// A folder and, when asked, every folder below it, as a person's picture
// library is laid out.
//
// Folders are visited depth first: a folder's own files (in the order ListFolder gives
// them), then each of its
// subfolders in name order (letter case ignored, then byte order), each with
// everything below it before the next. Left out below the root: hidden and
// system folders (DirEntry::Hidden) and the folders a system or a device
// keeps for itself ("$RECYCLE.BIN", ".thumbnails", "@eaDir", "System Volume
// Information", letter case ignored). A folder reached a second time,
// through a link or a junction, is visited once: folders are told apart by
// FileSystem::FolderKey, or by their spelling where the host cannot tell.
// The walk is iterative, so a deep tree never exhausts the stack.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/files/file_system.h"

namespace imagesaver {

// Told each folder visited (with a trailing separator) and its files (its
// subfolders taken out); returns false to end the walk there.
using FolderVisit = std::function<bool(const std::string& folder, std::vector<DirEntry>& files)>;

// Walks `root` (its subfolders too when `deep`); false when a visit ended it.
bool WalkFolders(const FileSystem& fs, const std::string& root, bool deep, const FolderVisit& visit);

// True for the name of a folder a system or a device keeps for itself.
bool IsHousekeepingFolder(std::string_view name);

}  // namespace imagesaver
