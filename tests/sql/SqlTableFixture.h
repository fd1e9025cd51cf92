#pragma once
// The SQL tests' fixture: each case runs against a SQLite file and a PostgreSQL server of its
// own, the employee table of 1000 rows in it, a data set over it, and another user's connection.

#include "TestDatabases.h"

#include "Db.h"
#include "TSQLDataSet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <type_traits>

namespace SqlTests {

struct Sqlite {
    static std::unique_ptr<TTestDatabase> Start(std::string&) { return StartSqliteDatabase(); }
};
struct Postgres {
    static std::unique_ptr<TTestDatabase> Start(std::string& Why) { return StartPostgresDatabase(Why); }
};

// A server that cannot start fails the test and says why, unless the run asks to skip it.
#define START_DATABASE(Engine, Db)                                                                            \
    do {                                                                                                      \
        std::string why;                                                                                      \
        Db = Engine::Start(why);                                                                              \
        if (!Db) {                                                                                            \
            if (std::getenv("TICKROW_SKIP_POSTGRES"))                                                         \
                GTEST_SKIP() << why << " (skipped: TICKROW_SKIP_POSTGRES is set)";                             \
            FAIL() << why << " (set TICKROW_SKIP_POSTGRES=1 to skip the PostgreSQL tests)";                    \
        }                                                                                                     \
    } while (0)

template <typename Engine>
class SqlTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        START_DATABASE(Engine, Db);
        CreateEmployees(*Db, 1000);
        Connection->SetConnectionString(Db->ConnectionString());
        Data->SetConnection(Connection);
        Data->SetTableName(u"employee");
        Data->SetPageSize(50);
    }

    long long EmpNo() const { return Data->FieldByName(u"EmpNo")->AsInteger(); }
    String LastName() const { return Data->FieldByName(u"LastName")->AsString(); }
    // What another user of the database sees.
    std::vector<TSqlRow> Query(const std::string& Sql, const std::vector<TFieldValue>& Params = {})
    {
        if (!Other) {
            Other = std::make_unique<TSQLConnection>(nullptr);
            Other->SetConnectionString(Db->ConnectionString());
            Other->Open();
        }
        return Other->Driver()->Query(Sql, Params);
    }

    std::unique_ptr<TTestDatabase> Db;
    TComponent Owner{nullptr};
    TSQLConnection* Connection = new TSQLConnection(&Owner);
    TSQLDataSet* Data = new TSQLDataSet(&Owner);
    std::unique_ptr<TSQLConnection> Other;
};

using Engines = ::testing::Types<Sqlite, Postgres>;
class EngineNames {
public:
    template <typename T>
    static std::string GetName(int) { return std::is_same_v<T, Sqlite> ? "SQLite" : "PostgreSQL"; }
};

} // namespace SqlTests
