#pragma once
// What the SQL data set needs of an engine: statements with bound parameters, the columns a
// query would give, the key of a table, and transactions. One implementation per engine.

#include "DbTypes.h"
#include "Exceptions.h"
#include "TickrowExport.h"

#include <memory>
#include <string>
#include <vector>

// One column of a query: its name and the type the engine declares for it.
struct TICKROW_API TSqlColumn {
    String Name;
    // As the engine declares it ("INTEGER", "varchar(20)"); empty for an expression.
    String DeclaredType;
};

// Values as the engine hands them over: null, a whole number, a floating number or text
// (dates arrive as text, Booleans as numbers or text); the data set converts them per field.
using TSqlRow = std::vector<TFieldValue>;

// Another user's lock outlasted the connection's wait: the statement changed nothing, and the
// same work may be tried again once the lock is gone.
class TICKROW_API ESqlLocked : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

// A requested quit cancelled the statement in progress, or refused one: silent, as EAbort is,
// since the program is ending and nobody is to be asked anything.
class TICKROW_API ESqlCancelled : public EAbort {
public:
    using EAbort::EAbort;
};

// One engine's connection. Every wait on a lock is bounded (the wait given when it was opened),
// and a requested quit (QuitRequest.h) cancels the statement in progress and refuses new ones.
class TICKROW_API TSqlDriver {
public:
    virtual ~TSqlDriver() = default;

    // Parameters are bound, never spliced into the text; placeholders come from Placeholder().
    virtual std::vector<TSqlRow> Query(const std::string& Sql, const std::vector<TFieldValue>& Params) = 0;
    // Answers the rows changed.
    virtual long long Execute(const std::string& Sql, const std::vector<TFieldValue>& Params) = 0;
    // The columns of a query, without fetching its rows.
    virtual std::vector<TSqlColumn> Describe(const std::string& Sql) = 0;
    // The one-column primary key of a table; empty when it has none or a composite one.
    virtual String PrimaryKeyOf(const String& Table) = 0;
    virtual bool TableExists(const String& Table) = 0;
    // The placeholder of the Index-th parameter, from 1.
    virtual std::string Placeholder(int Index) const = 0;
    // A test that Column holds the value of parameter Param, true for two nulls. AsText: the
    // column's type is one the data set reads as text (on PostgreSQL also types it does not
    // know, which may lack an equality); compared in their text form.
    virtual std::string NotDistinct(const std::string& Column, const std::string& Param, bool AsText) const = 0;
    // An ORDER BY on a text key in the order the data set compares its bookmarks (code points).
    virtual std::string TextOrderSuffix() const { return {}; }
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
};

// "name" with inner quotes doubled; the same in both engines.
TICKROW_API std::string QuoteIdentifier(const String& Name);

// LockWaitMs: how long a statement waits for another user's lock before ESqlLocked.
TICKROW_API std::unique_ptr<TSqlDriver> OpenSqliteDriver(const std::string& Path, int LockWaitMs);
TICKROW_API std::unique_ptr<TSqlDriver> OpenPostgresDriver(const std::string& ConnInfo, int LockWaitMs);
