#pragma once
// What the layers below the forms ask of the program above them: the report of an exception
// that escaped a handler, the idle processing, a yes-or-no question to the user, the active
// form. TApplication installs its host as the backend is installed; tests install a fake.
// While none is installed the message pump rethrows, nothing idles, nothing is asked (so what
// needs a question is not done), and the active form is the active window's control.

#include "TickrowExport.h"
#include "UnicodeString.h"

#include <exception>
#include <memory>

class TWinControl;

class TICKROW_API THost {
public:
    virtual ~THost() = default;
    // An exception escaped a handler of the message loop; the loop goes on after the report.
    virtual void HandleException(std::exception_ptr Error) = 0;
    // The loop has run dry and is about to wait.
    virtual void Idle() = 0;
    // Asks the user Question before something that cannot be undone; true: go ahead.
    virtual bool Confirm(const String& Question) = 0;
    // The top-level control Screen answers as the active one.
    virtual TWinControl* ActiveForm() = 0;
};

// Replaces the installed host (nullptr: none).
TICKROW_API void InstallHost(std::unique_ptr<THost> Host);
// The installed host, nullptr when none is.
TICKROW_API THost* InstalledHost();
