// A show's pictures as a library: the catalog the show deals from, filled
// from the saver's picture index at once and kept up to date by a walk of
// its folders in the background, and the play history that carries the
// rounds across runs.
//
// The worker thread opens the index, hands the main thread every picture it
// holds (those of the entries the settings name now), then walks the entries
// in order, each folder compared with the index and handed over whole: the
// catalog takes the pictures it lacks, pictures gone from the disk leave it,
// and an unchanged folder writes nothing. With no index (none asked for, or one that fails), the
// walk hands over each folder's pictures as it finds them, so the first
// picture can be shown while the walk goes on. The main thread takes what
// the worker hands over on a timer; it never touches the database nor waits
// for the worker, and the worker never waits for it.
//
// Whatever fails in the index (corrupt, locked, read-only, full, newer) ends
// its use for this run and the show goes on from the walk; the settings file
// is never touched.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/files/file_system.h"
#include "base/timer.h"
#include "library/picture_catalog.h"
#include "library/metadata_store.h"
#include "library/play_history.h"

namespace imagesaver {

struct LibrarySources {
    // The [Pictures] entries as resolved, in order: files, and folders (with a trailing separator).
    std::vector<std::string> Entries;
    bool IncludeSubfolders = false;
    // Picture types only the platform decodes, as folder patterns ("*.emf").
    std::vector<std::string> PlatformPatterns;
};

struct LibraryOptions {
    std::string IndexPath;    // the index's file (UTF-8); empty: none
    bool RecordPlays = true;  // the preview deals by the history but records nothing
};

// What the walk found, for the diagnostic tool and the tests.
struct ScanReport {
    size_t Folders = 0, Pictures = 0, Added = 0, Removed = 0;
    bool UsedIndex = false;
    std::string IndexProblem;  // why the index was not used, or stopped being used
};

class PictureLibrary final : public PlayHistory, public MetadataStore {
public:
    PictureLibrary(const FileSystem& fs, TimerService& timers, LibrarySources sources, LibraryOptions options);
    PictureLibrary(const PictureLibrary&) = delete;
    PictureLibrary& operator=(const PictureLibrary&) = delete;
    ~PictureLibrary() override;

    const PictureCatalog& Catalog() const { return catalog_; }
    // Main thread: takes in what the worker has handed over (the timer does it too).
    void TakeHandedOver();
    // True once the walk has ended and its last findings are taken in.
    bool Settled() const { return settled_; }
    const ScanReport& Report() const { return report_; }

    bool DealtThisRound(uint32_t index) const override;
    std::optional<uint32_t> LastDealt() const override { return lastDealt_; }
    void Dealt(uint32_t index) override;
    void Shown(uint32_t index) override;
    void NewRound() override;

    // Any thread: the worker writes it to the index.
    void Keep(const std::string& path, const PictureMetadata& metadata) override;

private:
    struct Delivery;
    class Worker;

    void Apply(Delivery& delivery);

    PictureCatalog catalog_;
    std::vector<bool> dealt_;  // by catalog index: dealt in the round under way
    std::optional<uint32_t> lastDealt_;
    bool settled_ = false;
    ScanReport report_;
    std::unique_ptr<Worker> worker_;
    std::unique_ptr<Timer> timer_;
};

}  // namespace imagesaver
