#include "QuitRequest.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace {

std::atomic<bool> Requested{false};
// Held while listeners run, so that a listener going away waits for a call on it to end.
std::mutex Guard;
std::vector<TQuitListener*> Listeners;

} // namespace

void RequestQuit()
{
    std::lock_guard lock(Guard);
    if (Requested.exchange(true))
        return;
    for (TQuitListener* l : Listeners)
        l->Notify();
}

bool QuitRequested()
{
    return Requested.load();
}

TQuitListener::TQuitListener(std::function<void()> OnQuit) : FOnQuit(std::move(OnQuit))
{
    std::lock_guard lock(Guard);
    Listeners.push_back(this);
    if (Requested.load())
        FOnQuit();
}

TQuitListener::~TQuitListener()
{
    std::lock_guard lock(Guard);
    Listeners.erase(std::find(Listeners.begin(), Listeners.end(), this));
}

void TQuitListener::Notify()
{
    FOnQuit();
}
