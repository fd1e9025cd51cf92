// What a record's field value shows in the extended grid's cells: the cell text and the check
// state. Both read the field of the record the data link points at and change nothing.

#include "TZelDBGrid.h"

#include "Db.h"
#include "MaskFormat.h"
#include "ValueList.h"

namespace zelDBGrid {

TZelCheckBoxState TZelDBGrid::GetFieldCheckState(const TZelColumn* Column) const
{
    TField* field = Column->Field();
    if (!field || field->IsNull())
        return Column->ValueCheckedDefault();
    if (field->DataType() == ftBoolean)
        return field->AsBoolean() ? cbChecked : cbUnchecked;
    // The edit form of the value, not its display form: a display format must not change
    // which state a value means.
    const String text = field->Text();
    if (ValueInList(Column->ValueChecked(), text))
        return cbChecked;
    if (ValueInList(Column->ValueUnchecked(), text))
        return cbUnchecked;
    return Column->ValueCheckedDefault();
}

String TZelDBGrid::CellText(const TZelColumn* Column) const
{
    TField* field = Column->Field();
    String text;
    if (field)
        text = Column->ViewMemo() ? field->AsString() : field->DisplayText();
    if (!Column->DisplayMask().empty())
        text = mask_format::FormatDisplayMask(text, Column->DisplayMask());
    return text;
}

} // namespace zelDBGrid
