// TControl: geometry, state, text, font and colour, and the message dispatcher.

#include "TControl.h"
#include "TControlAccessible.h"

#include "Exceptions.h"
#include "ScopeGuard.h"
#include "TWinControl.h"
#include "WinApi.h"
#include "WindowManager.h"

// Messages enter through the WindowProc member, so replacing it intercepts what Perform sends. The
// font's OnChange is hooked up only after the font exists, so creating it does not count as a font
// change.
TControl::TControl(TComponent* AOwner) : Inherited(AOwner), FFont(std::make_unique<TFont>())
{
    WindowProc = [this](TMessage& Message) { WndProc(Message); };
    FFont->OnChange = [this](TObject* Sender) { FontChanged(Sender); };
}

// The accessible object is shared and may outlive the control, so it is detached before anything
// else. Derived parts are already destroyed here, and virtual calls reach only TControl's own
// versions.
TControl::~TControl()
{
    if (FAccessible)
        FAccessible->Detach();
    WM().ControlDestroyed(this);
    if (FParent)
        FParent->RemoveControl(this);
}

// Made on first request. FAccessible is what keeps the object alive, since the registry holds it
// weakly, and the serial can only be set after registration has handed it out.
std::shared_ptr<TControlAccessible> TControl::Accessible()
{
    if (!FAccessible) {
        FAccessible = CreateAccessible();
        FAccessible->SetSerial(RegisterAccessible(FAccessible));
    }
    return FAccessible;
}

std::shared_ptr<TControlAccessible> TControl::CreateAccessible()
{
    return std::make_shared<TControlAccessible>(this);
}

TAccessiblePtr AccessibleOf(TControl* Control)
{
    return Control ? Control->Accessible() : nullptr;
}

// Runs the message synchronously and answers its Result, which is 0 unless a handler sets it. The
// dispatch scope covers the whole call, including nested ones.
LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    TMessage m{Msg, WParam, LParam, 0};
    TWindowManager::TDispatchScope dispatching;
    WindowProc(m);
    return m.Result;
}

LRESULT TControl::Perform(TMessage& Message)
{
    TWindowManager::TDispatchScope dispatching;
    WindowProc(Message);
    return Message.Result;
}

// ---- hierarchy ------------------------------------------------------------------------------

void TControl::SetParent(TWinControl* AParent)
{
    if (AParent == FParent)
        return;
    // Walks from the new parent to the top; meeting this control there means the parent is the
    // control itself or one of its descendants, which would close a loop.
    for (TWinControl* p = AParent; p; p = p->Parent())
        if (p == this)
            throw EInvalidOperation(u"Control '" + Name() + u"' cannot be its own parent");
    // The old parent lets go before the new one takes the control. With a null parent it just
    // stays removed.
    if (FParent)
        FParent->RemoveControl(this);
    if (AParent)
        AParent->InsertControl(this);
}

TComponent* TControl::GetParentComponent() const
{
    return FParent;
}

void TControl::SetParentComponent(TComponent* AParent)
{
    Inherited::SetParentComponent(AParent);
    if (auto* parent = dynamic_cast<TWinControl*>(AParent))
        SetParent(parent);
}

HWND TControl::SetParent(HWND Wnd, HWND NewParent) { return ::SetParent(Wnd, NewParent); }
bool TControl::ClientToScreen(HWND Wnd, TPoint* Point) { return ::ClientToScreen(Wnd, Point); }
bool TControl::ScreenToClient(HWND Wnd, TPoint* Point) { return ::ScreenToClient(Wnd, Point); }

TControl* TControl::TopLevelControl()
{
    TControl* c = this;
    while (c->FParent)
        c = c->FParent;
    return c;
}

// ---- geometry ---------------------------------------------------------------------------------

void TControl::SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
void TControl::SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
void TControl::SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
void TControl::SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }

// Negative sizes become 0 before the comparison. Returning on equal bounds also ends the recursion
// when an alignment sets the same bounds again.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (AWidth < 0)
        AWidth = 0;
    if (AHeight < 0)
        AHeight = 0;
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight)
        return;
    bool moved = ALeft != FLeft || ATop != FTop;
    bool sized = AWidth != FWidth || AHeight != FHeight;
    // This must precede the assignments, as it invalidates the old rectangle; BoundsChanged
    // invalidates the new one.
    InvalidateControl(FVisible, false);
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    BoundsChanged(moved, sized);
}

void TControl::BoundsChanged(bool, bool Sized)
{
    WM().FreeCanvasHandles();
    InvalidateControl(FVisible, false);
    // While the parent is aligning, the bounds come from the layout itself and must not become the
    // new anchor reference.
    if (FParent && !FParent->FControlState.Contains(csAligning))
        FParent->RememberAnchors(this);
    RequestAlign();
    if (Sized)
        Resize();
}

void TControl::Resize()
{
    if (OnResize)
        OnResize(this);
}

TRect TControl::ClientRect() const
{
    return {0, 0, FWidth, FHeight};
}

// The difference between outer and client width is kept: at width 200 with client width 184, a
// Value of 100 sets the width to 116.
void TControl::SetClientWidth(int Value)
{
    SetWidth(FWidth - ClientWidth() + Value);
}

void TControl::SetClientHeight(int Value)
{
    SetHeight(FHeight - ClientHeight() + Value);
}

// Adds up the positions along the parent chain; without a parent, Left and Top are taken as screen
// coordinates.
TPoint TControl::ClientOrigin() const
{
    if (!FParent)
        return {FLeft, FTop};
    TPoint p = FParent->ClientOrigin();
    return {p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint P) const
{
    TPoint o = ClientOrigin();
    return {P.X + o.X, P.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint P) const
{
    TPoint o = ClientOrigin();
    return {P.X - o.X, P.Y - o.Y};
}

// The point goes by way of the screen, so AParent need not be an ancestor; null means the direct
// parent.
TPoint TControl::ClientToParent(TPoint P, TWinControl* AParent) const
{
    if (!AParent)
        AParent = FParent;
    if (!AParent)
        throw EInvalidOperation(u"Control '" + Name() + u"' has no parent window");
    return AParent->ScreenToClient(ClientToScreen(P));
}

void TControl::SetAlign(TAlign Value)
{
    if (Value == FAlign)
        return;
    TAlign old = FAlign;
    FAlign = Value;
    // Going back to alNone resets the anchors to left and top; any other alignment keeps them.
    FAnchors = Value == alNone ? TAnchors{akLeft, akTop} : FAnchors;
    if (old != alNone || Value != alNone)
        RequestAlign();
}

void TControl::SetAnchors(TAnchors Value)
{
    if (Value == FAnchors)
        return;
    FAnchors = Value;
    if (FParent)
        FParent->RememberAnchors(this);
}

void TControl::SetAutoSize(bool Value)
{
    if (Value == FAutoSize)
        return;
    FAutoSize = Value;
    if (Value)
        AdjustSize();
}

// A class that can size itself overrides this, changes the two sizes and answers true; the base
// declines.
bool TControl::CanAutoSize(int&, int&)
{
    return false;
}

// Does nothing while the component is loading. The current size goes in as the starting value, so
// an override may change just one dimension.
void TControl::AdjustSize()
{
    if (!FAutoSize || ComponentState().Contains(csLoading))
        return;
    int w = FWidth;
    int h = FHeight;
    if (CanAutoSize(w, h))
        SetBounds(FLeft, FTop, w, h);
}

void TControl::RequestAlign()
{
    if (FParent)
        FParent->AlignAll();
}

// The last child index is the front and index 0 the back.
void TControl::BringToFront()
{
    if (FParent)
        FParent->SetChildOrder(this, FParent->ControlCount() - 1);
}

void TControl::SendToBack()
{
    if (FParent)
        FParent->SetChildOrder(this, 0);
}

// ---- state ----------------------------------------------------------------------------------

void TControl::SetVisible(bool Value)
{
    if (Value == FVisible)
        return;
    VisibleChanging();
    // What readers saw of the parent's children, to tell them what came and went.
    TControlAccessible* parent = FParent ? FParent->AccessibleIfMade() : nullptr;
    const std::vector<TControl*> before = parent && AccessibilityActive() ? parent->VisibleChildren() : std::vector<TControl*>{};
    FVisible = Value;
    Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
    if (parent && AccessibilityActive())
        parent->ChildrenChanged(before);
    RequestAlign();
}

void TControl::Show()
{
    if (FParent)
        FParent->ShowControl(this);
    SetVisible(true);
}

void TControl::Hide()
{
    SetVisible(false);
}

void TControl::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

// Every ancestor must be showing too, and by this version a control without a parent is not.
bool TControl::IsShowing() const
{
    return FVisible && FParent && FParent->IsShowing();
}

void TControl::SetColor(TColor Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    // A colour set explicitly ends the following of the parent's colour.
    FParentColor = false;
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value)
{
    if (Value == FParentColor)
        return;
    FParentColor = Value;
    if (Value)
        ApplyParentColor();
}

// Assigns the field directly because SetColor would clear FParentColor.
void TControl::ApplyParentColor()
{
    if (!FParentColor || !FParent || FParent->Color() == FColor)
        return;
    FColor = FParent->Color();
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetFont(const TFont* Value)
{
    if (Value)
        FFont->Assign(*Value);
}

// A change that does not come from ApplyParentFont is the control's own choice and ends the
// following of the parent's font.
void TControl::FontChanged(TObject*)
{
    if (!FApplyingParentFont)
        FParentFont = false;
    Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool Value)
{
    if (Value == FParentFont)
        return;
    FParentFont = Value;
    if (Value)
        ApplyParentFont();
}

void TControl::ApplyParentFont()
{
    if (!FParentFont || !FParent || FParent->Font()->SameLook(*FFont))
        return;
    // Assigning the font can call FontChanged, and the flag tells it to keep FParentFont. The
    // guard resets the flag even when Assign throws.
    FApplyingParentFont = true;
    TScopeGuard restore([this] { FApplyingParentFont = false; });
    FFont->Assign(*FParent->Font());
}

void TControl::SetText(const String& Value)
{
    if (GetText() == Value)
        return;
    // The text travels as a message so that handlers can take part; the pointer is into Value and
    // holds only during the call.
    Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Value.c_str()));
}

void TControl::SetTextBuf(const String& Value)
{
    FText = Value;
}

void TControl::SetShowHint(bool Value)
{
    // An equal value still goes through while the parent's setting is followed, since that link
    // has to be cut.
    if (Value == FShowHint && !FParentShowHint)
        return;
    FShowHint = Value;
    FParentShowHint = false;
    Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool Value)
{
    if (Value == FParentShowHint)
        return;
    FParentShowHint = Value;
    if (Value && FParent && FParent->ShowHint() != FShowHint) {
        FShowHint = FParent->ShowHint();
        Perform(CM_SHOWHINTCHANGED, 0, 0);
    }
}

String TControl::HintAt(TPoint, TRect& Area)
{
    if (!FShowHint || FHint.empty())
        return {};
    Area = ClientRect();
    return FHint;
}

void TControl::SetCursor(TCursor Value)
{
    if (Value == FCursor)
        return;
    FCursor = Value;
    Perform(CM_CURSORCHANGED, 0, 0);
}

bool TControl::MouseCapture() const
{
    return GetCaptureControl() == this;
}

void TControl::SetMouseCapture(bool Value)
{
    // Because of this test, passing false cannot release a capture that another control holds.
    if (Value == MouseCapture())
        return;
    SetCaptureControl(Value ? this : nullptr);
}

// Parent font and colour are applied once loading is through, followed by a layout request.
void TControl::Loaded()
{
    Inherited::Loaded();
    ApplyParentFont();
    ApplyParentColor();
    RequestAlign();
}

// ---- painting ---------------------------------------------------------------------------------

void TControl::InvalidateControl(bool IsVisible, bool)
{
    // The control draws in its parent's window, so its rectangle there is invalidated; until that
    // window has a handle there is nothing to do.
    if (!IsVisible || !FParent || !FParent->HandleAllocated())
        return;
    TRect r = BoundsRect();
    InvalidateRect(FParent->Handle(), &r, true);
}

void TControl::Invalidate()
{
    InvalidateControl(FVisible, FControlStyle.Contains(csOpaque));
}

void TControl::Update()
{
    if (FParent)
        FParent->Update();
}

void TControl::Repaint()
{
    Invalidate();
    Update();
}
