/*
 * Keeps the show's catalog and dealt flags on the main thread, while a worker thread owns the
 * picture index and the folder walk. The worker reads the index, walks the entries and queues what
 * it finds as Delivery records under a mutex. A timer on the main thread takes those records, and
 * Apply folds them into the catalog. History and metadata writes go the other way, as jobs the
 * worker runs on the index between folders and after the walk. The mutex guards only the two
 * queues and the stop flag.
 */
#include "library/picture_library.h"

#include <ctime>
#include <filesystem>
#include <unordered_map>
#include <utility>

#include "base/text.h"
#include "base/files/folder_walk.h"
#include "base/files/paths.h"
#include "library/picture_index.h"
#include "settings/media_lists.h"

namespace imagesaver {

namespace {

constexpr uint32_t kTakeInterval = 20;  // milliseconds between looks at what the worker handed over

// An entry is a folder when it ends with a separator of the file system's style or names an
// existing folder, so a folder written without its trailing separator still counts.
bool IsFolderEntry(const FileSystem& fs, const std::string& entry)
{
    return EndsWithSeparator(entry, fs.Style()) || fs.FolderExists(entry);
}

// True when the index's picture `path` belongs to the entries named now.
class EntryFilter {
public:
    // Entries are split once into lower-cased folders, each given a trailing separator, and
    // lower-cased files. Every later test is then an ASCII-case-insensitive string match that
    // never touches the disk.
    EntryFilter(const FileSystem& fs, const LibrarySources& sources)
        : style_(fs.Style()), deep_(sources.IncludeSubfolders)
    {
        for (const std::string& entry : sources.Entries) {
            if (IsFolderEntry(fs, entry))
                folders_.push_back(LowerAscii(WithTrailingSeparator(entry, style_)));
            else
                files_.push_back(LowerAscii(entry));
        }
    }

    // True for a picture the settings name outright.
    bool IsFileEntry(std::string_view path) const
    {
        const std::string lower = LowerAscii(path);
        for (const std::string& file : files_)
            if (lower == file) return true;
        return false;
    }

    bool Named(std::string_view path) const
    {
        if (IsFileEntry(path)) return true;
        const std::string lower = LowerAscii(path);
        for (const std::string& folder : folders_) {
            // A path shorter than the folder compares unequal here, so no length check is needed.
            // Without subfolders, the rest after the prefix must have an empty FolderPart.
            if (lower.compare(0, folder.size(), folder) != 0) continue;
            const std::string_view rest = std::string_view(lower).substr(folder.size());
            if (deep_ || FolderPart(rest, style_).empty()) return true;
        }
        return false;
    }

private:
    PathStyle style_;
    bool deep_;
    std::vector<std::string> folders_, files_;
};

bool MakeFolderFor(const std::string& file)
{
    std::error_code error;
    // Reading the bytes through char8_t makes std::filesystem take the path as UTF-8. Only the
    // parent folders are made, and an error leaves the run without an index.
    const std::filesystem::path path(reinterpret_cast<const char8_t*>(file.c_str()));
    std::filesystem::create_directories(path.parent_path(), error);
    return !error;
}

}  // namespace

// What the worker hands the main thread at once.
struct PictureLibrary::Delivery {
    std::vector<std::string> Added;  // full paths
    std::vector<bool> AddedDealt;    // from the index: dealt in the round under way (one per Added, or none)
    std::vector<std::string> Removed;
    std::optional<std::string> LastDealt;
    bool Done = false;  // the walk has ended; Report says what it found
    ScanReport Report;
};

class PictureLibrary::Worker {
public:
    Worker(const FileSystem& fs, LibrarySources sources, LibraryOptions options)
        : fs_(fs), sources_(std::move(sources)), options_(std::move(options)), filter_(fs_, sources_)
    {
        // The patterns are views into sources_, which is const and lives as long as the worker.
        for (const std::string& pattern : sources_.PlatformPatterns) patterns_.push_back(pattern);
        // The thread starts at the end of the body, after every member it reads is built; thread_
        // is also declared last.
        thread_ = std::thread([this] { Run(); });
    }

    // Setting stop_ under the lock and then waking makes the walk stop at its next check, and
    // makes the job loop end once its queue is empty. join waits for the queued writes to finish.
    ~Worker()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    std::deque<Delivery> TakeDeliveries()
    {
        std::lock_guard lock(mutex_);
        return std::exchange(deliveries_, {});
    }

    // Queued for the worker, done in order between folders of the walk and after it.
    void Queue(std::function<void(PictureIndex&)> job)
    {
        // With RecordPlays off the job is dropped, so neither play history nor metadata reaches
        // the index.
        if (!options_.RecordPlays) return;
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_all();
    }

private:
    // The index's pictures reach the catalog before the walk starts, and Done follows every
    // delivery of the walk, so Apply sees it last.
    void Run()
    {
        OpenIndex();
        LoadIndex();
        Walk();
        Delivery done;
        done.Done = true;
        done.Report = report_;
        Deliver(std::move(done));
        // The history's records are written to the last, the queue emptied before the worker ends.
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            // The loop ends only when stop_ is set and the queue is empty, so jobs queued before
            // the stop still run.
            if (jobs_.empty()) break;
            lock.unlock();
            RunJobs();
            lock.lock();
        }
    }

    bool Stopping()
    {
        std::lock_guard lock(mutex_);
        return stop_;
    }

    void Deliver(Delivery delivery)
    {
        std::lock_guard lock(mutex_);
        deliveries_.push_back(std::move(delivery));
    }

    void DropIndex(const std::string& why)
    {
        index_.reset();
        if (report_.IndexProblem.empty()) report_.IndexProblem = why;
    }

    // Runs `work` on the index; a failure ends its use for this run.
    template <typename Work>
    void WithIndex(Work&& work)
    {
        // Once the index is dropped, every later call does nothing, so jobs are discarded for the
        // rest of the run.
        if (!index_) return;
        try {
            work(*index_);
        } catch (const std::exception& e) {
            DropIndex(e.what());
        }
    }

    void OpenIndex()
    {
        // An empty path means no index and no IndexProblem; UsedIndex then comes out false.
        if (options_.IndexPath.empty()) return;
        if (!MakeFolderFor(options_.IndexPath)) {
            DropIndex("its folder cannot be made");
            return;
        }
        try {
            index_ = PictureIndex::Open(options_.IndexPath);
        } catch (const std::exception& e) {
            DropIndex(e.what());
        }
    }

    void LoadIndex()
    {
        Delivery loaded;
        WithIndex([&](PictureIndex& index) {
            index.ForEachPicture([&](std::string_view folder, std::string_view name, bool dealt) {
                std::string path(folder);
                path += name;
                // A path is rebuilt as folder plus name; pictures of entries the settings no
                // longer name are skipped. AddedDealt grows in step with Added.
                if (!filter_.Named(path)) return;
                loaded.Added.push_back(std::move(path));
                loaded.AddedDealt.push_back(dealt);
            });
            loaded.LastDealt = index.LastDealt();
        });
        // UsedIndex is set after the load, so an index that failed while being read counts as
        // unused.
        report_.UsedIndex = index_ != nullptr;
        if (!loaded.Added.empty()) Deliver(std::move(loaded));
    }

    void RunJobs()
    {
        std::deque<std::function<void(PictureIndex&)>> jobs;
        {
            std::lock_guard lock(mutex_);
            // The queue is swapped out under the lock and run without it, so Queue never waits on
            // the database.
            jobs.swap(jobs_);
        }
        for (auto& job : jobs) WithIndex(job);
    }

    void Walk()
    {
        for (const std::string& entry : sources_.Entries) {
            // File entries count toward the limit too, but they go straight to the catalog and
            // never into the index.
            if (Stopping() || found_ >= kMediaListLimit) break;
            if (IsFolderEntry(fs_, entry)) {
                WalkFolders(fs_, entry, sources_.IncludeSubfolders,
                            [&](const std::string& folder, std::vector<DirEntry>& files) {
                                TakeFolder(entry, folder, files);
                                RunJobs();
                                return !Stopping() && found_ < kMediaListLimit;
                            });
            } else {
                Delivery one;
                one.Added.push_back(entry);
                ++found_;
                Deliver(std::move(one));
            }
        }
        // A stopped walk does not prune, since the folders it did not reach would be forgotten.
        if (Stopping()) return;
        // The pictures of folders no longer walked leave, but for those the
        // settings name outright (listed as entries, not by a folder).
        Delivery gone;
        WithIndex([&](PictureIndex& index) {
            for (std::string& path : index.KeepOnlyFolders(visited_))
                if (!filter_.IsFileEntry(path)) gone.Removed.push_back(std::move(path));
            report_.Removed += gone.Removed.size();
        });
        WithIndex([&](PictureIndex& index) {
            // The summary reads like "120 pictures in 8 folders; 3 new, 1 gone", stamped with the
            // current time.
            index.RecordScan(std::to_string(report_.Pictures) + " pictures in " + std::to_string(report_.Folders) +
                                 " folders; " + std::to_string(report_.Added) + " new, " +
                                 std::to_string(report_.Removed) + " gone",
                             static_cast<int64_t>(std::time(nullptr)));
        });
        if (!gone.Removed.empty()) Deliver(std::move(gone));
    }

    void TakeFolder(const std::string& entry, const std::string& visited, std::vector<DirEntry>& files)
    {
        // The entry keeps its spelling: its pictures are listed as it names them.
        const std::string folder = visited.size() > entry.size() ? visited : WithTrailingSeparator(entry, fs_.Style());
        std::unordered_map<std::string, const DirEntry*> byName;
        for (const DirEntry& file : files) byName.emplace(file.Name, &file);
        // byName points into files, so PictureNames gets a copy and `files` itself stays as it
        // was. With duplicate names, emplace keeps the first.
        std::vector<DirEntry> copy = files;
        std::vector<FileStamp> stamps;
        for (std::string& name : PictureNames(copy, fs_.Style(), patterns_)) {
            // For a name missing from files, operator[] gives null, and the picture is stamped
            // with size and time 0.
            const DirEntry* file = byName[name];
            stamps.push_back({std::move(name), file ? file->Size : 0, file ? file->Modified : 0});
            // The picture that reaches the limit is still kept before the loop stops.
            if (++found_ >= kMediaListLimit) break;
        }
        ++report_.Folders;
        report_.Pictures += stamps.size();
        visited_.push_back(folder);
        Delivery delivery;
        WithIndex([&](PictureIndex& index) {
            // The order is 1-based: the first folder walked is 1. Removed names come back relative
            // to the folder and are made full paths.
            FolderChanges changes = index.UpdateFolder(folder, static_cast<int64_t>(visited_.size()), stamps);
            for (const std::string& name : changes.Removed) delivery.Removed.push_back(folder + name);
            report_.Added += changes.Added.size();
        });
        // Every picture of the folder: the catalog takes those it lacks (one
        // another show added to the index after this one read it, say).
        for (const FileStamp& stamp : stamps) delivery.Added.push_back(folder + stamp.Name);
        report_.Removed += delivery.Removed.size();
        if (!delivery.Added.empty() || !delivery.Removed.empty()) Deliver(std::move(delivery));
    }

    const FileSystem& fs_;
    const LibrarySources sources_;
    const LibraryOptions options_;
    const EntryFilter filter_;
    std::vector<std::string_view> patterns_;
    std::unique_ptr<PictureIndex> index_;
    ScanReport report_;
    std::vector<std::string> visited_;
    size_t found_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::deque<Delivery> deliveries_;
    std::deque<std::function<void(PictureIndex&)>> jobs_;
    std::thread thread_;  // last: started once everything above is made
};

PictureLibrary::PictureLibrary(const FileSystem& fs, TimerService& timers, LibrarySources sources,
                               LibraryOptions options)
    : catalog_(fs.Style())
{
    // Filling is on before the worker starts and goes off only when Apply sees Done.
    catalog_.SetFilling(true);
    worker_ = std::make_unique<Worker>(fs, std::move(sources), std::move(options));
    timer_ = std::make_unique<Timer>(timers, [this] { TakeHandedOver(); });
    timer_->SetInterval(kTakeInterval);
    timer_->SetEnabled(true);
}

PictureLibrary::~PictureLibrary()
{
    // The timer goes first, so its callback cannot reach a worker being destroyed.
    timer_.reset();
    worker_.reset();
}

void PictureLibrary::TakeHandedOver()
{
    for (Delivery& delivery : worker_->TakeDeliveries()) Apply(delivery);
}

void PictureLibrary::Apply(Delivery& delivery)
{
    for (size_t i = 0; i < delivery.Added.size(); ++i) {
        // Add gives an index only for a path the catalog lacked, so a picture handed over again
        // keeps its dealt flag. When AddedDealt is empty, the flag is false.
        const std::optional<uint32_t> index = catalog_.Add(delivery.Added[i]);
        if (!index) continue;
        dealt_.resize(catalog_.Slots());
        dealt_[*index] = i < delivery.AddedDealt.size() && delivery.AddedDealt[i];
    }
    // This lookup comes after the additions, so a last-dealt picture from the same delivery is
    // found. A path not in the catalog clears lastDealt_.
    if (delivery.LastDealt) lastDealt_ = catalog_.Find(*delivery.LastDealt);
    for (const std::string& path : delivery.Removed)
        if (const std::optional<uint32_t> index = catalog_.Find(path)) catalog_.Remove(*index);
    if (delivery.Done) {
        report_ = std::move(delivery.Report);
        settled_ = true;
        catalog_.SetFilling(false);
        // Nothing is delivered after Done, since jobs deliver nothing, so the timer can stop.
        timer_->SetEnabled(false);
    }
}

// dealt_ may be shorter than the catalog's slots; entries past its end read as not dealt.
bool PictureLibrary::DealtThisRound(uint32_t index) const { return index < dealt_.size() && dealt_[index]; }

void PictureLibrary::Dealt(uint32_t index)
{
    if (index >= catalog_.Slots()) return;
    dealt_.resize(catalog_.Slots());
    dealt_[index] = true;
    // Only memory changes here; the index learns of the picture through Shown.
    lastDealt_ = index;
}

void PictureLibrary::Shown(uint32_t index)
{
    if (index >= catalog_.Slots()) return;
    // Path and time are taken now on the main thread, so the record keeps the moment of showing
    // even if the job runs later or the catalog changes.
    worker_->Queue([path = catalog_.Path(index), time = static_cast<int64_t>(std::time(nullptr))](PictureIndex& index) {
        index.RecordDealt(path, time);
    });
}

void PictureLibrary::Keep(const std::string& path, const PictureMetadata& metadata)
{
    worker_->Queue([path, metadata](PictureIndex& index) { index.RecordMetadata(path, metadata); });
}

void PictureLibrary::NewRound()
{
    // Flags are cleared but dealt_ keeps its size. The index's round moves on only when
    // RecordPlays is on.
    dealt_.assign(dealt_.size(), false);
    worker_->Queue([](PictureIndex& index) { index.NewRound(); });
}

}  // namespace imagesaver
