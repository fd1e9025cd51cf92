#pragma once
// Restores temporary state on every path out of a scope, also when an exception passes.
//   DataSet->DisableControls();
//   TScopeGuard enable([&] { DataSet->EnableControls(); });

#include "TickrowExport.h"

#include <exception>
#include <utility>

// Runs its function when it goes out of scope, on every path out, an exception's too.
template <typename F>
class TICKROW_API TScopeGuard {
public:
    explicit TScopeGuard(F Fn) : FFn(std::move(Fn)), FExceptions(std::uncaught_exceptions()) {}
    TScopeGuard(const TScopeGuard&) = delete;
    TScopeGuard& operator=(const TScopeGuard&) = delete;

    // While unwinding, the first error is the one that matters: a failure of the restore
    // itself is dropped then, and passed on otherwise.
    ~TScopeGuard() noexcept(false)
    {
        if (!FActive)
            return;
        if (std::uncaught_exceptions() > FExceptions) {
            try {
                FFn();
            } catch (...) {
            }
        } else {
            FFn();
        }
    }

    void Dismiss() { FActive = false; }

private:
    F FFn;
    int FExceptions;
    bool FActive = true;
};
