// The check box and the button the extended grid lays over its current cell, and the grid's
// mouse input, which applies the check-box selection's rules and passes a press and
// release in a control cell on to its overlay. A single click on a control cell of another
// row thus makes the cell current (SelectCell places the overlay) and operates the control.
//
// Call flow: MouseDown: press rule -> inherited (moves the current cell, SelectCell) ->
// FDragging, forward a press on the box or button | MouseUp: inherited -> the release to both
// overlays while FDragging -> FDragging off (also on an exception) -> release rule | overlay
// click: CheckBoxClick writes, posts and edits again (a failed write or post is cancelled, the
// box shows the field again); PushButtonClick fires OnButtonClick.

#include "TZelDBGrid.h"

#include "Db.h"
#include "ScopeGuard.h"
#include "TZelDBGridInplaceEdit.h"

namespace zelDBGrid {

void TZelDBGrid::HideOverlays()
{
    FPushButton->SetVisible(false);
    FCheckBox->SetVisible(false);
}

TZelColumn* TZelDBGrid::ControlColumnAt(int ACol) const
{
    const int index = ACol - IndicatorOffset();
    if (index < 0 || index >= Columns()->Count())
        return nullptr;
    TDataSet* dataSet = DataSource() ? DataSource()->DataSet() : nullptr;
    if (!dataSet || !dataSet->Active() || dataSet->RecordCount() < 1)
        return nullptr;
    auto* column = static_cast<TZelColumn*>(Columns()->Items(index));
    return column->ControlStyle() == csNone ? nullptr : column;
}

bool TZelDBGrid::SelectCell(int ACol, int ARow)
{
    if (Columns()->Count() == 0)
        return Inherited::SelectCell(ACol, ARow);
    HideOverlays();
    // Placed before the inherited answer, so that the overlay follows the cell asked about.
    if (TZelColumn* column = ControlColumnAt(ACol)) {
        const TRect r = CellRect(ACol, ARow);
        TField* field = column->Field();
        if (column->ControlStyle() == csButton) {
            FPushButton->SetBoundsRect(GetButtonRect(r));
            // Without a field the button keeps the caption it had.
            if (field)
                FPushButton->SetCaption(field->DisplayText());
            FPushButton->SetVisible(true);
        } else {
            FCheckBox->SetBoundsRect(GetCheckBoxRect(r));
            FCheckBox->SetState(GetFieldCheckState(column));
            FCheckBox->SetReadOnly(column->ReadOnly() || !field || field->ReadOnly());
            FCheckBox->SetVisible(true);
        }
    } else if (auto* editor = dynamic_cast<TZelDBGridInplaceEdit*>(InplaceEditor())) {
        // The editor wraps as the column it is about to edit asks.
        const int index = ACol - IndicatorOffset();
        if (index >= 0 && index < Columns()->Count())
            editor->SetWordWrap(static_cast<TZelColumn*>(Columns()->Items(index))->MultiLine());
    }
    return Inherited::SelectCell(ACol, ARow);
}

template <typename F>
void TZelDBGrid::ForwardToOverlay(TGridCoord Cell, int X, int Y, F Forward)
{
    if (Cell.X < FixedCols() || Cell.Y < FixedRows())
        return;
    TZelColumn* column = ControlColumnAt(Cell.X);
    if (!column)
        return;
    const TRect cell = CellRect(Cell.X, Cell.Y);
    const TPoint p{X, Y};
    if (column->ControlStyle() == csButton) {
        if (PtInRect(GetButtonRect(cell), p))
            Forward(*FPushButton, X - FPushButton->Left(), Y - FPushButton->Top());
    } else if (PtInRect(GetCheckBoxRect(cell), p)) {
        Forward(*FCheckBox, X - FCheckBox->Left(), Y - FCheckBox->Top());
    }
}

void TZelDBGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const TShiftState shift = PressRuleShift(Button, Shift, X, Y);
    Inherited::MouseDown(Button, shift, X, Y);
    FDragging = true;
    // Unlike Tickrow's grid, no header redraw: the header box shows the change at its next paint.
    ForwardToOverlay(MouseCoord(X, Y), X, Y, [&](auto& Overlay, int OX, int OY) { Overlay.MouseDown(Button, shift, OX, OY); });
}

void TZelDBGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    {
        TScopeGuard done([this] { FDragging = false; });
        Inherited::MouseUp(Button, Shift, X, Y);
        // The release goes to the overlays wherever it ends, so that a press an overlay took is
        // over: its own tracker tells a click (over it) from a press let go elsewhere, and an
        // overlay that took no press ignores it.
        if (FDragging) {
            const auto release = [&](auto& Overlay) { Overlay.MouseUp(Button, Shift, X - Overlay.Left(), Y - Overlay.Top()); };
            release(*FCheckBox);
            release(*FPushButton);
        }
    }
    ApplyReleaseRule(X, Y);
}

void TZelDBGrid::Scroll(int Distance)
{
    Inherited::Scroll(Distance);
    // The button's caption follows the current record; with several button columns the last
    // one bound to a field wins, wherever the button stands.
    for (int i = 0; i < Columns()->Count(); ++i) {
        auto* column = static_cast<TZelColumn*>(Columns()->Items(i));
        if (column->ControlStyle() == csButton)
            if (TField* field = column->Field())
                FPushButton->SetCaption(field->DisplayText());
    }
}

void TZelDBGrid::PushButtonClick(TObject*)
{
    if (OnButtonClick)
        OnButtonClick(this);
}

void TZelDBGrid::CheckBoxClick(TObject*)
{
    if (ReadOnly())
        return;
    TDataSet* dataSet = DataSource() ? DataSource()->DataSet() : nullptr;
    if (!dataSet || !dataSet->CanModify() || SelectedIndex() < 0)
        return;
    // A read-only box kept its state; writing that state's text would only overwrite the
    // stored text (or fail on a read-only field).
    if (FCheckBox->ReadOnly())
        return;
    TZelColumn* column = SelectedColumn();
    TField* field = column->Field();
    if (!field)
        return;
    // A click stores whole or not at all: it is no typing to be posted later. Changes the
    // record held before the click stay the user's.
    const bool hadChanges = dataSet->State() != dsBrowse && dataSet->Modified();
    try {
        dataSet->Edit();
        // A Boolean field is read by its value alone, so it takes the state as its value; the
        // lists' texts ("1", "0") are no Boolean text and would be refused.
        if (field->DataType() == ftBoolean)
            field->SetAsBoolean(FCheckBox->State() != cbUnchecked);
        else
            field->SetAsString(column->CheckStateText(FCheckBox->State()));
        dataSet->Post();
    } catch (...) {
        try {
            if (!hadChanges && dataSet->State() != dsBrowse)
                dataSet->Cancel();
        } catch (...) {
            // The first error is the one to report.
        }
        // The box toggled before the write; it shows again what the field holds.
        FCheckBox->SetState(GetFieldCheckState(column));
        throw;
    }
    dataSet->Edit();
}

} // namespace zelDBGrid
