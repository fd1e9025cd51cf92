// The message loop over the window manager: raw events, posted messages, timers, painting.

#include "MessagePump.h"

#include "Backend.h"
#include "Exceptions.h"
#include "THost.h"
#include "WinApi.h"
#include "WindowManager.h"

#include <vector>

namespace {

// One instance serves the whole process: the sources in registration order, the next id to hand
// out, and the quit flag with its exit code. Nested and outer loops read the same flag.
struct TPumpState {
    std::vector<std::pair<int, std::function<bool()>>> Sources;
    int NextSource = 1;
    bool Terminated = false;
    int ExitCode = 0;
};

// A function-local static is built on first use, so a source can be added during another file's
// static initialisation.
TPumpState& State()
{
    static TPumpState S;
    return S;
}

// Runs one unit of work, handing an escaping exception to the host.
template <typename F>
bool Guarded(F&& Work)
{
    try {
        return Work();
    } catch (...) {
        // The throw skipped the FreeCanvasHandles call that follows a normal dispatch, so it is
        // made up for here.
        WM().FreeCanvasHandles();
        HandlePumpException(std::current_exception());
        // A failed handler still counts as work done, so the loops carry on with the next message.
        return true;
    }
}

bool ProcessOne()
{
    TWindowManager& wm = WM();
    wm.FreeDestroyed();
    if (BackendInstalled()) {
        TRawEvent e;
        if (CurrentBackend().PollEvent(e)) {
            wm.HandleRaw(e);
            wm.FreeCanvasHandles();
            return true;
        }
    }
    if (wm.DispatchPosted()) {
        wm.FreeCanvasHandles();
        return true;
    }
    if (wm.Timers().RunDue()) {
        wm.FreeCanvasHandles();
        return true;
    }
    for (std::size_t i = 0; i < State().Sources.size(); ++i)
        if (State().Sources[i].second()) {
            // Returning after the first source that worked sends the next round back to the
            // backend's events, which therefore keep priority over sources.
            wm.FreeCanvasHandles();
            return true;
        }
    return false;
}

void Paint()
{
    Guarded([] {
        WM().PaintAll();
        return true;
    });
}

} // namespace

void HandlePumpException(std::exception_ptr Error)
{
    try {
        // An exception_ptr cannot be asked for its type, so it is rethrown and sorted by the catch
        // clauses.
        std::rethrow_exception(Error);
    } catch (const EAbort&) {
        return;
    } catch (...) {
    }
    if (THost* host = InstalledHost())
        host->HandleException(Error);
    else
        std::rethrow_exception(Error);
}

bool ProcessMessage()
{
    return Guarded(ProcessOne);
}

void ProcessMessages()
{
    while (ProcessMessage()) {
        if (State().Terminated)
            break;
    }
    Paint();
}

// One round: a message if there is one, else a paint, the host's idle work, a second look, and
// only then a wait.
void HandleMessage()
{
    if (ProcessMessage()) {
        Paint();
        return;
    }
    Paint();
    if (THost* host = InstalledHost())
        Guarded([host] {
            host->Idle();
            return true;
        });
    // Idle work may have posted a message or ended the loop, so both are checked before sleeping.
    if (ProcessMessage() || State().Terminated) {
        Paint();
        return;
    }
    long long next = WM().Timers().NextIn();
    if (BackendInstalled())
        CurrentBackend().WaitEvent(next < 0 ? -1 : static_cast<int>(std::min<long long>(next, 1 << 30)));
}

void PumpUntilIdle()
{
    // Bounded, so that a handler that posts or invalidates endlessly fails the test instead of
    // hanging it.
    long long messages = 0;
    // The message count runs across all rounds, not per round.
    for (int rounds = 0; rounds < 1000; ++rounds) {
        bool worked = false;
        while (ProcessMessage()) {
            worked = true;
            if (++messages > 1000000)
                throw EInvalidOperation(u"PumpUntilIdle: the message queue never ran dry (a handler posting endlessly?)");
        }
        Paint();
        if (!worked && !WM().AnyDirty() && !WM().HasPosted())
            return;
    }
    throw EInvalidOperation(u"PumpUntilIdle: windows never stopped asking to be repainted (a paint handler invalidating?)");
}

bool RunModalLoop(const std::function<bool()>& Done)
{
    // Done is asked before the quit flag, so a loop that is both finished and terminated answers
    // true.
    while (!Done()) {
        if (State().Terminated)
            return false;
        HandleMessage();
    }
    return true;
}

int RunMessageLoop()
{
    while (!State().Terminated)
        HandleMessage();
    return State().ExitCode;
}

bool Terminated() { return State().Terminated; }

void ResetTerminated()
{
    State().Terminated = false;
    State().ExitCode = 0;
}

// Queues nothing: the flag stays set until ResetTerminated, so nested loops and the outer one all
// end on it.
void PostQuitMessage(int ExitCode)
{
    State().Terminated = true;
    State().ExitCode = ExitCode;
}

long long MillisecondsToNextTimer()
{
    return WM().Timers().NextIn();
}

int AddMessageSource(std::function<bool()> Dispatch)
{
    // Ids only count up, so a removed source's id is not handed out again.
    const int id = State().NextSource++;
    State().Sources.emplace_back(id, std::move(Dispatch));
    return id;
}

void RemoveMessageSource(int Id)
{
    std::erase_if(State().Sources, [Id](const auto& Source) { return Source.first == Id; });
}

void PostCall(std::function<void()> Call)
{
    TWindowManager::TPosted p;
    p.Call = std::move(Call);
    WM().Post(std::move(p));
}
