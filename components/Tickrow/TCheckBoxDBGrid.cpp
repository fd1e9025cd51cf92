#include "TCheckBoxDBGrid.h"

#include "TCheckBoxGridAccessible.h"

#include "Db.h"
#include "Exceptions.h"
#include "ScopeGuard.h"
#include "CheckGlyph.h"
#include "Gdi.h"
#include "TStyleManager.h"

namespace Tickrow {

TCheckBoxDBGrid::TCheckBoxDBGrid(TComponent* AOwner, bool MultiSelectCheckboxDefault)
    : Inherited(AOwner), FMultiSelectCheckbox(MultiSelectCheckboxDefault)
{
}

void TCheckBoxDBGrid::SetMultiSelectCheckbox(bool Value)
{
    FMultiSelectCheckbox = Value;
    Invalidate();
}

bool TCheckBoxDBGrid::LinkIsActive() const
{
    return DataLink() && DataLink()->Active();
}

bool TCheckBoxDBGrid::IsRowSelected()
{
    return IsRowSelectedAt(DataLink()->ActiveRecord());
}

THeaderCheckState TCheckBoxDBGrid::HeaderCheckState() const
{
    if (!LinkIsActive())
        return THeaderCheckState::None;
    const int selected = SelectedRows()->Count();
    if (DataLink()->DataSet()->RecordCount() == selected)
        return THeaderCheckState::All;
    if (selected >= 2)
        return THeaderCheckState::Some;
    return THeaderCheckState::None;
}

void TCheckBoxDBGrid::DrawHeaderCheck()
{
    // Without a window there is nothing to paint at once; the header cell is painted with the
    // rest when the window is made. A toggle from code on such a grid still succeeds.
    if (!FMultiSelectCheckbox || !HandleAllocated())
        return;
    static constexpr TIndicatorCheckState painted[] = {
        TIndicatorCheckState::Unchecked, TIndicatorCheckState::Checked, TIndicatorCheckState::Grayed};
    const TIndicatorCheckState state = painted[static_cast<int>(HeaderCheckState())];
    DrawIndicatorCheck(Rect(0, 0, ColWidths(0), RowHeights(0)), state);
}

void TCheckBoxDBGrid::SelectAllRecords()
{
    // Refused before the list is touched: a grid without data keeps its selection.
    TDataSource* source = DataLink()->DataSource();
    TDataSet* dataSet = source ? source->DataSet() : nullptr;
    if (!dataSet)
        throw EInvalidOperation(u"SelectAllRecords of grid '" + Name() + u"': the grid has no data set to select from");
    // The edit under way is stored first, while the grid still hears the request for what its
    // editor holds: a move with the controls off would store the record without it, and the
    // editor would write it into the record the walk ends on.
    dataSet->CheckBrowseMode();
    dataSet->DisableControls();
    // Back to the first record while the controls are still off, and the controls on again
    // even when that move fails: a handler that throws on the way cannot leave them off or
    // skip the return.
    TScopeGuard restore([dataSet] {
        TScopeGuard enable([dataSet] { dataSet->EnableControls(); });
        dataSet->First();
    });
    // Emptied with the controls off: the grid repaints whole when they come on again, so the
    // list need not look for the rows it showed ticked.
    SelectedRows()->Clear();
    dataSet->First();
    while (!dataSet->EOF()) {
        SelectedRows()->SetCurrentRowSelected(true);
        dataSet->Next();
    }
    HeaderToggled();
}

void TCheckBoxDBGrid::ToggleHeaderCheck()
{
    if (!LinkIsActive() || !Options().Contains(dgMultiSelect) || !FMultiSelectCheckbox)
        return;
    if (SelectedRows()->Count() < 2) {
        SelectAllRecords();
    } else {
        SelectedRows()->Clear();
        SelectedRows()->SetCurrentRowSelected(true);
    }
    DrawHeaderCheck();
    HeaderToggled();
}

void TCheckBoxDBGrid::DrawIndicatorCheck(const TRect& Rect, TIndicatorCheckState State)
{
    static_assert(static_cast<int>(TIndicatorCheckState::Grayed) == static_cast<int>(TCheckGlyphState::Grayed));
    const TCheckGlyphState glyph = static_cast<TCheckGlyphState>(State);
    // The indicator's summary of some ticked records reads as a disabled tick.
    TCheckGlyphLook look{.GrayedAsDisabled = true};
    if (TStyleManager::ActiveStyle().Enabled()) {
        look.Themed = true;
        DrawCheckGlyph(Canvas()->Handle(), ::Rect(Rect.Left + 1, Rect.Top, Rect.Right, Rect.Bottom), glyph, look);
        return;
    }
    // C++ integer division truncates toward zero, as the square's rounding wants.
    const int side = ScaleValue(14);
    const int left = Rect.Left + (Rect.Right - Rect.Left) / 2 - side / 2;
    const int top = Rect.Top + (Rect.Bottom - Rect.Top) / 2 - side / 2;
    DrawCheckGlyph(Canvas()->Handle(), ::Rect(left, top, left + side, top + side), glyph, look);
}

// Call flow of one cell: loading fill | shift to data coordinates -> shrink fixed cells ->
// not an indicator cell: inherited painting | indicator: background -> header check or the
// row's check (IsRowSelectedAt moves ActiveRecord to the row and back) -> classic raised edges.
void TCheckBoxDBGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    if (DrawLoadingCell(ARect))
        return;
    const int titleShift = Options().Contains(dgTitles) ? 1 : 0;
    const int dataRow = ARow - titleShift;
    const int dataCol = ACol - IndicatorOffset();
    if (!AState.Contains(gdFixed) || dataCol >= 0) {
        Inherited::DrawCell(ACol, ARow, ARect, AState);
        return;
    }

    const TRect r = FixedCellInterior(ARect);
    DrawCellBackground(r, FixedColor(), AState, dataCol, dataRow);
    if (dataRow < 0) {
        DrawHeaderCheck();
        return;
    }
    if (LinkIsActive())
        DrawIndicatorCheck(r, IsRowSelectedAt(dataRow) ? TIndicatorCheckState::Checked : TIndicatorCheckState::Unchecked);
    if (r != ARect)
        DrawShrunkFixedCellEdges(r, AState);
}

void TCheckBoxDBGrid::SetColumnAttributes()
{
    Inherited::SetColumnAttributes();
    if (Options().Contains(dgIndicator))
        SetColWidths(0, ScaleValue(CheckIndicatorWidth));
}

TShiftState TCheckBoxDBGrid::PressRuleShift(TMouseButton Button, TShiftState Shift, int X, int Y) const
{
    if (Button == mbLeft && Options().Contains(dgMultiSelect) && FMultiSelectCheckbox && LinkIsActive() && MouseCoord(X, Y).X == 0)
        Shift << ssCtrl;
    return Shift;
}

void TCheckBoxDBGrid::ApplyReleaseRule(int X, int Y)
{
    const TGridCoord cell = MouseCoord(X, Y);
    if (cell.X == 0 && cell.Y == 0)
        ToggleHeaderCheck();
}

std::shared_ptr<TControlAccessible> TCheckBoxDBGrid::CreateAccessible()
{
    return std::make_shared<TCheckBoxGridAccessible>(this);
}

void TCheckBoxDBGrid::HeaderToggled()
{
    if (auto* accessible = static_cast<TCheckBoxGridAccessible*>(AccessibleIfMade()))
        accessible->HeaderToggled();
}

void TCheckBoxDBGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // A press on the header box selects nothing, as a title press does while columns size:
    // its release decides from the ticks as they were. The data grid's own press on the title
    // row of a grid without column sizing would select the current record first.
    const TGridCoord cell = MouseCoord(X, Y);
    if (Button == mbLeft && cell.X == 0 && cell.Y == 0 && Options().Contains(dgTitles) && Options().Contains(dgIndicator) &&
        Options().Contains(dgMultiSelect) && FMultiSelectCheckbox && LinkIsActive()) {
        TCustomGrid::MouseDown(Button, Shift, X, Y);
        return;
    }
    Inherited::MouseDown(Button, Shift, X, Y);
}

} // namespace Tickrow
