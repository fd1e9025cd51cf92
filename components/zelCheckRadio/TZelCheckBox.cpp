/*
 * Holds the box's state and turns it into a system-drawn glyph. Clicks and SetChecked both end in
 * SetState, the one place that stores a new state, asks for the repaint and notifies
 * accessibility. DrawGlyph then reads the stored state at the next paint.
 */
#include "TZelCheckBox.h"

#include "TControlAccessible.h"

#include "Exceptions.h"
#include "Gdi.h"
#include "PropertyTables.h"

namespace zelCheckRadio {

namespace {

const TClassInfo& CheckBoxClass = RegisterClass<TZelCheckBox, TZelCustomCheckBox>({
    EnumProp<TZelCheckBox>(u"State", u"TZelCheckBoxState", &TZelCheckBox::State, &TZelCheckBox::SetState,
                           {u"cbUnchecked", u"cbChecked", u"cbGrayed"}, cbUnchecked),
    BoolProp<TZelCheckBox>(u"AllowGrayed", &TZelCheckBox::AllowGrayed, &TZelCheckBox::SetAllowGrayed, false)});

} // namespace

TZelCheckBox::TZelCheckBox(TComponent* AOwner) : Inherited(AOwner) {}

TZelCheckBox::~TZelCheckBox() = default;

void TZelCheckBox::SetChecked(bool Value)
{
    SetState(Value ? cbChecked : cbUnchecked);
}

void TZelCheckBox::SetState(TZelCheckBoxState Value)
{
    // The enum sits on an unsigned byte, so this one test keeps FState within DrawGlyph's
    // three-entry table.
    if (Value > cbGrayed)
        throw EInvalidOperation(ClassName() + u" '" + Name() + u"': " + IntToStr(Value) + u" is not a check-box state");
    if (FState == Value)
        return;
    const TZelCheckBoxState previous = FState;
    FState = Value;
    Invalidate();
    if (TControlAccessible* accessible = AccessibleIfMade()) {
        // Going from cbChecked to cbGrayed sends two notices, Checked off and Indeterminate on;
        // cbUnchecked to cbChecked sends only the first.
        if ((previous == cbChecked) != (Value == cbChecked))
            accessible->NotifyState(TAccessibleState::Checked, Value == cbChecked);
        if ((previous == cbGrayed) != (Value == cbGrayed))
            accessible->NotifyState(TAccessibleState::Indeterminate, Value == cbGrayed);
    }
}

void TZelCheckBox::Click()
{
    // Toggling first lets an OnClick handler read the new state.
    Toggle();
    Inherited::Click();
}

void TZelCheckBox::Toggle()
{
    if (ReadOnly())
        return;
    switch (FState) {
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    // A grayed box moves on to checked even with AllowGrayed off.
    case cbGrayed: SetState(cbChecked); break;
    }
}

void TZelCheckBox::DrawGlyph(const TRect& Rect)
{
    // Indexed by FState, so the order must follow TZelCheckBoxState.
    static constexpr unsigned StateFlags[] = {DFCS_BUTTONCHECK, DFCS_CHECKED, DFCS_CHECKED | DFCS_BUTTON3STATE};
    unsigned flags = StateFlags[FState];
    if (!Enabled())
        flags |= DFCS_INACTIVE;
    if (Pushed())
        flags |= DFCS_PUSHED;
    if (Flat())
        flags |= DFCS_FLAT;
    DrawFrameControl(Canvas()->Handle(), Rect, DFC_BUTTON, flags);
}

} // namespace zelCheckRadio
