// Another user's lock: a statement waits no longer than the connection's bound and then fails
// naming the table, with the edit kept; a requested quit ends a statement that waits.

#include "SqlTableFixture.h"

#include "Exceptions.h"
#include "QuitRequest.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace SqlTests;

template <typename Engine>
class SqlLocks : public SqlTable<Engine> {
protected:
    static constexpr bool IsSqlite = std::is_same_v<Engine, Sqlite>;

    // Another user takes the whole table and keeps it until Release.
    void LockTable()
    {
        this->Query("SELECT 1"); // opens the other user's connection
        TSqlDriver& other = *this->Other->Driver();
        if (IsSqlite) {
            other.Execute("BEGIN EXCLUSIVE", {});
        } else {
            other.Begin();
            other.Execute("LOCK TABLE employee IN ACCESS EXCLUSIVE MODE", {});
        }
    }
    void Release() { this->Other->Driver()->Rollback(); }
};

TYPED_TEST_SUITE(SqlLocks, Engines, EngineNames);

TYPED_TEST(SqlLocks, APostWaitingOnAnotherUsersLockFailsNamingTheTableAndKeepsTheEdit)
{
    this->Connection->SetLockWait(200);
    this->Data->Open();
    this->Data->Edit();
    this->Data->FieldByName(u"LastName")->SetAsString(u"Changed");
    this->LockTable();

    try {
        this->Data->Post();
        FAIL() << "the post went through another user's lock";
    } catch (const ESqlLocked& e) {
        EXPECT_NE(e.Message().find(u"The table 'employee' is locked by another user"), String::npos) << e.what();
        EXPECT_NE(e.Message().find(u"200 ms"), String::npos) << e.what();
    }
    EXPECT_EQ(this->Data->State(), dsEdit);
    EXPECT_EQ(this->LastName(), u"Changed");

    this->Release();
    this->Data->Post();
    EXPECT_EQ(std::get<String>(this->Query("SELECT LastName FROM employee WHERE EmpNo = 2").at(0).at(0)), u"Changed");
    // The data set reads on as before.
    this->Data->Last();
    EXPECT_EQ(this->EmpNo(), 2000);
}

TYPED_TEST(SqlLocks, AQuitEndsAStatementWaitingOnALockAndRefusesTheNextOne)
{
    this->Data->Open();
    this->LockTable();
    // The quit is for the whole process: the waiting user is a child of its own.
    const pid_t child = fork();
    if (child == 0) {
        int code = 0;
        try {
            TSQLConnection mine(nullptr);
            mine.SetLockWait(10 * 60 * 1000); // far beyond the test's own time limit
            mine.SetConnectionString(this->Db->ConnectionString());
            mine.Open();
            std::thread quit([this] {
                // SQLite shows no waiter: the quit comes a moment later, into the wait most
                // times; before the statement it must be refused all the same.
                if (this->IsSqlite)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                else {
                    // Once the statement waits on the lock, as the server sees it.
                    TSQLConnection watcher(nullptr);
                    watcher.SetConnectionString(this->Db->ConnectionString());
                    watcher.Open();
                    while (watcher.Driver()->Query("SELECT 1 FROM pg_locks WHERE NOT granted", {}).empty())
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                RequestQuit();
            });
            try {
                mine.Driver()->Execute("UPDATE employee SET LastName = 'Late' WHERE EmpNo = 2", {});
                code = 1; // it waited the lock out
            } catch (const ESqlCancelled&) {
            } catch (const ESqlLocked&) {
                code = 2;
            } catch (const EDatabaseError&) {
                code = 3;
            }
            quit.join();
            try {
                mine.Driver()->Query("SELECT 1", {});
                code = code ? code : 4;
            } catch (const ESqlCancelled&) {
            }
        } catch (...) {
            code = 5;
        }
        _exit(code);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // 1: waited the lock out, 2: took the quit for a lock, 3: another error, 4: ran a
    // statement after the quit, 5: could not connect.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    this->Release();
    EXPECT_EQ(std::get<String>(this->Query("SELECT LastName FROM employee WHERE EmpNo = 2").at(0).at(0)), u"Last1");
}

} // namespace
