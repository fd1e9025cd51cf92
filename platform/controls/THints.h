#pragma once
// When hints show. The window manager tells the hints where the mouse rests and when the user
// acts: a hint shows after Pause milliseconds over an area that has one (a control's Hint with
// ShowHint, a grid cell whose text is cut), under the cursor, for HidePause milliseconds. A
// press, a key or the wheel hides it until the mouse leaves that area; moving to another
// area with a hint while one shows brings the new one at once, as desktop users expect.

#include "ControlTypes.h"
#include "TickrowExport.h"

#include <memory>

class TControl;
class THintWindow;

class TICKROW_API THints {
public:
    static THints& Instance();
    ~THints();

    int Pause() const { return FPause; }
    void SetPause(int Ms) { FPause = Ms; }
    int HidePause() const { return FHidePause; }
    void SetHidePause(int Ms) { FHidePause = Ms; }

    // The window manager's notices: the mouse moved to Screen over Control (nullptr: over no
    // control of the program, or with a button held); the user pressed, typed or wheeled.
    void MouseAt(TControl* Control, TPoint Screen);
    void UserActed();
    void ControlDestroyed(TControl* Control);
    // The windows are about to go (the backend is replaced): the hint window goes with them.
    void Reset();

    // The hint on show, nullptr when none is.
    const THintWindow* Shown() const;

private:
    THints();
    void Hide();
    void Show();
    void StopTimer();

    int FPause = 500;
    int FHidePause = 2500;
    TControl* FControl = nullptr;
    TRect FArea;             // the hint's area, in screen coordinates
    String FText;
    TPoint FCursor;
    bool FSuppressed = false; // hidden by a press or key until the mouse leaves FArea
    std::uint64_t FTimer = 0;
    std::unique_ptr<THintWindow> FWindow;
};
