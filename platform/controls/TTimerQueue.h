#pragma once
// Internal to the controls layer: the timers of the message pump (SetTimer, the scroll bars'
// repeat), each run on the backend's clock and owned by a window or by no window.

#include "Messages.h"
#include "TickrowExport.h"

#include <cstdint>
#include <functional>
#include <vector>

class TICKROW_API TTimerQueue {
public:
    using TTimerId = std::uint64_t;
    using TClock = std::function<std::uint64_t()>;

    explicit TTimerQueue(TClock Clock) : FClock(std::move(Clock)) {}

    // Runs Call after DelayMs and then every IntervalMs (0: once). Answers its id.
    TTimerId Add(HWND Owner, std::uintptr_t UserId, std::uint64_t DelayMs, std::uint64_t IntervalMs, std::function<void()> Call);
    void Remove(TTimerId Id);
    // Removes Owner's timer UserId; false when it had none.
    bool RemoveWindowTimer(HWND Owner, std::uintptr_t UserId);
    void RemoveOwner(HWND Owner);
    void Clear() { FTimers.clear(); }
    // Runs the first due timer; false when none is due.
    bool RunDue();
    // Milliseconds until the next timer (-1: none).
    long long NextIn() const;

private:
    struct TTimer {
        TTimerId Id;
        HWND Owner;
        std::uintptr_t UserId;
        std::uint64_t Due;
        std::uint64_t Interval;
        std::function<void()> Call;
    };
    TClock FClock;
    std::vector<TTimer> FTimers;
    TTimerId FNext = 1;
};
