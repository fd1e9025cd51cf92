#pragma once
// SIGTERM and SIGINT end the program's loop as a quit from the desktop does.
//
// SDL's own handlers only set a flag that its next pump reads: a signal that lands after that
// read and before SDL sleeps on the X connection (or on another thread of the program) is
// heard only at the next X event, which may never come, and the program then ignores the
// signal. Here the handler writes the signal into a pipe; a thread of its own that blocks on
// the pipe requests the quit (RequestQuit: a database statement in progress is cancelled)
// and pushes SDL_QUIT, and a pushed event always wakes SDL's wait.
//
// For the backend's lifetime; the handlers that were there before come back afterwards.

#include "TickrowExport.h"

#include <memory>

// SIGTERM and SIGINT heard while it lives: each wakes the SDL loop and ends it as a quit does.
class TICKROW_API TSdlQuitSignals {
public:
    TSdlQuitSignals();
    ~TSdlQuitSignals();
    TSdlQuitSignals(const TSdlQuitSignals&) = delete;
    TSdlQuitSignals& operator=(const TSdlQuitSignals&) = delete;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};
