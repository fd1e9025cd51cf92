// Construction, properties, the data link's notices and the layout of rows and columns.

#include "TCustomDBGrid.h"

#include "Exceptions.h"
#include "MessagePump.h"
#include "ScopeGuard.h"
#include "TBitmap.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TField.h"

#include <algorithm>

TCustomDBGrid::TCustomDBGrid(TComponent* AOwner)
    : TCustomGrid(AOwner),
      FDataLink(std::make_unique<TGridDataLink>(this)),
      FBookmarks(std::make_unique<TBookmarkList>(this)),
      FTitleFont(std::make_unique<TFont>())
{
    // Where data grids show records, the message loop tells the data sets' links of a burst
    // of moves once.
    static const bool laterCallInstalled = [] {
        // A local static is initialised once, so only the first grid constructed installs the
        // hook, which all data sets then share.
        TDataSet::SetLaterCall(&PostCall);
        return true;
    }();
    (void)laterCallInstalled;
    FTitleFont->OnChange = [this](TObject*) { TitleFontChanged(); };
    // With both offsets at 1 this makes two columns and two rows, the first of each fixed: the
    // smallest grid that still has a data cell.
    SetRowAndColCounts(FIndicatorOffset + 1, FIndicatorOffset, FTitleOffset + 1, FTitleOffset);
    ApplyOptions();
    SetColWidths(0, IndicatorWidth);
}

TCustomDBGrid::~TCustomDBGrid()
{
    // Neither the link nor the columns may call back into a grid that is half gone.
    FDestroying = true;
    // Detaching can send notices back here; LinkActive and DataChanged return at once because
    // FDestroying is already set.
    FDataLink->SetDataSource(nullptr);
    // Freed by hand while the grid's other members still exist, since columns reach back into the
    // grid.
    FColumns.reset();
}

// The collection is made on first use. Loops that should not bring it into being, as in
// TitleFontChanged, test FColumns instead of calling this.
TDBGridColumns* TCustomDBGrid::Columns() const
{
    if (!FColumns)
        FColumns = const_cast<TCustomDBGrid*>(this)->CreateColumns();
    return FColumns.get();
}

std::unique_ptr<TDBGridColumns> TCustomDBGrid::CreateColumns()
{
    return std::make_unique<TDBGridColumns>(this, [](TCollection* C) -> TCollectionItem* { return new TColumn(C); });
}

void TCustomDBGrid::SetColumns(const TDBGridColumns& Value)
{
    Columns()->Assign(Value);
}

TDataSource* TCustomDBGrid::DataSource() const
{
    return FDataLink->DataSource();
}

// Gives nullptr while the link is inactive, so a caller needs only one test for having an open
// data set.
TDataSet* TCustomDBGrid::LinkedDataSet() const
{
    return FDataLink->Active() ? FDataLink->DataSet() : nullptr;
}

void TCustomDBGrid::SetDataSource(TDataSource* Value)
{
    TDataSource* old = DataSource();
    if (old == Value)
        return;
    // Bookmarks and the selection anchor refer to records of the old data set and mean nothing in
    // the next one, so they go before the link moves.
    FBookmarks->Clear();
    FSelectionAnchor = {};
    if (old)
        old->RemoveFreeNotification(this);
    // Read before the switch; afterwards the link only tells the state of the new source.
    const bool wasActive = FDataLink->Active();
    FDataLink->SetDataSource(Value);
    if (Value)
        Value->FreeNotification(this);
    // Moving between two open sources leaves the link active: lay out for the new fields.
    if (wasActive && FDataLink->Active())
        LinkActive(true);
}

void TCustomDBGrid::Notification(TComponent* AComponent, TOperation Operation)
{
    Inherited::Notification(AComponent, Operation);
    // The source is being destroyed, so the grid lets go of it. FDataLink is tested first because
    // DataSource goes through it.
    if (Operation == opRemove && FDataLink && AComponent == DataSource())
        SetDataSource(nullptr);
}

// Switches options and undoes what the new set no longer allows: selected records go when
// dgMultiSelect is dropped, and the editor closes when editing is off or whole rows are selected.
// The base grid's options are set before the layout runs.
void TCustomDBGrid::SetOptions(TDBGridOptions Value)
{
    if (Value == FOptions)
        return;
    const TDBGridOptions old = FOptions;
    FOptions = Value;
    if (old.Contains(dgMultiSelect) && !Value.Contains(dgMultiSelect))
        FBookmarks->Clear();
    if (!Value.Contains(dgEditing) || Value.Contains(dgRowSelect))
        HideEditor();
    ApplyOptions();
    LayoutChanged();
}

// Translates FOptions into the base grid's options. The set is built from empty each time, so an
// option that was switched off disappears from the base grid too.
void TCustomDBGrid::ApplyOptions()
{
    TGridOptions options;
    if (FOptions.Contains(dgColLines))
        options << goFixedVertLine << goVertLine;
    if (FOptions.Contains(dgRowLines))
        options << goFixedHorzLine << goHorzLine;
    if (FOptions.Contains(dgColumnResize))
        options << goColSizing << goColMoving;
    if (FOptions.Contains(dgEditing))
        options << goEditing;
    if (FOptions.Contains(dgAlwaysShowEditor))
        options << goAlwaysShowEditor;
    if (FOptions.Contains(dgTabs))
        options << goTabs;
    // The focused cell is highlighted like a selected one; DrawCell adds its focus rectangle.
    if (FOptions.Contains(dgRowSelect))
        options << goRowSelect;
    else
        options << goDrawFocusSelected;
    if (FOptions.Contains(dgTitleClick))
        options << goFixedColClick;
    // The inherited setter is called on purpose: this class's own SetOptions takes the data grid's
    // options and calls this method.
    Inherited::SetOptions(options);
}

void TCustomDBGrid::SetReadOnly(bool Value)
{
    if (FReadOnly == Value)
        return;
    FReadOnly = Value;
    if (Value)
        HideEditor();
    Invalidate();
}

void TCustomDBGrid::SetTitleFont(const TFont& Value)
{
    FTitleFont->Assign(Value);
}

void TCustomDBGrid::TitleFontChanged()
{
    // Titles with a font of their own ignore the refresh. The layout that follows measures the
    // title row again.
    for (int i = 0; FColumns && i < FColumns->Count(); ++i)
        FColumns->Items(i)->Title()->RefreshDefaultFont();
    LayoutChanged();
}

void TCustomDBGrid::CMFontChanged(TMessage& Message)
{
    Inherited::CMFontChanged(Message);
    // Columns with an assigned font keep it; the others take the new one before the layout derives
    // row height and default widths from it.
    for (int i = 0; FColumns && i < FColumns->Count(); ++i)
        FColumns->Items(i)->RefreshDefaultFont();
    LayoutChanged();
}

// Turns the raw grid column into a column index: with the indicator shown, raw column 3 is index
// 2. Gives -1 when no column lies there, as in a grid without columns, which still keeps one blank
// data column.
int TCustomDBGrid::SelectedIndex() const
{
    const int index = Col() - FIndicatorOffset;
    return index >= 0 && index < Columns()->Count() ? index : -1;
}

void TCustomDBGrid::SetSelectedIndex(int Value)
{
    if (Value < 0 || Value >= Columns()->Count())
        throw EListError(u"Column index " + IntToStr(Value) + u" out of bounds in " + Name());
    // Direction 0 means no skipping, so a hidden column can be selected this way.
    MoveCol(Value + FIndicatorOffset, 0);
}

TColumn* TCustomDBGrid::ColumnOf(int ACol) const
{
    const int index = ACol - FIndicatorOffset;
    return index >= 0 && index < Columns()->Count() ? Columns()->Items(index) : nullptr;
}

TField* TCustomDBGrid::SelectedField() const
{
    TColumn* column = ColumnOf(Col());
    return column ? column->Field() : nullptr;
}

// Moves to the first column showing the field; nullptr or a field without a column leaves the
// selection alone.
void TCustomDBGrid::SetSelectedField(TField* Value)
{
    if (!Value)
        return;
    for (int i = 0; i < Columns()->Count(); ++i) {
        if (Columns()->Items(i)->Field() == Value) {
            MoveCol(i + FIndicatorOffset, 0);
            return;
        }
    }
}

// Unlike SetSelectedField, tells whether a column was found, and takes the keyboard focus when the
// grid can have it. The column is selected even when it cannot.
bool TCustomDBGrid::FocusField(TField* Field)
{
    for (int i = 0; i < Columns()->Count(); ++i) {
        if (Columns()->Items(i)->Field() == Field) {
            MoveCol(i + FIndicatorOffset, 0);
            if (CanFocus())
                SetFocus();
            return true;
        }
    }
    return false;
}

namespace {

// One off-screen canvas measures text for every grid, in the font it is given.
TCanvas* MeasuringCanvas(const TFont& AFont)
{
    // Shared by all callers and left with the last font given, so measure right after the call and
    // do not keep the canvas for later.
    static TBitmap measure;
    measure.Canvas()->Font()->Assign(AFont);
    return measure.Canvas();
}

int LineHeightOf(const TFont& AFont)
{
    // A tall capital and a letter with a descender together span the height of a line.
    return MeasuringCanvas(AFont)->TextHeight(u"Wg");
}

} // namespace

int TCustomDBGrid::TextWidthOf(const TFont& AFont, const String& Text) const
{
    return MeasuringCanvas(AFont)->TextWidth(Text);
}

// Text height plus 3 pixels, plus the grid line when rows have lines: 16 pixels of text and a line
// of 1 give 20.
int TCustomDBGrid::DataRowHeight() const
{
    const int lines = FOptions.Contains(dgRowLines) ? GridLineWidth() : 0;
    return LineHeightOf(*Font()) + 3 + lines;
}

int TCustomDBGrid::TitleRowHeight() const
{
    int height = LineHeightOf(*FTitleFont);
    // One row serves all titles, so the tallest title font decides: 16 for the grid's font and 20
    // for one column's own give 20, before margin and line.
    for (int i = 0; FColumns && i < FColumns->Count(); ++i)
        height = std::max(height, LineHeightOf(*FColumns->Items(i)->Title()->Font()));
    const int lines = FOptions.Contains(dgRowLines) ? GridLineWidth() : 0;
    return height + 3 + lines;
}

// ---- layout -------------------------------------------------------------------------------

void TCustomDBGrid::SetRowAndColCounts(int Cols, int FixedColsValue, int Rows, int FixedRowsValue)
{
    // Fixed counts must stay below the counts at every step.
    if (FixedColsValue < ColCount()) {
        // Fixed count first: going from two columns with one fixed to a single unfixed one,
        // shrinking first would leave one column that is also fixed.
        SetFixedCols(FixedColsValue);
        SetColCount(Cols);
    } else {
        // Total first: from one column to two with one fixed, the second column has to exist
        // before the first can be fixed.
        SetColCount(Cols);
        SetFixedCols(FixedColsValue);
    }
    if (FixedRowsValue < RowCount()) {
        SetFixedRows(FixedRowsValue);
        SetRowCount(Rows);
    } else {
        SetRowCount(Rows);
        SetFixedRows(FixedRowsValue);
    }
}

void TCustomDBGrid::LayoutChanged()
{
    InternalLayout();
}

// Rebuilds the whole layout from options, columns and link: offsets, default columns, heights,
// counts, widths, then the rows and the current one. The order matters, as later steps read what
// earlier ones set. Calls while loading are dropped, and Loaded makes up for them.
void TCustomDBGrid::InternalLayout()
{
    if (FInLayout || FDestroying || ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying))
        return;
    // While set, the handlers for changed columns, widths and heights, and the layout itself,
    // ignore the echoes of the changes made below.
    FInLayout = true;
    ++FLayoutLock;
    TScopeGuard done([this] {
        --FLayoutLock;
        FInLayout = false;
    });
    // Both offsets come first: raw column and row numbers in the rest of the layout are counted
    // from them.
    FIndicatorOffset = FOptions.Contains(dgIndicator) ? 1 : 0;
    FTitleOffset = FOptions.Contains(dgTitles) ? 1 : 0;
    TDBGridColumns* columns = Columns();
    if (!FDataLink->Active())
        columns->ForgetFields();
    if (columns->State() == csDefault) {
        // Default columns are rebuilt only when the fields changed, so changes made to them
        // while the fields stay hold.
        if (!FDataLink->Active())
            columns->Clear();
        else if (!columns->MatchesFields(FDataLink->DataSet()))
            columns->RebuildColumns();
    }
    SetDefaultRowHeight(DataRowHeight());
    // At least one data column remains even with no columns, so the grid always has a cell to
    // stand on.
    const int cols = FIndicatorOffset + std::max(1, columns->Count());
    // The present row count is kept when it leaves room for a data row under the title;
    // UpdateRowCount below sets the real number.
    SetRowAndColCounts(cols, FIndicatorOffset, RowCount() > FTitleOffset ? RowCount() : FTitleOffset + 1, FTitleOffset);
    if (FTitleOffset > 0)
        SetRowHeights(0, TitleRowHeight());
    SetColumnAttributes();
    // Switching the indicator on can leave the current cell in what is now the fixed column, so it
    // moves to the first data column.
    if (Col() < FIndicatorOffset && ColCount() > FIndicatorOffset)
        SetCol(FIndicatorOffset);
    // Comes after the row heights, from which it works out how many records fit, and before
    // UpdateActive, which needs those rows to exist.
    UpdateRowCount();
    UpdateActive();
    InvalidateEditor();
    Invalidate();
}

// Scales by M / D what was set explicitly; a width of 100 at 3 / 2 becomes 150. Values that follow
// the grid or field are skipped: they adapt by themselves, and writing them would mark them as
// assigned.
void TCustomDBGrid::ChangeScale(int M, int D)
{
    ++FLayoutLock;
    {
        // The inner block ends here so that the lock is released before the single layout at the
        // end.
        TScopeGuard unlock([this] { --FLayoutLock; });
        Inherited::ChangeScale(M, D);
        FTitleFont->SetHeight(MulDiv(FTitleFont->Height(), M, D));
        TDBGridColumns* columns = Columns();
        for (int i = 0; i < columns->Count(); ++i) {
            TColumn* column = columns->Items(i);
            const TColumnValues assigned = column->AssignedValues();
            if (assigned.Contains(cvWidth))
                column->SetWidth(MulDiv(column->Width(), M, D));
            if (assigned.Contains(cvFont))
                column->Font()->SetHeight(MulDiv(column->Font()->Height(), M, D));
            if (assigned.Contains(cvTitleFont))
                column->Title()->Font()->SetHeight(MulDiv(column->Title()->Font()->Height(), M, D));
        }
    }
    LayoutChanged();
}

void TCustomDBGrid::SetColumnAttributes()
{
    TDBGridColumns* columns = Columns();
    for (int i = 0; i < columns->Count() && i + FIndicatorOffset < ColCount(); ++i) {
        TColumn* column = columns->Items(i);
        // A hidden column keeps its place with width 0, so raw numbers and column indexes still
        // differ only by the indicator offset.
        SetColWidths(i + FIndicatorOffset, column->Showing() ? column->Width() : 0);
    }
    if (FOptions.Contains(dgIndicator))
        SetColWidths(0, ScaleValue(IndicatorWidth));
}

// Applies one column's change without a full layout: its width, its cells, and the editor if it is
// the current column.
void TCustomDBGrid::ColumnChanged(TColumn* Column)
{
    if (FInLayout || FDestroying || ComponentState().Contains(csLoading))
        return;
    // A column just added may lie beyond the grid's present column count; it gets its width when
    // the layout next runs.
    const int raw = Column->Index() + FIndicatorOffset;
    if (raw >= ColCount())
        return;
    {
        ++FLayoutLock;
        // Keeps ColWidthsChanged from taking this width for one sized by the user and storing it
        // in the column.
        FInLayout = true;
        TScopeGuard done([this] {
            FInLayout = false;
            --FLayoutLock;
        });
        SetColWidths(raw, Column->Showing() ? Column->Width() : 0);
    }
    InvalidateCol(raw);
    if (raw == Col())
        InvalidateEditor();
}

void TCustomDBGrid::ColWidthsChanged()
{
    // A width sized by the user becomes the column's own; widths set by the layout do not.
    if (FColumns && !FInLayout && !FDestroying && !ComponentState().Contains(csLoading)) {
        // SetWidth reports back as a column change; with the flag up, ColumnChanged and the layout
        // return at once.
        FInLayout = true;
        TScopeGuard done([this] { FInLayout = false; });
        TDBGridColumns* columns = Columns();
        for (int i = 0; i < columns->Count() && i + FIndicatorOffset < ColCount(); ++i) {
            TColumn* column = columns->Items(i);
            const int width = ColWidths(i + FIndicatorOffset);
            // Hidden columns are passed over, or their 0 would replace the real width. Unchanged
            // widths are too, so a column that follows its default goes on doing so.
            if (column->Showing() && width != column->Width())
                column->SetWidth(width);
        }
    }
    Inherited::ColWidthsChanged();
}

void TCustomDBGrid::RowHeightsChanged()
{
    Inherited::RowHeightsChanged();
    // During a layout nothing is done here, since InternalLayout updates the rows itself once all
    // heights are set.
    if (FInLayout || FDestroying || !FDataLink->Active())
        return;
    UpdateRowCount();
    UpdateActive();
    UpdateScrollBar();
}

bool TCustomDBGrid::BeginColumnDrag(int& Origin, int& Destination, const TPoint& MousePt)
{
    // The indicator column is no data column and cannot be dragged.
    if (!FOptions.Contains(dgColumnResize) || Origin < FIndicatorOffset)
        return false;
    return Inherited::BeginColumnDrag(Origin, Destination, MousePt);
}

void TCustomDBGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    // Raw positions become column indexes: with the indicator shown, a move from 3 to 1 takes
    // column 2 to place 0. The event receives these indexes too.
    const int from = FromIndex - FIndicatorOffset;
    const int to = ToIndex - FIndicatorOffset;
    TDBGridColumns* columns = Columns();
    if (from >= 0 && to >= 0 && from < columns->Count() && to < columns->Count()) {
        // Moving a default column declares the columns as they are now.
        columns->SetState(csCustomized);
        columns->Items(from)->SetIndex(to);
    }
    Inherited::ColumnMoved(FromIndex, ToIndex);
    if (OnColumnMoved)
        OnColumnMoved(this, from, to);
}

// Counts the whole data rows that fit under the title. With 200 pixels of height, a title of 23,
// rows of 19 and lines of 1, 176 remain for steps of 20, which gives 8. The answer is at least 1,
// even for a window too small for one row.
int TCustomDBGrid::ComputeVisibleRows() const
{
    int available = ClientHeight();
    if (FTitleOffset > 0 && RowCount() > 0)
        available -= RowHeights(0) + (FOptions.Contains(dgRowLines) ? GridLineWidth() : 0);
    const int row = DefaultRowHeight() + (FOptions.Contains(dgRowLines) ? GridLineWidth() : 0);
    return row > 0 ? std::max(1, available / row) : 1;
}

// Fits the link's record window to the height of the grid, then gives the grid one row for each
// record in that window. An inactive link or an empty data set leaves one blank row.
void TCustomDBGrid::UpdateRowCount()
{
    // Changing the buffer or the counts can lead back here; the inner call returns and the outer
    // one finishes the work.
    if (FUpdatingRows)
        return;
    FUpdatingRows = true;
    TScopeGuard done([this] { FUpdatingRows = false; });
    if (!FDataLink->Active()) {
        SetRowAndColCounts(ColCount(), FixedCols(), FTitleOffset + 1, FTitleOffset);
        return;
    }
    // Set before RecordCount is read, as the number of records held depends on the buffer's size.
    FDataLink->SetBufferCount(ComputeVisibleRows());
    const int rows = FTitleOffset + std::max(1, FDataLink->RecordCount());
    SetRowAndColCounts(ColCount(), FixedCols(), rows, FTitleOffset);
    // Records scroll through the link's window and not through the grid's rows, so the first data
    // row stays on top.
    if (TopRow() != FTitleOffset && FTitleOffset < RowCount())
        SetTopRow(FTitleOffset);
}

// Puts the grid's current row on the link's active record: record 3 of the window is row 4 below a
// title. A row past the present count is left for the next update.
void TCustomDBGrid::UpdateActive()
{
    if (!FDataLink->Active())
        return;
    const int row = FTitleOffset + std::max(0, FDataLink->ActiveRecord());
    if (row != Row() && row < RowCount())
        MoveColRow(Col(), row, true, false);
}

// ---- data link notices ----------------------------------------------------------------------

void TCustomDBGrid::LinkActive(bool Value)
{
    if (FDestroying)
        return;
    // The editor closes before the layout, while the columns it belongs to still stand.
    if (!Value)
        HideEditor();
    FBookmarks->LinkActive(Value);
    FSelectionAnchor = {};
    LayoutChanged();
    UpdateScrollBar();
    // Only after the layout are the columns and rows there that the editor needs.
    if (Value && FOptions.Contains(dgAlwaysShowEditor))
        ShowEditor();
    NotifyChange(TGridChange::Reread);
}

// Brings selection, rows, current row and scroll bar up to date and repaints. Inside a layout
// those steps are skipped, because the layout ends with its own, but the change is still
// announced.
void TCustomDBGrid::DataChanged()
{
    if (FDestroying)
        return;
    if (!FInLayout) {
        FBookmarks->DataChanged();
        UpdateRowCount();
        UpdateActive();
        UpdateScrollBar();
        InvalidateEditor();
        Invalidate();
    }
    NotifyChange(TGridChange::CellsChanged);
}

void TCustomDBGrid::EditingChanged()
{
    // Only the indicator cell is repainted for a change of editing state.
    if (FOptions.Contains(dgIndicator) && Row() < RowCount())
        InvalidateCell(0, Row());
}

void TCustomDBGrid::RecordChanged(TField* Field)
{
    if (Row() < RowCount())
        InvalidateRow(Row());
    // A lookup or calculated field changes with the fields it is made from: its editor then
    // shows the new value too.
    TField* selected = SelectedField();
    // No field given means that the whole record may have changed, so the editor is refreshed
    // whatever it shows.
    if (!Field || Field == selected || (selected && selected->FieldKind() != fkData))
        InvalidateEditor();
    NotifyChange(TGridChange::CellsChanged);
}

void TCustomDBGrid::UpdateData()
{
    if (EditorMode())
        UpdateText();
}

// Follows a move of the active record. Distance tells whether the window took in other records: 0
// needs at most two rows repainted, anything else the whole grid.
void TCustomDBGrid::Scroll(int Distance)
{
    // The window may hold more records than the grid has rows; without the recount the test below
    // would refuse the move.
    if (FDataLink->ActiveRecord() >= RowCount() - FTitleOffset)
        UpdateRowCount();
    // Taken before the move, as the row left behind has to be repainted as well.
    const int before = Row();
    const int row = FTitleOffset + FDataLink->ActiveRecord();
    if (row != Row() && row < RowCount()) {
        if (!FOptions.Contains(dgAlwaysShowEditor))
            HideEditor();
        MoveColRow(Col(), row, true, false);
        InvalidateEditor();
    }
    if (Distance == 0) {
        // The window kept its records: only the row left and the row reached look different,
        // and of them only the indicators (the focus cells MoveColRow has repainted).
        for (int r : {before, Row()}) {
            if (r < FTitleOffset || r >= RowCount())
                continue;
            if (CurrentRecordPaintsRow())
                InvalidateRow(r);
            else if (FIndicatorOffset > 0)
                InvalidateCell(0, r);
        }
    } else {
        Invalidate();
    }
    UpdateScrollBar();
    // The current record may have changed while the grid's current row stayed.
    NotifyChange(TGridChange::CurrentMoved);
}

// Whether the current record changes the look of its entire row: row selection highlights it, and
// a drawing handler may paint it differently. Otherwise the indicator cell is enough.
bool TCustomDBGrid::CurrentRecordPaintsRow() const
{
    return FOptions.Contains(dgRowSelect) || static_cast<bool>(OnDrawColumnCell);
}

void TCustomDBGrid::InvalidateCurrentRow()
{
    TDataSet* set = LinkedDataSet();
    // Bulk changes with the controls disabled repaint once when they are enabled again.
    if (set && set->ControlsDisabled())
        return;
    if (Row() >= FTitleOffset && Row() < RowCount())
        InvalidateRow(Row());
}

void TCustomDBGrid::Loaded()
{
    Inherited::Loaded();
    // Runs after the inherited call because InternalLayout does nothing while csLoading is set.
    LayoutChanged();
}

void TCustomDBGrid::CreateWnd()
{
    Inherited::CreateWnd();
    // With the window made, the client height tells how many records fit.
    UpdateRowCount();
    UpdateActive();
    UpdateScrollBar();
}

void TCustomDBGrid::WndProc(TMessage& Message)
{
    // Moves still held back are told before any message is handled, so painting, keys and clicks
    // find the grid on the data set's real current record.
    if (TDataSet* set = LinkedDataSet())
        set->TellHeldMoves();
    Inherited::WndProc(Message);
}

void TCustomDBGrid::WMSize(TWMSize& Message)
{
    // The inherited handler goes first; the row count below is worked out from the new client
    // height.
    Inherited::WMSize(Message);
    UpdateRowCount();
    UpdateActive();
    UpdateScrollBar();
    Invalidate();
}

// ---- current column -------------------------------------------------------------------------

void TCustomDBGrid::ColEnter()
{
    if (OnColEnter)
        OnColEnter(this);
}

void TCustomDBGrid::ColExit()
{
    if (OnColExit)
        OnColExit(this);
}

// Moves to a raw column, clamped to the data columns. Direction 1 or -1 says which way to look
// past hidden ones: with raw column 3 hidden, 1 leads on to 4. Direction 0 takes the column as
// given.
void TCustomDBGrid::MoveCol(int RawCol, int Direction)
{
    const int first = FIndicatorOffset;
    const int last = ColCount() - 1;
    if (last < first)
        return;
    RawCol = std::clamp(RawCol, first, last);
    // Hidden columns are no stops; when none is left that way, stay.
    if (Direction != 0) {
        int probe = RawCol;
        while (probe >= first && probe <= last && ColumnOf(probe) && !ColumnOf(probe)->Showing())
            probe += Direction;
        if (probe < first || probe > last)
            return;
        RawCol = probe;
    }
    if (RawCol == Col())
        return;
    // A handler of OnColExit may move the column itself; the flag keeps that inner move from
    // raising the event again. If the handler throws, the grid stays where it was.
    if (!FInColExit) {
        FInColExit = true;
        TScopeGuard done([this] { FInColExit = false; });
        ColExit();
    }
    const int old = Col();
    MoveColRow(RawCol, Row(), true, true);
    // Compared with the old column because the move may not have happened; only a real change
    // counts as entering.
    if (Col() != old)
        ColEnter();
}

void TCustomDBGrid::TitleClick(TColumn* Column)
{
    if (OnTitleClick)
        OnTitleClick(Column);
}

void TCustomDBGrid::CellClick(TColumn* Column)
{
    if (OnCellClick)
        OnCellClick(Column);
}

void TCustomDBGrid::FixedCellClick(int ACol, int ARow)
{
    Inherited::FixedCellClick(ACol, ARow);
    if (ARow < FTitleOffset && FOptions.Contains(dgTitleClick)) {
        // ColumnOf gives nullptr over the indicator, so a click in that corner is no title click.
        if (TColumn* column = ColumnOf(ACol))
            TitleClick(column);
    }
}
