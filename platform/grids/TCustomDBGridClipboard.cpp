// Copying records as text: the ticked records (or the current one) with the texts their cells
// show, tab-separated, for pasting into a spreadsheet or an editor.

#include "TCustomDBGrid.h"

#include "ScopeGuard.h"
#include "TBookmarkList.h"
#include "TColumn.h"
#include "TDataSet.h"
#include "TField.h"

#include <vector>

namespace {

// Spreadsheets read a tab, a line break or a quote inside a cell when the cell is quoted and
// its quotes doubled.
void AppendCell(String& Text, const String& Cell)
{
    if (Cell.find_first_of(u"\t\r\n\"") == String::npos) {
        Text += Cell;
        return;
    }
    Text += u'"';
    for (const char16_t c : Cell) {
        if (c == u'"')
            Text += u'"';
        Text += c;
    }
    Text += u'"';
}

} // namespace

String TCustomDBGrid::ColumnCellText(TColumn* Column)
{
    TField* field = Column->Field();
    return field ? field->DisplayText() : String();
}

String TCustomDBGrid::RecordsAsText()
{
    std::vector<TColumn*> columns;
    for (int i = 0; i < Columns()->Count(); ++i)
        if (TColumn* column = Columns()->Items(i); column->Visible())
            columns.push_back(column);
    String text;
    const auto appendLine = [&](auto CellOf) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i)
                text += u'\t';
            AppendCell(text, CellOf(columns[i]));
        }
        text += u'\n';
    };
    appendLine([](TColumn* Column) { return Column->Title()->Caption(); });

    TDataSet* set = FDataLink->Active() ? FDataLink->DataSet() : nullptr;
    if (!set || set->IsEmpty())
        return text;
    const auto appendRecord = [&] { appendLine([this](TColumn* Column) { return ColumnCellText(Column); }); };
    if (FBookmarks->Count() == 0 || set->State() != dsBrowse) {
        appendRecord();
        return text;
    }
    const TBookmark current = set->GetBookmark();
    set->DisableControls();
    TScopeGuard back([&] {
        set->GotoBookmark(current);
        set->EnableControls();
    });
    for (int i = 0; i < FBookmarks->Count(); ++i) {
        // A ticked record another user deleted is left out.
        if (!set->BookmarkValid(FBookmarks->Items(i)))
            continue;
        set->GotoBookmark(FBookmarks->Items(i));
        appendRecord();
    }
    return text;
}
