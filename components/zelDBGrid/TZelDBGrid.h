#pragma once
// TZelDBGrid: the extended data grid. The check-box row selection of Tickrow's grid (switched
// off by default here), columns that are all TZelColumns, its own data-row and title-row
// heights kept against the platform's layout, and colours of its own for selected cells.
//
// Call flow
//   life:    CreateWnd / LinkActive(True) -> SelectCell(Col, Row) for the current cell's overlay
//   overlay: SelectCell hides both, then lays the check box or the button over a control cell;
//            ColExit hides both; MouseDown / MouseUp pass a press and release in a control's
//            rectangle on to it; the box's click writes the field, the button's fires OnButtonClick
//   paint:   DrawCell (indicator: check boxes) -> DrawColumnCell: selection colours, colour
//            event, check box | button | text (then OnDrawColumnCell)
//   input:   MouseDown (press rule) / MouseUp (release rule); KeyDown, the wheel and the
//            scroll bar in TZelDBGridNavigation.cpp
//   edit:    CanEditShow (the column, then OnCanEditCell) -> CreateEditor once ->
//            UpdateContents asks GetEditStyle; SelectCell keeps the editor's WordWrap
//   layout:  LinkActive / LayoutChanged / ColWidthsChanged -> inherited -> ApplyRowHeights

#include "TCheckBoxDBGrid.h"
#include "TDateDropDownWindow.h"
#include "TGridCheckBox.h"
#include "TZelColumn.h"
#include "TZelDBGridEvents.h"
#include "TZelInplaceButton.h"
#include "TickrowExport.h"

#include <memory>

namespace zelDBGrid {

class TICKROW_API TZelDBGrid : public Tickrow::TCheckBoxDBGrid {
public:
    using Inherited = Tickrow::TCheckBoxDBGrid;

    static constexpr int DefaultDataRowHeight = 18;
    static constexpr int DefaultHeaderRowHeight = 17;
    // Red 218, green 221, blue 254: a pale blue.
    static constexpr TColor DefaultSelectedBackColor = static_cast<TColor>(16702938);

    explicit TZelDBGrid(TComponent* AOwner);
    ~TZelDBGrid() override;

    // Height of every data row; written, it is applied at once. 0 together with a
    // HeaderRowHeight of 0 adopts the platform's heights at the next application.
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int Value);
    // Height of the title row; applied at once while dgTitles is set, else when titles return.
    int HeaderRowHeight() const { return FHeaderRowHeight; }
    void SetHeaderRowHeight(int Value);
    // Scales its own row heights with the rest.
    void ChangeScale(int M, int D) override;
    TColor SelectedForeColor() const { return FSelectedForeColor; }
    void SetSelectedForeColor(TColor Value);
    TColor SelectedBackColor() const { return FSelectedBackColor; }
    void SetSelectedBackColor(TColor Value);

    // The column of the current cell; EListError when there is none.
    TZelColumn* SelectedColumn() const;
    // Whether Key (with Shift) works the current cell as a click on it would: Space toggles a
    // check-box cell; Return presses a button cell, and so does Space unless dgMultiSelect
    // makes it the tick of the record.
    bool CurrentCellTakesKey(WORD Key, TShiftState Shift) const;
    // The data-column index under the mouse cursor: -1 over the indicator column, and
    // -1 - IndicatorOffset() where no cell is. Whether such a column exists is not checked.
    int GetColIndexFromCursor() const;

    // The check state Column's field value maps to, for the record the data link points at:
    // ValueCheckedDefault without a field or for a null value; a Boolean field by its value;
    // any other field by its edit text, looked up in ValueChecked first, then ValueUnchecked.
    TZelCheckBoxState GetFieldCheckState(const TZelColumn* Column) const;
    // The text a csNone cell of Column shows for the record the data link points at: the
    // field's DisplayText (AsString with ViewMemo), through the column's display mask.
    String CellText(const TZelColumn* Column) const;

    // The 13 x 13 square of a cell's check box, centred (rounded toward the top left).
    TRect GetCheckBoxRect(const TRect& CellRect) const;
    // The rectangle of a cell's button: the cell 3 pixels smaller on every side.
    TRect GetButtonRect(const TRect& CellRect) const;

    // Re-applies the grid's own row heights after the platform's layout.
    void LayoutChanged() override;

    TGetColumnColorEvent OnGetColumnColor;
    TNotifyEvent OnButtonClick;
    TCanEditCellEvent OnCanEditCell;
    TActiveChangeEvent OnActiveChanged;

protected:
    // Overrides in the platform's order: virtual ones first, then the notices and input.
    void CreateWnd() override;
    // The grid's own editor, wrapping words as the selected column asks.
    TInplaceEdit* CreateEditor() override;
    bool CanEditShow() override;
    bool SelectCell(int ACol, int ARow) override;
    void LinkActive(bool Value) override;
    void Scroll(int Distance) override;
    std::unique_ptr<TDBGridColumns> CreateColumns() override;
    // A copy takes the text the cell shows: through the display mask, the whole memo.
    String ColumnCellText(TColumn* Column) override { return CellText(static_cast<TZelColumn*>(Column)); }
    void DrawColumnCell(const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State) override;
    // A program's OnGetColumnColor may colour the current record too.
    bool CurrentRecordPaintsRow() const override;
    void ColWidthsChanged() override;
    bool CanEditModify() override;
    // The platform's style (which also decides whether the editor's list is the lookup list),
    // then by field type: a drop-down button for dates and date-times (it shows the column's
    // pick list, empty when it has no items), an ellipsis button for memos.
    TEditStyle GetEditStyle(int ACol, int ARow) override;
    // Without active data, or for a key the grid does not take, the key goes nowhere; the rest
    // goes to the platform's handling.
    void KeyDown(WORD& Key, TShiftState Shift) override;
    // Ctrl+Del asks this grid's question before the key's own event: a deletion ends the key.
    bool DeletesBeforeKeyEvent() const override { return true; }
    // Every key handled, except a deletion that ended it, redraws the header box when it shows.
    void KeyHandled() override;
    // CurrentCellTakesKey's click; True when the key was taken so.
    bool PressCurrentCell(WORD Key, TShiftState Shift);
    // "삭제하시겠습니까?" for the current or one selected record, else the question for all.
    String DeletionQuestion(int Selected) const override;
    // The thumb is one page long and stands at the top visible row's record number.
    void UpdateScrollBar() override;
    // A dropped thumb makes the record in the middle of the page there current.
    void WMVScroll(TWMScroll& Message) override;
    // One record per message; the selection becomes the current record alone.
    void WMMouseWheel(TWMMouseWheel& Message) override;
    void ColExit() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // Readers see the control cells as check boxes and push buttons (TZelDBGridAccessible).
    std::shared_ptr<TControlAccessible> CreateAccessible() override;

    // Fires OnGetColumnColor with the canvas's colours and applies what the handler leaves.
    void DoGetColumnColor(int DataCol, TColumn* Column, TGridDrawState State);
    // A cell's check box (unpressed, not flat) and flat button, greyed while the grid is disabled.
    void DrawCheckFrame(const TRect& Rect, TZelCheckBoxState State);
    void DrawButtonFrame(const TRect& Rect, const String& Caption);

    // The overlays, owned by the grid for its whole life.
    zelInplaceButton::TZelInplaceButton* PushButton() const { return FPushButton.get(); }
    TGridCheckBox* CheckBox() const { return FCheckBox.get(); }
    zelDateEdit::TDateDropDownWindow* DateDropDownWindow() const { return FDateDropDownWindow.get(); }

    // Sets the platform's data-row and title-row heights to the grid's own; when both of those
    // are 0, it takes the platform's current heights as its own first.
    void ApplyRowHeights();

private:
    // The editor runs the grid's edit-button action.
    friend class TZelDBGridInplaceEdit;
    // Its actions click the overlays over the cell they made current, as the mouse does.
    friend class TZelDBGridAccessible;

    void PushButtonClick(TObject* Sender);
    void CheckBoxClick(TObject* Sender);
    void HideOverlays();
    bool RowHeightsApplied(bool Titles) const;
    // The column of grid column ACol when ACol is a data column of a grid with data to show in
    // control cells; nullptr otherwise.
    TZelColumn* ControlColumnAt(int ACol) const;
    // Passes a press or release at (X, Y) on to the overlay of Cell when the point lies in it.
    template <typename F>
    void ForwardToOverlay(TGridCoord Cell, int X, int Y, F Forward);

    int FDefaultRowHeight = 0;
    int FHeaderRowHeight = 0;
    std::unique_ptr<zelInplaceButton::TZelInplaceButton> FPushButton;
    std::unique_ptr<TGridCheckBox> FCheckBox;
    // Held for the grid's lifetime; none of the grid's operations opens it.
    std::unique_ptr<zelDateEdit::TDateDropDownWindow> FDateDropDownWindow;
    bool FDragging = false;
    TColor FSelectedBackColor = DefaultSelectedBackColor;
    TColor FSelectedForeColor = clWindowText;
    // Setting the platform's heights re-lays out rows, which may come back here.
    bool FApplyingHeights = false;
};

} // namespace zelDBGrid
