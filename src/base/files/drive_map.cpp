/*
 * Rewrites paths that start with a drive letter and colon onto folders mapped per letter; letters
 * match in either case, and an empty slot means unmapped.
 */
#include "base/files/drive_map.h"

#include "base/files/paths.h"

namespace imagesaver {

namespace {

int LetterIndex(char letter)
{
    if (letter >= 'a' && letter <= 'z') return letter - 'a';
    if (letter >= 'A' && letter <= 'Z') return letter - 'A';
    return -1;
}

}  // namespace

char DriveMappedFileSystem::DriveLetter(std::string_view path)
{
    // "c:x" gives 'C'; a path shorter than two characters, with no colon second, or with a
    // non-letter first gives 0.
    if (path.size() < 2 || path[1] != ':') return 0;
    const int index = LetterIndex(path[0]);
    return index < 0 ? 0 : static_cast<char>('A' + index);
}

bool DriveMappedFileSystem::MapDrive(char letter, std::string folder)
{
    const int index = LetterIndex(letter);
    // An empty folder is refused, because emptiness marks a letter as unmapped.
    if (index < 0 || folder.empty()) return false;
    folders_[static_cast<size_t>(index)] = std::move(folder);
    return true;
}

bool DriveMappedFileSystem::IsMapped(char letter) const
{
    const int index = LetterIndex(letter);
    return index >= 0 && !folders_[static_cast<size_t>(index)].empty();
}

std::string DriveMappedFileSystem::Map(const std::string& path) const
{
    const char letter = DriveLetter(path);
    // Paths without a letter, or with an unmapped one, pass through unchanged.
    if (!letter || !IsMapped(letter)) return path;
    const std::string& folder = folders_[static_cast<size_t>(letter - 'A')];
    std::string_view rest = std::string_view(path).substr(2);
    while (!rest.empty() && IsFolderSeparator(rest.front(), Style())) rest.remove_prefix(1);
    return WithTrailingSeparator(folder, Style()) + std::string(rest);
}

}  // namespace imagesaver
