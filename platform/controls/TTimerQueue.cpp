// The timer queue: a short list searched for the earliest due entry.

#include "TTimerQueue.h"

#include <algorithm>

// Keeps timers in an unsorted list, with due times counted on the clock given to the constructor.
// NextIn tells how long the earliest has to wait, and RunDue runs at most one, so a caller repeats
// it until it answers false.
TTimerQueue::TTimerId TTimerQueue::Add(HWND Owner, std::uintptr_t UserId, std::uint64_t DelayMs, std::uint64_t IntervalMs, std::function<void()> Call)
{
    TTimerId id = FNext++;
    FTimers.push_back({id, Owner, UserId, FClock() + DelayMs, IntervalMs, std::move(Call)});
    return id;
}

void TTimerQueue::Remove(TTimerId Id)
{
    std::erase_if(FTimers, [Id](const TTimer& t) { return t.Id == Id; });
}

bool TTimerQueue::RemoveWindowTimer(HWND Owner, std::uintptr_t UserId)
{
    return std::erase_if(FTimers, [&](const TTimer& t) { return t.Owner == Owner && t.UserId == UserId; }) != 0;
}

void TTimerQueue::RemoveOwner(HWND Owner)
{
    std::erase_if(FTimers, [Owner](const TTimer& t) { return t.Owner == Owner; });
}

bool TTimerQueue::RunDue()
{
    std::uint64_t now = FClock();
    auto due = FTimers.end();
    // The strict comparison lets the timer added first win when two are due at the same moment.
    for (auto it = FTimers.begin(); it != FTimers.end(); ++it)
        if (it->Due <= now && (due == FTimers.end() || it->Due < due->Due))
            due = it;
    if (due == FTimers.end())
        return false;
    // A copy: the call may add or remove timers.
    std::function<void()> call = due->Call;
    // The entry is settled before the call, which may invalidate the iterator. Missed ticks
    // collapse: due 100, interval 50, now 400 gives max(150, 401) = 401.
    if (due->Interval == 0)
        FTimers.erase(due);
    else
        due->Due = std::max(due->Due + due->Interval, now + 1);
    call();
    return true;
}

long long TTimerQueue::NextIn() const
{
    if (FTimers.empty())
        return -1;
    std::uint64_t now = FClock();
    std::uint64_t next = FTimers.front().Due;
    for (const auto& t : FTimers)
        next = std::min(next, t.Due);
    return next <= now ? 0 : static_cast<long long>(next - now);
}
