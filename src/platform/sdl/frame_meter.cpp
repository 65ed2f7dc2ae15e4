/*
 * Turns paint notices into per-frame samples and a text report. A PaintTimer adds the main
 * thread's CPU time for one paint to a pending sum. Painted moves that sum into the frame it
 * closes and records the frame's period, thread CPU and process CPU against the frame before.
 * Report summarises the four series and times a whole-frame copy in the same run, so costs can be
 * stated in copies.
 */
#include "platform/sdl/frame_meter.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <vector>

namespace imagesaver::sdl {

namespace {

// Frames closer than this belong to one transition; a gap of this size or more starts a new chain
// and gives no period.
constexpr double kSameTransitionMs = 1000;

// Milliseconds on the given clock: CLOCK_MONOTONIC for periods, the thread or process CPU clocks
// for costs.
double ClockMs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Mean(const std::vector<double>& v)
{
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

double StandardDeviation(const std::vector<double>& v)
{
    const double mean = Mean(v);
    double sum = 0;
    for (double x : v) sum += (x - mean) * (x - mean);
    // Sample deviation, divided by n-1; fewer than two values give 0 rather than a division by
    // zero.
    return v.size() < 2 ? 0 : std::sqrt(sum / static_cast<double>(v.size() - 1));
}

// The value below which `percent` percent of the values lie (nearest rank).
double Percentile(std::vector<double> v, size_t percent)
{
    if (v.empty()) return 0;
    // The rank is rounded down: with 20 values and percent 95 it is 19*95/100 = 18. nth_element
    // places the 19th smallest value there.
    const size_t rank = (v.size() - 1) * percent / 100;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(rank), v.end());
    return v[rank];
}

// The CPU time of one plain copy of a whole frame of three-byte pixels: the
// median of several, after one that brings the pages in.
double FrameCopyMs(int width, int height)
{
    // With no frame size there is nothing to copy, and Report then shows every copy ratio as 0.
    if (width <= 0 || height <= 0) return 0;
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
    std::vector<uint8_t> from(bytes, 1), to(bytes, 0);
    std::vector<double> times;
    // Makes 21 copies; the first one, which brings the pages in, is dropped below. The median of
    // the other 20 is at rank 19*50/100 = 9, the tenth smallest.
    for (int i = 0; i < 21; ++i) {
        const double t0 = ClockMs(CLOCK_THREAD_CPUTIME_ID);
        std::memcpy(to.data(), from.data(), bytes);
        times.push_back(ClockMs(CLOCK_THREAD_CPUTIME_ID) - t0);
        from[static_cast<size_t>(i)] = to[bytes - 1 - static_cast<size_t>(i)];  // keeps the copies from being merged
    }
    times.erase(times.begin());
    return Percentile(times, 50);
}

}  // namespace

// With a null meter the timer does nothing, so a caller can always construct one.
FrameMeter::PaintTimer::PaintTimer(FrameMeter* meter) : meter_(meter)
{
    if (meter_) startCpu_ = ClockMs(CLOCK_THREAD_CPUTIME_ID);
}

FrameMeter::PaintTimer::~PaintTimer()
{
    // The time adds up, so repaints at an unchanged progress count toward the next frame.
    if (meter_) meter_->pendingPaintCpu_ += ClockMs(CLOCK_THREAD_CPUTIME_ID) - startCpu_;
}

void FrameMeter::Painted(bool inTransition, int progress)
{
    if (inTransition && progress == lastProgress_) return;  // a repaint: its CPU time counts with the frame's
    // All three clocks are read together, so one frame's samples cover the same interval.
    const double at = ClockMs(CLOCK_MONOTONIC), cpu = ClockMs(CLOCK_THREAD_CPUTIME_ID),
                 processCpu = ClockMs(CLOCK_PROCESS_CPUTIME_ID);
    const double paint = pendingPaintCpu_;
    pendingPaintCpu_ = 0;
    lastProgress_ = inTransition ? progress : -1;
    // A paint outside a transition breaks the chain: the next transition frame only sets a
    // baseline, and this paint's CPU time is dropped.
    if (!inTransition) {
        lastAt_ = -1;
        return;
    }
    // Frames at 0, 16 and 33 ms give periods of 16 and 17; a frame at 2033 ms after a pause gives
    // none but becomes the new baseline.
    if (lastAt_ >= 0 && at - lastAt_ < kSameTransitionMs) {
        periods_.push_back(at - lastAt_);
        stepCpu_.push_back(cpu - lastCpu_);
        paintCpu_.push_back(paint);
        processCpu_.push_back(processCpu - lastProcessCpu_);
    }
    lastAt_ = at;
    lastCpu_ = cpu;
    lastProcessCpu_ = processCpu;
}

std::string FrameMeter::Report() const
{
    // The copy is timed when the report is made, on the frame size the meter was given.
    const double copy = FrameCopyMs(FrameWidth, FrameHeight);
    const auto copies = [copy](double ms) { return copy > 0 ? ms / copy : 0; };
    // snprintf cuts off any text longer than the buffer.
    char text[1024];
    std::snprintf(text, sizeof text,
                  "renderer: %s; frames: %zu periods measured\n"
                  "frame period: mean %.2f ms, standard deviation %.2f ms, median %.2f ms, 5%%..95%% %.2f..%.2f ms, "
                  "min %.2f ms, max %.2f ms\n"
                  "main thread CPU per frame: %.2f ms, of which painting (compose, upload, present) %.2f ms; "
                  "the process's CPU per frame (the renderer's threads included) %.2f ms\n"
                  "one copy of a whole %dx%d frame: %.3f ms; per frame the process's CPU is %.1f copies, "
                  "the painting %.1f copies\n",
                  Renderer.c_str(), periods_.size(), Mean(periods_), StandardDeviation(periods_),
                  Percentile(periods_, 50), Percentile(periods_, 5), Percentile(periods_, 95),
                  periods_.empty() ? 0 : *std::min_element(periods_.begin(), periods_.end()),
                  periods_.empty() ? 0 : *std::max_element(periods_.begin(), periods_.end()), Mean(stepCpu_),
                  Mean(paintCpu_), Mean(processCpu_), FrameWidth, FrameHeight, copy, copies(Mean(processCpu_)),
                  copies(Mean(paintCpu_)));
    return text;
}

}  // namespace imagesaver::sdl
