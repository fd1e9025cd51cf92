/*
 * Collects times and counters as the benchmarks report, then divides one step's time by another's.
 * RunThenPrint passes the filled reporter to PrintTable once the runs are over.
 */
#include "TRatioReporter.h"

#include "StrCat.h"

void TRatioReporter::ReportRuns(const std::vector<Run>& Runs)
{
    // Aggregates and failed runs are left out; a repeated run overwrites the earlier one of the
    // same name.
    for (const Run& run : Runs)
        if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
            // The time is in the benchmark's own unit, so Ratio holds only between two benchmarks
            // registered with the same unit.
            Times[run.benchmark_name()] = run.GetAdjustedCPUTime();
            for (const auto& [name, counter] : run.counters)
                Counters[run.benchmark_name()][name] = counter.value;
        }
    ConsoleReporter::ReportRuns(Runs);
}

std::optional<double> TRatioReporter::Ratio(const std::string& Step, const std::string& Floor, int N) const
{
    const std::string suffix = StrCat("/", std::to_string(N));
    const auto step = Times.find(Step + suffix);
    const auto floor = Times.find(Floor + suffix);
    if (step == Times.end() || floor == Times.end() || floor->second <= 0)
        return std::nullopt;
    return step->second / floor->second;
}

int RunThenPrint(int argc, char** argv, const std::function<void(const TRatioReporter&)>& PrintTable)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (!reporter.Times.empty())
        PrintTable(reporter);
    benchmark::Shutdown();
    return 0;
}
