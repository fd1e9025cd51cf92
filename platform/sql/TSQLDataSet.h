#pragma once
// A data set over an SQL table or query, read through a window of rows instead of all at once.
//
// Opening reads the columns, the counts of rows and of NULL keys, and nothing else; the rows
// the links show (plus a look-ahead) are fetched a page at a time, in key order (or in
// IndexFieldNames' order and then the key's), by ranges: the page after the last fetched
// row's place in that order, or before the first. Only a jump far from
// every fetched row (SetRecNo, a scroll-bar thumb) asks the engine to skip rows by number,
// over the key alone, and from the nearest row whose place it learned (from fetches, skips,
// lookups, or LearnPlaces in idle time), not from an end. The count and the places are kept
// until Refresh.
//
// Bookmarks are key values, so a selection survives Refresh and a new query over the same
// table, and a deleted row's bookmark leads nowhere. Edits of a table become parameterised
// statements on the key, each in a transaction, that write the changed columns only and only
// while the row still holds what was read; a query's rows are read-only, and so is a row whose
// key is NULL or of another type than the key's (SQLite), which no bookmark can name. A value
// its field's type cannot hold (a date of "infinity", 1e300 in an integer column) is shown as
// the engine's text, and that cell takes no write.

#include "TDataSet.h"
#include "TickrowExport.h"

#include <memory>
#include <vector>

class TSQLConnection;
struct TSqlSortColumn;

class TICKROW_API TSQLDataSet : public TDataSet {
public:
    using Inherited = TDataSet;

    explicit TSQLDataSet(TComponent* AOwner);
    ~TSQLDataSet() override;

    // Not owned; opened on demand when the data set opens.
    TSQLConnection* Connection() const { return FConnection; }
    void SetConnection(TSQLConnection* Value);
    // Either a table (or view) name, shown and edited as it is ...
    const String& TableName() const { return FTableName; }
    void SetTableName(const String& Value);
    // ... or a SELECT, run as written, with KeyField naming one of its columns.
    const String& SQL() const { return FSQL; }
    void SetSQL(const String& Value);
    // The column that orders the rows and names them in bookmarks: a whole number or text, unique.
    // Empty: the table's primary key.
    const String& KeyField() const { return FKeyField; }
    void SetKeyField(const String& Value);
    // Rows fetched by one statement.
    int PageSize() const { return FPageSize; }
    void SetPageSize(int Value);
    // The order the rows show in: columns separated by ';', each followed by " DESC" to sort
    // it from the highest value down ("Salary DESC;LastName"), and then the key. Text sorts by
    // the database's collation; NULL is lower than every value. Empty: key order. Set while
    // open, the rows sort again and the current record stays current; a name of no column
    // raises EDatabaseError and changes nothing, and so does a table with NULL keys.
    const String& IndexFieldNames() const { return FIndexFieldNames; }
    void SetIndexFieldNames(const String& Value);

    const TFieldDefs& FieldDefs() const override;
    bool CanModify() const override;
    bool IsSequenced() const override { return true; }
    int CompareBookmarks(const TBookmark& A, const TBookmark& B) const override;
    String NoBookmarkReason() const override;

    // How many rows the engine has handed over since opening; tests read it to see that
    // browsing fetches a window, not the table.
    long long RowsFetched() const;

    // One bounded step of learning where the rows are: one statement that skips a stride of
    // rows over the key's index. Answers whether more is left; once it answered false (until
    // Refresh or reopening) every far jump skips a stride at most. For idle time: each step
    // is short, and nothing is left to do once it is done. False while closed.
    bool LearnPlaces();

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void InternalRefresh() override;
    void CreateFields() override;
    long long EngineRecordCount() const override;
    TFieldValue EngineValue(long long Pos, int FieldIndex) const override;
    TBookmark EngineBookmark(long long Pos) const override;
    long long EnginePositionOf(const TBookmark& Bookmark) const override;
    long long EnginePost(long long Pos, long long InsertAt, const std::vector<TFieldValue>& Values) override;
    void EngineDelete(long long Pos) override;
    void EngineEditing(long long Pos) override;
    String EngineReadOnlyReason(long long Pos, int FieldIndex) const override;
    // Bookmarks are key values: they name the same rows whenever the same table or query of
    // the same database opens again with the same key.
    std::string EngineBookmarkIdentity() const override;
    long long EngineFind(const std::vector<int>& FieldIndexes, const std::vector<TFieldValue>& Values, TLocateOptions Options) const override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    struct TEngine;
    struct TKeyCodec;
    void CheckInactive(const char16_t* What) const;
    // The columns of an IndexFieldNames text; EDatabaseError for a name of no column.
    static std::vector<TSqlSortColumn> SortOrder(const TEngine& Engine, const TFieldDefs& Defs, const String& Names);

    TSQLConnection* FConnection = nullptr;
    String FTableName;
    String FSQL;
    String FKeyField;
    int FPageSize = 200;
    String FIndexFieldNames;
    TFieldDefs FFieldDefs;
    std::unique_ptr<TEngine> FEngine;
    // Outlives the engine, so that bookmarks of text keys still mean the same after reopening.
    std::unique_ptr<TKeyCodec> FKeys;
};
