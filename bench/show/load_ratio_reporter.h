// A console reporter that also prints the CPU time of every benchmark whose
// name does not start with "Bare" as a ratio to each "Bare" one measured in
// the same run: how much the control's loading costs beyond a bare decode.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace imagesaver::bench {

class LoadRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::map<std::string, double> bare_, others_;  // CPU time by name
};

}  // namespace imagesaver::bench
