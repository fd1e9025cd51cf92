#include "TTickrow.h"

#include "PropertyTables.h"

namespace Tickrow {

namespace {

// Form descriptions store MultiSelectCheckbox only when it is False.
const TClassInfo& TickrowClass = RegisterClass<TTickrow, ::TDBGrid>({
    BoolProp<TTickrow>(u"MultiSelectCheckbox", &TTickrow::MultiSelectCheckbox, &TTickrow::SetMultiSelectCheckbox, true)});
const TClassInfo& DBGridClass = RegisterClass<TDBGrid, TTickrow>({});

} // namespace

TTickrow::TTickrow(TComponent* AOwner) : Inherited(AOwner, true) {}

void TTickrow::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    Inherited::MouseDown(Button, PressRuleShift(Button, Shift, X, Y), X, Y);
    // DrawHeaderCheck paints nothing while MultiSelectCheckbox is False.
    DrawHeaderCheck();
}

void TTickrow::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    Inherited::MouseUp(Button, Shift, X, Y);
    ApplyReleaseRule(X, Y);
}

void TTickrow::KeyDown(WORD& Key, TShiftState Shift)
{
    Inherited::KeyDown(Key, Shift);
    DrawHeaderCheck();
}

} // namespace Tickrow
