#pragma once
// A request from outside the program that it end (SIGTERM, SIGINT). The loop hears it as a
// quit; work that may block for long (a statement waiting on a database) listens too, so that
// it gives way at once instead of holding the loop until the wait is over.

#include "TickrowExport.h"

#include <functional>

// From any thread; the first call runs every listener, later ones do nothing.
TICKROW_API void RequestQuit();
TICKROW_API bool QuitRequested();

// Runs its function when a quit is requested while it lives (at once when one already was).
// The function runs on the requesting thread: it must only wake or cancel, never wait.
class TICKROW_API TQuitListener {
public:
    explicit TQuitListener(std::function<void()> OnQuit);
    ~TQuitListener();
    TQuitListener(const TQuitListener&) = delete;
    TQuitListener& operator=(const TQuitListener&) = delete;

private:
    friend void RequestQuit();
    void Notify();
    std::function<void()> FOnQuit;
};
