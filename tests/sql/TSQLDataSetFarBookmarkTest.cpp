// A far bookmark is reached by counting its place and fetching its row by key: no page is
// counted out to it row by row.

#include "SqlTableFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace SqlTests;

// The connection's engine with every statement written down.
class TRecordingDriver final : public TSqlDriver {
public:
    explicit TRecordingDriver(std::shared_ptr<TSqlDriver> Driver) : FDriver(std::move(Driver)) {}
    std::vector<std::string> Statements;

    std::vector<TSqlRow> Query(const std::string& Sql, const std::vector<TFieldValue>& Params) override
    {
        Statements.push_back(Sql);
        return FDriver->Query(Sql, Params);
    }
    long long Execute(const std::string& Sql, const std::vector<TFieldValue>& Params) override
    {
        Statements.push_back(Sql);
        return FDriver->Execute(Sql, Params);
    }
    std::vector<TSqlColumn> Describe(const std::string& Sql) override { return FDriver->Describe(Sql); }
    String PrimaryKeyOf(const String& Table) override { return FDriver->PrimaryKeyOf(Table); }
    bool TableExists(const String& Table) override { return FDriver->TableExists(Table); }
    std::string Placeholder(int Index) const override { return FDriver->Placeholder(Index); }
    std::string NotDistinct(const std::string& Column, const std::string& Param, bool AsText) const override
    {
        return FDriver->NotDistinct(Column, Param, AsText);
    }
    std::string TextOrderSuffix() const override { return FDriver->TextOrderSuffix(); }
    void Begin() override { FDriver->Begin(); }
    void Commit() override { FDriver->Commit(); }
    void Rollback() override { FDriver->Rollback(); }

private:
    std::shared_ptr<TSqlDriver> FDriver;
};

class TRecordingConnection final : public TSQLConnection {
public:
    using TSQLConnection::TSQLConnection;
    std::shared_ptr<TRecordingDriver> Recorder;

protected:
    std::shared_ptr<TSqlDriver> OpenDriver() override
    {
        Recorder = std::make_shared<TRecordingDriver>(TSQLConnection::OpenDriver());
        return Recorder;
    }
};

template <typename Engine>
class SqlFarBookmarks : public SqlTable<Engine> {};
TYPED_TEST_SUITE(SqlFarBookmarks, Engines, EngineNames);

TYPED_TEST(SqlFarBookmarks, AFarBookmarkFetchesItsRowByKeyAlone)
{
    auto* connection = new TRecordingConnection(&this->Owner);
    connection->SetConnectionString(this->Db->ConnectionString());
    this->Data->SetConnection(connection);
    this->Data->Open();
    this->Data->SetRecNo(900);
    const TBookmark far = this->Data->Bookmark();
    this->Data->First();
    ASSERT_EQ(this->EmpNo(), 2); // the fetched rows are now the first ones
    connection->Recorder->Statements.clear();

    this->Data->DisableControls();
    this->Data->GotoBookmark(far);
    EXPECT_EQ(this->EmpNo(), 1800);
    this->Data->EnableControls();

    const auto& statements = connection->Recorder->Statements;
    ASSERT_FALSE(statements.empty());
    for (const std::string& sql : statements)
        EXPECT_EQ(sql.find("OFFSET"), std::string::npos) << sql;
    // The row's fetch: the key bound, one row.
    const std::string& fetch = statements.back();
    EXPECT_NE(fetch.find(std::is_same_v<TypeParam, Sqlite> ? "= ?1" : "= $1"), std::string::npos) << fetch;
    EXPECT_EQ(fetch.find("LIMIT"), std::string::npos) << fetch;
    // The rows about it are fetched as the user moves on.
    this->Data->Next();
    EXPECT_EQ(this->EmpNo(), 1802);
    this->Data->Prior();
    this->Data->Prior();
    EXPECT_EQ(this->EmpNo(), 1798);
}

} // namespace
