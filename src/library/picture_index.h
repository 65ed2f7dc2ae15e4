// One saver's picture index: an SQLite database in the user's cache that
// keeps every picture its folders gave (folder, name, size, modified time,
// format; pixel size, orientation and the metadata captions read have room
// beside them) and the play history (times shown, last shown, the round it
// was dealt in).
//
// Several processes may hold it at once (the preview and the full screen,
// one show a monitor): it is kept in WAL mode, each change is one short
// transaction, and a busy database is waited for a quarter of a second at
// most. Every failure is an IndexError; the library then goes on without the
// index. A database that is not one (corrupt, or another file) is set aside
// as NAME.bad and made anew; one of a newer version is left alone.
//
// One thread at a time: the library's worker.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "metadata/picture_metadata.h"

namespace imagesaver {

struct IndexError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A file of a folder as the walk found it.
struct FileStamp {
    std::string Name;
    uint64_t Size = 0;
    int64_t Modified = 0;
};

// What a refresh of one folder changed.
struct FolderChanges {
    std::vector<std::string> Added, Removed, Changed;  // names
};

struct IndexSummary {
    int64_t Pictures = 0, Folders = 0, Round = 0, DealtThisRound = 0;
    std::string LastScan;  // what the last refresh found, as it wrote it
    int64_t LastScanTime = 0;
};

class PictureIndex {
public:
    // The index at `path` (UTF-8), made when missing.
    static std::unique_ptr<PictureIndex> Open(const std::string& path);
    ~PictureIndex();

    // Every picture of the index, folders in the order the walk last took
    // them and the pictures of a folder in theirs; told whether the round
    // under way has dealt it.
    void ForEachPicture(const std::function<void(std::string_view folder, std::string_view name, bool dealt)>& each);
    // The picture dealt last (its full path), if any.
    std::optional<std::string> LastDealt();

    // Makes the index's pictures of `folder` those of `files` (in their
    // order), the folder `order`-th of the walk; tells what changed.
    FolderChanges UpdateFolder(const std::string& folder, int64_t order, const std::vector<FileStamp>& files);
    // Forgets every folder (and its pictures) but those of `kept`; the full
    // paths of the pictures forgotten.
    std::vector<std::string> KeepOnlyFolders(const std::vector<std::string>& kept);
    void RecordScan(const std::string& summary, int64_t time);

    // Play history.
    void RecordDealt(std::string_view path, int64_t time);
    void NewRound();
    IndexSummary Summary();
    // The next pictures of the round under way that have not been dealt, a
    // few, in no set order.
    std::vector<std::string> NotYetDealt(size_t count);

    // What a picture's file says about itself (ReadPictureMetadata), kept
    // with the picture at `path` (its full path); false when the index does
    // not hold it. A change of its file (UpdateFolder) forgets it.
    bool RecordMetadata(std::string_view path, const PictureMetadata& metadata);
    // What RecordMetadata kept; nothing for a picture not in the index or
    // not read since its file last changed.
    std::optional<PictureMetadata> StoredMetadata(std::string_view path);

private:
    struct Impl;
    explicit PictureIndex(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The file name of a settings file's index: its base name and a hash of
// its full path ("Holiday-3f2a9c0d11e4b7a2.db"), so two savers of one name
// in two folders keep two indexes.
std::string IndexFileName(std::string_view settingsPath, bool ignoreCase);

}  // namespace imagesaver
