/*
 * Answers a screen reader's questions about one control by asking the control afresh at each call;
 * the object itself keeps only a pointer and a serial. FloatsOnDesktop and CoveredBySibling decide
 * together what counts as seen, and states, child list, index and bounds all go through them, so
 * the answers agree with each other. VisibleChildren is the base of the count, the lookup by index
 * and the change notices. Detach clears the pointer when the control goes, and the queries then
 * give empty or defunct answers. Notices are raised only while accessibility is active and name
 * the object by its Id.
 */
#include "TControlAccessible.h"

#include "Backend.h"
#include "TWinControl.h"
#include "WinApi.h"

#include <algorithm>

namespace {

// A pop-up (a drop-down, a pick list) stays its owner's child control, but its window is one
// of the desktop's: readers find it beside the program's other windows, not inside its owner.
bool FloatsOnDesktop(TControl* Control)
{
    // A null Control passes too: the cast yields null and the answer is false, so IsPopup works
    // after Detach. HandleAllocated comes before Handle(), which is asked only where a window
    // exists.
    auto* win = dynamic_cast<TWinControl*>(Control);
    return win && win->Parent() && win->HandleAllocated() && IsTopLevelWindow(win->Handle());
}

// A windowed sibling in front that spans the whole control hides it: readers are not told of
// what nobody can see (a graphic control in front may be transparent, so it hides nothing).
bool CoveredBySibling(TControl* Control)
{
    TWinControl* parent = Control->Parent();
    if (!parent || FloatsOnDesktop(Control))
        return false;
    const TRect own = Control->BoundsRect();
    bool inFront = false;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* sibling = parent->Controls(i);
        if (sibling == Control) {
            // Controls later in the parent's list are in front, so only those met after this point
            // can hide it.
            inFront = true;
            continue;
        }
        if (!inFront || !sibling->Visible() || !dynamic_cast<TWinControl*>(sibling) || FloatsOnDesktop(sibling))
            continue;
        const TRect other = sibling->BoundsRect();
        // Both rectangles are in the same parent's coordinates, and shared edges count as covered.
        // A control at (10, 10, 50, 30) is hidden by a sibling at (0, 0, 100, 30), but not by one
        // at (0, 0, 40, 100), which ends short of its right edge. Two siblings that hide it only
        // between them do not count.
        if (other.Left <= own.Left && other.Top <= own.Top && other.Right >= own.Right && other.Bottom >= own.Bottom)
            return true;
    }
    return false;
}

} // namespace

bool TControlAccessible::IsCovered() const
{
    return FControl && CoveredBySibling(FControl);
}

TControlAccessible::TControlAccessible(TControl* Control) : FControl(Control) {}

bool TControlAccessible::IsPopup() const
{
    return FloatsOnDesktop(FControl);
}

TControlAccessible::~TControlAccessible()
{
    // Serial 0 is the initial value: nothing was registered under it.
    if (FSerial)
        UnregisterAccessible(FSerial);
}

void TControlAccessible::Detach()
{
    FControl = nullptr;
}

TAccessibleRole TControlAccessible::Role() const
{
    // A detached object is no frame; it falls through to Panel.
    if (FControl && !FControl->Parent())
        return TAccessibleRole::Frame;
    return IsPopup() ? TAccessibleRole::Window : TAccessibleRole::Panel;
}

String TControlAccessible::Name() const
{
    return FControl ? FControl->Caption() : String{};
}

TAccessibleStates TControlAccessible::States() const
{
    TAccessibleStates states;
    if (!FControl)
        return states << TAccessibleState::Defunct;
    if (FControl->Enabled())
        states << TAccessibleState::Enabled << TAccessibleState::Sensitive;
    const bool covered = IsCovered();
    // Visible is the control's own flag, while Showing also needs its parents: a visible button on
    // a hidden panel has the first state and not the second. Being covered takes away both.
    if (FControl->Visible() && !covered)
        states << TAccessibleState::Visible;
    if (FControl->IsShowing() && !covered)
        states << TAccessibleState::Showing;
    if (auto* win = dynamic_cast<TWinControl*>(FControl)) {
        if (win->TabStop() && win->CanFocus())
            states << TAccessibleState::Focusable;
        if (win->HandleAllocated() && win->Focused())
            states << TAccessibleState::Focused;
        if ((!FControl->Parent() || IsPopup()) && win->HandleAllocated() && GetActiveWindow() == win->Handle())
            states << TAccessibleState::Active;
    }
    return states;
}

TAccessiblePtr TControlAccessible::Parent() const
{
    // A pop-up answers no parent here, in step with IndexInParent's -1 and its absence from
    // VisibleChildren.
    return FControl && FControl->Parent() && !IsPopup() ? AccessibleOf(FControl->Parent()) : nullptr;
}

std::vector<TControl*> TControlAccessible::VisibleChildren() const
{
    std::vector<TControl*> children;
    auto* win = dynamic_cast<TWinControl*>(FControl);
    if (!win)
        return children;
    for (int i = 0; i < win->ControlCount(); ++i)
        if (win->Controls(i)->Visible() && !FloatsOnDesktop(win->Controls(i)) && !CoveredBySibling(win->Controls(i)))
            children.push_back(win->Controls(i));
    return children;
}

// Before must be a VisibleChildren list taken ahead of the change, and its controls must still
// exist, since removed ones are asked for their Id.
void TControlAccessible::ChildrenChanged(const std::vector<TControl*>& Before) const
{
    if (!AccessibilityActive())
        return;
    const std::vector<TControl*> after = VisibleChildren();
    // Only where the children readers see are these controls: a grid's are its rows, and its
    // in-place editor coming and going is no change of them.
    if (ChildCount() != static_cast<long long>(after.size()))
        return;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const TAccessiblePtr child = ChildAt(static_cast<long long>(i));
        if (!child || child->Id() != after[i]->Accessible()->Id())
            return;
    }
    auto among = [](const std::vector<TControl*>& List, TControl* Child) {
        return std::find(List.begin(), List.end(), Child) != List.end();
    };
    auto tell = [this](TControl* Child, std::size_t Index, bool Added) {
        TAccessibleEvent event{TAccessibleEventKind::ChildrenChanged, Id(), TAccessibleState::Enabled, Added};
        event.Offset = static_cast<int>(Index);
        event.Child = Child->Accessible()->Id();
        RaiseAccessibleEvent(event);
    };
    // Removals from the back keep the indices of the ones before them true.
    for (std::size_t i = Before.size(); i-- > 0;)
        if (!among(after, Before[i]))
            tell(Before[i], i, false);
    for (std::size_t i = 0; i < after.size(); ++i)
        if (!among(Before, after[i]))
            tell(after[i], i, true);
}

long long TControlAccessible::IndexInParent() const
{
    if (!FControl || !FControl->Parent() || IsPopup())
        return -1;
    // A parent whose object is of another class gives an empty list, and so -1, as does a control
    // that is hidden or covered.
    auto parent = std::dynamic_pointer_cast<TControlAccessible>(AccessibleOf(FControl->Parent()));
    const std::vector<TControl*> siblings = parent ? parent->VisibleChildren() : std::vector<TControl*>{};
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == FControl)
            return static_cast<long long>(i);
    return -1;
}

long long TControlAccessible::ChildCount() const
{
    return static_cast<long long>(VisibleChildren().size());
}

TAccessiblePtr TControlAccessible::ChildAt(long long Index) const
{
    const std::vector<TControl*> children = VisibleChildren();
    if (Index < 0 || Index >= static_cast<long long>(children.size()))
        return nullptr;
    return AccessibleOf(children[static_cast<std::size_t>(Index)]);
}

TRect TControlAccessible::ScreenBounds() const
{
    if (!FControl || !FControl->IsShowing() || IsCovered())
        return {};
    auto* win = dynamic_cast<TWinControl*>(FControl);
    if ((!FControl->Parent() || IsPopup()) && win && win->HandleAllocated())
        return WindowScreenRect(win->Handle());
    // Left and Top are in the parent's client area, so the parent converts them. At (10, 20),
    // sized 100 by 30, in a parent whose client area starts at (300, 200), the result is (310,
    // 220, 410, 250).
    const TPoint origin = FControl->Parent() ? FControl->Parent()->ClientToScreen(TPoint{FControl->Left(), FControl->Top()})
                                             : TPoint{FControl->Left(), FControl->Top()};
    return {origin.X, origin.Y, origin.X + FControl->Width(), origin.Y + FControl->Height()};
}

void TControlAccessible::FocusGained()
{
    NotifyState(TAccessibleState::Focused, true);
    Notify(TAccessibleEventKind::FocusChanged);
}

void TControlAccessible::FocusLost()
{
    NotifyState(TAccessibleState::Focused, false);
}

void TControlAccessible::Notify(TAccessibleEventKind Kind) const
{
    // The state and flag are only fillers here; a change of state goes through NotifyState.
    if (AccessibilityActive())
        RaiseAccessibleEvent({Kind, Id(), TAccessibleState::Enabled, false});
}

void TControlAccessible::NotifyState(TAccessibleState State, bool Value) const
{
    if (AccessibilityActive())
        RaiseAccessibleStateChanged(Id(), State, Value);
}
