// A console reporter that also prints each benchmark's CPU time as a ratio to
// a baseline measured in the same run: the benchmarks whose name is the
// baseline prefix followed by the same size argument ("CopyFrame/1920x1080").
// A baseline may run many times, beside each group of rows; the ratios take
// the median of its runs, so one noisy run cannot shift them all.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace imagesaver::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::string baselinePrefix) : baseline_(std::move(baselinePrefix)) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Row {
        std::string Name;
        std::string Size;
        double Seconds;
    };
    std::string baseline_;
    std::vector<Row> rows_;
    std::map<std::string, std::vector<double>> baselineBySize_;
};

// The size label of a benchmark name: the text after the last "/" that holds an "x".
std::string SizeLabel(const std::string& name);

}  // namespace imagesaver::bench
