// org.a11y.atspi.Table and org.a11y.atspi.TableCell: a grid's records as rows. Cells are also
// counted by index, row * NColumns + column.

#include "AtspiCall.h"

#include <algorithm>

namespace atspi {

namespace {

// The call's object must have a table, because the pointer is dereferenced as it comes. The
// handlers in TableVtable lean on this, so serve that vtable only for objects whose Table() is not
// null.
TAccessibleTable& TableOf(TCall& C) { return *C.Object->Table(); }

int GetNRows(sd_bus*, const char* Path, const char*, const char*, sd_bus_message* Reply, void* U, sd_bus_error* E)
{
    // The row count goes through ClampToInt because the "i" signature carries 32 bits, so a larger
    // count is cut to what fits instead of wrapping.
    return AppendProperty(Path, U, E, Reply, "i", [](TCall& C) { return ClampToInt(TableOf(C).RowCount()); });
}
int GetNColumns(sd_bus*, const char* Path, const char*, const char*, sd_bus_message* Reply, void* U, sd_bus_error* E)
{
    return AppendProperty(Path, U, E, Reply, "i", [](TCall& C) { return TableOf(C).ColumnCount(); });
}
// Counts by asking for the whole list of selected rows and taking its size. GetSelectedRows
// answers from the same call, so the number and the list agree.
int GetNSelectedRows(sd_bus*, const char* Path, const char*, const char*, sd_bus_message* Reply, void* U, sd_bus_error* E)
{
    return AppendProperty(Path, U, E, Reply, "i", [](TCall& C) { return ClampToInt(static_cast<long long>(TableOf(C).SelectedRows().size())); });
}
// Needs neither the path nor the object. As NSelectedColumns it has to agree with TableNoColumns
// and TableNo, which also say that no column is selected.
int GetZero(sd_bus*, const char*, const char*, const char*, sd_bus_message* Reply, void*, sd_bus_error*)
{
    return sd_bus_message_append(Reply, "i", 0);
}
// Every cell covers one row and one column; the same 1 is written out in TableExtentsAtIndex and
// GetRowColumnSpan, so change them together.
int GetOne(sd_bus*, const char*, const char*, const char*, sd_bus_message* Reply, void*, sd_bus_error*)
{
    return sd_bus_message_append(Reply, "i", 1);
}
// A reference is a pair of bus name and object path. Caption and Summary pair our own unique name
// with the null path.
int GetNullRef(sd_bus*, const char*, const char*, const char*, sd_bus_message* Reply, void* U, sd_bus_error*)
{
    return sd_bus_message_append(Reply, "(so)", BridgeOf(U).UniqueName().c_str(), AtspiNullPath);
}

// Calls that name a cell by row and column, or by its index.
template <typename F>
int AtCell(sd_bus_message* M, void* U, sd_bus_error* E, F Work)
{
    // Row and column reach Work as the caller sent them; no range is checked here.
    return WithArgs<int, int>(M, U, E, "ii", Work);
}
template <typename F>
int AtIndex(sd_bus_message* M, void* U, sd_bus_error* E, F Work)
{
    // Undoes TableIndexAt: with 4 columns, index 11 becomes row 11 / 4 = 2 and column 11 % 4 = 3.
    return WithArgs<int>(M, U, E, "i", [&](TCall& C, int index) {
        // At least 1, since a table without columns would otherwise divide by zero. Index 5 then
        // gives row 5, column 0.
        const int columns = std::max(1, TableOf(C).ColumnCount());
        return Work(C, index / columns, index % columns);
    });
}

int TableCellAt(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return AtCell(M, U, E, [](TCall& C, int row, int column) { return ReplyRef(C, TableOf(C).CellAt(row, column)); });
}
int TableIndexAt(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return AtCell(M, U, E, [&](TCall& C, int row, int column) {
        // The row is widened before the multiplication, as row * columns can pass the int range:
        // 1,000,000 rows of 3,000 columns make 3,000,000,000. ClampToInt then limits the result.
        // Row 2, column 3 of 4 columns gives 2 * 4 + 3 = 11.
        return sd_bus_reply_method_return(M, "i", ClampToInt(static_cast<long long>(row) * TableOf(C).ColumnCount() + column));
    });
}
int TableRowAtIndex(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return AtIndex(M, U, E, [&](TCall&, int row, int) { return sd_bus_reply_method_return(M, "i", row); });
}
int TableColumnAtIndex(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return AtIndex(M, U, E, [&](TCall&, int, int column) { return sd_bus_reply_method_return(M, "i", column); });
}
int TableExtentsAtIndex(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return AtIndex(M, U, E, [&](TCall& C, int row, int column) {
        // The order is a fixed true, row, column, row span, column span, selected. With 4 columns,
        // index 11 answers true, 2, 3, 1, 1 and whether row 2 is selected.
        return sd_bus_reply_method_return(M, "biiiib", 1, row, column, 1, 1, TableOf(C).IsRowSelected(row) ? 1 : 0);
    });
}
int TableCellSelected(sd_bus_message* M, void* U, sd_bus_error* E)
{
    // Selection goes by whole rows, so the column is ignored and all cells of a row give the same
    // answer.
    return AtCell(M, U, E, [&](TCall& C, int row, int) { return sd_bus_reply_method_return(M, "b", TableOf(C).IsRowSelected(row) ? 1 : 0); });
}

int TableEmptyText(sd_bus_message* M, void*, sd_bus_error*) { return sd_bus_reply_method_return(M, "s", ""); }
int TableOne(sd_bus_message* M, void*, sd_bus_error*) { return sd_bus_reply_method_return(M, "i", 1); }
// Answers IsColumnSelected and also the requests to add or remove a column selection: those change
// nothing and report false.
int TableNo(sd_bus_message* M, void*, sd_bus_error*) { return sd_bus_reply_method_return(M, "b", 0); }
// In sd-bus the argument after "ai" is the number of elements, so this 0 sends an empty array, not
// an array holding a zero.
int TableNoColumns(sd_bus_message* M, void*, sd_bus_error*) { return sd_bus_reply_method_return(M, "ai", 0); }

int TableColumnDescription(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithArgs<int>(M, U, E, "i", [&](TCall& C, int column) {
        return sd_bus_reply_method_return(M, "s", Utf8(TableOf(C).ColumnName(column)).c_str());
    });
}
// Rows have no header object, so the row argument is not even read; the object is still looked up,
// because ReplyRef needs the call's context.
int TableRowHeader(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [](TCall& C) { return ReplyRef(C, nullptr); });
}
int TableColumnHeader(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithArgs<int>(M, U, E, "i", [](TCall& C, int column) { return ReplyRef(C, TableOf(C).ColumnHeader(column)); });
}
int TableSelectedRows(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        // The rows are copied into 32-bit integers because sd_bus_message_append_array takes one
        // block of memory laid out as the element type 'i'.
        std::vector<std::int32_t> rows;
        for (long long row : TableOf(C).SelectedRows())
            rows.push_back(ClampToInt(row));
        return Reply(M, [&](sd_bus_message* reply) {
            // The size is in bytes, not elements: 3 rows are 12 bytes.
            return sd_bus_message_append_array(reply, 'i', rows.data(), rows.size() * sizeof(std::int32_t));
        });
    });
}
int TableRowSelected(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithArgs<int>(M, U, E, "i", [&](TCall& C, int row) { return sd_bus_reply_method_return(M, "b", TableOf(C).IsRowSelected(row) ? 1 : 0); });
}
// Shared body of AddRowSelection and RemoveRowSelection, which differ only in Value. An sd-bus
// handler has no room for the extra parameter, hence the two wrappers below. The caller gets
// SelectRow's own result.
int TableSelectRow(sd_bus_message* M, void* U, sd_bus_error* E, bool Value)
{
    return WithArgs<int>(M, U, E, "i", [&](TCall& C, int row) { return sd_bus_reply_method_return(M, "b", TableOf(C).SelectRow(row, Value) ? 1 : 0); });
}
int TableAddRow(sd_bus_message* M, void* U, sd_bus_error* E) { return TableSelectRow(M, U, E, true); }
int TableRemoveRow(sd_bus_message* M, void* U, sd_bus_error* E) { return TableSelectRow(M, U, E, false); }

int GetCellPosition(sd_bus*, const char* Path, const char*, const char*, sd_bus_message* Reply, void* U, sd_bus_error* E)
{
    // Relies on TableCell() not being null, as do the other handlers of TableCellVtable that look
    // at the object.
    return WithProperty(Path, U, E, [&](TCall& C) {
        TAccessibleTableCell* cell = C.Object->TableCell();
        return sd_bus_message_append(Reply, "(ii)", ClampToInt(cell->Row()), cell->Column());
    });
}
int GetCellTable(sd_bus*, const char* Path, const char*, const char*, sd_bus_message* Reply, void* U, sd_bus_error* E)
{
    // Uses AppendRef and not ReplyRef, because a property getter adds to a message that sd-bus has
    // already begun.
    return WithProperty(Path, U, E, [&](TCall& C) { return AppendRef(Reply, C.Bridge, C.Object->TableCell()->Table()); });
}
int GetRowColumnSpan(sd_bus_message* M, void* U, sd_bus_error* E)
{
    return WithObject(M, U, E, [&](TCall& C) {
        TAccessibleTableCell* cell = C.Object->TableCell();
        // Four flat integers, not the "(ii)" pair of Position: a cell at row 2, column 3 answers
        // 2, 3, 1, 1.
        return sd_bus_reply_method_return(M, "iiii", ClampToInt(cell->Row()), cell->Column(), 1, 1);
    });
}

} // namespace

// The signatures here and the format strings in the handlers describe the same messages, so change
// both together. The property offset 0 hands the getters the registered user data unmoved, which
// BridgeOf depends on.
const sd_bus_vtable TableVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("NRows", "i", GetNRows, 0, 0),
    SD_BUS_PROPERTY("NColumns", "i", GetNColumns, 0, 0),
    SD_BUS_PROPERTY("Caption", "(so)", GetNullRef, 0, 0),
    SD_BUS_PROPERTY("Summary", "(so)", GetNullRef, 0, 0),
    SD_BUS_PROPERTY("NSelectedRows", "i", GetNSelectedRows, 0, 0),
    SD_BUS_PROPERTY("NSelectedColumns", "i", GetZero, 0, 0),
    SD_BUS_METHOD("GetAccessibleAt", "ii", "(so)", TableCellAt, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetIndexAt", "ii", "i", TableIndexAt, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetRowAtIndex", "i", "i", TableRowAtIndex, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetColumnAtIndex", "i", "i", TableColumnAtIndex, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetRowDescription", "i", "s", TableEmptyText, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetColumnDescription", "i", "s", TableColumnDescription, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetRowExtentAt", "ii", "i", TableOne, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetColumnExtentAt", "ii", "i", TableOne, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetRowHeader", "i", "(so)", TableRowHeader, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetColumnHeader", "i", "(so)", TableColumnHeader, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetSelectedRows", "", "ai", TableSelectedRows, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetSelectedColumns", "", "ai", TableNoColumns, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("IsRowSelected", "i", "b", TableRowSelected, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("IsColumnSelected", "i", "b", TableNo, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("IsSelected", "ii", "b", TableCellSelected, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("AddRowSelection", "i", "b", TableAddRow, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("AddColumnSelection", "i", "b", TableNo, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("RemoveRowSelection", "i", "b", TableRemoveRow, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("RemoveColumnSelection", "i", "b", TableNo, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetRowColumnExtentsAtIndex", "i", "biiiib", TableExtentsAtIndex, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

const sd_bus_vtable TableCellVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("ColumnSpan", "i", GetOne, 0, 0),
    SD_BUS_PROPERTY("Position", "(ii)", GetCellPosition, 0, 0),
    SD_BUS_PROPERTY("RowSpan", "i", GetOne, 0, 0),
    SD_BUS_PROPERTY("Table", "(so)", GetCellTable, 0, 0),
    SD_BUS_METHOD("GetRowColumnSpan", "", "iiii", GetRowColumnSpan, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

} // namespace atspi
