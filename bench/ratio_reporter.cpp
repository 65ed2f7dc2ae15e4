/*
 * Collects each iteration run's adjusted CPU time while the console reporter prints as usual. Runs
 * whose name starts with the baseline prefix are filed by size label, and every other run becomes
 * a row. At Finalize, the median of each size's baseline divides every row of that size. Rows
 * whose size has no baseline, or a zero median, are left out.
 */
#include "ratio_reporter.h"

#include <cctype>
#include <cstdio>

#include "percentile.h"

namespace imagesaver::bench {

std::string SizeLabel(const std::string& name)
{
    size_t pos = name.size();
    // Walks the slashes from the right. For Render/style3/p30/1920x1080 the first part tested is
    // 1920x1080, and p30 would fail because it does not start with a digit. The part before the
    // first slash is never tested, and a name with no qualifying part gives an empty label.
    while (pos != std::string::npos && pos > 0) {
        size_t slash = name.rfind('/', pos - 1);
        if (slash == std::string::npos) break;
        std::string part = name.substr(slash + 1, pos - slash - 1);
        if (part.find('x') != std::string::npos && !part.empty() && std::isdigit(static_cast<unsigned char>(part[0])))
            return part;
        pos = slash;
    }
    return {};
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Skips aggregate rows and runs with no iterations, so only individual repetitions feed
        // the medians.
        if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
        const std::string name = run.benchmark_name();
        const double seconds = run.GetAdjustedCPUTime();  // in the run's time unit
        const std::string size = SizeLabel(name);
        // rfind from position 0 is a prefix test. A baseline is stored under its own size, so
        // CopyFrame/3840x2160 only scales rows labelled 3840x2160.
        if (name.rfind(baseline_, 0) == 0)
            baselineBySize_[size].push_back(seconds);
        else
            rows_.push_back({name, size, seconds});
    }
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::map<std::string, double> baseline;
    for (const auto& [size, runs] : baselineBySize_) {
        baseline[size] = Percentile(runs, 50);
        std::printf("\n%s%s: %zu runs, CPU time min %.4g, median %.4g, max %.4g\n", baseline_.c_str(), size.c_str(),
                    runs.size(), Percentile(runs, 0), baseline[size], Percentile(runs, 100));
    }
    std::printf("\nCPU time as a ratio to the median %s of the same size (measured in this run):\n", baseline_.c_str());
    std::map<std::string, std::vector<double>> bySize;
    for (const Row& row : rows_) {
        auto base = baseline.find(row.Size);
        if (base == baseline.end() || base->second <= 0) continue;
        const double ratio = row.Seconds / base->second;
        bySize[row.Size].push_back(ratio);
        std::printf("  %-48s %7.2f\n", row.Name.c_str(), ratio);
    }
    // One summary line per size, from the ratios printed above.
    for (const auto& [size, ratios] : bySize)
        std::printf("%s: %zu rows, median %.2f, worst %.2f\n", size.c_str(), ratios.size(), Percentile(ratios, 50),
                    Percentile(ratios, 100));
}

}  // namespace imagesaver::bench
