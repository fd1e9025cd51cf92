// PostgreSQL through libpq: one connection, statements sent with text parameters. Results
// come back as text and are turned into numbers by column type, so the data set sees the same
// kinds of values from either engine.

#include "TSqlDriver.h"

#include "Exceptions.h"
#include "QuitRequest.h"
#include "ScopeGuard.h"
#include "SqlLockWait.h"
#include "StrCat.h"
#include "TConnectionSecrets.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>

namespace {

// Type ids of the built-in types this driver tells apart (pg_type.oid).
enum : Oid {
    BoolOid = 16, Int8Oid = 20, Int2Oid = 21, Int4Oid = 23, TextOid = 25, Float4Oid = 700, Float8Oid = 701,
    BpcharOid = 1042, VarcharOid = 1043, DateOid = 1082, TimeOid = 1083, TimestampOid = 1114, TimestampTzOid = 1184,
    TimeTzOid = 1266, NumericOid = 1700
};

String DeclaredTypeOf(Oid Type, int Modifier)
{
    switch (Type) {
    case BoolOid: return u"boolean";
    case Int2Oid: return u"smallint";
    case Int4Oid: return u"integer";
    case Int8Oid: return u"bigint";
    case Float4Oid: return u"real";
    case Float8Oid: return u"double precision";
    // The modifier packs precision and scale, offset by 4; -1 for a bare "numeric".
    case NumericOid:
        return Modifier >= 4 ? u"numeric(" + IntToStr((Modifier - 4) >> 16) + u"," + IntToStr((Modifier - 4) & 0xFFFF) + u")"
                             : String(u"numeric");
    case DateOid: return u"date";
    case TimeOid: return u"time";
    case TimeTzOid: return u"time with time zone";
    case TimestampOid: return u"timestamp";
    case TimestampTzOid: return u"timestamp with time zone";
    case BpcharOid:
    case VarcharOid: return Modifier > 4 ? u"varchar(" + IntToStr(Modifier - 4) + u")" : String(u"varchar");
    default: return u"text";
    }
}

class TPostgresDriver final : public TSqlDriver {
public:
    TPostgresDriver(const std::string& ConnInfo, int LockWaitMs)
        : FSecrets(UTF8ToString(ConnInfo)), FConn(PQconnectdb(ConnInfo.c_str())), FLockWait(LockWaitMs)
    {
        if (!FConn || PQstatus(FConn) != CONNECTION_OK) {
            String why = FConn ? Message() : u"out of memory";
            PQfinish(FConn);
            FConn = nullptr;
            Fail(u"Cannot connect to the PostgreSQL server: " + why);
        }
        Session();
        FQuit.emplace([this] {
            std::lock_guard lock(FCancelGuard);
            char why[256];
            if (FCancel)
                PQcancel(FCancel, why, sizeof why);
        });
    }
    ~TPostgresDriver() override
    {
        FQuit.reset();
        PQfreeCancel(FCancel);
        PQfinish(FConn);
    }

    std::vector<TSqlRow> Query(const std::string& Sql, const std::vector<TFieldValue>& Params) override
    {
        PGresult* res = Run(Sql, Params);
        TScopeGuard done([&] { PQclear(res); });
        std::vector<TSqlRow> rows;
        const int n = PQntuples(res), columns = PQnfields(res);
        rows.reserve(static_cast<std::size_t>(n));
        for (int r = 0; r < n; ++r) {
            TSqlRow row;
            row.reserve(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c)
                row.push_back(Value(res, r, c));
            rows.push_back(std::move(row));
        }
        return rows;
    }

    long long Execute(const std::string& Sql, const std::vector<TFieldValue>& Params) override
    {
        PGresult* res = Run(Sql, Params);
        TScopeGuard done([&] { PQclear(res); });
        const char* changed = PQcmdTuples(res);
        // The count is text owned by the result, so it is read before the guard clears it.
        // Statements that report no count, such as BEGIN or CREATE TABLE, give an empty text and
        // so 0.
        return changed && *changed ? std::atoll(changed) : 0;
    }

    std::vector<TSqlColumn> Describe(const std::string& Sql) override
    {
        // Prepares the unnamed statement and asks for its description, so the columns become known
        // without running the query. The next unnamed statement replaces it.
        PGresult* prep = PQprepare(FConn, "", Sql.c_str(), 0, nullptr);
        // The guard is set before Check, which may throw; PQclear accepts a null result.
        TScopeGuard donePrep([&] { PQclear(prep); });
        Check(prep, Sql);
        PGresult* res = PQdescribePrepared(FConn, "");
        TScopeGuard done([&] { PQclear(res); });
        Check(res, Sql);
        std::vector<TSqlColumn> out;
        for (int c = 0; c < PQnfields(res); ++c)
            out.push_back({UTF8ToString(PQfname(res, c)), DeclaredTypeOf(PQftype(res, c), PQfmod(res, c))});
        return out;
    }

    String PrimaryKeyOf(const String& Table) override
    {
        // quote_ident keeps the name's case, matching tables created through QuoteIdentifier. An
        // unknown table makes to_regclass NULL and yields no rows.
        auto rows = Query("SELECT a.attname::text FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid"
                          " AND a.attnum = ANY(i.indkey) WHERE i.indrelid = to_regclass(quote_ident($1)) AND i.indisprimary",
                          {Table});
        // A key over two columns gives two rows, and like a table without a key it returns "":
        // only a single-column key is reported.
        return rows.size() == 1 ? std::get<String>(rows[0][0]) : String();
    }

    bool TableExists(const String& Table) override
    {
        auto rows = Query("SELECT to_regclass(quote_ident($1)) IS NOT NULL", {Table});
        return !rows.empty() && std::holds_alternative<bool>(rows[0][0]) && std::get<bool>(rows[0][0]);
    }

    std::string Placeholder(int Index) const override { return StrCat("$", std::to_string(Index)); }
    std::string NotDistinct(const std::string& Column, const std::string& Param, bool AsText) const override
    {
        return AsText ? "CAST(" + Column + " AS TEXT) IS NOT DISTINCT FROM CAST(" + Param + " AS TEXT)"
                      : Column + " IS NOT DISTINCT FROM " + Param;
    }
    std::string TextOrderSuffix() const override { return " COLLATE \"C\""; }
    void Begin() override
    {
        Execute("BEGIN", {});
        FInTransaction = true;
    }
    void Commit() override
    {
        FInTransaction = false;
        Execute("COMMIT", {});
    }
    void Rollback() override
    {
        FInTransaction = false;
        if (PQtransactionStatus(FConn) != PQTRANS_IDLE && PQstatus(FConn) == CONNECTION_OK)
            PQclear(PQexec(FConn, "ROLLBACK"));
    }

private:
    // What every session of this connection is set to, again after a reconnect; and the
    // cancel handle of the session, made now, so that a quit needs nothing of the connection.
    void Session()
    {
        PQsetClientEncoding(FConn, "UTF8");
        const std::string wait = std::to_string(FLockWait);
        PQclear(PQexec(FConn, StrCat("SET lock_timeout = ", wait).c_str()));
        std::lock_guard lock(FCancelGuard);
        PQfreeCancel(FCancel);
        FCancel = PQgetCancel(FConn);
    }

    PGresult* Run(const std::string& Sql, const std::vector<TFieldValue>& Params)
    {
        std::vector<std::string> texts(Params.size());
        std::vector<const char*> values(Params.size(), nullptr);
        for (std::size_t i = 0; i < Params.size(); ++i) {
            const TFieldValue& v = Params[i];
            if (IsNullValue(v))
                continue;
            if (auto* l = std::get_if<long long>(&v))
                texts[i] = std::to_string(*l);
            else if (auto* d = std::get_if<double>(&v)) {
                char buf[32];
                texts[i].assign(buf, std::to_chars(buf, buf + sizeof buf, *d).ptr);
            } else if (auto* b = std::get_if<bool>(&v))
                texts[i] = *b ? "true" : "false";
            else
                texts[i] = StringToUTF8(std::get<String>(v));
            values[i] = texts[i].c_str();
        }
        // A server that went away and came back is met again on the next statement; never
        // inside a transaction, whose earlier statements went with the old connection.
        if ((FLost || PQstatus(FConn) == CONNECTION_BAD) && !FInTransaction) {
            PQreset(FConn);
            if (PQstatus(FConn) != CONNECTION_OK)
                Fail(u"PostgreSQL: the connection to the server was lost and cannot be made again: " + Message());
            FLost = false;
            Session();
        }
        if (QuitRequested())
            throw ESqlCancelled(u"PostgreSQL: the statement was not run: the program is ending");
        PGresult* res = PQexecParams(FConn, Sql.c_str(), static_cast<int>(Params.size()), nullptr, values.data(), nullptr, nullptr, 0);
        try {
            Check(res, Sql);
        } catch (...) {
            PQclear(res);
            throw;
        }
        return res;
    }

    void Check(PGresult* Res, const std::string& Sql)
    {
        const ExecStatusType status = Res ? PQresultStatus(Res) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
            return;
        // libpq may report the closed socket before it marks the connection bad.
        if (PQstatus(FConn) != CONNECTION_OK || !Res || PQresultErrorField(Res, PG_DIAG_SQLSTATE) == nullptr) {
            FLost = true;
            Fail(u"PostgreSQL: the connection to the server was lost: " + Message());
        }
        const char* state = PQresultErrorField(Res, PG_DIAG_SQLSTATE);
        if (std::strcmp(state, "57014") == 0 && QuitRequested())
            throw ESqlCancelled(u"PostgreSQL: the statement was cancelled: the program is ending");
        if (std::strcmp(state, "55P03") == 0)
            throw ESqlLocked(LockWaitEnded(u"PostgreSQL", FLockWait));
        Fail(u"PostgreSQL: " + (Res ? Trim(UTF8ToString(PQresultErrorMessage(Res))) : Message()) + u" (in: " +
             UTF8ToString(Sql.substr(0, 200)) + u")");
    }

    static TFieldValue Value(PGresult* Res, int R, int C)
    {
        if (PQgetisnull(Res, R, C))
            return {};
        const char* text = PQgetvalue(Res, R, C);
        const std::size_t length = static_cast<std::size_t>(PQgetlength(Res, R, C));
        switch (PQftype(Res, C)) {
        case BoolOid: return text[0] == 't';
        case Int2Oid:
        case Int4Oid:
        case Int8Oid: {
            long long v = 0;
            std::from_chars(text, text + length, v);
            return v;
        }
        // Kept as its digits, which a double may not hold: a write checks the row against them.
        case NumericOid: return UTF8ToString(std::string_view(text, length));
        case Float4Oid:
        case Float8Oid: {
            // Not strtod: the user's locale may spell the decimal point otherwise.
            double v = 0;
            std::from_chars(text, text + length, v);
            return v;
        }
        default: return UTF8ToString(std::string_view(text, length));
        }
    }

    String Message() const { return Trim(UTF8ToString(PQerrorMessage(FConn))); }

    // The engine may quote the connection string back, the password included.
    [[noreturn]] void Fail(const String& Why) const { throw EDatabaseError(FSecrets.Scrub(Why)); }

    TConnectionSecrets FSecrets;
    PGconn* FConn = nullptr;
    int FLockWait;
    // The quit listener cancels from another thread while a reconnect may renew the handle.
    std::mutex FCancelGuard;
    PGcancel* FCancel = nullptr;
    std::optional<TQuitListener> FQuit;
    bool FInTransaction = false;
    // A statement found the server gone: the next one outside a transaction connects again.
    bool FLost = false;
};

} // namespace

std::unique_ptr<TSqlDriver> OpenPostgresDriver(const std::string& ConnInfo, int LockWaitMs)
{
    return std::make_unique<TPostgresDriver>(ConnInfo, LockWaitMs);
}
