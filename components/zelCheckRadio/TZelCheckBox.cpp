/*
 * Holds the state of a three-state check box. Clicks arrive through Toggle and bool assignments
 * through SetChecked, and both end in SetState, which stores the value, requests a repaint and
 * notifies accessibility. DrawGlyph later paints from the stored state.
 */
#include "TZelCheckBox.h"

#include "TControlAccessible.h"

#include "Exceptions.h"
#include "CheckGlyph.h"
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
    // The enum's base type is unsigned, so only values above cbGrayed need refusing, before
    // anything changes.
    if (Value > cbGrayed)
        throw EInvalidOperation(ClassName() + u" '" + Name() + u"': " + IntToStr(Value) + u" is not a check-box state");
    if (FState == Value)
        return;
    const TZelCheckBoxState previous = FState;
    FState = Value;
    Invalidate();
    if (TControlAccessible* accessible = AccessibleIfMade()) {
        // Each notice needs its own flag to flip: cbGrayed to cbChecked sends both, cbUnchecked to
        // cbChecked only this one.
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
    DrawCheckGlyph(Canvas()->Handle(), Rect, CheckGlyphState(FState),
                   {.Flat = Flat(), .Pushed = Pushed(), .Disabled = !Enabled()});
}

} // namespace zelCheckRadio
