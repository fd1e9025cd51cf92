#pragma once
// The accessible object every control has unless it makes its own: the caption as name, the
// enabled, visible, showing, focusable and focused states, the visible child controls that no
// sibling hides as children, and the control's place on the screen. A top-level window is a
// frame, a pop-up (a child control whose window floats on the desktop) a window beside it.

#include "TAccessible.h"
#include "TickrowExport.h"

class TControl;

class TICKROW_API TControlAccessible : public TAccessible {
public:
    explicit TControlAccessible(TControl* Control);
    ~TControlAccessible() override;

    // nullptr once the control is destroyed; the object then answers as defunct.
    TControl* Control() const { return FControl; }
    // The control's notice that it goes.
    void Detach();
    std::uint64_t Serial() const { return FSerial; }
    // A child control whose window floats on the desktop (a drop-down): readers see a window
    // of the program's own, not a part of its parent.
    bool IsPopup() const;
    // A windowed sibling in front hides all of the control: it is neither visible nor showing
    // to readers, and not among its parent's children.
    bool IsCovered() const;
    void SetSerial(std::uint64_t Value) { FSerial = Value; }

    TAccessibleId Id() const override { return {FSerial, TAccessiblePart::Control, 0, 0}; }
    TAccessibleRole Role() const override;
    String Name() const override;
    TAccessibleStates States() const override;
    TAccessiblePtr Parent() const override;
    long long IndexInParent() const override;
    long long ChildCount() const override;
    TAccessiblePtr ChildAt(long long Index) const override;
    TRect ScreenBounds() const override;

    // The control's caption changed: by default readers hear of a new name.
    virtual void CaptionChanged() { Notify(TAccessibleEventKind::NameChanged); }
    // The control's window took or lost the keyboard focus: by default readers hear that this
    // object has it; a control with a cursor inside (a grid) tells of the part it is on.
    virtual void FocusGained();
    virtual void FocusLost();

    // The child controls that readers see: the visible ones, in z-order.
    std::vector<TControl*> VisibleChildren() const;
    // Tells readers which children came and went since Before (a child shown or hidden, and
    // the siblings it covers or uncovers), where this object's children are its controls.
    void ChildrenChanged(const std::vector<TControl*>& Before) const;

    // Raises a notice about this object, when a sink listens.
    void Notify(TAccessibleEventKind Kind) const;
    void NotifyState(TAccessibleState State, bool Value) const;

private:
    TControl* FControl;
    std::uint64_t FSerial = 0;
};
