/*
 * Carries a form from its description to its end: reading, scaling to the screen's density,
 * placing, showing, focusing, closing and deferred deletion. ReadDescription fills the form and
 * then raises OnCreate, while Loaded scales it and carries out a show that was put off during
 * loading. Show places the form the first time, raises OnShow, makes the window and gives a
 * control the focus. Close records a result for a modal form; otherwise it asks the handlers,
 * hides the form, and ends the program or queues the deletion. The constructor, the destructor and
 * Release share one set of living forms, which tells a queued deletion whether its form still
 * exists.
 */
#include "TForm.h"

#include "FormRegistration.h"
#include "ScopeGuard.h"
#include "TApplication.h"
#include "TFormReader.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace {

// Registered as the program starts, so that a description can name TForm before any form exists.
[[maybe_unused]] const TClassInfo& FormClass = RegisterFormClass();

// A static local, so the set exists as soon as the first form is constructed, even during program
// start. It has no lock, so forms must be made and destroyed on one thread.
std::unordered_set<const TForm*>& LiveForms()
{
    static std::unordered_set<const TForm*> forms;
    return forms;
}

TRect ScreenArea()
{
    // The work area is preferred; without a Screen object the backend's full size serves, and
    // without a backend a fixed size, so placement has an area to work with even before either
    // exists.
    if (Screen)
        return Screen->WorkAreaRect();
    if (BackendInstalled()) {
        const TSize s = CurrentBackend().ScreenSize();
        return {0, 0, s.cx, s.cy};
    }
    return {0, 0, 1024, 768};
}

int ScreenPixelsPerInch()
{
    return Screen ? Screen->PixelsPerInch() : 96;
}

// Where the system puts windows that leave it the choice: a cascade from the top left.
TPoint NextDefaultPosition()
{
    // Shared by all forms. The steps run 0, 26 ... 182 and then start over, so the first form
    // lands at 24, the second at 50, the eighth at 206 and the ninth at 24 again.
    static int next = 0;
    const int step = 26 * (next++ % 8);
    return {24 + step, 24 + step};
}

// The sizes a description holds are at the form's designed density.
void SetDesignedPPI(TControl& Control, int PPI)
{
    Control.SetCurrentPPI(PPI);
    if (auto* w = dynamic_cast<TWinControl*>(&Control))
        for (int i = 0; i < w->ControlCount(); ++i)
            SetDesignedPPI(*w->Controls(i), PPI);
}

} // namespace

TForm::TForm(TComponent* AOwner) : Inherited(AOwner)
{
    LiveForms().insert(this);
    FControlStyle << csAcceptsControls;
    SetVisible(false);
    SetParentColor(false);
    SetParentFont(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
}

TForm::~TForm()
{
    // Taken out first, so a deletion still queued by Release finds no entry and leaves the freed
    // address alone.
    LiveForms().erase(this);
    if (Application)
        Application->FormDestroying(this);
}

void TForm::ReadDescription(std::string_view Text, const String& SourceName, const TFormClass& Class)
{
    DisableAlign();
    {
        // The inner block ends before DoCreate, so alignment is back on when OnCreate runs. The
        // guard also restores it when ReadForm throws, in which case OnCreate is not raised.
        TScopeGuard enable([this] { EnableAlign(); });
        ReadForm(*this, Class, Text, SourceName);
    }
    DoCreate();
}

void TForm::DoCreate()
{
    if (FCreated)
        return;
    // Both ReadDescription and TApplication::FormCreated come here, so the flag keeps OnCreate to
    // one call. It is set before the handler runs, which also covers a handler that leads back
    // here.
    FCreated = true;
    if (OnCreate)
        OnCreate(this);
}

void TForm::SetPosition(TPosition Value)
{
    if (Value == FPosition)
        return;
    // Only stored: PlaceOnScreen reads it at the first Show, and a later change does not move the
    // form.
    FPosition = Value;
}

void TForm::SetBorderStyle(TBorderStyle Value)
{
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    // The style bits are worked out in CreateParams, so an existing window has to be made anew;
    // without one the next creation picks the value up.
    if (HandleAllocated())
        RecreateWnd();
}

void TForm::SetPixelsPerInch(int Value)
{
    // Loaded divides by this value when it scales, so zero must never get in.
    if (Value <= 0)
        throw EInvalidOperation(u"PixelsPerInch must be positive, not " + IntToStr(Value));
    FPixelsPerInch = Value;
}

void TForm::SetActiveControl(TWinControl* Value)
{
    if (Value == FActiveControl)
        return;
    if (Value && ParentFormOf(Value) != this)
        throw EInvalidOperation(u"Cannot focus a control of another form (" + Value->Name() + u")");
    if (FActiveControl)
        FActiveControl->RemoveFreeNotification(this);
    FActiveControl = Value;
    if (FActiveControl) {
        // Needed so that Notification clears the pointer when the control is destroyed;
        // FocusFirstControl would otherwise call into a freed object. While the form is loading or
        // hidden the focus is not moved here, and Show does it later.
        FActiveControl->FreeNotification(this);
        if (!ComponentState().Contains(csLoading) && IsShowing() && FActiveControl->CanFocus())
            FActiveControl->SetFocus();
    }
}

void TForm::Notification(TComponent* AComponent, TOperation Operation)
{
    Inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FActiveControl)
        FActiveControl = nullptr;
}

void TForm::ScaleBy(int M, int D)
{
    if (M <= 0 || D <= 0)
        throw EInvalidOperation(u"ScaleBy needs positive factors");
    if (M == D)
        return;
    DisableAlign();
    TScopeGuard enable([this] { EnableAlign(); });
    // A form keeps its place on the screen: only its client area, font and controls scale.
    // The client area first, so that anchored controls learn their distances to the new one.
    SetClientWidth(MulDiv(ClientWidth(), M, D));
    SetClientHeight(MulDiv(ClientHeight(), M, D));
    Font()->SetHeight(MulDiv(Font()->Height(), M, D));
    // Keeps the recorded density in step with the sizes: going from 96 to 144, a client width of
    // 400 becomes 600 and a density of 96 becomes 144.
    SetCurrentPPI(MulDiv(CurrentPPI(), M, D));
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->ChangeScale(M, D);
}

void TForm::Loaded()
{
    Inherited::Loaded();
    const int ppi = ScreenPixelsPerInch();
    if (FScaled && FPixelsPerInch != ppi) {
        // Stamps the designed density on the whole tree first, because ScaleBy multiplies the
        // recorded one. Storing the screen's density afterwards keeps a second Loaded from scaling
        // again.
        SetDesignedPPI(*this, FPixelsPerInch);
        ScaleBy(ppi, FPixelsPerInch);
        FPixelsPerInch = ppi;
    }
    if (FShowWhenLoaded) {
        FShowWhenLoaded = false;
        Show();
    }
}

void TForm::CreateParams(TCreateParams& Params)
{
    Inherited::CreateParams(Params);
    DWORD style = 0;
    DWORD exStyle = 0;
    switch (FBorderStyle) {
    case bsNone: style = WS_POPUP; break;
    case bsSingle: style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX; break;
    case bsSizeable: style = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX; break;
    case bsDialog:
        style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
        exStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        break;
    case bsToolWindow:
        style = WS_CAPTION | WS_SYSMENU;
        exStyle = WS_EX_TOOLWINDOW;
        break;
    case bsSizeToolWin:
        style = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
        exStyle = WS_EX_TOOLWINDOW;
        break;
    }
    // Replaces the inherited style instead of adding to it: only the visible bit, and below it the
    // control-parent bit, survive from the base class.
    Params.Style = style | WS_CLIPCHILDREN | (Params.Style & WS_VISIBLE);
    Params.ExStyle = exStyle | (Params.ExStyle & WS_EX_CONTROLPARENT);
    if (this == (Application ? Application->MainForm() : nullptr) && Application->MainFormOnTaskBar())
        Params.ExStyle |= WS_EX_APPWINDOW;
    // A form is a top-level window even when a parent window is set; that window becomes its owner
    // instead.
    Params.WndParent = GetDesktopWindow();
    if (ParentWindow() && IsWindow(ParentWindow()))
        Params.WndOwner = ParentWindow();
    Params.Caption = Caption();
    Params.X = Left();
    Params.Y = Top();
    Params.Width = Width();
    Params.Height = Height();
}

void TForm::PlaceOnScreen()
{
    if (FPlaced)
        return;
    // Once only, so a form hidden and shown again stays where the user moved it.
    FPlaced = true;
    TRect area = ScreenArea();
    int w = Width();
    int h = Height();
    if (FPosition == poDefault || FPosition == poDefaultSizeOnly) {
        // Three quarters of the area, capped: an area of 800 by 600 gives 600 by 450, one of 1024
        // by 768 gives 640 by 480.
        w = std::min(640, area.Width() * 3 / 4);
        h = std::min(480, area.Height() * 3 / 4);
    }
    int x = Left();
    int y = Top();
    auto centreOn = [&](const TRect& r) {
        x = r.Left + (r.Width() - w) / 2;
        y = r.Top + (r.Height() - h) / 2;
    };
    // Over a form: on the display that form is on.
    auto centreOnForm = [&](const TForm* f) {
        if (!f) {
            centreOn(area);
            return;
        }
        const TRect r = f->BoundsRect();
        centreOn(r);
        // The limits below must be those of the display the other form is on, or the result would
        // be pulled back to the first one.
        if (Screen)
            area = Screen->WorkAreaRectAt({r.Left + r.Width() / 2, r.Top + r.Height() / 2});
    };
    TForm* mainForm = Application ? Application->MainForm() : nullptr;
    switch (FPosition) {
    case poDesigned:
    case poDefaultSizeOnly: break;
    case poDefault:
    case poDefaultPosOnly: {
        const TPoint p = NextDefaultPosition();
        x = p.X;
        y = p.Y;
        break;
    }
    case poScreenCenter:
    case poDesktopCenter: centreOn(area); break;
    case poMainFormCenter: centreOnForm(mainForm && mainForm != this && mainForm->Visible() ? mainForm : nullptr); break;
    case poOwnerFormCenter: {
        // The window this form belongs to first, then the owning component, then the main form.
        auto* owner = dynamic_cast<TForm*>(ParentWindow() ? FindControl(ParentWindow()) : nullptr);
        if (!owner || !owner->Visible())
            owner = dynamic_cast<TForm*>(Owner());
        if (!owner || !owner->Visible())
            owner = mainForm && mainForm != this && mainForm->Visible() ? mainForm : nullptr;
        centreOnForm(owner);
        break;
    }
    }
    // Keep the caption reachable.
    x = std::max(area.Left, std::min(x, area.Right - std::min(w, area.Width())));
    // The inner min handles a form larger than the area: 900 high on 768 counts as 768, so it
    // starts at the top edge rather than above it.
    y = std::max(area.Top, std::min(y, area.Bottom - std::min(h, area.Height())));
    SetBounds(x, y, w, h);
}

void TForm::Show()
{
    PlaceOnScreen();
    // Read before SetVisible changes it. OnShow and the first focus belong to the step from hidden
    // to visible; Show on a visible form just raises and activates it. Visible still answers false
    // inside OnShow.
    const bool wasVisible = Visible();
    if (!wasVisible)
        DoShow();
    SetVisible(true);
    HandleNeeded();
    ShowWindow(Handle(), SW_SHOW);
    BringToFront();
    SetActiveWindow(Handle());
    if (!wasVisible)
        FocusFirstControl();
}

void TForm::SetFormVisible(bool Value)
{
    if (ComponentState().Contains(csLoading)) {
        FShowWhenLoaded = Value;
        return;
    }
    if (Value)
        Show();
    else
        Hide();
}

void TForm::Hide()
{
    if (!Visible())
        return;
    SetVisible(false);
    if (HandleAllocated())
        ShowWindow(Handle(), SW_HIDE);
    DoHide();
}

void TForm::FocusFirstControl()
{
    if (FActiveControl && FActiveControl->CanFocus()) {
        FActiveControl->SetFocus();
        return;
    }
    if (TWinControl* first = FindNextControl(nullptr, true, true, false); first && first->CanFocus()) {
        first->SetFocus();
        return;
    }
    if (CanFocus())
        SetFocus();
}

void TForm::DoShow()
{
    if (OnShow)
        OnShow(this);
}

void TForm::DoHide()
{
    if (OnHide)
        OnHide(this);
}

void TForm::DoClose(TCloseAction& Action)
{
    if (OnClose)
        OnClose(this, Action);
}

bool TForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::Close()
{
    if (FModal) {
        // The handlers are not asked here; the result is left for the modal loop to find.
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery())
        return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone)
        return;
    if (Application && this == Application->MainForm()) {
        // The main form takes this way even for caFree: it is hidden and the loop told to quit,
        // not released.
        Hide();
        Application->Terminate();
        return;
    }
    Hide();
    if (action == caFree)
        Release();
}

void TForm::Release()
{
    // Deletion waits for a posted call, so a form can be released from its own handler. Of two
    // queued releases the first deletes and the second finds the form gone from the set.
    PostCall([self = this] {
        if (LiveForms().count(self))
            delete self;
    });
}

bool TForm::Active() const
{
    return HandleAllocated() && GetActiveWindow() == const_cast<TForm*>(this)->Handle();
}

void TForm::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_CLOSE: WMClose(Message); return;
    case CM_MODALRESULT: CMModalResult(Message); return;
    case WM_ACTIVATE: WMActivate(Message); break;
    }
    Inherited::WndProc(Message);
}

void TForm::WMClose(TMessage& Message)
{
    // Not passed on, since the default handling of WM_CLOSE would destroy the window even when
    // Close refuses.
    Message.Result = 0;
    Close();
}

void TForm::WMActivate(TMessage& Message)
{
    // The low word holds the activation state; the high word tells of minimizing and must not
    // count.
    if ((Message.WParam & 0xFFFF) != WA_INACTIVE) {
        if (OnActivate)
            OnActivate(this);
    } else if (OnDeactivate) {
        OnDeactivate(this);
    }
}

void TForm::CMModalResult(TMessage& Message)
{
    FModalResult = static_cast<TModalResult>(Message.WParam);
    Message.Result = 1;
}

void TForm::CMDialogKey(TWMKey& Message)
{
    const TShiftState shift = KeyboardStateToShiftState();
    if (Message.CharCode() == VK_TAB && !shift.Contains(ssAlt)) {
        // Ctrl+Tab is offered to the children first, for one that turns pages with it; else
        // it moves the focus as Tab does, out of controls that keep Tab for themselves.
        if (shift.Contains(ssCtrl)) {
            Broadcast(reinterpret_cast<TMessage&>(Message));
            if (Message.Result != 0)
                return;
        }
        SelectNext(TabStopOfFocus(), !shift.Contains(ssShift), true);
        Message.Result = 1;
        return;
    }
    Inherited::CMDialogKey(Message);
    // The children see the key only when the inherited handling left it unanswered.
    if (Message.Result == 0)
        Broadcast(reinterpret_cast<TMessage&>(Message));
}

void TForm::Paint()
{
    TCanvas* c = Canvas();
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
}

TForm* TForm::ParentFormOf(const TControl* Control)
{
    const TControl* c = Control;
    // Climbs to the topmost parent, so a null control, or a tree whose root is no form, answers
    // null.
    while (c && c->Parent())
        c = c->Parent();
    return const_cast<TForm*>(dynamic_cast<const TForm*>(c));
}
