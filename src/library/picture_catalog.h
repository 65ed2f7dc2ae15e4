// The pictures a show deals from, kept compactly: about the length of a
// picture's name and 16 bytes besides, however many share a folder.
//
// An entry is a path, split at its last separator into a folder (kept once
// for all its pictures) and a name. Entries keep the order they were added
// in and their index for as long as the catalog lives: an entry that leaves
// is marked gone, and one added again under the same path takes its old
// index back. Paths are compared as the media lists compare them, ASCII
// letter case ignored. A catalog may hold one path twice (a list naming a
// picture twice); Find gives the first. At most kMediaListLimit entries.
//
// Every change moves Generation on, so a deck dealt from the catalog knows to
// look again. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/files/file_system.h"

namespace imagesaver {

class PictureCatalog {
public:
    explicit PictureCatalog(PathStyle style = PathStyle::Posix) : style_(style) {}
    // A catalog of `paths` in their order, duplicates kept.
    PictureCatalog(const std::vector<std::string>& paths, PathStyle style);
    PictureCatalog(const PictureCatalog&) = delete;
    PictureCatalog& operator=(const PictureCatalog&) = delete;
    PictureCatalog(PictureCatalog&&) = default;
    PictureCatalog& operator=(PictureCatalog&&) = default;

    // Appends `path` (even when held already); its index, or nothing when full.
    std::optional<uint32_t> Append(std::string_view path);
    // Appends `path` unless held: its new index; a gone entry of that path
    // comes back at its old index; nothing when held and present, or full.
    std::optional<uint32_t> Add(std::string_view path);
    // Marks the entry gone; it stays gone until added again.
    void Remove(uint32_t index);

    // The first entry of `path`, present or gone.
    std::optional<uint32_t> Find(std::string_view path) const;
    // True for an entry that no earlier entry has the path of.
    bool IsFirstOfPath(uint32_t index) const;

    uint32_t Slots() const { return static_cast<uint32_t>(offsets_.size()); }  // indices given out
    size_t Count() const { return present_; }                                  // entries not gone
    bool Present(uint32_t index) const { return index < Slots() && !(folderOf_[index] & kGone); }
    std::string Path(uint32_t index) const;
    PathStyle Style() const { return style_; }
    // Tells catalogs apart for as long as the process runs.
    uint64_t Id() const { return id_; }
    uint64_t Generation() const { return generation_; }
    // True while entries may still come (a folder walk goes on): a show with
    // nothing to show yet waits rather than saying so.
    bool Filling() const { return filling_; }
    void SetFilling(bool filling) { filling_ = filling; }
    // Marks gone every entry of `folder` (spelt as its entries were added).
    void RemoveFolder(std::string_view folder);
    // What the catalog holds on the heap, in bytes.
    size_t HeapBytes() const;

private:
    static constexpr uint32_t kGone = 0x8000'0000u;
    static constexpr uint32_t kEmpty = 0xFFFF'FFFFu;

    uint64_t HashOf(std::string_view folder, std::string_view name) const;
    uint64_t HashAt(uint32_t index) const;
    bool SamePath(uint32_t index, std::string_view folder, std::string_view name) const;
    std::string_view NameAt(uint32_t index) const;
    std::string_view FolderAt(uint32_t index) const { return folders_[folderOf_[index] & ~kGone]; }
    std::optional<uint32_t> FindSplit(std::string_view folder, std::string_view name) const;
    uint32_t FolderIndex(std::string_view folder);
    void Grow();
    void Insert(uint32_t index);
    void Changed() { ++generation_; }
    static uint64_t NextId();

    PathStyle style_;
    uint64_t id_ = NextId();
    std::vector<std::string> folders_;
    std::unordered_map<std::string, uint32_t> folderIndex_;
    std::vector<uint32_t> folderOf_;  // per entry: its folder, kGone set when gone
    std::vector<uint32_t> offsets_;   // per entry: where its name starts in names_
    std::string names_;               // every name, each ended by a 0 byte
    std::vector<uint32_t> table_;     // open addressing, entry indices; kEmpty marks a free place
    size_t present_ = 0;
    bool filling_ = false;
    uint64_t generation_ = 0;
    uint32_t lastFolder_ = kEmpty;  // the folder added to last, looked at first
};

}  // namespace imagesaver
