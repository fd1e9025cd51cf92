// A cell whose text is cut shows its whole text as a hint while the mouse rests on it: a data
// cell the text its record gives, a title cell its caption. Other places show the grid's Hint.

#include "TCustomDBGrid.h"

#include "ScopeGuard.h"
#include "TColumn.h"

namespace {

// The room WriteCellText leaves on either side of a cell's text.
constexpr int TextMargins = 4;

} // namespace

String TCustomDBGrid::HintAt(TPoint P, TRect& Area)
{
    const TGridCoord cell = MouseCoord(P.X, P.Y);
    TColumn* column = cell.X >= 0 ? ColumnOf(cell.X) : nullptr;
    if (!column || cell.Y < 0)
        return Inherited::HintAt(P, Area);
    const int dataRow = cell.Y - FTitleOffset;
    String text;
    TFont* font = column->Font();
    if (dataRow < 0) {
        text = column->Title()->Caption();
        font = column->Title()->Font();
    } else if (FDataLink->Active() && dataRow < FDataLink->RecordCount()) {
        const int oldActive = FDataLink->ActiveRecord();
        FDataLink->SetActiveRecord(dataRow);
        TScopeGuard restore([this, oldActive] { FDataLink->SetActiveRecord(oldActive); });
        text = ColumnCellText(column);
    }
    const TRect rect = CellRect(cell.X, cell.Y);
    if (text.empty() || TextWidthOf(*font, text) + TextMargins <= rect.Width())
        return Inherited::HintAt(P, Area);
    Area = rect;
    return text;
}
