#pragma once
// A push button. It clicks when the left button is pressed and released over it, when Space
// is released while it has the focus, on Enter while it is focused or is the Default button
// of its form (and no other button is focused), and on Escape when it is the Cancel button.
// A click first hands ModalResult to the nearest parent that takes CM_MODALRESULT (the form),
// then fires OnClick. Themed look through the style services, classic look through
// DrawFrameControl; a focus rectangle while focused.

#include "TControlCanvas.h"
#include "TPressTracker.h"
#include "TWinControl.h"
#include "TickrowExport.h"

#include <memory>

// The result a modal form ends with; the values are the platform's.
using TModalResult = int;
enum : TModalResult {
    mrNone = 0,
    mrOk = 1,
    mrOK = mrOk,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrClose = 8,
    mrHelp = 9,
    mrTryAgain = 10,
    mrContinue = 11,
    mrAll = 12,
    mrNoToAll = 13,
    mrYesToAll = 14,
};

// Sent up the parent chain by a button with a ModalResult: WParam = the result. A form sets
// its ModalResult from it and answers 1; the first parent that answers nonzero ends the walk.
enum : UINT { CM_MODALRESULT = CM_BASE + 0x0E01 };

// Button styles (the window's style bits).
enum : DWORD { BS_PUSHBUTTON = 0x0000, BS_DEFPUSHBUTTON = 0x0001 };

class TICKROW_API TButton : public TWinControl {
public:
    using Inherited = TWinControl;

    explicit TButton(TComponent* AOwner);
    ~TButton() override;

    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }

    // Clicks the button as a user would: ModalResult to the form, then OnClick.
    void Click() override;

    // Drawn pushed in: the mouse is held down over it or Space is held.
    bool Pressed() const { return FPress.Pushed() || FSpaceDown; }
    // Takes Enter: focused, or Default while no other button has the focus.
    bool Active() const;

protected:
    std::shared_ptr<TControlAccessible> CreateAccessible() override;
    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;
    void PaintWindow(HDC DC) override;
    virtual void Paint();

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;

    void CMDialogKey(TWMKey& Message) override;
    void WMGetDlgCode(TMessage& Message) override;
    void WMKillFocus(TWMKillFocus& Message) override;
    void WMSetFocus(TWMSetFocus& Message) override;
    void WMCancelMode(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    virtual void CMFocusChanged(TMessage& Message);

    TCanvas* Canvas() const { return FCanvas.get(); }

private:
    std::unique_ptr<TControlCanvas> FCanvas;
    bool FDefault = false;
    bool FCancel = false;
    TModalResult FModalResult = mrNone;
    TPressTracker FPress;
    bool FSpaceDown = false;
    bool FHot = false;
};
