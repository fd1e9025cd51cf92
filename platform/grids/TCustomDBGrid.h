#pragma once
// TCustomDBGrid: a grid that shows the records of a data source, one row per record and one
// column per TColumn. The grid's rows are its data link's window: the link's buffer count is
// the number of data rows that fit, ActiveRecord picks the row being painted, and the data set
// itself scrolls; the base grid never scrolls vertically. Row 0 holds the titles (dgTitles),
// column 0 the indicator (dgIndicator).
//
// Call flow
//   data:   link notices -> LinkActive / DataChanged / Scroll(Distance) / RecordChanged /
//           LayoutChanged -> columns, row counts, current row, scroll bar, repaint
//   paint:  DrawCell per visible cell -> indicator (arrow, edit and insert marks, selection
//           marks) | title (caption, hot and pressed look) | data cell: canvas from the column,
//           ActiveRecord := row, DefaultDrawColumnCell (DefaultDrawing), DrawColumnCell
//   input:  MouseDown: title press | move record + column, then the selection rule;
//           KeyDown: record moves through the data set, columns through MoveCol, editing,
//           selection keys; WM_VSCROLL and WM_MOUSEWHEEL move the current record
//   edit:   CanEditShow -> editor; CanEditModify puts the link into edit mode; SetEditText
//           writes the field; Enter posts, Escape cancels

#include "TBookmarkList.h"
#include "TCustomGrid.h"
#include "TDBGridColumns.h"
#include "TGridDataLink.h"
#include "TickrowExport.h"

#include <functional>
#include <memory>

class TDataSet;
class TDBGridPopupEdit;
class TDataSource;
class TField;

enum TDBGridOption {
    dgEditing,
    dgAlwaysShowEditor,
    dgTitles,
    dgIndicator,
    dgColumnResize,
    dgColLines,
    dgRowLines,
    dgTabs,
    dgRowSelect,
    dgAlwaysShowSelection,
    dgConfirmDelete,
    dgCancelOnExit,
    dgMultiSelect,
    dgTitleClick,
    dgTitleHotTrack
};
using TDBGridOptions = TSet<TDBGridOption>;

inline constexpr TDBGridOptions DefaultDBGridOptions{dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines,
    dgRowLines, dgTabs, dgConfirmDelete, dgCancelOnExit, dgTitleHotTrack};

using TDrawColumnCellEvent = std::function<void(TObject* Sender, const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State)>;
using TDBGridClickEvent = std::function<void(TColumn* Column)>;
using TMovedEvent = std::function<void(TObject* Sender, int FromIndex, int ToIndex)>;

class TICKROW_API TCustomDBGrid : public TCustomGrid {
public:
    using Inherited = TCustomGrid;

    // The platform's own indicator column width.
    static constexpr int IndicatorWidth = 11;

    explicit TCustomDBGrid(TComponent* AOwner);
    ~TCustomDBGrid() override;

    TDataSource* DataSource() const;
    // Empties the selected-record list, then links to Value.
    void SetDataSource(TDataSource* Value);
    TGridDataLink* DataLink() const { return FDataLink.get(); }

    // Created on first use, so that a derived grid's CreateColumns is the one asked.
    TDBGridColumns* Columns() const;
    void SetColumns(const TDBGridColumns& Value);
    TBookmarkList* SelectedRows() const { return FBookmarks.get(); }

    TDBGridOptions Options() const { return FOptions; }
    void SetOptions(TDBGridOptions Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    TFont* TitleFont() const { return FTitleFont.get(); }
    void SetTitleFont(const TFont& Value);
    // DefaultDrawing (inherited) True: data cells also get the field's text, the selection
    // highlight and the focus rectangle before DrawColumnCell.

    // 1 while the indicator column shows, else 0: grid column = data column + IndicatorOffset.
    int IndicatorOffset() const { return FIndicatorOffset; }
    // Index of the current data column; -1 when none.
    int SelectedIndex() const;
    void SetSelectedIndex(int Value);
    TField* SelectedField() const;
    void SetSelectedField(TField* Value);
    // Writes the field's display text into a data cell with the column's alignment.
    void DefaultDrawColumnCell(const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State);

    // Measuring with a font, for column widths.
    int TextWidthOf(const TFont& AFont, const String& Text) const;
    // What the last GetEditStyle decided: the in-place editor's list is the lookup list.
    bool LookupListWanted() const { return FLookupListWanted; }
    // The pop-up editor of EditButtonClick, created on first use.
    TDBGridPopupEdit* PopupEditor() const { return FPopupEdit; }
    // Whether the current cell's field may take the pop-up editor's text (enters edit mode).
    bool PopupMayModify() { return CanEditModify(); }

    // Ctrl+C and Ctrl+Insert copy RecordsAsText to the clipboard (True, the default); False
    // leaves the keys to the form.
    bool ClipboardCopy() const { return FClipboardCopy; }
    void SetClipboardCopy(bool Value) { FClipboardCopy = Value; }
    // The ticked records in record order, or the current record when none is ticked (or while
    // it is being edited, since moving would post it), as tab-separated text: a line of the
    // visible columns' titles, then a line per record of the texts its cells show. A text
    // holding a tab, a line break or a double quote is quoted, as spreadsheets read it.
    String RecordsAsText();
    // Over a cell whose text is cut: that whole text, for the cell; elsewhere the grid's Hint.
    String HintAt(TPoint P, TRect& Area) override;

    // Rebuilds default columns, recomputes the data-row height from the grid font and the
    // title height from the title fonts, then lays out the columns and rows. Public because the
    // columns and the data link ask for it.
    virtual void LayoutChanged();
    // Scales the title font and the columns' own widths and fonts, then lays out again.
    void ChangeScale(int M, int D) override;
    // One column's look changed: repaints it and re-applies its width.
    void ColumnChanged(TColumn* Column);
    void InvalidateCurrentRow();

    TNotifyEvent OnColEnter;
    TNotifyEvent OnColExit;
    TDrawColumnCellEvent OnDrawColumnCell;
    TDBGridClickEvent OnCellClick;
    TDBGridClickEvent OnTitleClick;
    TMovedEvent OnColumnMoved;

protected:
    friend class TGridDataLink;
    friend class TDBGridInplaceEdit;

    // ---- data link notices --------------------------------------------------------------
    virtual void LinkActive(bool Value);
    virtual void DataChanged();
    virtual void EditingChanged();
    virtual void RecordChanged(TField* Field);
    virtual void UpdateData();
    // The current record moved by Distance rows of the link's window.
    virtual void Scroll(int Distance);
    bool FocusField(TField* Field);

    // ---- layout -------------------------------------------------------------------------
    // Tab stops and widths from the columns; the indicator column IndicatorWidth wide.
    virtual void SetColumnAttributes();
    // The collection (and with it the column class) of the grid.
    virtual std::unique_ptr<TDBGridColumns> CreateColumns();
    virtual void UpdateScrollBar();
    void UpdateVertScrollBar() override;
    void UpdateScrollRange() override;
    void ColWidthsChanged() override;
    // Rows of another height hold another number of records.
    void RowHeightsChanged() override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void Loaded() override;
    void CreateWnd() override;
    void WMSize(TWMSize& Message) override;
    void CMFontChanged(TMessage& Message) override;
    // Moves a program made before the message are told first: the grid's own are told at once.
    void WndProc(TMessage& Message) override;
    bool BeginColumnDrag(int& Origin, int& Destination, const TPoint& MousePt) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    // ---- painting -----------------------------------------------------------------------
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    // Fires OnDrawColumnCell.
    virtual void DrawColumnCell(const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State);
    // Whether a move of the current record changes how the cells of the rows left and reached
    // look beyond their indicator and focus cells: True with dgRowSelect or an OnDrawColumnCell
    // handler, which may paint the current record its own way. A grid with another such hook
    // adds it here; otherwise a move repaints only the indicators and the focus cells.
    virtual bool CurrentRecordPaintsRow() const;
    virtual void DrawIndicatorCell(const TRect& Rect, int DataRow, TGridDrawState State);
    virtual void DrawTitleCell(const TRect& Rect, int DataCol, TGridDrawState State);
    // While the grid is being loaded (csLoading) a cell shows only the grid's colour (the custom
    // style's grid colour when seClient is styled): fills Rect with it on the canvas and answers
    // True. Otherwise paints nothing and answers False. Requests no repaint.
    bool DrawLoadingCell(const TRect& Rect);
    // The part of the fixed cell Rect that its contents go in: with both dgColLines and
    // dgRowLines, Rect shrunk by one pixel on every side, after filling the ring around it with
    // the fixed colour on the canvas at once; otherwise Rect, painting nothing. Requests no
    // repaint.
    TRect FixedCellInterior(const TRect& Rect);
    // The raised edges of a fixed cell whose rectangle DrawCell shrank by one pixel on every
    // side (both dgColLines and dgRowLines): grows Shrunk back and draws them through
    // DrawFixedCellEdges where FixedCellEdgesShown. Draws on the canvas at once; requests no
    // repaint.
    void DrawShrunkFixedCellEdges(const TRect& Shrunk, TGridDrawState State);
    // Whether the record in data row DataRow of the link's window is in SelectedRows; False
    // without dgMultiSelect, with an empty list or an inactive link. Reads the row's bookmark
    // without moving the link's ActiveRecord. Paints nothing.
    bool IsRowSelectedAt(int DataRow) const;

    // ---- current cell -------------------------------------------------------------------
    virtual void ColEnter();
    virtual void ColExit();
    // Moves to grid column RawCol, skipping columns that are no tab stop in Direction.
    void MoveCol(int RawCol, int Direction);
    virtual void TitleClick(TColumn* Column);
    virtual void CellClick(TColumn* Column);
    void FixedCellClick(int ACol, int ARow) override;

    // ---- editing ------------------------------------------------------------------------
    // Enter or Escape in the editor: goes through KeyDown, so that a derived grid sees the key
    // that posts or cancels the record.
    void EditorKeyDown(WORD Key, TShiftState Shift);
    bool CanEditShow() override;
    bool CanEditModify() override;
    TInplaceEdit* CreateEditor() override;
    String GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const String& Value) override;
    int GetEditLimit() override;
    TEditStyle GetEditStyle(int ACol, int ARow) override;
    void EditButtonClick() override;
    void GetPickListItems(int ACol, int ARow, TStrings* Items) override;

    // ---- input --------------------------------------------------------------------------
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WMVScroll(TWMScroll& Message) override;
    // One record per notch, however many notches a message brings; a move that cannot be
    // made (at either end) leaves the message unhandled, for the parent.
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    void DoExit() override;

    // ---- selection ----------------------------------------------------------------------
    // Selects every record, in record order, and returns to the record that was current.
    void SelectAll();
    TDataSet* LinkedDataSet() const;

    // ---- Ctrl+Del -------------------------------------------------------------------------
    // KeyDown deletes the current record or the selected ones, asking first under
    // dgConfirmDelete, at most once per key and through one path; a derived grid changes its
    // words and its moment through the calls below, not the deletion.
    // Whether Ctrl+Del may delete: a linked data set that is not empty and can be modified, and
    // the grid not ReadOnly. Changes nothing.
    bool CanDeleteRecords() const;
    // The question asked under dgConfirmDelete, for Selected records in SelectedRows (0 when
    // only the current record goes). Asks and paints nothing itself; a derived grid answers in
    // its own words.
    virtual String DeletionQuestion(int Selected) const;
    // Whether the question comes before the key's own event (OnKeyDown) instead of after it.
    // Before: a deletion ends the key there, with no OnKeyDown and no KeyHandled, and after a
    // cancelled question the key goes on as any other, asking nothing more. After (this
    // grid's way): OnKeyDown first, which may use the key up, then the question.
    virtual bool DeletesBeforeKeyEvent() const;
    // Runs once KeyDown has handled a key with the data link active and the key accepted
    // (CanGridAcceptKey); not after a deletion that ended the key, nor when the key raised.
    virtual void KeyHandled();

    int TitleOffset() const { return FTitleOffset; }
    bool LayoutLocked() const { return FLayoutLock > 0; }
    // The data column of grid column ACol, or nullptr.
    TColumn* ColumnOf(int ACol) const;
    // The text a data cell of Column shows for the active record: the field's display text.
    virtual String ColumnCellText(TColumn* Column);

private:
    // KeyDown with the data link active and the key accepted; false when a deletion ended
    // the key before its own event.
    bool HandleDataKey(WORD& Key, TShiftState Shift);
    // Ctrl+Del's deletion after the question: the selected records, or the current one when
    // none is selected. False, deleting nothing, when the question is cancelled or nobody can
    // be asked.
    bool DeleteRecords();
    void ApplyOptions();
    void InternalLayout();
    void UpdateRowCount();
    void UpdateActive();
    void MoveRecordBy(int Distance, bool Extend);
    void MoveRecordTo(bool Last, bool Extend);
    void ExtendSelectionStep(int Direction);
    bool CancelUnchangedInsert();
    void ApplyPressSelection(TShiftState Shift);
    void SetRowAndColCounts(int Cols, int FixedColsValue, int Rows, int FixedRowsValue);
    // The selection test for the record the link's ActiveRecord points at.
    bool ActiveRowSelected() const;
    int ComputeVisibleRows() const;
    int DataRowHeight() const;
    int TitleRowHeight() const;
    void PostEdit();
    void CancelEdit();
    void TitleFontChanged();

    std::unique_ptr<TGridDataLink> FDataLink;
    mutable std::unique_ptr<TDBGridColumns> FColumns;
    std::unique_ptr<TBookmarkList> FBookmarks;
    std::unique_ptr<TFont> FTitleFont;
    TDBGridOptions FOptions = DefaultDBGridOptions;
    bool FReadOnly = false;
    int FIndicatorOffset = 1;
    int FTitleOffset = 1;
    int FLayoutLock = 0;
    bool FInLayout = false;
    bool FDestroying = false;
    bool FInColExit = false;
    bool FUpdatingRows = false;
    bool FSwallowSpace = false;
    bool FClipboardCopy = true;
    // Wheel movement below a notch, kept until it adds up to one.
    int FWheelRest = 0;
    bool FLookupListWanted = false;
    TDBGridPopupEdit* FPopupEdit = nullptr;
    // Shift-extended selection: where it started; empty when none is going on.
    TBookmark FSelectionAnchor;
    // The data cell a left press landed on, for OnCellClick at the release; (-1, -1) when none.
    TGridCoord FCellPress{-1, -1};
};
