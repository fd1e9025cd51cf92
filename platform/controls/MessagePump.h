#pragma once
// The message loop: raw input from the backend is routed into window messages, posted
// messages and timers are dispatched, dirty windows are painted. An exception that escapes a
// handler is caught here and handed to the installed host (THost, the application's report);
// without a host it is rethrown out of the pump call.

#include "Messages.h"
#include "TickrowExport.h"

#include <exception>
#include <functional>

// Hands Error to the host, or rethrows it when there is none. EAbort is swallowed.
TICKROW_API void HandlePumpException(std::exception_ptr Error);

// Dispatches one message (raw event, posted message or due timer); false when there was none.
TICKROW_API bool ProcessMessage();
// Dispatches everything queued now, then paints dirty windows; does not wait.
TICKROW_API void ProcessMessages();
// Waits for a message (or the next timer) and dispatches it.
TICKROW_API void HandleMessage();
// Dispatches and paints until nothing is queued and no timer is due (the headless desktop's
// clock does not move meanwhile). Bounded: EInvalidOperation after a very long message storm.
TICKROW_API void PumpUntilIdle();

// Runs a nested loop until Done() answers true or WM_QUIT arrives (forms builds ShowModal
// on this). Answers false when the loop ended through WM_QUIT (which is then posted again for
// the outer loop).
TICKROW_API bool RunModalLoop(const std::function<bool()>& Done);
// Runs until WM_QUIT; answers its exit code.
TICKROW_API int RunMessageLoop();
TICKROW_API bool Terminated();
// Clears the terminated state (tests run many loops in one process).
TICKROW_API void ResetTerminated();

// Milliseconds of the backend's clock until the next timer falls due (-1: no timer).
TICKROW_API long long MillisecondsToNextTimer();

// Runs Call from the message loop later (after the messages queued before it).
TICKROW_API void PostCall(std::function<void()> Call);

// Work that arrives outside the backend's events (a bus connection). Dispatch runs once a
// round of the loop, after the backend's events, posted messages and timers, and answers
// whether it did anything; its owner wakes a waiting loop through the backend's Wake.
// Answers the id for RemoveMessageSource.
TICKROW_API int AddMessageSource(std::function<bool()> Dispatch);
TICKROW_API void RemoveMessageSource(int Id);
