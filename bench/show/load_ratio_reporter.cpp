/*
 * Gathers the median of each repeated benchmark as it is reported, filing bare decodes by format
 * and keeping loads in run order. At Finalize it prints one row per load: its CPU milliseconds and
 * peak_MB as ratios to the same format's bare decode, and the goals each missed.
 */
#include "show/load_ratio_reporter.h"

#include <cstdio>

namespace imagesaver::bench {

namespace {

constexpr double kTimeGoal = 1.0;  // a load's CPU time as a ratio to its bare decode's, at most

// The counter's value; 0 when the run has none.
double Counter(const benchmark::BenchmarkReporter::Run& run, const char* name)
{
    const auto counter = run.counters.find(name);
    return counter == run.counters.end() ? 0 : counter->second.value;
}

const char* Verdict(bool slow, bool large)
{
    if (slow) return large ? "time and peak MISSED" : "time MISSED";
    return large ? "peak MISSED" : "met";
}

}  // namespace

void LoadRatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Only the median aggregate counts, so nothing is gathered unless the benchmarks repeat;
        // runs with an error are dropped.
        if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median" || run.error_occurred) continue;
        const std::string& name = run.run_name.function_name;
        // "LoadAndCompose/png" gives kind "LoadAndCompose" and format "png"; a name with no slash
        // gives the whole name for both, since npos + 1 wraps to 0.
        const std::string kind = name.substr(0, name.find('/')), format = name.substr(name.find('/') + 1);
        // The CPU time is in the run's own unit; dividing by that unit's multiplier gives seconds,
        // so 2.5e6 ns becomes 2.5 ms.
        const Figures figures{run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3,
                              Counter(run, "peak_MB"), Counter(run, "peak_goal")};
        if (kind == "BareDecode") bare_[format] = figures;
        if (kind == "LoadAndCompose" || kind == "LoadRefused") loads_.emplace_back(format, figures);
    }
}

void LoadRatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::printf(
        "\nEach load against its format's bare full-size decode (measured in this run). Goals: CPU time\n"
        "ratio <= %.2f; peak ratio <= the stated goal where the picture is shrunk as it decodes, else\n"
        "bounded by the pixel limit only.\n",
        kTimeGoal);
    std::printf("  %-8s %9s %9s %7s %9s %9s %7s %6s  %s\n", "format", "load ms", "bare ms", "time x", "load MB",
                "bare MB", "peak x", "goal", "verdict");
    for (const auto& [format, load] : loads_) {
        const auto bare = bare_.find(format);
        // A load with no bare decode, or with zero bare figures, gets only its own figures, so no
        // ratio divides by zero.
        if (bare == bare_.end() || bare->second.Milliseconds <= 0 || bare->second.PeakMB <= 0) {
            std::printf("  %-8s %9.1f %9s %7s %9.1f\n", format.c_str(), load.Milliseconds, "-", "-", load.PeakMB);
            continue;
        }
        const double time = load.Milliseconds / bare->second.Milliseconds, peak = load.PeakMB / bare->second.PeakMB;
        // A PeakGoal of 0 leaves the peak out of the verdict; 30 ms against 20 ms is 1.5, over
        // kTimeGoal, so the load is slow.
        const bool slow = time > kTimeGoal, large = load.PeakGoal > 0 && peak > load.PeakGoal;
        char goal[16] = "-";
        if (load.PeakGoal > 0) std::snprintf(goal, sizeof goal, "%.2f", load.PeakGoal);
        std::printf("  %-8s %9.1f %9.1f %7.2f %9.1f %9.1f %7.2f %6s  %s\n", format.c_str(), load.Milliseconds,
                    bare->second.Milliseconds, time, load.PeakMB, bare->second.PeakMB, peak, goal,
                    Verdict(slow, large));
    }
}

}  // namespace imagesaver::bench
