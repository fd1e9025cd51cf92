/*
 * Opens a hardware counter for the calling thread, disabled at first, then resets and enables it;
 * Stop freezes it and reads the total, and the destructor closes the descriptor.
 */
#include "TInstructionCount.h"

#include <cstdint>
#include <cstring>
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

TInstructionCount::TInstructionCount()
{
    perf_event_attr attr;
    std::memset(&attr, 0, sizeof attr);
    attr.size = sizeof attr;
    attr.type = PERF_TYPE_HARDWARE;
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.disabled = 1;
    // The library's own work: the kernel's page faults are left out, as a user may not count them.
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    // Pid 0 with cpu -1 follows the calling thread on whichever processor it runs. A failed open
    // leaves FFd negative, which Stop and the destructor test.
    FFd = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    if (FFd < 0)
        return;
    ioctl(FFd, PERF_EVENT_IOC_RESET, 0);
    ioctl(FFd, PERF_EVENT_IOC_ENABLE, 0);
}

TInstructionCount::~TInstructionCount()
{
    if (FFd >= 0)
        close(FFd);
}

double TInstructionCount::Stop()
{
    if (FFd < 0)
        return -1;
    ioctl(FFd, PERF_EVENT_IOC_DISABLE, 0);
    std::uint64_t count = 0;
    if (read(FFd, &count, sizeof count) != static_cast<ssize_t>(sizeof count))
        return -1;
    return static_cast<double>(count);
}
