/*
 * Passes each host request on to the callback a test has set, and falls back to a fixed answer
 * when there is none.
 */
#include "TFakeHost.h"

#include "Exceptions.h"
#include "WinApi.h"

void TFakeHost::CollectErrors(std::vector<String>& Into)
{
    // The handler keeps a reference to Into, so the vector must live as long as the handler is
    // set.
    OnException = [&Into](std::exception_ptr Error) {
        try {
            std::rethrow_exception(Error);
        } catch (const Exception& E) {
            Into.push_back(E.Message());
        }
    };
}

void TFakeHost::HandleException(std::exception_ptr Error)
{
    if (!OnException)
        std::rethrow_exception(Error);
    OnException(Error);
}

void TFakeHost::Idle()
{
    if (OnIdle)
        OnIdle();
}

bool TFakeHost::Confirm(const String& Question)
{
    return OnConfirm && OnConfirm(Question);
}

TWinControl* TFakeHost::ActiveForm() { return FindControl(GetActiveWindow()); }
