#pragma once
// TCustomGrid: cells in columns and rows, the first FixedCols columns and FixedRows rows fixed
// (titles that never scroll). The grid leaves the cells' contents to derived classes: it lays
// the cells out, paints each visible one through DrawCell, keeps a current cell that keys,
// mouse and code move (each move asked of SelectCell first), sizes and moves columns and rows
// by mouse, scrolls, and lays an in-place editor over the current cell.
//
// Call flow
//   paint:  visible range from TopRow/LeftCol -> per visible cell: state, canvas reset,
//           DrawCell -> grid lines -> focus rectangle
//   input:  MouseDown: hit test (sizing edge, fixed cell, data cell) -> grid state + capture;
//           MouseMove: size / move / extend; MouseUp: finish, release
//           KeyDown: navigation -> MoveColRow (asks SelectCell) -> scroll into view
//   editor: ShowEditor -> CreateEditor once -> UpdateContents -> laid over CellRect(Col, Row);
//           leaving the cell commits the text through SetEditText

#include "Controls.h"
#include "Graphics.h"
#include "TGridAxis.h"
#include "TNotice.h"
#include "TStrings.h"
#include "TickrowExport.h"

#include <functional>

class TInplaceEdit;
class TInplaceEditList;

enum TGridOption {
    goFixedVertLine,
    goFixedHorzLine,
    goVertLine,
    goHorzLine,
    goRangeSelect,
    goDrawFocusSelected,
    goRowSizing,
    goColSizing,
    goRowMoving,
    goColMoving,
    goEditing,
    goTabs,
    goRowSelect,
    goAlwaysShowEditor,
    goThumbTracking,
    goFixedColClick,   // a click on a fixed cell of a scrolling column presses it (FixedCellClick)
    goFixedRowClick,   // the same for a fixed cell of a scrolling row
};
using TGridOptions = TSet<TGridOption>;

enum TGridDrawStateItem { gdSelected, gdFocused, gdFixed, gdRowSelected, gdHotTrack, gdPressed };
using TGridDrawState = TSet<TGridDrawStateItem>;

enum TGridState { gsNormal, gsSelecting, gsRowSizing, gsColSizing, gsRowMoving, gsColMoving };

enum TGridDrawingStyle { gdsClassic, gdsThemed, gdsGradient };

enum TEditStyle { esSimple, esEllipsis, esPickList };

// Where the grid shows standard scroll bars.
enum TGridScrollBars { gsbNone, gsbHorizontal, gsbVertical, gsbBoth };

// A cell by its column and row.
struct TICKROW_API TGridCoord {
    int X = 0; // column
    int Y = 0; // row
    friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

// A block of cells, corners included.
struct TICKROW_API TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Contains(int ACol, int ARow) const { return ACol >= Left && ACol <= Right && ARow >= Top && ARow <= Bottom; }
    friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

using TGetPickListItemsEvent = std::function<void(int ACol, int ARow, TStrings* Items)>;

// What a grid's change notice tells: the current cell moved, what some cells show changed, or
// what every cell shows was read anew (a data grid's link went active or inactive).
enum class TGridChange { CurrentMoved, CellsChanged, Reread };

class TICKROW_API TCustomGrid : public TCustomControl {
public:
    using Inherited = TCustomControl;

    explicit TCustomGrid(TComponent* AOwner);
    ~TCustomGrid() override;

    // ---- cells ----------------------------------------------------------------------------
    // Counts must stay above the fixed counts; EInvalidOperation says which, with the value.
    int ColCount() const { return FColWidths.Count(); }
    void SetColCount(int Value);
    int RowCount() const { return FRowHeights.Count(); }
    void SetRowCount(int Value);
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int Value);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int Value);

    // EListError for an index outside the columns (rows).
    int ColWidths(int Index) const;
    void SetColWidths(int Index, int Value);
    int RowHeights(int Index) const;
    void SetRowHeights(int Index, int Value);
    int DefaultColWidth() const { return FColWidths.DefaultSize(); }
    // Resets every column, fixed ones included, to Value.
    void SetDefaultColWidth(int Value);
    int DefaultRowHeight() const { return FRowHeights.DefaultSize(); }
    // Resets every row, fixed ones included, to Value.
    void SetDefaultRowHeight(int Value);
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int Value);
    // Scales the default sizes and every column and row set on its own too.
    void ChangeScale(int M, int D) override;

    // ---- current cell, selection, scrolling ---------------------------------------------
    int Col() const { return FCurrent.X; }
    void SetCol(int Value);
    int Row() const { return FCurrent.Y; }
    void SetRow(int Value);
    TGridRect Selection() const;
    void SetSelection(const TGridRect& Value);
    int TopRow() const { return FTopLeft.Y; }
    void SetTopRow(int Value);
    int LeftCol() const { return FTopLeft.X; }
    void SetLeftCol(int Value);
    // Scrolling rows (columns) shown entirely from TopRow (LeftCol) on; at least 1 when any
    // scrolling cell shows at all.
    int VisibleRowCount() const;
    int VisibleColCount() const;

    // ---- geometry -----------------------------------------------------------------------
    // The rectangle of a cell in client coordinates, its grid line excluded; empty when the
    // cell is scrolled out of view or does not exist.
    TRect CellRect(int ACol, int ARow) const;
    // The cell under a client point; (-1, -1) where no cell is. A grid line belongs to the
    // cell on its left (above it).
    TGridCoord MouseCoord(int X, int Y) const;
    // The centre of CellRect: where a user aims at a cell.
    TPoint CellCenter(int ACol, int ARow) const;

    // ---- look ---------------------------------------------------------------------------
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor Value);
    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions Value);
    TGridDrawingStyle DrawingStyle() const { return FDrawingStyle; }
    void SetDrawingStyle(TGridDrawingStyle Value);
    // The style that paints: gdsThemed counts as gdsClassic while the control is not themed.
    TGridDrawingStyle DrawingStyleInEffect() const;
    TColor GradientStartColor() const { return FGradientStartColor; }
    void SetGradientStartColor(TColor Value);
    TColor GradientEndColor() const { return FGradientEndColor; }
    void SetGradientEndColor(TColor Value);
    // The grid paints cell backgrounds, fixed-cell edges and the focus rectangle itself; when
    // off, DrawCell paints everything a cell shows.
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool Value);
    TGridScrollBars ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TGridScrollBars Value);

    // ---- state --------------------------------------------------------------------------
    TGridState GridState() const { return FGridState; }
    // The fixed cell under the mouse, (-1, -1) when none.
    TGridCoord HotTrackCell() const { return FHotTrackCell; }
    // The fixed cell held down by the mouse, (-1, -1) when none.
    TGridCoord PressedCell() const { return FPressedCell; }

    // ---- in-place editor ----------------------------------------------------------------
    bool EditorMode() const { return FEditorMode; }
    void SetEditorMode(bool Value);
    // The editor once created (CreateEditor is asked the first time one is needed).
    TInplaceEdit* InplaceEditor() const { return FInplaceEdit; }

    void InvalidateCell(int ACol, int ARow);
    void InvalidateRow(int ARow);
    void InvalidateCol(int ACol);
    void InvalidateGrid();

    // The edit button of the editor (ellipsis) was clicked and EditButtonClick kept the
    // default action.
    TNotifyEvent OnEditButtonClick;
    // Asked each time a pick list drops down, to fill its items for the cell.
    TGetPickListItemsEvent OnGetPickListItems;

    // Any number of listeners (readers' views of the grid, say) hear of each change, after the
    // grid made it; they may read the grid, not change it. The subscription ends the listening.
    using TChangeNotice = TNotice<TGridChange>;
    [[nodiscard]] TChangeNotice::TSubscription SubscribeChanges(std::function<void(TGridChange)> Listener)
    {
        return FChanges.Subscribe(std::move(Listener));
    }

protected:
    // ---- cell painting ------------------------------------------------------------------
    // Paints one visible cell. The canvas comes with the grid's font and the cell's colour
    // (fixed, selected or plain). The default paints the background (DrawCellBackground or
    // DrawCellHighlight) and, for fixed cells in the classic look, the raised edges.
    virtual void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState);
    // The background of a cell in the drawing style in effect: a fill in the classic look;
    // fixed cells get a header element in the themed look and a gradient in the gradient look.
    virtual void DrawCellBackground(const TRect& ARect, TColor AColor, TGridDrawState AState, int ACol, int ARow);
    // The background of a selected cell.
    virtual void DrawCellHighlight(const TRect& ARect, TGridDrawState AState, int ACol, int ARow);
    // The two raised inner edges of a classic fixed cell (bottom-right, then top-left).
    void DrawFixedCellEdges(const TRect& ARect);
    // Whether a fixed cell in State gets those edges: the classic drawing style in effect, the
    // cell not pressed, no custom style. Which line options they also need is each grid's own.
    // Paints nothing.
    bool FixedCellEdgesShown(TGridDrawState State) const;
    void Paint() override;

    // ---- moving the current cell --------------------------------------------------------
    // Asked before every move of the current cell; false vetoes it.
    virtual bool SelectCell(int ACol, int ARow);
    // Moves the current cell (after SelectCell agrees); MoveAnchor also collapses the range
    // selection onto it; Show scrolls it into view. Answers whether it moved.
    bool MoveColRow(int ACol, int ARow, bool MoveAnchor, bool Show);
    bool FocusCell(int ACol, int ARow, bool MoveAnchor);
    // Scrolls so that the cell shows entirely (as far as it fits).
    void ClampInView(TGridCoord Cell);
    // Moves column (row) FromIndex to ToIndex, with its width (height), then ColumnMoved.
    void MoveColumn(int FromIndex, int ToIndex);
    void MoveRow(int FromIndex, int ToIndex);
    // The largest TopRow (LeftCol) that still fills the view.
    int MaxTopRow() const;
    int MaxLeftCol() const;

    // ---- notices ------------------------------------------------------------------------
    virtual void ColWidthsChanged();
    virtual void RowHeightsChanged();
    virtual void TopLeftChanged();
    virtual void SizeChanged(int OldColCount, int OldRowCount);
    virtual void ColumnMoved(int FromIndex, int ToIndex);
    virtual void RowMoved(int FromIndex, int ToIndex);
    // A fixed cell was clicked (goFixedColClick / goFixedRowClick).
    virtual void FixedCellClick(int ACol, int ARow);
    // Moving a column by its title: Begin may refuse the drag or change which column moves,
    // Check may refuse a target while the pointer moves, End may refuse or change the final
    // move before MoveColumn. Each answers true to go on.
    virtual bool BeginColumnDrag(int& Origin, int& Destination, const TPoint& MousePt);
    virtual bool CheckColumnDrag(int& Origin, int& Destination, const TPoint& MousePt);
    virtual bool EndColumnDrag(int& Origin, int& Destination, const TPoint& MousePt);

    // ---- editing ------------------------------------------------------------------------
    // Whether the editor may show over the current cell: goEditing set, not row selection,
    // a scrolling cell.
    virtual bool CanEditShow();
    // Whether the current cell's value may change now.
    virtual bool CanEditModify();
    // Whether a typed character opens the editor.
    virtual bool CanEditAcceptKey(char16_t Key);
    // Whether the grid handles the key at all.
    virtual bool CanGridAcceptKey(WORD Key, TShiftState Shift);
    // Asked once, the first time an editor is needed; the grid keeps and reuses the result.
    virtual TInplaceEdit* CreateEditor();
    virtual String GetEditText(int ACol, int ARow);
    virtual void SetEditText(int ACol, int ARow, const String& Value);
    virtual String GetEditMask(int ACol, int ARow);
    virtual int GetEditLimit();
    virtual TEditStyle GetEditStyle(int ACol, int ARow);
    // The default fires OnEditButtonClick.
    virtual void EditButtonClick();
    // The default fires OnGetPickListItems.
    virtual void GetPickListItems(int ACol, int ARow, TStrings* Items);
    void ShowEditor();
    void HideEditor();
    // Opens the editor with Ch typed into it.
    void ShowEditorChar(char16_t Ch);
    // Prepares the editor afresh for the current cell (after the cell's value or look changed):
    // its text is loaded again.
    void InvalidateEditor();
    // Lays the shown editor over the current cell again (after sizes or scrolling changed),
    // keeping what was typed.
    void UpdateEdit();
    // Hands the editor's text to SetEditText when the user changed it.
    void UpdateText();

    // ---- input --------------------------------------------------------------------------
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    // Typing through the input method opens the editor as a typed key does; the composition
    // moves into it with the focus.
    virtual void WMImeStartComposition(TMessage& Message);
    void WndProc(TMessage& Message) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;

    // ---- window -------------------------------------------------------------------------
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void WMVScroll(TWMScroll& Message) override;
    void WMHScroll(TWMScroll& Message) override;
    void WMSize(TWMSize& Message) override;
    void WMSetFocus(TWMSetFocus& Message) override;
    void WMKillFocus(TWMKillFocus& Message) override;
    void WMGetDlgCode(TMessage& Message) override;
    void WMCancelMode(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    // Scroll bars: range, page and position from the counts and TopRow / LeftCol.
    virtual void UpdateScrollRange();
    virtual void UpdateHorzScrollBar();
    virtual void UpdateVertScrollBar();
    // Acts on a scroll-bar code for SB_HORZ or SB_VERT.
    void ModifyScrollBar(int ScrollBar, int ScrollCode, int Pos);

    // The grid or its editor has the focus.
    bool IsActiveControl() const;

    TGridState FGridState = gsNormal;
    TInplaceEdit* FInplaceEdit = nullptr;
    // Derived grids tell of the changes of what their cells show.
    void NotifyChange(TGridChange Change) const { FChanges.Notify(Change); }

private:
    friend class TInplaceEdit;
    friend class TInplaceEditList;

    using TAxisView = TGridAxisView;
    TAxisView HorzView() const;
    TAxisView VertView() const;
    int FixedWidth() const;
    int FixedHeight() const;
    int HorzLineWidth() const; // width of the line after each column
    int VertLineWidth() const; // height of the line after each row
    void CheckColIndex(int Index, const char* Where) const;
    void CheckRowIndex(int Index, const char* Where) const;
    void ClampCurrent();
    void MoveTopLeft(int ALeft, int ATop);
    void SetHotTrackCell(TGridCoord Cell);
    void SetPressedCell(TGridCoord Cell);
    // The column (Axis gsColSizing) or row (gsRowSizing) whose sizing edge is under the
    // point, -1 when none is or that sizing is off.
    int SizingEdge(TGridState Axis, int X, int Y) const;
    void DrawGridLines(const TRect& Clip);
    void PaintCell(int ACol, int ARow, const TRect& Where);
    TGridDrawState CellState(int ACol, int ARow) const;
    void HideEdit();
    void CancelEdit();
    void ContinueEditing(bool Commit);

    TGridAxis FColWidths;
    TGridAxis FRowHeights;
    int FFixedCols = 1;
    int FFixedRows = 1;
    int FGridLineWidth = 1;
    TGridCoord FCurrent{1, 1};
    TChangeNotice FChanges;
    TGridCoord FAnchor{1, 1};
    TGridCoord FTopLeft{1, 1};
    TColor FFixedColor = clBtnFace;
    TGridOptions FOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    TGridDrawingStyle FDrawingStyle = gdsThemed;
    TColor FGradientStartColor = clWhite;
    TColor FGradientEndColor = static_cast<TColor>(0xDDDDDD);
    bool FDefaultDrawing = true;
    TGridScrollBars FScrollBars = gsbBoth;
    bool FEditorMode = false;
    bool FCreatingEditor = false;
    bool FUpdatingText = false;
    // The cell the editor was last prepared for; (-1, -1) when it needs preparing.
    TGridCoord FEditCell{-1, -1};
    TGridCoord FHotTrackCell{-1, -1};
    TGridCoord FPressedCell{-1, -1};
    // Sizing: the column (row) being sized and the offset of the pointer from its right edge.
    int FSizingIndex = -1;
    int FSizingOffset = 0;
    // Moving: the column (row) being moved and where it would go.
    int FMoveIndex = -1;
    int FMovePos = -1;
    bool FUpdatingScrollBars = false;
};
