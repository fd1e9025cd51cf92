// Painting: the indicator column, the titles and the data cells.

#include "TCustomDBGrid.h"

#include "CellTextFit.h"
#include "Gdi.h"
#include "ScopeGuard.h"
#include "TDataSet.h"
#include "TField.h"
#include "TStyleManager.h"

#include <algorithm>
#include <cstdlib>

namespace {

unsigned AlignmentFlags(TAlignment Alignment)
{
    switch (Alignment) {
    case taRightJustify: return DT_RIGHT;
    case taCenter: return DT_CENTER;
    case taLeftJustify: break;
    }
    // Reached for left alignment and for values outside the enumeration, so unknown alignments are
    // drawn on the left.
    return DT_LEFT;
}

// Leaves two pixels free on both sides, so a 64 pixel cell offers 60 to the text, and FitCellText
// is given that reduced width. The background mode is transparent to keep the fill painted before,
// and DT_NOPREFIX shows an ampersand as it is.
void WriteCellText(TCanvas* Canvas, const TRect& Rect, const String& Text, TAlignment Alignment)
{
    TRect r = Rect;
    r.Left += 2;
    r.Right -= 2;
    SetBkMode(Canvas->Handle(), TRANSPARENT);
    DrawTextW(Canvas->Handle(), FitCellText(*Canvas, Text, r.Width()), r, AlignmentFlags(Alignment) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// Small images of the indicator column, drawn with lines so they scale with nothing.
void DrawArrow(TCanvas* Canvas, const TRect& R)
{
    const int cx = R.Left + (R.Width() - 4) / 2;
    const int cy = R.Top + R.Height() / 2;
    // Four vertical lines of 7, 5, 3 and 1 pixels form a triangle pointing right. LineTo leaves
    // out its end pixel, hence 4 - i below the middle against 3 - i above it.
    for (int i = 0; i < 4; ++i) {
        Canvas->MoveTo(cx + i, cy - (3 - i));
        Canvas->LineTo(cx + i, cy + (4 - i));
    }
}

// The title's sort arrow at the right of R, pointing up for an ascending order; answers the
// width it took. Its size follows the title font, so that it grows with the screen's density.
int DrawSortMark(TCanvas* Canvas, const TRect& R, TSortMark Mark, int FontHeight)
{
    // Font heights can be negative, so the absolute value counts. Height -12 gives 4, and below 9
    // the minimum of 3 applies.
    const int half = std::max(3, std::abs(FontHeight) / 3);
    const int right = R.Right - half;
    const int cx = right - half;
    const int cy = R.Top + R.Height() / 2;
    for (int i = 0; i < half; ++i) {
        // Rows from the point outwards: one pixel, then two wider each row.
        const int y = Mark == TSortMark::Ascending ? cy - half / 2 + i : cy + half / 2 - i;
        Canvas->MoveTo(cx - i, y);
        Canvas->LineTo(cx + i + 1, y);
    }
    // Covers the free strip of one half at the right and the arrow's own width: with half 4 the
    // caller gives up 12 pixels.
    return 3 * half;
}

void DrawEditMark(TCanvas* Canvas, const TRect& R)
{
    const int cx = R.Left + R.Width() / 2;
    const int cy = R.Top + R.Height() / 2;
    // An upright line of nine pixels with a five pixel bar at both ends. The end points lie one
    // pixel further because LineTo does not draw the last one.
    Canvas->MoveTo(cx, cy - 4);
    Canvas->LineTo(cx, cy + 5);
    Canvas->MoveTo(cx - 2, cy - 4);
    Canvas->LineTo(cx + 3, cy - 4);
    Canvas->MoveTo(cx - 2, cy + 4);
    Canvas->LineTo(cx + 3, cy + 4);
}

void DrawInsertMark(TCanvas* Canvas, const TRect& R)
{
    const int cx = R.Left + R.Width() / 2;
    const int cy = R.Top + R.Height() / 2;
    // An upright and a level line of seven pixels, crossed by two diagonals of five, make a star
    // around the middle. Both diagonals run downwards, so the left-out end pixel is at the bottom
    // of each.
    Canvas->MoveTo(cx, cy - 3);
    Canvas->LineTo(cx, cy + 4);
    Canvas->MoveTo(cx - 3, cy);
    Canvas->LineTo(cx + 4, cy);
    Canvas->MoveTo(cx - 2, cy - 2);
    Canvas->LineTo(cx + 3, cy + 3);
    Canvas->MoveTo(cx + 2, cy - 2);
    Canvas->LineTo(cx - 3, cy + 3);
}

void DrawSelectedMark(TCanvas* Canvas, const TRect& R, bool Current)
{
    // Beside the arrow of the current record, in the middle otherwise.
    const int cx = Current ? R.Left + 1 : R.Left + R.Width() / 2 - 1;
    const int cy = R.Top + R.Height() / 2 - 1;
    // The three pixel square is filled in the pen's colour, which DrawIndicatorCell has set to its
    // ink. The brush gets its old colour back, so the mark leaves no trace in later fills.
    const TColor old = Canvas->Brush()->Color();
    Canvas->Brush()->SetColor(Canvas->Pen()->Color());
    Canvas->FillRect(Rect(cx, cy, cx + 3, cy + 3));
    Canvas->Brush()->SetColor(old);
}

} // namespace

// Goes from the special cases to the ordinary one: a loading grid, fixed cells, places without a
// record, then data cells. For data cells the colours are set up first, then the default drawing
// runs, then the event, then the focus rectangle, so later layers lie over earlier ones.
void TCustomDBGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    if (DrawLoadingCell(ARect))
        return;
    TCanvas* canvas = Canvas();
    const bool customStyle = TStyleManager::IsCustomStyleActive();
    // Negative results carry meaning: with one title row and an indicator column, grid cell (0, 0)
    // becomes column -1, row -1, the corner that belongs to neither a column nor a record.
    const int dataRow = ARow - FTitleOffset;
    const int dataCol = ACol - FIndicatorOffset;

    if (AState.Contains(gdFixed)) {
        const TRect inner = FixedCellInterior(ARect);
        if (dataCol < 0)
            DrawIndicatorCell(inner, dataRow, AState);
        else
            DrawTitleCell(inner, dataCol, AState);
        // FixedCellInterior answers the same rectangle when it did not shrink the cell, and then
        // there are no outer edges to add.
        if (inner != ARect)
            DrawShrunkFixedCellEdges(inner, AState);
        return;
    }
    TColumn* column = ColumnOf(ACol);
    // Cells below the last record, or without a column, are still filled, since the opaque grid
    // has no erased background behind them.
    if (!column || !FDataLink->Active() || dataRow < 0 || dataRow >= FDataLink->RecordCount()) {
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(ARect);
        return;
    }
    canvas->Font()->Assign(*column->Font());
    canvas->Brush()->SetColor(column->Color());
    // An active style replaces the column's own font and brush colours. The disabled grey comes
    // after it and so wins over both.
    if (customStyle) {
        canvas->Brush()->SetColor(TStyleManager::ActiveStyle().GetStyleColor(scGrid));
        canvas->Font()->SetColor(TStyleManager::ActiveStyle().GetStyleFontColor(sfGridItemNormal));
    }
    if (!Enabled())
        canvas->Font()->SetColor(clGrayText);

    const int oldActive = FDataLink->ActiveRecord();
    // Fields answer for the link's active record, so it is pointed at the row being drawn. The
    // guard puts it back even if a drawing handler throws; otherwise the grid would take the last
    // painted row for the current one.
    FDataLink->SetActiveRecord(dataRow);
    TScopeGuard restore([this, oldActive] { FDataLink->SetActiveRecord(oldActive); });

    TGridDrawState state = AState;
    const bool rowSelected = ActiveRowSelected();
    if (rowSelected)
        state << gdSelected;
    if (DefaultDrawing()) {
        // A listed row is highlighted whether or not the grid has the focus. The selected cell of
        // an unlisted row needs the focus or dgAlwaysShowSelection.
        const bool highlight = rowSelected
            || (AState.Contains(gdSelected) && (FOptions.Contains(dgAlwaysShowSelection) || IsActiveControl()));
        if (highlight) {
            canvas->Brush()->SetColor(customStyle ? TStyleManager::ActiveStyle().GetSystemColor(clHighlight) : clHighlight);
            canvas->Font()->SetColor(customStyle ? TStyleManager::ActiveStyle().GetStyleFontColor(sfGridItemSelected) : clHighlightText);
        }
        DefaultDrawColumnCell(ARect, dataCol, column, state);
    }
    DrawColumnCell(ARect, dataCol, column, state);
    // Left out with row selection and while the editor is open, when the cell is not shown as a
    // single focused one.
    if (DefaultDrawing() && AState.Contains(gdFocused) && !FOptions.Contains(dgRowSelect) && !EditorMode()) {
        canvas->Font()->SetColor(clWindowText);
        canvas->Brush()->SetColor(Color());
        canvas->DrawFocusRect(ARect);
    }
}

void TCustomDBGrid::DefaultDrawColumnCell(const TRect& Rect, int, TColumn* Column, TGridDrawState)
{
    TField* field = Column ? Column->Field() : nullptr;
    // Filled before the field is looked at, so a column without a field still comes out as a clean
    // blank cell.
    Canvas()->FillRect(Rect);
    if (field)
        WriteCellText(Canvas(), Rect, field->DisplayText(), Column->Alignment());
}

void TCustomDBGrid::DrawColumnCell(const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State)
{
    // Runs with default drawing off as well; then the handler gets a cell that has not been
    // filled, with font and brush set to the column's or the style's colours.
    if (OnDrawColumnCell)
        OnDrawColumnCell(this, Rect, DataCol, Column, State);
}

bool TCustomDBGrid::DrawLoadingCell(const TRect& Rect)
{
    // True tells DrawCell that the cell is finished. While the form is being read, columns and
    // data are not consulted at all.
    if (!ComponentState().Contains(csLoading))
        return false;
    const bool styled = TStyleManager::IsCustomStyleActive() && StyleElements().Contains(seClient);
    Canvas()->Brush()->SetColor(styled ? TStyleManager::ActiveStyle().GetStyleColor(scGrid) : Color());
    Canvas()->FillRect(Rect);
    return true;
}

TRect TCustomDBGrid::FixedCellInterior(const TRect& Rect)
{
    // The cell is shrunk just when both line options are on; a 64 by 24 cell then becomes 62 by
    // 22.
    if (!FOptions.Contains(dgColLines) || !FOptions.Contains(dgRowLines))
        return Rect;
    // The grid is opaque: nothing is erased under it, so the ring around the shrunk cell keeps
    // whatever was there before (an old border, the end of an old title) unless painted here.
    const TColor ring = TStyleManager::IsCustomStyleActive() ? StyleServices().GetSystemColor(FixedColor()) : FixedColor();
    FillRect(Canvas()->Handle(), Rect, ring);
    TRect inner = Rect;
    InflateRect(inner, -1, -1);
    return inner;
}

void TCustomDBGrid::DrawShrunkFixedCellEdges(const TRect& Shrunk, TGridDrawState State)
{
    if (!FixedCellEdgesShown(State))
        return;
    TRect r = Shrunk;
    // Undoes the one pixel shrink of FixedCellInterior, so the edges fall on the ring it painted
    // and not on the cell's content. The two amounts have to stay equal.
    InflateRect(r, 1, 1);
    DrawFixedCellEdges(r);
}

bool TCustomDBGrid::ActiveRowSelected() const
{
    // An empty list answers without fetching the active record's bookmark (CurrentRowSelected
    // asks first), and painting asks this once a cell: no count of the live entries here.
    return FOptions.Contains(dgMultiSelect) && FBookmarks->CurrentRowSelected();
}

bool TCustomDBGrid::IsRowSelectedAt(int DataRow) const
{
    // The cheap tests come first, so an empty list costs no bookmark read. Unlike
    // ActiveRowSelected, this does not need the link's active record to be moved to the row.
    if (!FOptions.Contains(dgMultiSelect) || FBookmarks->NothingListed() || !FDataLink->Active())
        return false;
    // The row's bookmark is read where it lies: painting asks this for every row.
    const TBookmark mark = FDataLink->BookmarkAt(DataRow);
    // Find requires a place for the position; only its yes or no is used here.
    int index = 0;
    return !mark.IsEmpty() && FBookmarks->Find(mark, index);
}

void TCustomDBGrid::DrawIndicatorCell(const TRect& Rect, int DataRow, TGridDrawState State)
{
    // The background comes before the row test, so the title corner and rows without a record are
    // painted too, just without marks.
    DrawCellBackground(Rect, FixedColor(), State, -1, DataRow);
    if (DataRow < 0 || !FDataLink->Active() || DataRow >= FDataLink->RecordCount())
        return;
    TCanvas* canvas = Canvas();
    const TColor ink = TStyleManager::IsCustomStyleActive()
        ? TStyleManager::ActiveStyle().GetStyleFontColor(sfGridItemFixedNormal)
        : clWindowText;
    canvas->Pen()->SetColor(ink);
    const bool current = DataRow == FDataLink->ActiveRecord();
    const bool selected = IsRowSelectedAt(DataRow);
    if (selected)
        DrawSelectedMark(canvas, Rect, current);
    // Other rows show at most the selection mark. The current row adds one sign for the data set's
    // state: edit, insert, or the plain arrow.
    if (!current)
        return;
    TDataSet* set = FDataLink->DataSet();
    if (set->State() == dsEdit)
        DrawEditMark(canvas, Rect);
    else if (set->State() == dsInsert)
        DrawInsertMark(canvas, Rect);
    else
        DrawArrow(canvas, Rect);
}

void TCustomDBGrid::DrawTitleCell(const TRect& Rect, int DataCol, TGridDrawState State)
{
    // A title position past the last column gives null; it is painted in the fixed colour and left
    // without a caption.
    TColumn* column = DataCol < Columns()->Count() ? Columns()->Items(DataCol) : nullptr;
    TGridDrawState state = State;
    if (!FOptions.Contains(dgTitleHotTrack))
        state = state - gdHotTrack;
    DrawCellBackground(Rect, column ? column->Title()->Color() : FixedColor(), state, DataCol, -1);
    if (!column)
        return;
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(*column->Title()->Font());
    // The style's colour replaces the one just assigned with the title font. Pressed takes
    // precedence over hot, and hot can occur just when the option above left it in the state.
    if (TStyleManager::IsCustomStyleActive())
        canvas->Font()->SetColor(TStyleManager::ActiveStyle().GetStyleFontColor(
            state.Contains(gdPressed) ? sfGridItemFixedPressed
            : state.Contains(gdHotTrack) ? sfGridItemFixedHot : sfGridItemFixedNormal));
    TRect r = Rect;
    // Shifting the content by one pixel makes the title look pushed in; the sort arrow moves along
    // because it is drawn in the same rectangle.
    if (state.Contains(gdPressed))
        OffsetRect(r, 1, 1);
    if (const TSortMark mark = column->Title()->SortMark(); mark != TSortMark::None) {
        canvas->Pen()->SetColor(canvas->Font()->Color());
        // The arrow is drawn first and its width taken off the right side, so the caption is
        // fitted to what remains and does not run underneath.
        r.Right -= DrawSortMark(canvas, r, mark, canvas->Font()->Height());
    }
    WriteCellText(canvas, r, column->Title()->Caption(), column->Title()->Alignment());
}
