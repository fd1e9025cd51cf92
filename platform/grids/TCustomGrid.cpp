// TCustomGrid: counts, sizes, the current cell, scrolling and cell geometry.
//
// Geometry: along each axis the fixed cells come first from pixel 0, then the scrolling cells
// from TopRow (LeftCol) on. Each cell is followed by its grid line (GridLineWidth pixels when
// any line option of that direction is set). Positions are sums over TGridAxis, which walk only
// the cells whose size differs from the default, so nothing here walks all rows.

#include "TCustomGrid.h"

#include "Exceptions.h"
#include "Gdi.h"
#include "TInplaceEdit.h"

#include <string>
#include <vector>

// Starts as a five by five grid of 64 by 24 pixel cells. ParentColor is switched off after the
// colour is set, so that the grid keeps the window colour and does not follow its parent.
TCustomGrid::TCustomGrid(TComponent* AOwner) : Inherited(AOwner)
{
    FColWidths.SetDefaultSize(64);
    FRowHeights.SetDefaultSize(24);
    FColWidths.SetCount(5);
    FRowHeights.SetCount(5);
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);
    SetBounds(Left(), Top(), 320, 120);
    FControlStyle << csCaptureMouse << csOpaque << csDoubleClicks;
}

TCustomGrid::~TCustomGrid()
{
    // The editor refers back to the grid: it goes first, while the grid is whole.
    delete FInplaceEdit;
    // The base class destructors still run after this one; the null keeps anything they lead to
    // from reaching the deleted editor.
    FInplaceEdit = nullptr;
}

// ---- helpers -------------------------------------------------------------------------------

int TCustomGrid::HorzLineWidth() const
{
    // This is the room taken along the horizontal axis, so it depends on the vertical lines.
    // Either option reserves the width for the whole axis, fixed and scrolling cells alike.
    return FOptions.Contains(goVertLine) || FOptions.Contains(goFixedVertLine) ? FGridLineWidth : 0;
}

int TCustomGrid::VertLineWidth() const
{
    return FOptions.Contains(goHorzLine) || FOptions.Contains(goFixedHorzLine) ? FGridLineWidth : 0;
}

TCustomGrid::TAxisView TCustomGrid::HorzView() const
{
    // A view holds copies of the scroll position, line width and client size next to a pointer to
    // the axis. Build a new one after changing any of these; an old one would answer for the
    // former layout.
    return {&FColWidths, FFixedCols, FTopLeft.X, HorzLineWidth(), ClientWidth()};
}

TCustomGrid::TAxisView TCustomGrid::VertView() const
{
    return {&FRowHeights, FFixedRows, FTopLeft.Y, VertLineWidth(), ClientHeight()};
}

int TCustomGrid::FixedWidth() const { return static_cast<int>(HorzView().FixedExtent()); }
int TCustomGrid::FixedHeight() const { return static_cast<int>(VertView().FixedExtent()); }

static String Msg(const char* Where, const std::string& What)
{
    return UTF8ToString(std::string(Where) + ": " + What);
}

void TCustomGrid::CheckColIndex(int Index, const char* Where) const
{
    // Valid indexes run from 0 to the count minus one, so with 5 columns index 5 is refused and
    // the message says 0..4.
    if (Index < 0 || Index >= ColCount())
        throw EListError(Msg(Where, "column index " + std::to_string(Index) + " out of bounds (0.." + std::to_string(ColCount() - 1) + ")"));
}

void TCustomGrid::CheckRowIndex(int Index, const char* Where) const
{
    if (Index < 0 || Index >= RowCount())
        throw EListError(Msg(Where, "row index " + std::to_string(Index) + " out of bounds (0.." + std::to_string(RowCount() - 1) + ")"));
}

// ---- counts --------------------------------------------------------------------------------

void TCustomGrid::SetColCount(int Value)
{
    if (Value == ColCount())
        return;
    if (Value < 1)
        throw EInvalidOperation(Msg("TCustomGrid::SetColCount", "column count " + std::to_string(Value) + " must be at least 1"));
    // Both old counts are read before anything changes, because SizeChanged reports what the grid
    // was.
    const int oldCols = ColCount();
    const int oldRows = RowCount();
    // At least one scrolling column has to remain. Going from 5 columns to 2 with 3 fixed ones
    // leaves 1 fixed; ClampCurrent needs this, as its ranges would otherwise be upside down.
    if (FFixedCols >= Value)
        FFixedCols = Value - 1;
    FColWidths.SetCount(Value);
    ClampCurrent();
    SizeChanged(oldCols, oldRows);
}

void TCustomGrid::SetRowCount(int Value)
{
    if (Value == RowCount())
        return;
    if (Value < 1)
        throw EInvalidOperation(Msg("TCustomGrid::SetRowCount", "row count " + std::to_string(Value) + " must be at least 1"));
    const int oldCols = ColCount();
    const int oldRows = RowCount();
    // The same rule as for columns, and again before ClampCurrent: a count of 1 leaves no fixed
    // rows.
    if (FFixedRows >= Value)
        FFixedRows = Value - 1;
    FRowHeights.SetCount(Value);
    ClampCurrent();
    SizeChanged(oldCols, oldRows);
}

void TCustomGrid::SetFixedCols(int Value)
{
    if (Value == FFixedCols)
        return;
    if (Value < 0 || Value >= ColCount())
        throw EInvalidOperation(Msg("TCustomGrid::SetFixedCols", "fixed column count " + std::to_string(Value) + " must be 0.." + std::to_string(ColCount() - 1)));
    FFixedCols = Value;
    // Scrolls back to the first scrolling column. ClampCurrent then moves the current cell and the
    // anchor out of the columns that have just become fixed.
    FTopLeft.X = Value;
    ClampCurrent();
    InvalidateGrid();
}

void TCustomGrid::SetFixedRows(int Value)
{
    if (Value == FFixedRows)
        return;
    if (Value < 0 || Value >= RowCount())
        throw EInvalidOperation(Msg("TCustomGrid::SetFixedRows", "fixed row count " + std::to_string(Value) + " must be 0.." + std::to_string(RowCount() - 1)));
    FFixedRows = Value;
    FTopLeft.Y = Value;
    ClampCurrent();
    InvalidateGrid();
}

// Keeps the current cell, the anchor and the top-left cell among the scrolling cells after a
// count changed.
void TCustomGrid::ClampCurrent()
{
    // Works straight on the fields, without asking SelectCell: a cell that no longer exists cannot
    // be kept, whatever a derived grid would answer. The anchor is clamped too, or Selection would
    // reach past the grid.
    auto clampCell = [&](TGridCoord& C) {
        C.X = std::clamp(C.X, FFixedCols, ColCount() - 1);
        C.Y = std::clamp(C.Y, FFixedRows, RowCount() - 1);
    };
    clampCell(FCurrent);
    clampCell(FAnchor);
    // std::clamp needs its upper bound not to lie below the lower one. MaxLeftCol does not promise
    // that, hence the max with the fixed count, here and wherever else the scroll position is
    // limited.
    FTopLeft.X = std::clamp(FTopLeft.X, FFixedCols, std::max(FFixedCols, MaxLeftCol()));
    FTopLeft.Y = std::clamp(FTopLeft.Y, FFixedRows, std::max(FFixedRows, MaxTopRow()));
    if (FEditorMode)
        UpdateEdit();
    UpdateScrollRange();
    InvalidateGrid();
}

// ---- sizes ---------------------------------------------------------------------------------

int TCustomGrid::ColWidths(int Index) const
{
    CheckColIndex(Index, "TCustomGrid::ColWidths");
    return FColWidths.Size(Index);
}

void TCustomGrid::SetColWidths(int Index, int Value)
{
    CheckColIndex(Index, "TCustomGrid::SetColWidths");
    if (Value < 0)
        throw EInvalidOperation(Msg("TCustomGrid::SetColWidths", "width " + std::to_string(Value) + " of column " + std::to_string(Index) + " is negative"));
    if (FColWidths.Size(Index) == Value)
        return;
    // Zero is accepted and gives a column without width; negative values were refused above. An
    // unchanged width has returned already and causes no repaint.
    FColWidths.SetSize(Index, Value);
    ColWidthsChanged();
}

int TCustomGrid::RowHeights(int Index) const
{
    CheckRowIndex(Index, "TCustomGrid::RowHeights");
    return FRowHeights.Size(Index);
}

void TCustomGrid::SetRowHeights(int Index, int Value)
{
    CheckRowIndex(Index, "TCustomGrid::SetRowHeights");
    if (Value < 0)
        throw EInvalidOperation(Msg("TCustomGrid::SetRowHeights", "height " + std::to_string(Value) + " of row " + std::to_string(Index) + " is negative"));
    if (FRowHeights.Size(Index) == Value)
        return;
    FRowHeights.SetSize(Index, Value);
    RowHeightsChanged();
}

void TCustomGrid::SetDefaultColWidth(int Value)
{
    if (Value < 0)
        throw EInvalidOperation(Msg("TCustomGrid::SetDefaultColWidth", "width " + std::to_string(Value) + " is negative"));
    // Acts also when unchanged: columns sized on their own go back to the default.
    FColWidths.SetDefaultSize(Value);
    ColWidthsChanged();
}

void TCustomGrid::SetDefaultRowHeight(int Value)
{
    if (Value < 0)
        throw EInvalidOperation(Msg("TCustomGrid::SetDefaultRowHeight", "height " + std::to_string(Value) + " is negative"));
    FRowHeights.SetDefaultSize(Value);
    RowHeightsChanged();
}

void TCustomGrid::ChangeScale(int M, int D)
{
    Inherited::ChangeScale(M, D);
    // Setting a default resets every cell, so the sizes of their own are read first.
    const auto scaledSizes = [&](const TGridAxis& Axis) {
        std::vector<int> sizes(static_cast<std::size_t>(Axis.Count()));
        // Reads the size in effect for each cell, default or not. Scaling by 144 over 96 turns a
        // default of 64 into 96 and a column of 100 into 150.
        for (int i = 0; i < Axis.Count(); ++i)
            sizes[static_cast<std::size_t>(i)] = MulDiv(Axis.Size(i), M, D);
        return sizes;
    };
    const std::vector<int> cols = scaledSizes(FColWidths);
    const std::vector<int> rows = scaledSizes(FRowHeights);
    // Both new defaults are worked out before either is set, from the same unscaled state as the
    // lists above.
    const int defaultCol = MulDiv(DefaultColWidth(), M, D);
    const int defaultRow = MulDiv(DefaultRowHeight(), M, D);
    SetDefaultColWidth(defaultCol);
    SetDefaultRowHeight(defaultRow);
    // After the reset, cells whose scaled size equals the new default are right already; the
    // others get their own size back.
    for (int i = 0; i < static_cast<int>(cols.size()); ++i)
        if (cols[static_cast<std::size_t>(i)] != defaultCol)
            SetColWidths(i, cols[static_cast<std::size_t>(i)]);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (rows[static_cast<std::size_t>(i)] != defaultRow)
            SetRowHeights(i, rows[static_cast<std::size_t>(i)]);
}

void TCustomGrid::SetGridLineWidth(int Value)
{
    if (Value == FGridLineWidth)
        return;
    if (Value < 0)
        throw EInvalidOperation(Msg("TCustomGrid::SetGridLineWidth", "line width " + std::to_string(Value) + " is negative"));
    FGridLineWidth = Value;
    ColWidthsChanged();
}

void TCustomGrid::ColWidthsChanged()
{
    // Narrower columns let more of them fit, so the furthest scroll position can fall below the
    // present one. It is corrected before the scroll range and the editor are brought up to date,
    // since both follow from it.
    FTopLeft.X = std::clamp(FTopLeft.X, FFixedCols, std::max(FFixedCols, MaxLeftCol()));
    UpdateScrollRange();
    if (FEditorMode)
        UpdateEdit();
    InvalidateGrid();
}

void TCustomGrid::RowHeightsChanged()
{
    FTopLeft.Y = std::clamp(FTopLeft.Y, FFixedRows, std::max(FFixedRows, MaxTopRow()));
    UpdateScrollRange();
    if (FEditorMode)
        UpdateEdit();
    InvalidateGrid();
}

// Hooks that do nothing at this level. MoveTopLeft, the count setters, MoveColumn and MoveRow call
// theirs after the grid's own fields hold the new state.
void TCustomGrid::TopLeftChanged() {}
void TCustomGrid::SizeChanged(int, int) {}
void TCustomGrid::ColumnMoved(int, int) {}
void TCustomGrid::RowMoved(int, int) {}
void TCustomGrid::FixedCellClick(int, int) {}

// ---- look ----------------------------------------------------------------------------------

void TCustomGrid::SetFixedColor(TColor Value)
{
    if (Value == FFixedColor)
        return;
    FFixedColor = Value;
    InvalidateGrid();
}

void TCustomGrid::SetOptions(TGridOptions Value)
{
    if (Value == FOptions)
        return;
    // The former options are needed to see that the permanent editor was switched on just now; it
    // is not opened again by later changes to other options.
    const TGridOptions old = FOptions;
    FOptions = Value;
    if (!FOptions.Contains(goEditing) && FEditorMode)
        HideEditor();
    if (FOptions.Contains(goRowSelect))
        HideEditor();
    if (FOptions.Contains(goAlwaysShowEditor) && FOptions.Contains(goEditing) && !old.Contains(goAlwaysShowEditor) && HandleAllocated())
        ShowEditor();
    // Without range selection the anchor has to coincide with the current cell, so a range still
    // standing collapses to it.
    if (!FOptions.Contains(goRangeSelect))
        FAnchor = FCurrent;
    // The line options decide how much room follows a cell, so both axes have to be measured
    // again.
    ColWidthsChanged();
    RowHeightsChanged();
}

void TCustomGrid::SetDrawingStyle(TGridDrawingStyle Value)
{
    if (Value == FDrawingStyle)
        return;
    FDrawingStyle = Value;
    InvalidateGrid();
}

TGridDrawingStyle TCustomGrid::DrawingStyleInEffect() const
{
    // Themed drawing needs style services that are enabled; without them the classic look is used.
    // The property keeps its value, so the themed look returns when they do.
    if (FDrawingStyle == gdsThemed && !StyleServices().Enabled())
        return gdsClassic;
    return FDrawingStyle;
}

void TCustomGrid::SetGradientStartColor(TColor Value)
{
    if (Value == FGradientStartColor)
        return;
    FGradientStartColor = Value;
    InvalidateGrid();
}

void TCustomGrid::SetGradientEndColor(TColor Value)
{
    if (Value == FGradientEndColor)
        return;
    FGradientEndColor = Value;
    InvalidateGrid();
}

void TCustomGrid::SetDefaultDrawing(bool Value)
{
    if (Value == FDefaultDrawing)
        return;
    FDefaultDrawing = Value;
    InvalidateGrid();
}

void TCustomGrid::SetScrollBars(TGridScrollBars Value)
{
    if (Value == FScrollBars)
        return;
    FScrollBars = Value;
    // The scroll bars belong to the style the window is created with, so an existing window is
    // built anew. Without a handle, storing the value is enough.
    if (HandleAllocated())
        RecreateWnd();
}

// ---- current cell and selection ------------------------------------------------------------

void TCustomGrid::SetCol(int Value)
{
    if (Value == FCurrent.X)
        return;
    // An index outside the grid throws, but a fixed column passes and is then clamped by
    // MoveColRow: with one fixed column, asking for 0 ends at 1. A refusal by SelectCell is
    // silent, leaving the cell where it was.
    CheckColIndex(Value, "TCustomGrid::SetCol");
    FocusCell(Value, FCurrent.Y, true);
}

void TCustomGrid::SetRow(int Value)
{
    if (Value == FCurrent.Y)
        return;
    CheckRowIndex(Value, "TCustomGrid::SetRow");
    FocusCell(FCurrent.X, Value, true);
}

TGridRect TCustomGrid::Selection() const
{
    // With row selection the columns of both corners are ignored and the range spans all scrolling
    // columns.
    if (FOptions.Contains(goRowSelect))
        return {FFixedCols, std::min(FAnchor.Y, FCurrent.Y), ColCount() - 1, std::max(FAnchor.Y, FCurrent.Y)};
    // Anchor and current cell may be any two opposite corners, so they are sorted: anchor (4, 2)
    // and current (1, 6) give columns 1 to 4 and rows 2 to 6.
    return {std::min(FAnchor.X, FCurrent.X), std::min(FAnchor.Y, FCurrent.Y),
            std::max(FAnchor.X, FCurrent.X), std::max(FAnchor.Y, FCurrent.Y)};
}

void TCustomGrid::SetSelection(const TGridRect& Value)
{
    CheckColIndex(Value.Left, "TCustomGrid::SetSelection");
    CheckColIndex(Value.Right, "TCustomGrid::SetSelection");
    CheckRowIndex(Value.Top, "TCustomGrid::SetSelection");
    CheckRowIndex(Value.Bottom, "TCustomGrid::SetSelection");
    // Puts anchor and current cell both at the top left. If SelectCell refuses, the old selection
    // stays whole, as nothing has been changed yet.
    if (!MoveColRow(Value.Left, Value.Top, true, true))
        return;
    if (FOptions.Contains(goRangeSelect) && (Value.Right != Value.Left || Value.Bottom != Value.Top)) {
        // The anchor is the far corner; the current cell stays at the top left.
        InvalidateGrid();
        FAnchor = {Value.Right, Value.Bottom};
    }
}

// Accepts any cell. MoveColRow asks before it changes anything, so an override that answers false
// leaves the grid untouched.
bool TCustomGrid::SelectCell(int, int) { return true; }

bool TCustomGrid::FocusCell(int ACol, int ARow, bool MoveAnchor)
{
    return MoveColRow(ACol, ARow, MoveAnchor, true);
}

// The common path of cell changes: clamp, ask, save the editor's text, move, repaint, scroll,
// adjust the editor, notify. It answers false just for a refusal; a move to the cell already
// current answers true without a notification, though it can still collapse a range or scroll.
bool TCustomGrid::MoveColRow(int ACol, int ARow, bool MoveAnchor, bool Show)
{
    ACol = std::clamp(ACol, FFixedCols, ColCount() - 1);
    ARow = std::clamp(ARow, FFixedRows, RowCount() - 1);
    const TGridCoord target{ACol, ARow};
    const bool cellChanges = target != FCurrent;
    if (cellChanges && !SelectCell(ACol, ARow))
        return false;
    // Has to run while FCurrent still names the old cell, since the text belongs to that one.
    if (cellChanges)
        UpdateText();
    const TGridRect oldSel = Selection();
    const TGridCoord old = FCurrent;
    FCurrent = target;
    // If the anchor stays behind, the range grows between it and the new cell. Without range
    // selection it follows regardless of what the caller asked for.
    if (MoveAnchor || !FOptions.Contains(goRangeSelect))
        FAnchor = target;
    const TGridRect newSel = Selection();
    if (oldSel != newSel || old != FCurrent) {
        if (FOptions.Contains(goRowSelect)) {
            // Goes through the rows of both selections but repaints just those that entered, left,
            // or hold the old or new current cell. Growing from rows 2 to 4 into 2 to 5 repaints 4
            // and 5.
            for (int r = std::min(oldSel.Top, newSel.Top); r <= std::max(oldSel.Bottom, newSel.Bottom); ++r)
                if (oldSel.Contains(FFixedCols, r) != newSel.Contains(FFixedCols, r) || r == old.Y || r == FCurrent.Y)
                    InvalidateRow(r);
        } else if (oldSel.Left == oldSel.Right && oldSel.Top == oldSel.Bottom && newSel.Left == newSel.Right && newSel.Top == newSel.Bottom) {
            // When both selections are one cell, two small repaints are enough; wider ranges
            // repaint the whole grid.
            InvalidateCell(old.X, old.Y);
            InvalidateCell(FCurrent.X, FCurrent.Y);
        } else {
            InvalidateGrid();
        }
    }
    if (Show)
        ClampInView(FCurrent);
    // Runs after the scrolling, so a permanent editor is placed where the new cell finally stands.
    if (cellChanges && FEditorMode) {
        if (FOptions.Contains(goAlwaysShowEditor))
            UpdateEdit();
        else
            HideEditor();
    }
    // Comes last, so a listener finds cell, scroll position and editor already settled.
    if (cellChanges)
        NotifyChange(TGridChange::CurrentMoved);
    return true;
}

// ---- scrolling -----------------------------------------------------------------------------

int TCustomGrid::MaxTopRow() const
{
    return VertView().FirstForLast(RowCount() - 1);
}

int TCustomGrid::MaxLeftCol() const
{
    return HorzView().FirstForLast(ColCount() - 1);
}

void TCustomGrid::SetTopRow(int Value)
{
    // Values out of range are brought to the nearest possible row and not refused, unlike in
    // SetRow.
    Value = std::clamp(Value, FFixedRows, std::max(FFixedRows, MaxTopRow()));
    if (Value == FTopLeft.Y)
        return;
    MoveTopLeft(FTopLeft.X, Value);
}

void TCustomGrid::SetLeftCol(int Value)
{
    Value = std::clamp(Value, FFixedCols, std::max(FFixedCols, MaxLeftCol()));
    if (Value == FTopLeft.X)
        return;
    MoveTopLeft(Value, FTopLeft.Y);
}

// Takes the position as given, so callers limit it first. The new position is stored before the
// rest runs, because the geometry behind the scroll range and the editor is computed from
// FTopLeft.
void TCustomGrid::MoveTopLeft(int ALeft, int ATop)
{
    if (ALeft == FTopLeft.X && ATop == FTopLeft.Y)
        return;
    FTopLeft = {ALeft, ATop};
    InvalidateGrid();
    UpdateScrollRange();
    if (FInplaceEdit && FEditorMode)
        UpdateEdit();
    TopLeftChanged();
}

void TCustomGrid::ClampInView(TGridCoord Cell)
{
    // Without a window and without a width there is no view to fit the cell into, and the scroll
    // position stays as it is.
    if (!HandleAllocated() && ClientWidth() <= 0)
        return;
    int top = FTopLeft.Y;
    int left = FTopLeft.X;
    // Fixed rows do not scroll, so a cell there asks for no vertical movement.
    if (Cell.Y >= FFixedRows) {
        if (Cell.Y < top)
            top = Cell.Y;
        else {
            const TAxisView v = VertView();
            // A cell above the view becomes the top row; one below it becomes the last visible
            // row, which scrolls as little as possible. With equal heights, top 5 and four visible
            // rows, going to row 9 makes 6 the top.
            if (Cell.Y >= top + v.FullyVisible())
                top = v.FirstForLast(Cell.Y);
        }
    }
    if (Cell.X >= FFixedCols) {
        if (Cell.X < left)
            left = Cell.X;
        else {
            const TAxisView h = HorzView();
            if (Cell.X >= left + h.FullyVisible())
                left = h.FirstForLast(Cell.X);
        }
    }
    // One call for both directions, so a diagonal jump repaints and updates the bars once.
    MoveTopLeft(left, top);
}

int TCustomGrid::VisibleRowCount() const { return VertView().FullyVisible(); }
int TCustomGrid::VisibleColCount() const { return HorzView().FullyVisible(); }

// ---- geometry ------------------------------------------------------------------------------

TRect TCustomGrid::CellRect(int ACol, int ARow) const
{
    const TAxisView h = HorzView();
    const TAxisView v = VertView();
    const long long x = h.Start(ACol);
    const long long y = v.Start(ARow);
    // A negative start means the cell has no place in the present view; the empty rectangle says
    // so, and InvalidateCell tests for it.
    if (x < 0 || y < 0)
        return {};
    // The grid line after the cell is not included: a 64 pixel column starting at 0 ends at 64,
    // and with a one pixel line the next begins at 65.
    return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + FColWidths.Size(ACol)),
            static_cast<int>(y + FRowHeights.Size(ARow))};
}

TGridCoord TCustomGrid::MouseCoord(int X, int Y) const
{
    const int c = HorzView().Locate(X);
    const int r = VertView().Locate(Y);
    // A miss on one axis voids both coordinates, so callers need not handle half a cell.
    if (c < 0 || r < 0)
        return {-1, -1};
    return {c, r};
}

TPoint TCustomGrid::CellCenter(int ACol, int ARow) const
{
    const TRect r = CellRect(ACol, ARow);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

// ---- column and row moves ------------------------------------------------------------------

static int MovedIndex(int Index, int From, int To)
{
    // Moving 1 to 3 sends 1 to 3, 2 to 1 and 3 to 2, while 0 and 4 stay. The moved item lands at
    // To itself, and those between close the gap it left.
    if (Index == From)
        return To;
    if (From < To && Index > From && Index <= To)
        return Index - 1;
    // The other direction pushes the items between up by one: moving 3 to 1 sends 1 to 2 and 2 to
    // 3.
    if (From > To && Index >= To && Index < From)
        return Index + 1;
    return Index;
}

void TCustomGrid::MoveColumn(int FromIndex, int ToIndex)
{
    CheckColIndex(FromIndex, "TCustomGrid::MoveColumn");
    CheckColIndex(ToIndex, "TCustomGrid::MoveColumn");
    if (FromIndex == ToIndex)
        return;
    // The typed text is saved before widths and indexes shift, while the current cell still points
    // at the column it was typed in.
    UpdateText();
    FColWidths.Move(FromIndex, ToIndex);
    // Current cell and anchor follow their columns, so the same data stays selected although its
    // index changes. ColumnMoved comes after that and finds the new indexes.
    FCurrent.X = MovedIndex(FCurrent.X, FromIndex, ToIndex);
    FAnchor.X = MovedIndex(FAnchor.X, FromIndex, ToIndex);
    ColumnMoved(FromIndex, ToIndex);
    if (FEditorMode)
        InvalidateEditor();
    InvalidateGrid();
}

void TCustomGrid::MoveRow(int FromIndex, int ToIndex)
{
    CheckRowIndex(FromIndex, "TCustomGrid::MoveRow");
    CheckRowIndex(ToIndex, "TCustomGrid::MoveRow");
    if (FromIndex == ToIndex)
        return;
    // As in MoveColumn, the text goes to its cell before the row gets another index.
    UpdateText();
    FRowHeights.Move(FromIndex, ToIndex);
    FCurrent.Y = MovedIndex(FCurrent.Y, FromIndex, ToIndex);
    FAnchor.Y = MovedIndex(FAnchor.Y, FromIndex, ToIndex);
    RowMoved(FromIndex, ToIndex);
    if (FEditorMode)
        InvalidateEditor();
    InvalidateGrid();
}

// ---- invalidation --------------------------------------------------------------------------

void TCustomGrid::InvalidateCell(int ACol, int ARow)
{
    if (!HandleAllocated())
        return;
    TRect r = CellRect(ACol, ARow);
    // A cell out of view, or one without any area, needs no repaint.
    if (r.IsEmpty())
        return;
    // The grid line after the cell and the focus rectangle are part of what changes.
    r.Right += HorzLineWidth();
    r.Bottom += VertLineWidth();
    InvalidateRect(Handle(), &r, false);
}

void TCustomGrid::InvalidateRow(int ARow)
{
    if (!HandleAllocated())
        return;
    const long long y = VertView().Start(ARow);
    if (y < 0)
        return;
    // Spans the whole client width, so the space to the right of the last column is repainted as
    // well. The line below the row is included.
    TRect r{0, static_cast<int>(y), ClientWidth(), static_cast<int>(y + FRowHeights.Size(ARow) + VertLineWidth())};
    InvalidateRect(Handle(), &r, false);
}

void TCustomGrid::InvalidateCol(int ACol)
{
    if (!HandleAllocated())
        return;
    const long long x = HorzView().Start(ACol);
    if (x < 0)
        return;
    // The counterpart of InvalidateRow: full client height, with the line to the right of the
    // column. The false below leaves the background unerased, as the grid paints it itself.
    TRect r{static_cast<int>(x), 0, static_cast<int>(x + FColWidths.Size(ACol) + HorzLineWidth()), ClientHeight()};
    InvalidateRect(Handle(), &r, false);
}

void TCustomGrid::InvalidateGrid()
{
    Invalidate();
}

bool TCustomGrid::IsActiveControl() const
{
    if (!HandleAllocated())
        return false;
    const HWND focus = GetFocus();
    // With no focused window in this thread neither the grid nor its editor can have the focus.
    if (focus == nullptr)
        return false;
    if (Focused())
        return true;
    // The editor is a window of its own, so while it is open the grid itself is not focused.
    // Counting it here keeps the selection drawn as active during editing.
    return FInplaceEdit && FInplaceEdit->HandleAllocated() && FInplaceEdit->Focused();
}
