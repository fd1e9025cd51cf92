// Modal showing: the nested loop of ShowModal and how it ends.

#include "TForm.h"

#include "ScopeGuard.h"
#include "TApplication.h"

#include <string_view>

namespace {

// A backend that can wait for a person; the headless desktop only has what a test queued.
bool BackendWaitsForInput()
{
    return !BackendInstalled() || std::string_view(CurrentBackend().Name()) != "headless";
}

} // namespace

bool TForm::ModalDone()
{
    if (FModalResult == mrNone)
        return false;
    // The form may refuse to close (OnCloseQuery) or keep itself open (caNone).
    TCloseAction action = caHide;
    // A refused query skips OnClose. Either refusal clears the result, so the loop goes on and
    // waits for a new answer.
    if (CloseQuery())
        DoClose(action);
    else
        action = caNone;
    if (action == caNone) {
        FModalResult = mrNone;
        return false;
    }
    return true;
}

int TForm::ShowModal()
{
    if (FModal || Visible())
        throw EInvalidOperation(u"Cannot make a visible window modal");
    if (GetCapture())
        ReleaseCapture();
    const HWND previous = GetActiveWindow();
    std::vector<HWND> disabled;
    for (HWND w : WindowManagerTopLevels()) {
        if (HandleAllocated() && w == Handle())
            continue;
        // Only windows disabled here are recorded, so a nested modal form does not enable those
        // that an outer one had disabled.
        if (IsWindowVisible(w) && IsWindowEnabled(w)) {
            EnableWindow(w, false);
            disabled.push_back(w);
        }
    }
    FModal = true;
    FModalResult = mrNone;
    FUnanswered = false;
    // Runs on every way out, exceptions included. The other windows are enabled before this one
    // hides, so that the activation has an enabled window to go to.
    TScopeGuard restore([&] {
        FModal = false;
        for (HWND w : disabled)
            if (IsWindow(w))
                EnableWindow(w, true);
        Hide();
        if (previous && IsWindow(previous) && IsWindowVisible(previous))
            SetActiveWindow(previous);
    });
    Show();
    for (;;) {
        if (ModalDone())
            break;
        // A form hidden from outside, or a quitting program, ends the loop as cancelled without
        // asking the close handlers.
        if (!Visible() || ::Terminated()) {
            FModalResult = mrCancel;
            break;
        }
        if (ProcessMessage())
            continue;
        PaintDirtyWindows();
        if (Application) {
            if (Application->OnModalIdle)
                Application->OnModalIdle(*this);
            Application->DoIdle();
        }
        // The idle handlers may have set a result or queued a message, so both are checked before
        // a wait that could block.
        if (FModalResult != mrNone || ProcessMessage())
            continue;
        if (!BackendWaitsForInput()) {
            FUnanswered = true;
            FModalResult = mrCancel;
            break;
        }
        HandleMessage();
    }
    if (FUnanswered)
        throw EInvalidOperation(u"The modal form \"" + Caption() + u"\" waits for input that was never given");
    // The value is taken before the guard runs, so an OnHide handler cannot change what the caller
    // gets.
    return FModalResult;
}
