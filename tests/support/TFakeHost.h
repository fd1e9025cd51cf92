#pragma once
// The host the test desktop installs for every test: it answers as the test tells it to and
// otherwise behaves as if no program were above the controls (an escaping exception leaves the
// pump call, a question is declined, the active form is the active window's control).

#include "THost.h"
#include "UnicodeString.h"

#include <functional>
#include <vector>

class TFakeHost : public THost {
public:
    // Each escaping exception; unset, it is rethrown out of the pump call.
    std::function<void(std::exception_ptr Error)> OnException;
    // Each question; unset, nobody answers and the question is declined.
    std::function<bool(const String& Question)> OnConfirm;
    std::function<void()> OnIdle;

    // From now on, the message of each escaping Exception goes to Into instead of out of the
    // pump call (any other exception still leaves it).
    void CollectErrors(std::vector<String>& Into);

    void HandleException(std::exception_ptr Error) override;
    void Idle() override;
    bool Confirm(const String& Question) override;
    TWinControl* ActiveForm() override;
};
