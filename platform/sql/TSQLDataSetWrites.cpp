// TSQLDataSet: writes. Edit notes the row as read (EngineEditing); a post or delete is one
// statement on the key and on the values read, in a transaction: an UPDATE sets only the
// columns the user changed and only while they hold what was read, a DELETE only while the
// row is as shown. When it changes nothing, Conflict says why and nothing is left half-done.

#include "TSQLDataSet.h"

#include "TSQLDataSetEngine.h"

long long TSQLDataSet::EnginePost(long long Pos, long long, const std::vector<TFieldValue>& Values)
{
    TEngine& e = *FEngine;
    if (e.Table.empty())
        DatabaseError(u"The rows of a query cannot be changed: open the table to edit them");
    std::vector<TFieldValue> params;
    std::string sql;
    std::optional<TFieldValue> oldKey;
    std::vector<std::size_t> checked;
    const std::string keyColumn = e.Columns[static_cast<std::size_t>(e.KeyIndex)];
    if (Pos < 0) {
        std::string names, marks;
        for (std::size_t i = 0; i < e.Columns.size(); ++i) {
            // A key left empty is the engine's to number (an integer primary key, a serial).
            if (static_cast<int>(i) == e.KeyIndex && IsNullValue(Values[i]))
                continue;
            params.push_back(ToEngine(Values[i], e.Types[i]));
            names += (names.empty() ? "" : ", ") + e.Columns[i];
            marks += (marks.empty() ? "" : ", ") + e.P(static_cast<int>(params.size()));
        }
        sql = names.empty() ? "INSERT INTO " + e.Table + " DEFAULT VALUES RETURNING " + keyColumn
                            : "INSERT INTO " + e.Table + " (" + names + ") VALUES (" + marks + ") RETURNING " + keyColumn;
    } else {
        if (!e.Editing) {
            e.Ensure(Pos);
            e.Editing = e.Window.At(Pos);
        }
        const TSqlFetchedRow& read = *e.Editing;
        // Only what the user changed: a column rewritten from what was read could lose what
        // the field cannot hold exactly (digits, fractions of a second, bytes).
        std::string sets;
        for (std::size_t i = 0; i < e.Columns.size(); ++i) {
            if (!FieldChanged(static_cast<int>(i)) || Values[i] == read.Values[i])
                continue;
            TFieldValue value = ToEngine(Values[i], e.Types[i]);
            if (auto* text = std::get_if<String>(&value); text && (e.Types[i] == ftDateTime || e.Types[i] == ftTime))
                *text += TimeZoneOf(read.Raw[i]);
            params.push_back(std::move(value));
            sets += (sets.empty() ? "" : ", ") + e.Columns[i] + " = " + e.P(static_cast<int>(params.size()));
        }
        if (sets.empty()) {
            e.Editing.reset();
            return Pos;
        }
        oldKey = read.Key;
        // The changed columns must still hold what was read: another user's change in between
        // is refused, not overwritten.
        for (std::size_t i = 0; i < e.Columns.size(); ++i)
            if (FieldChanged(static_cast<int>(i)) && !(Values[i] == read.Values[i]) && static_cast<int>(i) != e.KeyIndex)
                checked.push_back(i);
        sql = "UPDATE " + e.Table + " SET " + sets + " WHERE " + e.StillAsRead(read, checked, params) + " RETURNING " + keyColumn;
    }
    std::vector<TSqlRow> returned;
    e.Driver->Begin();
    try {
        returned = e.Driver->Query(sql, params);
        if (returned.empty() && Pos < 0)
            DatabaseError(u"The engine answered no key for the new record in '" + FTableName + u"'");
        if (returned.empty())
            throw e.Conflict(*e.Editing, checked, u"written");
        e.Driver->Commit();
    } catch (...) {
        e.Driver->Rollback();
        throw;
    }
    e.Editing.reset();
    const TFieldValue key = returned[0].at(0); // as the engine has it, as the window keeps keys
    if (Pos < 0)
        ++e.Count;
    e.Window.Clear();
    e.Located.reset();
    if (!e.Sort.empty()) {
        e.RowsMoved(); // any edit may move the row among the sorted ones
    } else if (!oldKey || CompareKeys(*oldKey, key) != 0) {
        if (oldKey)
            e.Anchors.Deleted(*oldKey);
        e.Anchors.Inserted(key);
    }
    return e.PositionOfKey(key);
}

void TSQLDataSet::EngineEditing(long long Pos)
{
    TEngine& e = *FEngine;
    e.Ensure(Pos);
    if (!e.Window.At(Pos).KeyValid)
        DatabaseError(u"This record is read-only: " + e.KeyProblem(e.Window.At(Pos)));
    e.Editing = e.Window.At(Pos);
}

void TSQLDataSet::EngineDelete(long long Pos)
{
    TEngine& e = *FEngine;
    if (e.Table.empty())
        DatabaseError(u"The rows of a query cannot be deleted: open the table to delete them");
    e.Ensure(Pos);
    const TSqlFetchedRow read = e.Window.At(Pos);
    if (!read.KeyValid)
        DatabaseError(u"This record cannot be deleted: " + e.KeyProblem(read));
    const TFieldValue key = read.Key;
    // Only the record as it was shown: a row another user changed meanwhile stays.
    std::vector<std::size_t> checked;
    for (std::size_t i = 0; i < e.Columns.size(); ++i)
        if (static_cast<int>(i) != e.KeyIndex && e.Types[i] != ftMemo)
            checked.push_back(i);
    std::vector<TFieldValue> params;
    const std::string where = e.StillAsRead(read, checked, params);
    e.Driver->Begin();
    try {
        if (e.Driver->Execute("DELETE FROM " + e.Table + " WHERE " + where, params) == 0)
            throw e.Conflict(read, checked, u"deleted");
        e.Driver->Commit();
    } catch (...) {
        e.Driver->Rollback();
        throw;
    }
    e.Count = std::max<long long>(0, e.Count - 1);
    e.Window.Clear();
    e.Located.reset();
    if (!e.Sort.empty())
        e.RowsMoved();
    else
        e.Anchors.Deleted(key);
}
