// A 100-frame transition at 1920x1080 through the show component, threaded,
// on the real clock: frames per second and the spread of frame periods (a
// period is the larger of Delay and one step's time). "Paint" composes only
// what the frame changed, as the component does; "WholePaint" composes the
// whole control on every frame, for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "bench_frames.h"
#include "platform/null/null_show_host.h"
#include "show/show_control.h"

namespace imagesaver::bench {
namespace {

// Paints through the control, or composes the whole control for comparison,
// and counts the time.
struct TimedPaint {
    ShowControl& control;
    const ControlParent& parent;
    bool whole;
    Bitmap24 buffer;
    double paintMs = 0;
    int paints = 0;

    void Paint(const TRect& area)
    {
        const auto start = std::chrono::steady_clock::now();
        if (whole) {
            buffer.Resize(control.Width(), control.Height());
            buffer.Fill(parent.ColorToBgr(control.Color()));
            DrawBitmap(buffer, control.DisplayRect().Left, control.DisplayRect().Top, control.ScreenBitmap());
        } else {
            control.WmPaint(area);
        }
        paintMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++paints;
    }
};

void Transition(benchmark::State& state, int style, uint16_t delay, bool whole)
{
    const Size size{1920, 1080}, photo{1600, 1000};
    null::NullShowHost host;
    ShowControl show(host.Host());
    TimedPaint painting{show, host.parent, whole, {}};
    host.parent.OnPaint = [&painting](const TRect& area) { painting.Paint(area); };
    show.SetAutoSize(false);
    show.SetBounds(0, 0, size.Width, size.Height);
    show.SetCenter(true);
    show.SetBgMode(BackgroundMode::None);
    show.SetStep(1);
    show.SetDelay(delay);
    show.Style = static_cast<uint8_t>(style);
    std::vector<double> periods;
    std::chrono::steady_clock::time_point last;
    show.OnProgress = [&](ShowControl&) {
        const auto now = std::chrono::steady_clock::now();
        if (last.time_since_epoch().count() != 0)
            periods.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    };
    uint8_t seed = 0;
    for (auto _ : state) {
        show.Picture().Assign(&Picture(photo, seed++ % 2));
        last = {};
        show.Start();
        host.main.WaitUntil([&] { return !show.Busy(); });
    }
    double sum = 0, squares = 0;
    for (double p : periods) sum += p;
    const double mean = periods.empty() ? 0 : sum / periods.size();
    for (double p : periods) squares += (p - mean) * (p - mean);
    std::sort(periods.begin(), periods.end());
    state.counters["fps"] = mean > 0 ? 1000.0 / mean : 0;
    state.counters["period_ms"] = mean;
    state.counters["sd_ms"] = periods.empty() ? 0 : std::sqrt(squares / periods.size());
    state.counters["p95_ms"] = periods.empty() ? 0 : periods[periods.size() * 95 / 100];
    state.counters["paint_ms"] = painting.paints ? painting.paintMs / painting.paints : 0;
    state.counters["max_ms"] = periods.empty() ? 0 : periods.back();
}

void RegisterAll()
{
    for (int style : {5, 101})
        for (uint16_t delay : {uint16_t{0}, uint16_t{30}})
            for (bool whole : {false, true}) {
                const std::string name = std::string(whole ? "WholePaint" : "Paint") + "/style" +
                                         std::to_string(style) + "/delay" + std::to_string(delay) + "/1920x1080";
                benchmark::RegisterBenchmark(name.c_str(), Transition, style, delay, whole)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(delay == 0 ? 10 : 2)
                    ->UseRealTime();
            }
    RegisterCopyFrame({1920, 1080});
}

}  // namespace
}  // namespace imagesaver::bench

int main(int argc, char** argv) { return imagesaver::bench::RunWithRatios(argc, argv, imagesaver::bench::RegisterAll); }
