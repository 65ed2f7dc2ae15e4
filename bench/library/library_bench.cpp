// The picture library over a generated tree of 100,000 tiny pictures in
// 1,000 folders, each row beside its baseline measured in the same run. All
// times are real (wall-clock) time measured by hand: the library's work is
// done on its worker thread while the main thread waits. Rows, "100k/" first:
//
//   Launch/one_picture/fresh_cache   baseline: from making the library of a
//                                    folder holding one picture (no index yet)
//                                    until a headless slide show dealing from
//                                    it has that picture on screen;
//   Launch/library/fresh_cache       the same over the tree, no index yet
//                                    (goal: at most 1.5 s over the baseline);
//   Launch/one_picture/index_kept    baseline: the one picture, its index kept;
//   Launch/library/index_kept        the tree, its complete index kept
//                                    (goal: at most 0.5 s over the baseline);
//   IndexRead, CatalogAdd            what a kept index costs before the first
//                                    picture: the worker reading every picture
//                                    of it, the main thread adding them to the
//                                    catalog (no baseline: parts of the above);
//   BareWalk                         baseline: readdir and stat of every entry
//                                    (WalkFolders with ListFolder);
//   Refresh                          a library run until it settles, its index
//                                    complete and the tree unchanged (goal: 2x);
//   Memory/index_kept, /fresh_cache  the heap held with a settled library and a
//                                    show over it, less that of a one-picture
//                                    saver, a picture (goal: 100 bytes); the
//                                    time is the tree's saver settling.
//
// With IMAGESAVER_BENCH_MILLION=1 the same rows run again, "1M/" first, over
// 1,000,000 pictures in 10,000 folders (the tree takes minutes to write).
// The page cache is warm: the tree was written by this run.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/files/folder_walk.h"
#include "library/picture_index.h"
#include "library/picture_tree.h"
#include "platform/null/null_back_end.h"
#include "platform/null/null_show_host.h"
#include "slideshow/show_library.h"
#include "slideshow/slide_show.h"

namespace {

using namespace imagesaver;
using bench::PictureTree;
using Clock = std::chrono::steady_clock;

constexpr int32_t kScreenWidth = 1920, kScreenHeight = 1080;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

const FileSystem& Files() { return *null::NullBackEnd().Files; }

SaverSettings ShowSettings(const std::string& folder)
{
    SaverSettings settings;
    settings.PictureList = {folder};
    settings.IncludeSubfolders = true;
    settings.ImageInterval = 600;  // one picture is all a row waits for
    settings.RandomImage = true;   // the deck holds an order of every picture
    settings.AllowReverseTransition = false;
    settings.EffectSpeed = 1;
    settings.Position = 0;
    settings.TransitionSet = TransitionSet();
    settings.TransitionSet.Add(1);
    return settings;
}

LibraryOptions IndexIn(const std::string& cacheFolder)
{
    return {IndexPathFor(cacheFolder, cacheFolder + "imagesaver.ini", Files().Style()), true};
}

// The heap the process holds: glibc serves large blocks by mmap, outside uordblks.
size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A saver as it starts: the library of the settings' folder and a full-screen
// headless show dealing from it, driven by the main thread's message pump.
struct Saver {
    Saver(const std::string& folder, const std::string& cacheFolder) : settings(ShowSettings(folder))
    {
        library = OpenShowLibrary(settings, Files(), host.timers, {}, IndexIn(cacheFolder));
        SlideShowPlatform platform{host.Host(), host.timers, Files(), random, &library->Catalog(), library.get()};
        show = std::make_unique<SlideShow>(platform, settings, Rect{0, 0, kScreenWidth, kScreenHeight}, false);
        show->Show().Threaded = false;
    }

    template <typename Done>
    void PumpUntil(Done done)
    {
        while (!done()) {
            host.pump.ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    bool PictureOnScreen()
    {
        return show->Ticks() >= 1 && !show->CurrentFile().empty() && !show->WaitingForPicture() && !show->Show().Busy();
    }
    void ShowFirstPicture()
    {
        PumpUntil([&] { return PictureOnScreen(); });
    }
    void Settle()
    {
        PumpUntil([&] { return PictureOnScreen() && library->Settled(); });
    }

    null::NullShowHost host;
    RandomGenerator random{1};
    SaverSettings settings;
    std::unique_ptr<PictureLibrary> library;
    std::unique_ptr<SlideShow> show;  // last: gone before the library it deals from
};

// What the rows share: the trees, the kept indexes and the baselines measured so far.
class LibraryBench {
public:
    // Makes the indexes the kept rows start from, the tree's by a first walk.
    LibraryBench(PictureTree& tree, const std::string& size)
        : tree_(tree), size_(size), keptLibrary_(tree.FreshCache()), keptOne_(tree.FreshCache())
    {
        const Clock::time_point start = Clock::now();
        Saver(tree_.Library(), keptLibrary_).Settle();
        std::printf("%s: the first walk (no index; a show over it) settled in %.2f s\n", size_.c_str(),
                    SecondsSince(start));
        std::fflush(stdout);
        Saver(tree_.OnePicture(), keptOne_).Settle();
    }

    // The rows of the tree, each named after its size ("100k/Refresh").
    void Register(int launches, int walks)
    {
        Add("Launch/one_picture/fresh_cache", launches,
            [this](benchmark::State& s) { Launch(s, tree_.OnePicture(), {}, ""); });
        Add("Launch/library/fresh_cache", launches,
            [this](benchmark::State& s) { Launch(s, tree_.Library(), {}, "Launch/one_picture/fresh_cache"); });
        Add("Launch/one_picture/index_kept", launches,
            [this](benchmark::State& s) { Launch(s, tree_.OnePicture(), keptOne_, ""); });
        Add("Launch/library/index_kept", launches,
            [this](benchmark::State& s) { Launch(s, tree_.Library(), keptLibrary_, "Launch/one_picture/index_kept"); });
        Add("IndexRead", walks, [this](benchmark::State& s) { IndexRead(s); });
        Add("CatalogAdd", walks, [this](benchmark::State& s) { CatalogAdd(s); });
        Add("BareWalk", walks, [this](benchmark::State& s) { BareWalk(s); });
        Add("Refresh", walks, [this](benchmark::State& s) { Refresh(s); });
        Add("Memory/index_kept", 1, [this](benchmark::State& s) { Memory(s, false); });
        Add("Memory/fresh_cache", 1, [this](benchmark::State& s) { Memory(s, true); });
    }

private:
    void Add(const std::string& row, int iterations, std::function<void(benchmark::State&)> run)
    {
        benchmark::RegisterBenchmark((size_ + "/" + row).c_str(),
                                     [this, row, run](benchmark::State& s) {
                                         row_ = row;
                                         totals_[row] = 0;  // a repetition starts again
                                         run(s);
                                         if (s.iterations() > 0) means_[row] = Mean(s);
                                     })
            ->UseManualTime()
            ->Iterations(iterations)
            ->Unit(benchmark::kMillisecond);
    }

    // Records one iteration's time under the running row.
    void Time(benchmark::State& s, double seconds)
    {
        s.SetIterationTime(seconds);
        totals_[row_] += seconds;
    }
    double Mean(const benchmark::State& s) { return totals_[row_] / static_cast<double>(s.iterations()); }
    // The mean seconds of a row run before; nothing when it has not run.
    std::optional<double> MeanOf(const std::string& row) const
    {
        const auto m = means_.find(row);
        return m == means_.end() ? std::nullopt : std::optional<double>(m->second);
    }

    // `keptCache`: the cache folder of a kept index; empty: a fresh one each time.
    void Launch(benchmark::State& s, const std::string& folder, const std::string& keptCache,
                const std::string& baseline)
    {
        const bool freshCache = keptCache.empty();
        for (auto _ : s) {
            const std::string cache = freshCache ? tree_.FreshCache() : keptCache;
            const Clock::time_point start = Clock::now();
            {
                Saver saver(folder, cache);
                saver.ShowFirstPicture();
                Time(s, SecondsSince(start));
            }
            std::error_code ignored;
            if (freshCache) std::filesystem::remove_all(cache, ignored);
        }
        if (const auto b = MeanOf(baseline); b && s.iterations() > 0) s.counters["over_one_picture_s"] = Mean(s) - *b;
    }

    // What a kept index costs a launch before the first picture: the worker
    // reading every picture of it ...
    void IndexRead(benchmark::State& s)
    {
        for (auto _ : s) {
            size_t pictures = 0;
            const Clock::time_point start = Clock::now();
            PictureIndex::Open(IndexIn(keptLibrary_).IndexPath)->ForEachPicture([&](auto, auto, bool) { ++pictures; });
            Time(s, SecondsSince(start));
            if (pictures != tree_.Pictures()) s.SkipWithError("the index misses pictures");
        }
    }

    // ... and the main thread adding them all to the catalog.
    void CatalogAdd(benchmark::State& s)
    {
        std::vector<std::string> paths;
        WalkFolders(Files(), tree_.Library(), true, [&](const std::string& folder, std::vector<DirEntry>& files) {
            for (const DirEntry& file : files) paths.push_back(folder + file.Name);
            return true;
        });
        for (auto _ : s) {
            const Clock::time_point start = Clock::now();
            PictureCatalog catalog(Files().Style());
            for (const std::string& path : paths) catalog.Add(path);
            Time(s, SecondsSince(start));
        }
    }

    void BareWalk(benchmark::State& s)
    {
        for (auto _ : s) {
            size_t entries = 0;
            const Clock::time_point start = Clock::now();
            WalkFolders(Files(), tree_.Library(), true, [&](const std::string&, std::vector<DirEntry>& files) {
                entries += files.size();
                return true;
            });
            Time(s, SecondsSince(start));
            if (entries != tree_.Pictures()) s.SkipWithError("the walk missed pictures");
        }
    }

    void Refresh(benchmark::State& s)
    {
        for (auto _ : s) {
            null::NullShowHost host;
            const Clock::time_point start = Clock::now();
            PictureLibrary library(Files(), host.timers, {{tree_.Library()}, true, {}}, IndexIn(keptLibrary_));
            while (!library.Settled()) {
                library.TakeHandedOver();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            Time(s, SecondsSince(start));
            if (library.Catalog().Count() != tree_.Pictures() || library.Report().Added != 0)
                s.SkipWithError("the refresh did not find the tree as indexed");
        }
        if (const auto b = MeanOf("BareWalk"); b && s.iterations() > 0) s.counters["ratio_to_bare_walk"] = Mean(s) / *b;
    }

    // The heap of a settled saver over the tree, less that of a one-picture
    // saver, a picture; the row's time is the tree's saver settling.
    void Memory(benchmark::State& s, bool freshCache)
    {
        for (auto _ : s) {
            size_t oneHeap = 0;
            {
                Saver one(tree_.OnePicture(), freshCache ? tree_.FreshCache() : keptOne_);
                one.Settle();
                oneHeap = HeapInUse();
            }
            const std::string cache = freshCache ? tree_.FreshCache() : keptLibrary_;
            const Clock::time_point start = Clock::now();
            Saver saver(tree_.Library(), cache);
            saver.Settle();
            Time(s, SecondsSince(start));
            const double pictures = static_cast<double>(tree_.Pictures());
            const double heap = static_cast<double>(HeapInUse()) - static_cast<double>(oneHeap);
            const PictureCatalog& catalog = saver.library->Catalog();
            s.counters["bytes_per_picture"] = heap / pictures;
            s.counters["catalog_bytes_per_picture"] = static_cast<double>(catalog.HeapBytes()) / pictures;
            // The index's connection stays open on the worker, its page cache with it.
            s.counters["sqlite_bytes_per_picture"] = static_cast<double>(sqlite3_memory_used()) / pictures;
            s.counters["pictures"] = static_cast<double>(catalog.Count());
            std::error_code ignored;
            const auto indexBytes = std::filesystem::file_size(IndexIn(cache).IndexPath, ignored);
            if (!ignored) s.counters["index_MB"] = static_cast<double>(indexBytes) / 1e6;
        }
    }

    PictureTree& tree_;
    const std::string size_;
    const std::string keptLibrary_, keptOne_;  // cache folders of the kept indexes
    std::string row_;                          // the row running
    std::map<std::string, double> totals_;     // by row: the seconds of its iterations
    std::map<std::string, double> means_;      // by row, once run: the mean seconds
};

// Prints each row beside its baseline at the end of the run.
class LibraryReporter : public benchmark::ConsoleReporter {
public:
    explicit LibraryReporter(std::vector<std::string> sizes) : sizes_(std::move(sizes)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred) {
                const std::string name = run.benchmark_name();
                seconds_[name.substr(0, name.find("/iterations:"))] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
            }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nReal time (s), each beside its baseline in this run:\n");
        for (const std::string& size : sizes_) {
            Print(size + "/Launch/library/fresh_cache", size + "/Launch/one_picture/fresh_cache",
                  "goal: at most 1.5 s over");
            Print(size + "/Launch/library/index_kept", size + "/Launch/one_picture/index_kept",
                  "goal: at most 0.5 s over");
            Print(size + "/Refresh", size + "/BareWalk", "goal: ratio at most 2");
        }
    }

private:
    void Print(const std::string& name, const std::string& baseline, const char* goal)
    {
        const auto m = seconds_.find(name), b = seconds_.find(baseline);
        if (m == seconds_.end() || b == seconds_.end()) return;
        std::printf("  %-30s %8.3f   %-34s %8.3f   difference %+8.3f   ratio %7.2f   (%s)\n", name.c_str(), m->second,
                    baseline.c_str(), b->second, m->second - b->second, m->second / b->second, goal);
    }

    std::vector<std::string> sizes_;
    std::map<std::string, double> seconds_;
};

bool MillionAsked()
{
    const char* million = std::getenv("IMAGESAVER_BENCH_MILLION");
    return million && std::string(million) == "1";
}

// Writes a tree and its kept index, saying how long they took.
std::unique_ptr<PictureTree> MakeTree(size_t folders, size_t perFolder)
{
    Clock::time_point start = Clock::now();
    auto tree = std::make_unique<PictureTree>(folders, perFolder);
    std::printf("Wrote %zu pictures in %zu folders under %s in %.1f s\n", tree->Pictures(), folders,
                tree->Library().c_str(), SecondsSince(start));
    std::fflush(stdout);
    return tree;
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::vector<std::unique_ptr<PictureTree>> trees;
    std::vector<std::unique_ptr<LibraryBench>> benches;
    std::vector<std::string> sizes{"100k"};
    trees.push_back(MakeTree(1'000, 100));
    benches.push_back(std::make_unique<LibraryBench>(*trees.back(), "100k"));
    benches.back()->Register(5, 5);
    if (MillionAsked()) {
        trees.push_back(MakeTree(10'000, 100));
        benches.push_back(std::make_unique<LibraryBench>(*trees.back(), "1M"));
        benches.back()->Register(1, 3);
        sizes.push_back("1M");
    }
    LibraryReporter reporter(sizes);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
