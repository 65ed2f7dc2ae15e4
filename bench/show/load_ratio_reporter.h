// A console reporter that also sums up each load against its own format's
// bare decode measured in the same run: "LoadAndCompose/F" against
// "BareDecode/F", the medians of their repeated CPU times and peak memories
// (the peak_MB counter) as ratios, beside the goals: the load's CPU time within the bare decode's, and
// its peak memory at most the load's peak_goal counter times the bare
// decode's where it states one. A load without a bare decode of its format,
// and a refused load ("LoadRefused/F"), is listed with its own figures.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace imagesaver::bench {

class LoadRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Figures {
        double Milliseconds = 0, PeakMB = 0, PeakGoal = 0;  // no goal: 0
    };
    std::map<std::string, Figures> bare_;                 // by format
    std::vector<std::pair<std::string, Figures>> loads_;  // format and figures, in the order run
};

}  // namespace imagesaver::bench
