#pragma once
// Measurements a program meets once per process: the first build of a table and the peak
// memory of the whole process. Each runs in a child forked for it, so nothing a benchmark
// made earlier is warm or counted; the child hands back a few numbers through a pipe.

#include <functional>
#include <vector>

struct TProcessMeasure {
    double CpuNs = 0;    // processor time of the measured step in the child
    double PeakMiB = 0;  // the child's peak resident size at its end (VmHWM)
    double Instructions = -1;  // what Step reported with ReportInstructions; -1 when nothing
};

// Runs Step in a fresh child and answers what it measured; Step times its own step with
// CpuNow and leaves the peak to the probe. Throws std::runtime_error when the child fails.
TProcessMeasure MeasureInChild(const std::function<double()>& Step);

// For Step: the instructions its step took, handed back with its time.
void ReportInstructions(double Count);

// Processor time of this thread so far, in nanoseconds.
double CpuNow();

// The median of Values (not empty).
double Median(std::vector<double> Values);
