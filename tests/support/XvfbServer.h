#pragma once
// Real X for the tests of the SDL backend and of the controls that open windows of their own:
// an Xvfb server on a display it picks itself, the environment that points SDL at it, xdotool
// on it, and a pump of real events until something shows. Tests skip where Xvfb or xdotool is
// missing (XvfbAndXdotoolInstalled).

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

bool ProgramOnPath(const char* Program);
bool XvfbAndXdotoolInstalled();

// The system libraries SDL loads for X11 keep a few allocations for the life of the process
// (and unload before the leak check can name them): they are not counted as ours.
struct TIgnoreSystemLeaks {
#if defined(__SANITIZE_ADDRESS__)
    TIgnoreSystemLeaks() { __lsan_disable(); }
    ~TIgnoreSystemLeaks() { __lsan_enable(); }
#endif
};

enum class TXvfbReset {
    // The server's default, as xvfb-run has it: it resets when its last client leaves.
    WhenTheLastClientLeaves,
    // -noreset: a test whose helpers (xdotool) come and go keeps one server state throughout.
    Never,
};

// An Xvfb server for the life of the object; Display() is empty when it did not start. It
// goes with the test process even when that dies without unwinding.
class TXvfb {
public:
    explicit TXvfb(TXvfbReset Reset = TXvfbReset::Never);
    ~TXvfb();
    TXvfb(const TXvfb&) = delete;
    TXvfb& operator=(const TXvfb&) = delete;

    const std::string& Display() const { return FDisplay; }
    // Runs xdotool with Arguments on this display (bounded by a timeout); true when it succeeded.
    bool XDoTool(const std::string& Arguments) const;

private:
    pid_t FPid = -1;
    std::string FDisplay;
};

// The environment that picks the display (DISPLAY, WAYLAND_DISPLAY, SDL_VIDEODRIVER), cleared
// and set to Display (when not null) for the life of the object; the backend is uninstalled
// before it is restored.
class TDisplayEnvironment {
public:
    explicit TDisplayEnvironment(const char* Display);
    ~TDisplayEnvironment();
    TDisplayEnvironment(const TDisplayEnvironment&) = delete;
    TDisplayEnvironment& operator=(const TDisplayEnvironment&) = delete;

private:
    struct TVariable {
        const char* Name;
        bool Had;
        std::string Value;
    };
    std::vector<TVariable> FSaved;
};

// Waits for real events and dispatches them until Done. What is waited for is certain to come,
// so a slow machine makes a test slower, not red: the deadline only keeps a broken run from
// hanging.
bool PumpRealEventsUntil(const std::function<bool()>& Done, std::chrono::seconds Deadline = std::chrono::seconds(60));
