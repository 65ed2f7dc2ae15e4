/*
 * Keeps every node in one vector in the order added and answers each lookup by a linear scan over
 * normalised keys. A path is first trimmed: under Posix, backslashes become slashes, and trailing
 * separators are dropped. Under Windows it is also lower-cased for comparison, so lookups ignore
 * case there while Path keeps the spelling as added. Adding a file or folder first adds its
 * missing parent folders.
 */
#include "fake_file_system.h"

#include <algorithm>

#include "base/text.h"
#include "base/files/paths.h"

namespace imagesaver::testing {

std::string FakeFileSystem::Trimmed(const std::string& path) const
{
    std::string out = path;
    if (style_ == PathStyle::Posix) std::replace(out.begin(), out.end(), '\\', '/');
    while (out.size() > 1 && IsFolderSeparator(out.back(), style_)) out.pop_back();
    return out;
}

std::string FakeFileSystem::KeyOf(const std::string& path) const
{
    return style_ == PathStyle::Windows ? LowerAscii(Trimmed(path)) : Trimmed(path);
}

const FakeFileSystem::Node* FakeFileSystem::Find(const std::string& path) const
{
    const std::string key = KeyOf(path);
    for (const Node& node : nodes_)
        if (node.Key == key) return &node;
    return nullptr;
}

void FakeFileSystem::AddFolder(const std::string& path)
{
    const std::string trimmed = Trimmed(path);
    // Adding a folder that already exists, or an empty path, does nothing.
    if (trimmed.empty() || Find(trimmed)) return;
    std::string parent(FolderPart(trimmed, style_));
    // The comparison stops the recursion where FolderPart gives back the same path, as at a root.
    if (parent.size() > 1 && Trimmed(parent) != trimmed) AddFolder(parent);
    nodes_.push_back({trimmed, KeyOf(trimmed), true, {}});
}

void FakeFileSystem::AddFile(const std::string& path, std::string_view contents)
{
    const std::string trimmed = Trimmed(path);
    std::string parent(FolderPart(trimmed, style_));
    // There is no existence check here, so adding the same file twice keeps two nodes and Find
    // returns the first one added.
    if (parent.size() > 1) AddFolder(parent);
    nodes_.push_back({trimmed, KeyOf(trimmed), false, std::vector<uint8_t>(contents.begin(), contents.end())});
}

bool FakeFileSystem::FileExists(const std::string& path) const
{
    const Node* node = Find(path);
    return node && !node->IsFolder;
}

bool FakeFileSystem::FolderExists(const std::string& path) const
{
    const Node* node = Find(path);
    return node && node->IsFolder;
}

std::optional<std::vector<uint8_t>> FakeFileSystem::ReadAll(const std::string& path) const
{
    const Node* node = Find(path);
    if (!node || node->IsFolder) return std::nullopt;
    return node->Contents;
}

std::vector<DirEntry> FakeFileSystem::FindEntries(const std::string& folder, const std::string& pattern) const
{
    std::vector<DirEntry> entries;
    // Only direct children match, because each node's folder part is compared with the folder's
    // key plus one trailing separator. The pattern is tested against the name as added, not the
    // lower-cased key.
    const std::string parent = WithTrailingSeparator(KeyOf(folder), style_);
    for (const Node& node : nodes_) {
        if (std::string(FolderPart(node.Key, style_)) != parent) continue;
        std::string name(FileNamePart(node.Path, style_));
        if (WildcardMatch(name, pattern)) entries.push_back({name, node.IsFolder});
    }
    return entries;
}

}  // namespace imagesaver::testing
