/*
 * Holds a grid column's extra settings, publishes them for streaming and requests the repaint a
 * change needs. The setters for wrapping, memo view and mask skip equal values and report through
 * Changed, while the check-value setters go through InvalidateGrid. Assign copies the fields
 * directly and reports once.
 */
#include "TZelColumn.h"

#include "PropertyTables.h"
#include "ValueList.h"

namespace zelDBGrid {

namespace {

// The trailing values are the defaults and agree with the constructor: Editable true, csNone,
// cbGrayed. Change both places together. The names for ControlStyle stand in the order of the
// enumerators.
const TClassInfo& ZelColumnClass = RegisterClass<TZelColumn, TColumn>({
    BoolProp<TZelColumn>(u"MultiLine", &TZelColumn::MultiLine, &TZelColumn::SetMultiLine, false),
    BoolProp<TZelColumn>(u"ViewMemo", &TZelColumn::ViewMemo, &TZelColumn::SetViewMemo, false),
    StrProp<TZelColumn>(u"DisplayMask", &TZelColumn::DisplayMask, &TZelColumn::SetDisplayMask),
    BoolProp<TZelColumn>(u"Editable", &TZelColumn::Editable, &TZelColumn::SetEditable, true),
    EnumProp<TZelColumn>(u"ControlStyle", u"TControlStyle", &TZelColumn::ControlStyle, &TZelColumn::SetControlStyle,
                         {u"csNone", u"csCheckBox", u"csButton"}, csNone),
    StrProp<TZelColumn>(u"ValueChecked", &TZelColumn::ValueChecked, &TZelColumn::SetValueChecked),
    StrProp<TZelColumn>(u"ValueUnchecked", &TZelColumn::ValueUnchecked, &TZelColumn::SetValueUnchecked),
    EnumProp<TZelColumn>(u"ValueCheckedDefault", u"TZelCheckBoxState", &TZelColumn::ValueCheckedDefault,
                         &TZelColumn::SetValueCheckedDefault, {u"cbUnchecked", u"cbChecked", u"cbGrayed"}, cbGrayed),
});

} // namespace

TZelColumn::TZelColumn(TCollection* Collection) : Inherited(Collection)
{
    // Plain stores: a column being built has no cells to repaint yet.
    FEditable = true;
    FControlStyle = csNone;
    FValueChecked = u"1";
    FValueUnchecked = u"0";
    FValueCheckedDefault = cbGrayed;
}

TZelColumn::~TZelColumn() = default;

void TZelColumn::SetMultiLine(bool Value)
{
    if (Value == FMultiLine)
        return;
    FMultiLine = Value;
    // False reports a change of this item alone, not of the whole collection.
    Changed(false);
}

void TZelColumn::SetViewMemo(bool Value)
{
    if (Value == FViewMemo)
        return;
    FViewMemo = Value;
    Changed(false);
}

void TZelColumn::SetDisplayMask(const String& Value)
{
    if (Value == FDisplayMask)
        return;
    FDisplayMask = Value;
    Changed(false);
}

// The check-value settings act on every write: every check-box cell of the grid may read them.
void TZelColumn::SetValueChecked(const String& Value)
{
    FValueChecked = Value;
    InvalidateGrid();
}

void TZelColumn::SetValueUnchecked(const String& Value)
{
    FValueUnchecked = Value;
    InvalidateGrid();
}

void TZelColumn::SetValueCheckedDefault(TZelCheckBoxState Value)
{
    FValueCheckedDefault = Value;
    InvalidateGrid();
}

void TZelColumn::InvalidateGrid()
{
    // A column outside a grid just keeps the new value.
    if (TCustomDBGrid* grid = Grid())
        grid->Invalidate();
}

String TZelColumn::CheckStateText(TZelCheckBoxState State) const
{
    // Grayed has no text of its own and shares the checked one: with the constructor's values,
    // cbGrayed and cbChecked both give 1 and cbUnchecked gives 0.
    return FirstValueInList(State == cbUnchecked ? FValueUnchecked : FValueChecked);
}

void TZelColumn::Assign(const TPersistent& Source)
{
    Inherited::Assign(Source);
    // A source of another column class supplies only what the inherited Assign takes; the settings
    // below then keep their values.
    if (const auto* other = dynamic_cast<const TZelColumn*>(&Source)) {
        // Copying past the setters avoids a notice for each setting; the one Changed at the end
        // covers them together. A new setting must be added here too, or assigned columns lose it.
        FMultiLine = other->FMultiLine;
        FDisplayMask = other->FDisplayMask;
        FViewMemo = other->FViewMemo;
        FEditable = other->FEditable;
        FControlStyle = other->FControlStyle;
        FValueUnchecked = other->FValueUnchecked;
        FValueChecked = other->FValueChecked;
        FValueCheckedDefault = other->FValueCheckedDefault;
        Changed(false);
    }
}

} // namespace zelDBGrid
