/*
 * Runs a step in a forked child and reads one TProcessMeasure back through a pipe. The child fills
 * it only after Step returns, so the peak covers the step. The parent throws unless the whole
 * struct arrived and the child exited with 0.
 */
#include "TProcessProbe.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A count that Step sets stays in the child's copy of memory and does not carry over to the next
// child.
double ReportedInstructions = -1;

// The peak resident size of this process, from the kernel's high-water mark.
double PeakMiB()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    double kib = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kib = std::strtod(line + 6, nullptr);
    std::fclose(status);
    return kib / 1024.0;
}

} // namespace

void ReportInstructions(double Count)
{
    ReportedInstructions = Count;
}

double CpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

TProcessMeasure MeasureInChild(const std::function<double()>& Step)
{
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    // Text still buffered here would be copied into the child and could come out twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        close(fds[0]);
        TProcessMeasure m;
        m.CpuNs = Step();
        m.PeakMiB = PeakMiB();
        m.Instructions = ReportedInstructions;
        const bool written = write(fds[1], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
        // No destructors, no atexit handlers: the parent owns everything the child inherited.
        _exit(written ? 0 : 1);
    }
    // With this write end still open in the parent, the read below would block forever if the
    // child died before writing.
    close(fds[1]);
    TProcessMeasure m;
    const bool read = ::read(fds[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the measuring child failed");
    return m;
}

double Median(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    const std::size_t n = Values.size();
    // For 4, 1, 3, 2 the sorted middle pair gives (2 + 3) / 2 = 2.5.
    return n % 2 ? Values[n / 2] : (Values[n / 2 - 1] + Values[n / 2]) / 2;
}
