#include "show/load_ratio_reporter.h"

#include <cstdio>

namespace imagesaver::bench {

void LoadRatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration || run.iterations == 0 || run.error_occurred) continue;
        const std::string name = run.benchmark_name();
        (name.rfind("Bare", 0) == 0 ? bare_ : others_)[name] = run.GetAdjustedCPUTime();
    }
}

void LoadRatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::printf("\nCPU time as a ratio to each bare decode (measured in this run):\n");
    for (const auto& [name, seconds] : others_)
        for (const auto& [bareName, bareSeconds] : bare_)
            if (bareSeconds > 0)
                std::printf("  %-32s / %-34s %7.2f\n", name.c_str(), bareName.c_str(), seconds / bareSeconds);
}

}  // namespace imagesaver::bench
