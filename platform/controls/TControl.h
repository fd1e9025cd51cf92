#pragma once
// The base of every control: geometry inside its parent, visibility, colour, font, text, and
// the decoding of mouse messages into MouseDown / MouseMove / MouseUp / Click. A TControl has
// no window of its own; TWinControl adds one.

#include "ControlTypes.h"
#include "Messages.h"
#include "TColor.h"
#include "TComponent.h"
#include "TFont.h"
#include "TStyleManager.h"
#include "TickrowExport.h"

#include <memory>

class TWinControl;
class TControlAccessible;

class TICKROW_API TControl : public TComponent {
public:
    using Inherited = TComponent;

    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    // ---- messages
    // Sends Message straight to WindowProc and answers its Result.
    LRESULT Perform(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
    LRESULT Perform(TMessage& Message);
    // The entry point of every message; WndProc unless replaced (subclassing).
    TWndMethod WindowProc;

    // ---- hierarchy
    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);
    bool HasParent() const { return FParent != nullptr; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* AParent) override;
    // The window manager's calls of the same names, so that a control's own code can make
    // them without spelling the global scope: SetParent(Handle(), GetDesktopWindow()).
    static HWND SetParent(HWND Wnd, HWND NewParent);
    static bool ClientToScreen(HWND Wnd, TPoint* Point);
    static bool ScreenToClient(HWND Wnd, TPoint* Point);
    // The outermost parent (the control itself when it has none).
    TControl* TopLevelControl();

    // ---- geometry (in the parent's client coordinates; for a window that was made top-level
    // with SetParent(h, GetDesktopWindow()), in screen coordinates)
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int Value);
    void SetTop(int Value);
    void SetWidth(int Value);
    void SetHeight(int Value);
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
    void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
    // (0, 0, ClientWidth, ClientHeight).
    virtual TRect ClientRect() const;
    int ClientWidth() const { return ClientRect().Right; }
    int ClientHeight() const { return ClientRect().Bottom; }
    void SetClientWidth(int Value);
    void SetClientHeight(int Value);
    // The screen position of the client area's top left.
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint P) const;
    TPoint ScreenToClient(TPoint P) const;
    TPoint ClientToParent(TPoint P, TWinControl* AParent = nullptr) const;

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors Value);
    bool AutoSize() const { return FAutoSize; }
    virtual void SetAutoSize(bool Value);

    // ---- z-order among the parent's controls (creation order unless changed)
    void BringToFront();
    void SendToBack();

    // ---- state
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    void Show();
    void Hide();
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);
    // Visible, and every parent visible: the control is on the screen.
    virtual bool IsShowing() const;

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);
    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* Value);
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    // Which parts a custom style paints (client area, font, border); all by default.
    TStyleElements StyleElements() const { return FStyleElements; }
    void SetStyleElements(TStyleElements Value) { FStyleElements = Value; }

    // ---- density
    // The pixels per inch the control's sizes are laid out for (96 unless scaled); ChangeScale
    // moves it with the sizes.
    int CurrentPPI() const { return FCurrentPPI; }
    void SetCurrentPPI(int Value) { FCurrentPPI = Value; }
    // V pixels at 96 per inch, at CurrentPPI: the sizes a control draws that no property holds.
    int ScaleValue(int V) const;
    // Scales position, size and an own font by M / D (a form's scaling on load, ScaleBy).
    virtual void ChangeScale(int M, int D);

    // Caption and Text are the same string.
    String Text() const { return GetText(); }
    void SetText(const String& Value);
    String Caption() const { return GetText(); }
    void SetCaption(const String& Value) { SetText(Value); }
    int GetTextLen() const { return static_cast<int>(GetText().size()); }

    const String& Hint() const { return FHint; }
    void SetHint(const String& Value) { FHint = Value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool Value);
    // The hint for the client point P and the area it holds for (client coordinates): the
    // Hint over the whole control while ShowHint is on; empty for none. A control with parts
    // (a grid's cells) answers per part.
    virtual String HintAt(TPoint P, TRect& Area);

    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);

    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
    TControlState ControlState() const { return FControlState; }
    void SetControlState(TControlState Value) { FControlState = Value; }

    // Holding the mouse capture: all mouse input goes to this control until released.
    bool MouseCapture() const;
    void SetMouseCapture(bool Value);

    // ---- painting
    // Marks the control's area for the next paint cycle.
    virtual void Invalidate();
    // Paints what is marked now, without waiting for the message loop.
    virtual void Update();
    // Invalidate, then Update.
    virtual void Repaint();
    void Refresh() { Repaint(); }

    // ---- events
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TMouseWheelEvent OnMouseWheel;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnResize;

    // What screen readers see of the control, made on first use (CreateAccessible).
    std::shared_ptr<TControlAccessible> Accessible();
    // The object when a reader has asked for it, else nullptr: notices of a control that no
    // reader knows are not raised.
    TControlAccessible* AccessibleIfMade() const { return FAccessible.get(); }

    // The framework's parent link; called by TWinControl::InsertControl/RemoveControl only.
    void SetParentLink(TWinControl* AParent) { FParent = AParent; }

protected:
    virtual void WndProc(TMessage& Message);
    // The control's accessible object; each kind of control that readers should tell apart
    // makes its own.
    virtual std::shared_ptr<TControlAccessible> CreateAccessible();
    // Messages nobody handled: the default window procedure (for controls with a window).
    virtual void DefaultHandler(TMessage& Message);

    virtual String GetText() const { return FText; }
    // Stores the text without sending CM_TEXTCHANGED (WM_SETTEXT's default).
    virtual void SetTextBuf(const String& Value);

    // ---- mouse, in client coordinates
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    // The wheel: OnMouseWheel, then DoMouseWheelDown/Up once per WHEEL_DELTA; true when handled.
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
    virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
    virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);

    // ---- message handlers
    virtual void WMMouseButton(TWMMouse& Message, TMouseButton Button, bool Down, bool Double);
    virtual void WMMouseMove(TWMMouse& Message);
    virtual void WMMouseWheel(TWMMouseWheel& Message);
    virtual void WMCancelMode(TMessage& Message);
    virtual void WMSetText(TWMSetText& Message);
    virtual void CMEnabledChanged(TMessage& Message);
    virtual void CMVisibleChanged(TMessage& Message);
    virtual void CMTextChanged(TMessage& Message);
    virtual void CMFontChanged(TMessage& Message);
    virtual void CMColorChanged(TMessage& Message);
    virtual void CMParentFontChanged(TMessage& Message);
    virtual void CMParentColorChanged(TMessage& Message);
    virtual void CMParentShowHintChanged(TMessage& Message);
    virtual void CMMouseEnter(TMessage& Message);
    virtual void CMMouseLeave(TMessage& Message);
    virtual void CMHitTest(TMessage& Message);

    // ---- layout
    // Geometry changed; moves the window (if any), realigns the parent, fires Resize.
    virtual void BoundsChanged(bool Moved, bool Sized);
    virtual void Resize();
    // Asks the parent to lay its aligned children out again.
    void RequestAlign();
    // Auto-size: asks for the size the control wants; false when it keeps its own.
    virtual bool CanAutoSize(int& NewWidth, int& NewHeight);
    void AdjustSize();
    virtual void VisibleChanging() {}
    void Loaded() override;

    // The rectangle of the control in its parent's client area that needs repainting.
    void InvalidateControl(bool IsVisible, bool IsOpaque);
    // The parent's font/colour, when the control follows it.
    void ApplyParentFont();
    void ApplyParentColor();

    TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csGestures};
    TControlState FControlState;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;

private:
    void FontChanged(TObject* Sender);
    void CancelPressIfUnreachable();

    TWinControl* FParent = nullptr;
    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    bool FAutoSize = false;
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clWindow;
    TStyleElements FStyleElements = AllStyleElements;
    bool FParentColor = true;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    String FText;
    String FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TCursor FCursor = crDefault;
    int FWheelAccumulator = 0;
    int FCurrentPPI = 96;
    bool FApplyingParentFont = false;
    // Where the control stood, and how large its parent's client area was, when its bounds
    // were last set other than by anchoring: the anchors keep those distances.
    TRect FAnchorBounds;
    TSize FAnchorParentSize;
    bool FAnchorsKnown = false;
    std::shared_ptr<TControlAccessible> FAccessible;

    friend class TWinControl;
};
