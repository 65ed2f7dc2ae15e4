/*
 * Holds the catalog's paths in flat arrays: a folder index per entry, name offsets into one string
 * of 0-ended names, and an open-addressing table of entry indices probed linearly. Appends never
 * move or reuse an index, and removal only sets a bit in the entry's folder index, so the table
 * never has to delete. Hashing and comparison both fold ASCII letter case.
 */
#include "library/picture_catalog.h"

#include <atomic>

#include "base/text.h"
#include "base/files/paths.h"
#include "settings/media_lists.h"

namespace imagesaver {

namespace {

constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

uint64_t Mix(uint64_t hash, std::string_view text)
{
    // FNV-1a over lowercased bytes; because it mixes byte by byte, hashing a folder and then its
    // name equals hashing the whole path.
    for (char c : text) hash = (hash ^ static_cast<uint8_t>(LowerAscii(c))) * kFnvPrime;
    return hash;
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

}  // namespace

uint64_t PictureCatalog::NextId()
{
    // Shared by every catalog and counted from 1, so no two catalogs of the process get the same
    // id.
    static std::atomic<uint64_t> next{1};
    return next++;
}

PictureCatalog::PictureCatalog(const std::vector<std::string>& paths, PathStyle style) : style_(style)
{
    for (const std::string& path : paths) Append(path);
}

uint64_t PictureCatalog::HashOf(std::string_view folder, std::string_view name) const
{
    return Mix(Mix(kFnvOffset, folder), name);
}

uint64_t PictureCatalog::HashAt(uint32_t index) const { return HashOf(FolderAt(index), NameAt(index)); }

std::string_view PictureCatalog::NameAt(uint32_t index) const
{
    // Each name ends with a 0 byte in names_, so the view from its offset stops at the end of that
    // name.
    return std::string_view(names_.c_str() + offsets_[index]);
}

bool PictureCatalog::SamePath(uint32_t index, std::string_view folder, std::string_view name) const
{
    // A path splits one way only: the same path has the same folder and name.
    return SameIgnoringCase(NameAt(index), name) && SameIgnoringCase(FolderAt(index), folder);
}

std::string PictureCatalog::Path(uint32_t index) const
{
    // An index never given out yields an empty string.
    if (index >= Slots()) return {};
    std::string path(FolderAt(index));
    path += NameAt(index);
    return path;
}

std::optional<uint32_t> PictureCatalog::FindSplit(std::string_view folder, std::string_view name) const
{
    if (table_.empty()) return std::nullopt;
    const size_t mask = table_.size() - 1;
    // The table size is a power of two (64, then doubled by Grow), so the mask wraps the probe,
    // and at most half the places are used, so a miss always reaches a free place.
    for (size_t at = HashOf(folder, name) & mask;; at = (at + 1) & mask) {
        const uint32_t index = table_[at];
        if (index == kEmpty) return std::nullopt;
        // Equal paths sit on one probe run in index order, so the earliest entry is met first.
        if (SamePath(index, folder, name)) return index;
    }
}

std::optional<uint32_t> PictureCatalog::Find(std::string_view path) const
{
    const std::string_view folder = FolderPart(path, style_);
    return FindSplit(folder, path.substr(folder.size()));
}

bool PictureCatalog::IsFirstOfPath(uint32_t index) const
{
    // A later duplicate finds the earlier entry, not itself.
    return index < Slots() && FindSplit(FolderAt(index), NameAt(index)) == index;
}

uint32_t PictureCatalog::FolderIndex(std::string_view folder)
{
    // Runs of entries from one folder skip the map lookup.
    if (lastFolder_ != kEmpty && folders_[lastFolder_] == folder) return lastFolder_;
    auto [it, added] = folderIndex_.try_emplace(std::string(folder), static_cast<uint32_t>(folders_.size()));
    // Folders are never removed, so a folder index stays valid in folderOf_.
    if (added) folders_.emplace_back(folder);
    return lastFolder_ = it->second;
}

void PictureCatalog::Grow()
{
    std::vector<uint32_t> old = std::move(table_);
    table_.assign(old.empty() ? 64 : old.size() * 2, kEmpty);
    // Re-inserted in index order, so the first of a path stays the one found.
    for (uint32_t index = 0; index < Slots(); ++index) Insert(index);
}

void PictureCatalog::Insert(uint32_t index)
{
    const size_t mask = table_.size() - 1;
    size_t at = HashAt(index) & mask;
    while (table_[at] != kEmpty) at = (at + 1) & mask;
    table_[at] = index;
}

std::optional<uint32_t> PictureCatalog::Append(std::string_view path)
{
    // A full catalog takes nothing.
    if (Slots() >= kMediaListLimit) return std::nullopt;
    const std::string_view folder = FolderPart(path, style_);
    const uint32_t index = Slots();
    folderOf_.push_back(FolderIndex(folder));
    offsets_.push_back(static_cast<uint32_t>(names_.size()));
    names_.append(path.substr(folder.size()));
    names_.push_back('\0');
    // Counted present even when the path is held already. The first entry grows the empty table to
    // 64 places; the 33rd makes 66 > 64 and doubles it to 128, Grow placing the new entry.
    ++present_;
    // At most half full, so a search ends soon.
    if ((Slots()) * 2 > table_.size())
        Grow();
    else
        Insert(index);
    Changed();
    return index;
}

std::optional<uint32_t> PictureCatalog::Add(std::string_view path)
{
    if (const std::optional<uint32_t> held = Find(path)) {
        if (Present(*held)) return std::nullopt;
        // Clearing the bit brings the entry back at its old index; the table still holds it.
        folderOf_[*held] &= ~kGone;
        ++present_;
        Changed();
        return held;
    }
    return Append(path);
}

void PictureCatalog::Remove(uint32_t index)
{
    // Also ignores an index out of range, so Generation moves only on a real change.
    if (!Present(index)) return;
    folderOf_[index] |= kGone;
    --present_;
    Changed();
}

void PictureCatalog::RemoveFolder(std::string_view folder)
{
    // Looked up exactly, letter case included.
    const auto it = folderIndex_.find(std::string(folder));
    if (it == folderIndex_.end()) return;
    // The gone bit is masked off to compare folders; Remove passes over entries already gone.
    for (uint32_t index = 0; index < Slots(); ++index)
        if ((folderOf_[index] & ~kGone) == it->second) Remove(index);
}

size_t PictureCatalog::HeapBytes() const
{
    // An estimate: four bytes per reserved slot of each index array, plus each folder's text and
    // the size of three string objects per folder.
    size_t bytes = names_.capacity() + (folderOf_.capacity() + offsets_.capacity() + table_.capacity()) * 4;
    for (const std::string& folder : folders_) bytes += folder.capacity() + sizeof(std::string) * 3;
    return bytes;
}

}  // namespace imagesaver
