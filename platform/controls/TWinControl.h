#pragma once
// A control with a window: it has a handle (created on demand), child controls, the keyboard
// focus and tab order, and the default handling of window messages. Child windows are regions
// of their top-level window; a window whose parent is the desktop is top-level.

#include "TControl.h"
#include "TDeviceContext.h"
#include "TickrowExport.h"

#include <vector>

class TICKROW_API TWinControl : public TControl {
public:
    using Inherited = TControl;

    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    // ---- the window
    // Creates the window (and the parents' windows) when there is none yet. EInvalidOperation
    // when the control has no parent and is not meant to be top-level.
    HWND Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded();
    // Destroys the window and creates it again with fresh CreateParams (style changes).
    void RecreateWnd();
    // The window a parentless control's window belongs to (a top-level owner; nullptr: desktop).
    HWND ParentWindow() const { return FParentWindow; }
    void SetParentWindow(HWND Value) { FParentWindow = Value; }

    // ---- children, in z-order (first is the bottom)
    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int Index) const;
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    bool ContainsControl(const TControl* AControl) const;
    // The topmost visible child under Pos (client coordinates). Disabled ones only when
    // AllowDisabled; windowed ones only when AllowWinControls.
    TControl* ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls = false) const;
    TControl* FindChildControl(const String& ControlName) const;
    // Sends Message to every child (stops at the first that sets Result).
    void Broadcast(TMessage& Message);
    // Windows among the children, in z-order.
    std::vector<TWinControl*> WinControls() const;
    void SetChildOrder(TControl* Child, int Order);

    // Scales the children too, with aligning held until all are done.
    void ChangeScale(int M, int D) override;

    // ---- layout
    void DisableAlign();
    void EnableAlign();
    void Realign();
    bool AlignDisabled() const { return FAlignLevel > 0; }

    // ---- focus and tab order
    virtual bool CanFocus() const;
    // EInvalidOperation "Cannot focus a disabled or invisible window" when CanFocus is false.
    virtual void SetFocus();
    // The window manager's SetFocus, reachable by its plain name inside a control.
    static HWND SetFocus(HWND Wnd);
    virtual bool Focused() const;
    int TabOrder() const;
    void SetTabOrder(int Value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value);
    // Children that take part in tabbing, depth first, in tab order.
    std::vector<TWinControl*> GetTabOrderList() const;
    TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent) const;
    // Moves the focus to the next (previous) control after CurControl among this one's.
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);

    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value);
    bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool Value);

    bool IsShowing() const override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    TRect ClientRect() const override;
    TPoint ClientOrigin() const override;
    void Invalidate() override;
    void Update() override;
    void Repaint() override;

    // Paints this window's graphic children from First (all when nullptr) on DC.
    void PaintControls(HDC DC, TControl* First);

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

    // The window manager's link; set when the window is created and cleared when destroyed.
    void SetHandleLink(HWND Value) { FHandle = Value; }

protected:
    void WndProc(TMessage& Message) override;
    void DefaultHandler(TMessage& Message) override;

    // ---- window life
    virtual void CreateParams(TCreateParams& Params);
    virtual void CreateWnd();
    // Makes the window from Params (the window manager's CreateWindowEx).
    virtual void CreateWindowHandle(const TCreateParams& Params);
    virtual void DestroyWnd();
    void CreateHandle();
    void DestroyHandle();
    // Called once the window exists: children get theirs, state is pushed to it.
    virtual void CreateSubClasses() {}

    // ---- painting (WM_PAINT)
    virtual void PaintWindow(HDC DC);
    void PaintHandler(TWMPaint& Message);
    virtual void WMPaint(TWMPaint& Message);
    virtual void WMEraseBkgnd(TWMEraseBkgnd& Message);

    // ---- keyboard, in the order the window manager delivers a key: CN_KEYDOWN (dialog keys)
    // then WM_KEYDOWN, then WM_CHAR
    virtual void KeyDown(WORD& Key, TShiftState Shift);
    virtual void KeyUp(WORD& Key, TShiftState Shift);
    virtual void KeyPress(char16_t& Key);
    // True when the key was used up (set to 0) by KeyDown/OnKeyDown.
    bool DoKeyDown(TWMKey& Message);
    bool DoKeyUp(TWMKey& Message);
    bool DoKeyPress(TWMKey& Message);
    // The top-level control that previews this control's keys, if any.
    TWinControl* KeyPreviewer();
    bool DoKeyStroke(TWMKey& Message, void (TWinControl::*Handler)(WORD&, TShiftState));
    virtual void WMKeyDown(TWMKey& Message);
    virtual void WMKeyUp(TWMKey& Message);
    virtual void WMChar(TWMKey& Message);
    virtual void CNKeyDown(TWMKey& Message);
    virtual void WMGetDlgCode(TMessage& Message);
    virtual void CMDialogKey(TWMKey& Message);
    virtual void CMChildKey(TWMKey& Message);
    // Ctrl+Tab or Ctrl+Shift+Tab (no Alt): a dialog key that no control may want.
    static bool IsControlTab(WORD Key);
    // Where a Tab walk starts: the focused window, or the nearest tab stop holding it.
    TWinControl* TabStopOfFocus() const;

    // ---- focus
    virtual void DoEnter();
    virtual void DoExit();
    virtual void WMSetFocus(TWMSetFocus& Message);
    virtual void WMKillFocus(TWMKillFocus& Message);
    virtual void CMEnter(TMessage& Message);
    virtual void CMExit(TMessage& Message);

    // ---- scrolling (the standard scroll bars send these); the default does nothing
    virtual void WMVScroll(TWMScroll& Message);
    virtual void WMHScroll(TWMScroll& Message);

    // ---- window state
    virtual void WMSize(TWMSize& Message);
    virtual void WMMove(TWMMove& Message);
    virtual void WMActivateApp(TWMActivateApp& Message);
    virtual void WMNotify(TWMNotify& Message);
    void CMEnabledChanged(TMessage& Message) override;
    void CMVisibleChanged(TMessage& Message) override;
    void CMColorChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    virtual void CMShowingChanged(TMessage& Message);
    virtual void CMCtl3DChanged(TMessage& Message);

    // ---- layout
    // Lays out the aligned and anchored children within Rect (the client rectangle).
    virtual void AlignControls(TControl* AControl, TRect& Rect);
    // The part of the client rectangle that aligned children may take.
    virtual void AdjustClientRect(TRect& Rect);
    bool CanAutoSize(int& NewWidth, int& NewHeight) override;
    void BoundsChanged(bool Moved, bool Sized) override;
    void Loaded() override;

    // Routes a mouse message to the graphic child under the point (or holding the capture).
    bool IsControlMouseMsg(TWMMouse& Message);

    friend class TControl;

    // Anchoring and showing on behalf of a child (TControl's setters).
    void RememberAnchors(TControl* Child);
    void ShowControl(TControl* Child);
    virtual bool KeyPreview() const { return false; }

private:
    void AlignAll();
    void UpdateShowing();
    void ShowingChangedNotifyChildren();
    void ApplyCtl3DToChildren();

    HWND FHandle = nullptr;
    HWND FParentWindow = nullptr;
    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FTabList;
    int FAlignLevel = 0;
    bool FAlignPending = false;
    bool FTabStop = false;
    bool FCtl3D = true;
    bool FParentCtl3D = true;
    bool FShowing = false;
    bool FCreatingHandle = false;
};
