// The show's latencies with a large picture next in line, each beside its
// baseline measured in the same run (real time, measured by hand):
//
//   TickToFirstFrame/P     from the interval's tick to the first frame of the
//                          transition that brings picture P in, the picture
//                          having been prepared on the worker during the interval;
//   LoadOnTheTick/P        baseline: the same tick loading and composing P on
//                          the main thread before its first frame;
//   CloseWhileLoading/P    from the key that ends the show to the show gone
//                          (the slide show and its control destroyed) while P
//                          is being prepared;
//   CloseIdle              baseline: the same with nothing loading.
//
// P is a 6000 x 4000 progressive JPEG (24 megapixels) or a 15000 x 15000 PNG
// (225 megapixels), shown on a 1920 x 1080 screen. The goals: the first
// frame within a frame period (16 ms) of the tick, and the show gone within
// 50 ms of the idle figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "platform/null/null_back_end.h"
#include "platform/null/null_show_host.h"
#include "show/bench_photo.h"
#include "slideshow/slide_show.h"

namespace {

using namespace imagesaver;
using Clock = std::chrono::steady_clock;

constexpr int32_t kScreenWidth = 1920, kScreenHeight = 1080;

const std::string& SmallPicture()
{
    static const std::string path = [] {
        const std::string file = "/tmp/imagesaver-bench-small.bmp";
        Bitmap24 picture(64, 48);
        picture.Fill({40, 90, 160});
        const uint32_t rowBytes = 64 * 3, size = 54 + rowBytes * 48;
        std::FILE* out = std::fopen(file.c_str(), "wb");
        const uint8_t header[54] = {'B',
                                    'M',
                                    static_cast<uint8_t>(size),
                                    static_cast<uint8_t>(size >> 8),
                                    0,
                                    0,
                                    0,
                                    0,
                                    0,
                                    0,
                                    54,
                                    0,
                                    0,
                                    0,
                                    40,
                                    0,
                                    0,
                                    0,
                                    64,
                                    0,
                                    0,
                                    0,
                                    48,
                                    0,
                                    0,
                                    0,
                                    1,
                                    0,
                                    24};
        std::fwrite(header, 1, sizeof header, out);
        for (int32_t y = 47; y >= 0; --y) std::fwrite(picture.Row(y), 1, rowBytes, out);
        std::fclose(out);
        return file;
    }();
    return path;
}

SaverSettings ShowSettings(std::vector<std::string> pictures)
{
    SaverSettings settings;
    settings.PictureList = std::move(pictures);
    settings.ImageInterval = 600;  // the benchmark moves time on to the tick itself
    settings.RandomImage = false;
    settings.AllowReverseTransition = false;
    settings.EffectSpeed = 1;
    settings.Position = 0;
    settings.TransitionSet = TransitionSet();
    settings.TransitionSet.Add(1);
    return settings;
}

// A full-screen slide show on the headless host, driven by its message pump.
struct Show {
    explicit Show(std::vector<std::string> pictures) : settings(ShowSettings(std::move(pictures)))
    {
        slideShow =
            std::make_unique<SlideShow>(SlideShowPlatform{host.Host(), host.timers, *null::NullBackEnd().Files, random},
                                        settings, Rect{0, 0, kScreenWidth, kScreenHeight}, false);
        slideShow->Show().Threaded = false;
    }
    // Pumps messages until `done` answers true.
    template <typename Done>
    void PumpUntil(Done done)
    {
        while (!done()) {
            host.pump.ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Runs until the first picture is on screen and the next has been prepared.
    void ShowFirstAndPrepareNext()
    {
        PumpUntil(
            [&] { return slideShow->Ticks() == 1 && !slideShow->WaitingForPicture() && !slideShow->Show().Busy(); });
        slideShow->Show().WaitForPreparation();
        const auto ready = Clock::now() + std::chrono::milliseconds(40);  // the preparation timer has looked
        PumpUntil([&] { return Clock::now() > ready; });
    }

    null::NullShowHost host;
    RandomGenerator random{1};
    SaverSettings settings;
    std::unique_ptr<SlideShow> slideShow;
};

// The first frame of the next transition ends the transition, and records when it came.
void StopAtFirstFrame(ShowControl& show, Clock::time_point& at)
{
    show.OnProgress = [&at](ShowControl& s) {
        at = Clock::now();
        s.Stop();
    };
}

void TickToFirstFrame(benchmark::State& state, const std::string& (*picture)())
{
    for (auto _ : state) {
        Show show({SmallPicture(), picture()});
        show.ShowFirstAndPrepareNext();
        Clock::time_point firstFrame{};
        StopAtFirstFrame(show.slideShow->Show(), firstFrame);
        const Clock::time_point tick = Clock::now();
        show.host.timers.FireNext(show.host.clock.TickCount() + 700'000);  // the interval has passed
        if (firstFrame == Clock::time_point{}) state.SkipWithError("no frame at the tick");
        state.SetIterationTime(std::chrono::duration<double>(firstFrame - tick).count());
    }
}

void LoadOnTheTick(benchmark::State& state, const std::string& (*picture)())
{
    for (auto _ : state) {
        null::NullShowHost host;
        ShowControl show(host.Host());
        show.SetAutoSize(false);
        show.SetBounds(0, 0, kScreenWidth, kScreenHeight);
        show.FitLargeImages = true;
        show.Threaded = false;
        show.LoadImageFile(SmallPicture());
        show.Start();
        Clock::time_point firstFrame{};
        StopAtFirstFrame(show, firstFrame);
        const Clock::time_point tick = Clock::now();
        show.LoadImageFile(picture());
        show.Start();
        if (firstFrame == Clock::time_point{}) state.SkipWithError("no frame at the tick");
        state.SetIterationTime(std::chrono::duration<double>(firstFrame - tick).count());
    }
}

// `intoLoad`: how long the picture has been loading when the key comes.
void CloseWhileLoading(benchmark::State& state, const std::string& (*picture)(), int intoLoad)
{
    for (auto _ : state) {
        Show show({picture()});
        const auto loading = Clock::now() + std::chrono::milliseconds(intoLoad);
        show.PumpUntil([&] { return Clock::now() > loading; });
        if (show.slideShow->Show().PreparationState() != ShowControl::Preparation::Running)
            state.SkipWithError("the picture had finished loading");
        const Clock::time_point key = Clock::now();
        show.slideShow.reset();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - key).count());
    }
}

void CloseIdle(benchmark::State& state)
{
    for (auto _ : state) {
        Show show({SmallPicture()});
        show.ShowFirstAndPrepareNext();
        const Clock::time_point key = Clock::now();
        show.slideShow.reset();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - key).count());
    }
}

// Prints each measurement beside its baseline at the end of the run.
class LatencyReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred) {
                const std::string name = run.benchmark_name();
                ms_[name.substr(0, name.find("/iterations:"))] = run.GetAdjustedRealTime() / 1e6;  // ns to ms
            }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nReal time, each beside its baseline in this run (ms):\n");
        for (const char* p : {"24MP_progressive_JPEG", "225MP_PNG"}) {
            Print("TickToFirstFrame/" + std::string(p), "LoadOnTheTick/" + std::string(p), "goal: under 16 ms");
            Print("CloseWhileLoading/" + std::string(p), "CloseIdle", "goal: within 50 ms of the baseline");
        }
    }

private:
    void Print(const std::string& name, const std::string& baseline, const char* goal)
    {
        const auto m = ms_.find(name), b = ms_.find(baseline);
        if (m == ms_.end() || b == ms_.end()) return;
        std::printf("  %-40s %9.2f   %-32s %9.2f   difference %+9.2f   ratio %.3f   (%s)\n", name.c_str(), m->second,
                    baseline.c_str(), b->second, m->second - b->second, m->second / b->second, goal);
    }

    std::map<std::string, double> ms_;
};

using bench::HugePngFile;
using bench::ProgressivePhotoFile;

BENCHMARK_CAPTURE(LoadOnTheTick, 24MP_progressive_JPEG, ProgressivePhotoFile)->UseManualTime()->Iterations(5);
BENCHMARK_CAPTURE(TickToFirstFrame, 24MP_progressive_JPEG, ProgressivePhotoFile)->UseManualTime()->Iterations(5);
BENCHMARK_CAPTURE(LoadOnTheTick, 225MP_PNG, HugePngFile)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(TickToFirstFrame, 225MP_PNG, HugePngFile)->UseManualTime()->Iterations(3);
BENCHMARK(CloseIdle)->UseManualTime()->Iterations(10);
BENCHMARK_CAPTURE(CloseWhileLoading, 24MP_progressive_JPEG, ProgressivePhotoFile, 100)->UseManualTime()->Iterations(10);
BENCHMARK_CAPTURE(CloseWhileLoading, 225MP_PNG, HugePngFile, 1000)->UseManualTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    LatencyReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
