// A 100-frame transition of a 1600 x 1000 picture on a 1920 x 1080 show
// control, threaded, on the real clock. Each benchmark's time is one whole
// transition, sleeps included. Its counters:
//   fps            frames shown per second of the transitions
//   period_p50_ms  the median time between frames (a period is the larger of
//   period_p95_ms  Delay and one step's time), its 95th percentile and its
//   period_max_ms  largest
//   compose_ms     the main thread's CPU time per frame: drawing the frame and
//                  painting it, Start included, sleeps not
//   compose_copies compose_ms as a share of one copy of a 1920 x 1080 frame
//                  (the median of repeated copies, measured in the same run)
//   paint_ms       the CPU time of one paint
// "Paint" paints through the control, which composes only what the frame
// changed; "FillAndCopyWhole" paints instead by filling the whole control and
// copying the frame into it once, for comparison.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench_frames.h"
#include "percentile.h"
#include "platform/null/null_show_host.h"
#include "show/show_control.h"
#include "thread_cpu.h"

namespace imagesaver::bench {
namespace {

const Size kControl{1920, 1080}, kPhoto{1600, 1000};

// Paints through the control, or fills the whole control and copies the
// frame into it, and counts the CPU time.
struct TimedPaint {
    ShowControl& control;
    const ControlParent& parent;
    bool fillAndCopy;
    Bitmap24 buffer;
    double cpuMs = 0;
    int paints = 0;

    void Paint(const Rect& area)
    {
        const double start = ThreadCpuMs();
        if (fillAndCopy) {
            buffer.Resize(control.Width(), control.Height());
            buffer.Fill(parent.ColorToBgr(control.Color()));
            DrawBitmap(buffer, control.DisplayRect().Left, control.DisplayRect().Top, control.ScreenBitmap());
        } else {
            control.HandlePaint(area);
        }
        cpuMs += ThreadCpuMs() - start;
        ++paints;
    }
};

// The times between one frame and the next, on the wall clock.
struct FramePeriods {
    std::vector<double> Ms;
    std::chrono::steady_clock::time_point last;
    int frames = 0;

    void Restart() { last = {}; }
    void Frame()
    {
        const auto now = std::chrono::steady_clock::now();
        if (last.time_since_epoch().count() != 0)
            Ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
        ++frames;
    }
};

void SetUp(ShowControl& show, int style, uint16_t delay)
{
    show.SetAutoSize(false);
    show.SetBounds(0, 0, kControl.Width, kControl.Height);
    show.SetCenter(true);
    show.SetBgMode(BackgroundMode::None);
    show.SetStep(1);
    show.SetDelay(delay);
    show.Style = static_cast<uint8_t>(style);
}

void Transition(benchmark::State& state, int style, uint16_t delay, bool fillAndCopy)
{
    null::NullShowHost host;
    ShowControl show(host.Host());
    TimedPaint painting{show, host.parent, fillAndCopy, {}};
    host.parent.OnPaint = [&painting](const Rect& area) { painting.Paint(area); };
    SetUp(show, style, delay);
    FramePeriods periods;
    show.OnProgress = [&periods](ShowControl&) { periods.Frame(); };
    double composeMs = 0, wallSeconds = 0;
    uint8_t seed = 0;
    for (auto _ : state) {
        show.Picture().Assign(&Picture(kPhoto, seed++ % 2));
        periods.Restart();
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMs();
        show.Start();
        host.main.WaitUntil([&] { return !show.Busy(); });
        composeMs += ThreadCpuMs() - cpuStart;
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    }
    const int frames = periods.frames > 0 ? periods.frames : 1;
    state.counters["fps"] = wallSeconds > 0 ? periods.frames / wallSeconds : 0;
    state.counters["period_p50_ms"] = Percentile(periods.Ms, 50);
    state.counters["period_p95_ms"] = Percentile(periods.Ms, 95);
    state.counters["period_max_ms"] = Percentile(periods.Ms, 100);
    state.counters["compose_ms"] = composeMs / frames;
    state.counters["compose_copies"] = composeMs / frames / MedianCopyFrameMs(kControl);
    state.counters["paint_ms"] = painting.paints ? painting.cpuMs / painting.paints : 0;
}

void RegisterAll()
{
    const std::string sizes = "/control" + kControl.Label() + "/picture" + kPhoto.Label();
    for (int style : {5, 101})
        for (uint16_t delay : {uint16_t{0}, uint16_t{30}})
            for (bool fillAndCopy : {false, true}) {
                const std::string name = std::string(fillAndCopy ? "FillAndCopyWhole" : "Paint") + "/style" +
                                         std::to_string(style) + "/delay" + std::to_string(delay) + sizes;
                benchmark::RegisterBenchmark(name.c_str(), Transition, style, delay, fillAndCopy)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(delay == 0 ? 10 : 2)
                    ->UseRealTime();
            }
}

}  // namespace
}  // namespace imagesaver::bench

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    imagesaver::bench::RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
