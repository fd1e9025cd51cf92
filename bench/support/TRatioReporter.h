#pragma once
// For the benchmarks that end with a table of ratios: keeps each run's processor time per
// iteration by name ("SelectAll/1000"), since every step runs on one thread and processor time
// moves less than the clock on a busy machine, and runs the benchmarks before the table.

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> Times;
    // Each run's user counters by name ("cells" of "ClickOtherRow/1000"), per iteration.
    std::map<std::string, std::map<std::string, double>> Counters;

    void ReportRuns(const std::vector<Run>& Runs) override;

    // Step's time over Floor's, both named with the same "/N" suffix; empty when either did
    // not run.
    std::optional<double> Ratio(const std::string& Step, const std::string& Floor, int N) const;
};

// The main of such a benchmark: runs what the command line selects, then prints the table
// unless nothing ran (a filter that matches none, or only listing them).
int RunThenPrint(int argc, char** argv, const std::function<void(const TRatioReporter&)>& PrintTable);
