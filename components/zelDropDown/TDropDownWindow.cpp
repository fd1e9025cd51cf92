#include "TDropDownWindow.h"

#include "Exceptions.h"
#include "PopupWindow.h"
#include "ScopeGuard.h"
#include "TControlAccessible.h"
#include "WinApi.h"

namespace zelDropDown {

namespace {

constexpr DWORD SlideTimeMs = 180;

} // namespace

TDropDownWindow::TDropDownWindow(TComponent* AOwner) : Inherited(AOwner)
{
    FControlStyle << csNoDesignVisible << csReplicatable;
    FOwnerControl = dynamic_cast<TWinControl*>(AOwner);
    FInnerControl = nullptr;
    SetCtl3D(false);
    SetParentCtl3D(false);
    SetVisible(false);
    SetParent(FOwnerControl);
    SetShowHint(false);
    SetColor(clWindow);
    FOnceShowed = false;
}

TDropDownWindow::~TDropDownWindow() = default;

int TDropDownWindow::GetDropDownWidth() { return 0; }

int TDropDownWindow::GetDropDownHeight() { return 0; }

void TDropDownWindow::CreateParams(TCreateParams& Params)
{
    Inherited::CreateParams(Params);
    Params.Style = WS_CHILD | WS_CLIPCHILDREN | WS_BORDER;
    Params.ExStyle |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE;
}

void TDropDownWindow::CreateWnd()
{
    Inherited::CreateWnd();
    FloatOnDesktop(*this);
    // An auto-sized window fitted its contents before it had a border; fit them again now.
    AdjustSize();
}

void TDropDownWindow::CMVisibleChanged(TMessage& Message)
{
    Inherited::CMVisibleChanged(Message);
    if (Visible()) {
        SetCaptureControl(FInnerControl);
        return;
    }
    // NOTE: only a capture held inside the window is released; hiding a drop-down (or
    // creating one, which starts hidden) leaves another control's capture alone.
    TControl* holder = GetCaptureControl();
    if (holder && (holder == this || ContainsControl(holder)))
        SetCaptureControl(nullptr);
}

void TDropDownWindow::WMActivateApp(TWMActivateApp& Message)
{
    Inherited::WMActivateApp(Message);
    if (!Message.Active() && Visible() && FOwnerControl && FOwnerControl->HandleAllocated())
        SendMessage(FOwnerControl->Handle(), CB_SHOWDROPDOWN, 0, 0);
}

void TDropDownWindow::Hide()
{
    SetVisible(false);
}

void TDropDownWindow::Show()
{
    const String who = Name().empty() ? ClassName() : Name();
    if (!FOwnerControl || !FOwnerControl->Parent())
        throw EInvalidOperation(u"Drop-down window " + who + u" needs an owner control with a parent to drop down from");
    if (!FOnceShowed) {
        // The window comes into being and is shown once where nobody sees it (no news to
        // readers either).
        TAccessibleSink* readers = SetAccessibleSink(nullptr);
        TScopeGuard restore([readers] { SetAccessibleSink(readers); });
        SetLeft(-Width() - 10);
        SetVisible(true);
        SetVisible(false);
        FOnceShowed = true;
    }
    const TWinControl& owner = *FOwnerControl;
    const TPoint anchor = owner.Parent()->ClientToScreen({owner.Left(), owner.Top() + owner.Height()});
    TSize size{Width(), Height()};
    if (!AutoSize())
        size = {GetDropDownWidth(), GetDropDownHeight()};
    const TRect ownerOnScreen{anchor.X, anchor.Y - owner.Height(), anchor.X + owner.Width(), anchor.Y};
    const TPopupPlacement place = PlacePopupUnder(ownerOnScreen, size, TPopupEdges::RightAndBottom);
    SetBounds(place.Origin.X, place.Origin.Y, size.cx, size.cy);
    PrepareContents();
    if (AnimateWindow && HandleAllocated())
        AnimateWindow(Handle(), SlideTimeMs, AW_SLIDE | (place.Above ? AW_VER_NEGATIVE : AW_VER_POSITIVE));
    Invalidate();
    SetVisible(true);
}

namespace {

// A window of its own beside the program's windows, named by the control it drops from.
class TDropDownAccessible : public TControlAccessible {
public:
    explicit TDropDownAccessible(TDropDownWindow* Window) : TControlAccessible(Window) {}

    String Name() const override
    {
        auto* window = static_cast<TDropDownWindow*>(Control());
        TWinControl* owner = window ? window->OwnerControl() : nullptr;
        if (!owner)
            return {};
        const String name = AccessibleOf(owner)->Name();
        return name.empty() ? owner->Name() : name;
    }
};

} // namespace

std::shared_ptr<TControlAccessible> TDropDownWindow::CreateAccessible()
{
    return std::make_shared<TDropDownAccessible>(this);
}

} // namespace zelDropDown
