// SQLite through its C library: one database handle, statements prepared per call.

#include "TSqlDriver.h"

#include "Exceptions.h"
#include "QuitRequest.h"
#include "ScopeGuard.h"
#include "SqlLockWait.h"
#include "StrCat.h"
#include "TConnectionSecrets.h"

#include <sqlite3.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

// Owns one SQLite handle from constructor to destructor. Query, Execute and Describe go through
// Prepare, which binds the parameters and hands over a statement that the caller must finalize;
// errors end in Fail, which picks the exception type. Busy and the quit listener keep a wait or a
// long statement from holding up the program's end.
class TSqliteDriver final : public TSqlDriver {
public:
    TSqliteDriver(const std::string& Path, int LockWaitMs) : FSecrets(UTF8ToString(Path)), FLockWait(LockWaitMs)
    {
        // An existing file only: a mistyped path must not create an empty database.
        int rc = sqlite3_open_v2(Path.c_str(), &FDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
        // SQLite can hand out a handle even when opening fails, and it must be closed. The message
        // is copied first because it belongs to the handle.
        if (rc != SQLITE_OK) {
            String why = FDb ? UTF8ToString(sqlite3_errmsg(FDb)) : u"out of memory";
            sqlite3_close(FDb);
            FDb = nullptr;
            throw EDatabaseError(FSecrets.Scrub(u"Cannot open the SQLite database '" + FSecrets.Masked() + u"': " + why));
        }
        // SQLite keeps this pointer for its calls to Busy, so the object must stay at its address
        // while the handle is open.
        sqlite3_busy_handler(FDb, &TSqliteDriver::Busy, this);
        FQuit.emplace([db = FDb] { sqlite3_interrupt(db); });
    }
    ~TSqliteDriver() override
    {
        // The listener holds the raw handle, so it goes first: sqlite3_interrupt must not be
        // called on a closed connection.
        FQuit.reset();
        sqlite3_close(FDb);
    }

    // Reads the whole result into memory before returning, so no statement stays open between
    // calls. The guard finalizes it when Fail throws as well.
    std::vector<TSqlRow> Query(const std::string& Sql, const std::vector<TFieldValue>& Params) override
    {
        sqlite3_stmt* stmt = Prepare(Sql, Params);
        TScopeGuard done([&] { sqlite3_finalize(stmt); });
        std::vector<TSqlRow> rows;
        const int columns = sqlite3_column_count(stmt);
        for (;;) {
            int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW)
                Fail(Sql);
            TSqlRow row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row.push_back(Column(stmt, c));
            rows.push_back(std::move(row));
        }
        return rows;
    }

    long long Execute(const std::string& Sql, const std::vector<TFieldValue>& Params) override
    {
        sqlite3_stmt* stmt = Prepare(Sql, Params);
        TScopeGuard done([&] { sqlite3_finalize(stmt); });
        int rc;
        // Rows that a statement returns, as with RETURNING, are stepped over; the statement is
        // complete only at SQLITE_DONE.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            Fail(Sql);
        // SQLite counts the rows of the latest INSERT, UPDATE or DELETE. After BEGIN or CREATE
        // TABLE the number is still that of an earlier statement.
        return sqlite3_changes(FDb);
    }

    std::vector<TSqlColumn> Describe(const std::string& Sql) override
    {
        // The statement is prepared but not stepped, so no row is read. An expression such as
        // count(*) has no declared type and gets an empty one.
        sqlite3_stmt* stmt = Prepare(Sql, {});
        TScopeGuard done([&] { sqlite3_finalize(stmt); });
        std::vector<TSqlColumn> out;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const char* type = sqlite3_column_decltype(stmt, c);
            out.push_back({UTF8ToString(sqlite3_column_name(stmt, c)), type ? UTF8ToString(type) : String()});
        }
        return out;
    }

    String PrimaryKeyOf(const String& Table) override
    {
        String key;
        int parts = 0;
        for (const TSqlRow& r : Query("SELECT name, pk FROM pragma_table_info(?)", {Table})) {
            // pk is 0 for a column outside the key, else its place in the key from 1. A key of two
            // columns counts two parts and, like no key at all, gives an empty name.
            if (std::get<long long>(r[1]) > 0) {
                ++parts;
                key = std::get<String>(r[0]);
            }
        }
        return parts == 1 ? key : String();
    }

    bool TableExists(const String& Table) override
    {
        return !Query("SELECT 1 FROM sqlite_schema WHERE type IN ('table', 'view') AND name = ?", {Table}).empty();
    }

    // Numbered marks let one parameter appear several times in a statement, as Param does in
    // NotDistinct, and still be bound once.
    std::string Placeholder(int Index) const override { return StrCat("?", std::to_string(Index)); }
    // A blob in a column of another type was read as its bytes' text.
    std::string NotDistinct(const std::string& Column, const std::string& Param, bool) const override
    {
        // IS, unlike =, is true when both sides are null.
        return "(" + Column + " IS " + Param + " OR (typeof(" + Column + ") = 'blob' AND CAST(" + Column + " AS TEXT) IS " + Param + "))";
    }
    void Begin() override { Execute("BEGIN", {}); }
    void Commit() override { Execute("COMMIT", {}); }
    void Rollback() override
    {
        // Some errors, such as a full disk, can make SQLite roll back by itself. A ROLLBACK
        // without a transaction would then fail and hide the first error from a caller that is
        // handling it.
        if (!sqlite3_get_autocommit(FDb))
            Execute("ROLLBACK", {});
    }

private:
    // Another connection's lock: waited for in short steps, so that a requested quit ends the
    // wait at once, and no longer than the bound.
    static int Busy(void* Self, int Count)
    {
        auto& self = *static_cast<TSqliteDriver*>(Self);
        const auto now = std::chrono::steady_clock::now();
        // Count is 0 at the first call for a lock, which starts the clock. Returning 0 gives up
        // and the statement ends with SQLITE_BUSY; 1 makes SQLite try again.
        if (Count == 0)
            self.FBusySince = now;
        if (QuitRequested() || now - self.FBusySince >= std::chrono::milliseconds(self.FLockWait))
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return 1;
    }

    sqlite3_stmt* Prepare(const std::string& Sql, const std::vector<TFieldValue>& Params)
    {
        // An interrupt stops only statements already running, so one begun after the quit request
        // has to be refused here.
        if (QuitRequested())
            throw ESqlCancelled(u"SQLite: the statement was not run: the program is ending");
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(FDb, Sql.c_str(), static_cast<int>(Sql.size()), &stmt, nullptr) != SQLITE_OK)
            Fail(Sql);
        for (std::size_t i = 0; i < Params.size(); ++i) {
            // SQLite numbers parameters from 1, which matches Placeholder(i + 1) for the i-th
            // value.
            const int n = static_cast<int>(i) + 1;
            const TFieldValue& v = Params[i];
            int rc = SQLITE_OK;
            if (IsNullValue(v))
                rc = sqlite3_bind_null(stmt, n);
            else if (auto* l = std::get_if<long long>(&v))
                rc = sqlite3_bind_int64(stmt, n, *l);
            else if (auto* d = std::get_if<double>(&v))
                rc = sqlite3_bind_double(stmt, n, *d);
            else if (auto* b = std::get_if<bool>(&v))
                rc = sqlite3_bind_int(stmt, n, *b ? 1 : 0);
            else {
                std::string text = StringToUTF8(std::get<String>(v));
                // SQLITE_TRANSIENT makes SQLite take its own copy; text is gone at the end of this
                // block, before the statement runs.
                rc = sqlite3_bind_text(stmt, n, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            }
            if (rc != SQLITE_OK) {
                // The caller has no statement to guard yet, so it is released here before Fail
                // throws.
                sqlite3_finalize(stmt);
                Fail(Sql);
            }
        }
        return stmt;
    }

    static TFieldValue Column(sqlite3_stmt* Stmt, int C)
    {
        switch (sqlite3_column_type(Stmt, C)) {
        case SQLITE_NULL: return {};
        case SQLITE_INTEGER: return static_cast<long long>(sqlite3_column_int64(Stmt, C));
        case SQLITE_FLOAT: return sqlite3_column_double(Stmt, C);
        default: {
            // The text is asked for before its length, since the conversion to UTF-8 can change
            // the byte count. Blobs take this path too, and an empty one may give a null pointer.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(Stmt, C));
            return UTF8ToString(std::string_view(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(Stmt, C))));
        }
        }
    }

    [[noreturn]] void Fail(const std::string& Sql) const
    {
        const int code = sqlite3_errcode(FDb);
        const bool waited = code == SQLITE_BUSY || code == SQLITE_LOCKED;
        // Quit comes first because Busy gives up on a quit with the same code as on a wait that
        // ran out. An interrupt without a quit request goes on to the general error.
        if ((waited || code == SQLITE_INTERRUPT) && QuitRequested())
            throw ESqlCancelled(u"SQLite: the statement was cancelled: the program is ending");
        if (waited)
            throw ESqlLocked(LockWaitEnded(u"SQLite", FLockWait));
        throw EDatabaseError(FSecrets.Scrub(u"SQLite: " + UTF8ToString(sqlite3_errmsg(FDb)) + u" (in: " +
                                            UTF8ToString(Sql.substr(0, 200)) + u")"));
    }

    // A file: URI may carry a password for an extension; messages never repeat it.
    TConnectionSecrets FSecrets;
    sqlite3* FDb = nullptr;
    int FLockWait;
    // Start of the current lock wait, set by Busy at its first call and measured against
    // FLockWait.
    std::chrono::steady_clock::time_point FBusySince;
    std::optional<TQuitListener> FQuit;
};

} // namespace

std::unique_ptr<TSqlDriver> OpenSqliteDriver(const std::string& Path, int LockWaitMs)
{
    return std::make_unique<TSqliteDriver>(Path, LockWaitMs);
}
