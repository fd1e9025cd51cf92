#include "SqlTableFixture.h"

#include "DateUtils.h"
#include "Db.h"
#include "Exceptions.h"
#include "TSQLDataSet.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace SqlTests;

// Every TYPED_TEST runs once per engine, with the engine's name in the test name. The fixture is a
// template, so its members are dependent names and need this-> in the test bodies.
TYPED_TEST_SUITE(SqlTable, Engines, EngineNames);

TYPED_TEST(SqlTable, OpensOnTheColumnsTheCountAndTheFirstPageOnly)
{
    this->Data->Open();
    const TFieldDefs& defs = this->Data->FieldDefs();
    ASSERT_EQ(defs.Count(), 6);
    EXPECT_EQ(defs[0].DataType, ftInteger);
    EXPECT_EQ(defs[1].DataType, ftString);
    EXPECT_EQ(defs[1].Size, 40);
    EXPECT_EQ(defs[3].DataType, ftDate);
    EXPECT_EQ(defs[4].DataType, ftFloat);
    EXPECT_EQ(defs[5].DataType, ftBoolean);

    EXPECT_EQ(this->Data->RecordCount(), 1000);
    // RecordCount knows all 1000 rows although no more than one page of 50 was read, so the count
    // cannot come from fetching the table.
    EXPECT_LE(this->Data->RowsFetched(), 50);
    EXPECT_EQ(this->EmpNo(), 2);
    EXPECT_EQ(this->Data->FieldByName(u"HireDate")->AsDateTime(), EncodeDate(2020, 1, 2));
    EXPECT_DOUBLE_EQ(this->Data->FieldByName(u"Salary")->AsFloat(), 1000.5);
    EXPECT_FALSE(this->Data->FieldByName(u"Active")->AsBoolean());
}

TYPED_TEST(SqlTable, BrowsingFetchesPagesAroundTheRecordsShownNotTheTable)
{
    this->Data->Open();
    this->Data->Last();
    EXPECT_EQ(this->EmpNo(), 2000);
    EXPECT_EQ(this->Data->RecNo(), 1000);

    this->Data->SetRecNo(500);
    EXPECT_EQ(this->EmpNo(), 1000);
    // The walk goes from record 500 up to 620 (key 1240), then 240 steps back to 380 (key 760). It
    // crosses page borders in both directions, and each step checks the key so that a skipped or
    // repeated row shows at once.
    for (int step = 1; step <= 120; ++step) {
        this->Data->Next();
        ASSERT_EQ(this->EmpNo(), 1000 + 2 * step) << "after " << step << " steps on";
    }
    for (int step = 1; step <= 240; ++step) {
        this->Data->Prior();
        ASSERT_EQ(this->EmpNo(), 1240 - 2 * step) << "after " << step << " steps back";
    }
    EXPECT_EQ(this->Data->RecNo(), 380);
    EXPECT_LT(this->Data->RowsFetched(), 600) << "the walk read more than the pages it passed";

    // A bookmark far past the fetched rows, and one before them, lead to their records.
    this->Data->SetRecNo(700);
    const TBookmark far = this->Data->GetBookmark();
    this->Data->First();
    this->Data->GotoBookmark(far);
    EXPECT_EQ(this->Data->RecNo(), 700);
    EXPECT_EQ(this->EmpNo(), 1400);
    this->Data->Last();
    // Reading a field makes sure the rows at the end are really fetched, so the jump back starts
    // far from the bookmark.
    this->Data->FieldByName(u"EmpNo")->AsInteger();
    this->Data->GotoBookmark(far);
    EXPECT_EQ(this->Data->RecNo(), 700);
}

// Far jumps skip from rows whose place is known; the data set's own inserts, deletes and key
// changes, and a refresh after another user's, must leave every jump on the right record.
TYPED_TEST(SqlTable, FarJumpsLandOnTheRightRecordAfterInsertsDeletesAndRefresh)
{
    this->Data->SetPageSize(5); // strides of 200 rows over the 1000
    this->Data->Open();
    // Compares the data set with the database after each kind of change. An ASSERT inside a lambda
    // leaves only the lambda, so the later stages still run after a failure.
    const auto landsRight = [&](const char* After) {
        SCOPED_TRACE(After);
        const long long count = this->Data->RecordCount();
        ASSERT_EQ(count, std::get<long long>(this->Query("SELECT COUNT(*) FROM employee").at(0).at(0)));
        // Far apart and in both directions, then back near the places already visited.
        for (long long recNo : {count * 8 / 10, count * 3 / 10, count - 40, count / 2 + 7, 12LL, count * 8 / 10 + 1, count * 3 / 10 - 1,
                                count - 41, 2LL * count / 3, count / 3, 401LL, 199LL, 603LL}) {
            this->Data->SetRecNo(static_cast<int>(recNo));
            // The expected key comes from the other connection. OFFSET counts rows to skip, so
            // record 1 is offset 0.
            const auto expected = this->Query("SELECT EmpNo FROM employee ORDER BY EmpNo LIMIT 1 OFFSET " + std::to_string(recNo - 1));
            ASSERT_EQ(this->EmpNo(), std::get<long long>(expected.at(0).at(0))) << "record " << recNo;
            ASSERT_EQ(this->Data->RecNo(), recNo);
        }
    };
    landsRight("opening");

    this->Data->SetRecNo(100);
    this->Data->Delete();
    this->Data->SetRecNo(650);
    this->Data->Delete();
    this->Data->Insert();
    this->Data->FieldByName(u"EmpNo")->SetAsInteger(1);
    this->Data->FieldByName(u"LastName")->SetAsString(u"Before all");
    this->Data->Post();
    this->Data->Append();
    this->Data->FieldByName(u"EmpNo")->SetAsInteger(1001);
    this->Data->FieldByName(u"LastName")->SetAsString(u"Between 1000 and 1002");
    this->Data->Post();
    // Append does not put the row last; the key decides. Before 1001 come the new key 1 and the
    // even keys 2 to 1000 without the deleted 200, which makes 500 rows and so record 501.
    EXPECT_EQ(this->Data->RecNo(), 501);
    landsRight("deletes and inserts");

    // A changed key is a row gone from one place and come at another.
    this->Data->SetRecNo(900);
    this->Data->Edit();
    this->Data->FieldByName(u"EmpNo")->SetAsInteger(3);
    this->Data->Post();
    // The keys now start 1, 2, 3, so the edited record is third, and the records between its old
    // and new place have moved up by one.
    EXPECT_EQ(this->Data->RecNo(), 3);
    // A bookmark far from the fetched rows counts its place from the nearest known one.
    this->Data->SetRecNo(800);
    const TBookmark far = this->Data->GetBookmark();
    const long long farEmpNo = this->EmpNo();
    this->Data->First();
    this->Data->GotoBookmark(far);
    EXPECT_EQ(this->Data->RecNo(), 800);
    EXPECT_EQ(this->EmpNo(), farEmpNo);
    landsRight("a changed key");

    // These statements go round the data set, which cannot know of them until Refresh. Key 1211
    // lands among the existing rows and 2001 after the last one, so places shift in the middle as
    // well as at the end.
    this->Query("DELETE FROM employee WHERE EmpNo < 300 OR EmpNo BETWEEN 1500 AND 1520");
    this->Query("INSERT INTO employee (EmpNo, LastName) VALUES (2001, 'Late'), (1211, 'Odd')");
    this->Data->Refresh();
    landsRight("another user's changes and a refresh");

    // Learning the places in idle time is a few short steps, then done.
    this->Data->Refresh();
    int steps = 0;
    // The limit of 100 keeps the test from hanging if LearnPlaces never reports that it is done.
    // At this point 841 rows are left, a little over four strides of 200, so 5 steps are enough.
    while (this->Data->LearnPlaces() && steps < 100)
        ++steps;
    EXPECT_LE(steps, 5);
    EXPECT_FALSE(this->Data->LearnPlaces());
    landsRight("places learned in idle time");
}

TYPED_TEST(SqlTable, BookmarksAreKeysThatOutliveARefreshAndReportADeletedRow)
{
    this->Data->Open();
    this->Data->SetRecNo(3);
    const TBookmark third = this->Data->GetBookmark();
    this->Data->SetRecNo(10);
    const TBookmark tenth = this->Data->GetBookmark();
    // Bookmarks order by key, and the third record's key 6 comes before the tenth's 20.
    EXPECT_LT(this->Data->CompareBookmarks(third, tenth), 0);
    EXPECT_GT(this->Data->CompareBookmarks(tenth, third), 0);

    this->Data->Refresh();
    this->Data->First();
    this->Data->GotoBookmark(tenth);
    EXPECT_EQ(this->EmpNo(), 20);

    this->Query("DELETE FROM employee WHERE EmpNo = 20");
    this->Data->Refresh();
    EXPECT_EQ(this->Data->RecordCount(), 999);
    EXPECT_FALSE(this->Data->BookmarkValid(tenth));
    EXPECT_THROW(this->Data->GotoBookmark(tenth), EDatabaseError);
    // The failed jump must not spoil later ones: a bookmark whose row still exists keeps working.
    this->Data->GotoBookmark(third);
    EXPECT_EQ(this->EmpNo(), 6);
}

TYPED_TEST(SqlTable, EditsAreStatementsOnTheKeyThatStoreTheUsersTextAsItIs)
{
    this->Data->Open();
    // Pasted into a statement, the quote would end the string literal and the rest would be read
    // as SQL. Reading back the identical text shows that it was handled as a value.
    const String hostile = u"O'Brien'); DROP TABLE employee; --";
    this->Data->Edit();
    this->Data->FieldByName(u"LastName")->SetAsString(hostile);
    this->Data->FieldByName(u"HireDate")->SetAsDateTime(EncodeDate(2021, 2, 28));
    this->Data->Post();
    auto row = this->Query("SELECT LastName, HireDate FROM employee WHERE EmpNo = 2");
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(std::get<String>(row[0][0]), hostile);
    // Only the first ten characters, yyyy-mm-dd, are compared, so a time part after the date would
    // not matter.
    EXPECT_EQ(std::get<String>(row[0][1]).substr(0, 10), u"2021-02-28");

    this->Data->Insert();
    this->Data->FieldByName(u"EmpNo")->SetAsInteger(1);
    this->Data->FieldByName(u"LastName")->SetAsString(u"First of all");
    this->Data->Post();
    // Key 1 sorts before 2, so the new row becomes the first record and the one edited above moves
    // to record 2.
    EXPECT_EQ(this->Data->RecNo(), 1);
    EXPECT_EQ(this->Data->RecordCount(), 1001);

    this->Data->SetRecNo(2);
    EXPECT_EQ(this->LastName(), hostile);
    this->Data->Delete();
    EXPECT_EQ(this->Data->RecordCount(), 1000);
    EXPECT_TRUE(this->Query("SELECT 1 FROM employee WHERE EmpNo = 2").empty());
    EXPECT_EQ(this->LastName(), u"Last2") << "the record after the deleted one is current";
}

TYPED_TEST(SqlTable, AFailedPostRollsBackAndKeepsTheEditAndTheTypedValues)
{
    this->Data->Open();
    this->Data->SetRecNo(2);
    this->Data->Edit();
    this->Data->FieldByName(u"EmpNo")->SetAsInteger(6); // the next record's key
    this->Data->FieldByName(u"LastName")->SetAsString(u"Typed");
    EXPECT_THROW(this->Data->Post(), EDatabaseError);
    EXPECT_EQ(this->Data->State(), dsEdit);
    EXPECT_EQ(this->LastName(), u"Typed");
    // The name was changed in the same Post as the clashing key. Still finding "Last2" under key 4
    // shows that neither change was stored.
    EXPECT_EQ(std::get<String>(this->Query("SELECT LastName FROM employee WHERE EmpNo = 4").at(0).at(0)), u"Last2");

    // Key 5 is free and lies between 2 and 6, so correcting this one field lets the same edit go
    // through and the record stays second.
    this->Data->FieldByName(u"EmpNo")->SetAsInteger(5);
    this->Data->Post();
    EXPECT_EQ(this->Data->State(), dsBrowse);
    EXPECT_EQ(this->Data->RecNo(), 2);
    EXPECT_EQ(this->EmpNo(), 5);
}

TYPED_TEST(SqlTable, LocateFindsByValueIgnoringCaseOrByPrefixInKeyOrder)
{
    this->Data->Open();
    EXPECT_TRUE(this->Data->Locate(u"LastName", TVariant(String(u"last77")), TLocateOptions{loCaseInsensitive}));
    EXPECT_EQ(this->EmpNo(), 154);
    // The prefix fits Last99 and also Last990 to Last999; the lowest key, 198, wins. This search
    // is case-sensitive, unlike the one before it.
    EXPECT_TRUE(this->Data->Locate(u"LastName", TVariant(String(u"Last99")), TLocateOptions{loPartialKey}));
    EXPECT_EQ(this->EmpNo(), 198);
    EXPECT_EQ(this->Data->RecNo(), 99);
    EXPECT_FALSE(this->Data->Locate(u"LastName", TVariant(String(u"Nobody")), {}));
    // A search without a match leaves the current record where it was.
    EXPECT_EQ(this->EmpNo(), 198);
}

TYPED_TEST(SqlTable, AQueryWithADeclaredKeyReadsOnlyAndOneWithoutIsRefused)
{
    // Clears the table name given in SetUp, so that the query is the source of the rows.
    this->Data->SetTableName(u"");
    this->Data->SetSQL(u"SELECT EmpNo, LastName, Salary FROM employee WHERE Salary > 500000;");
    EXPECT_THROW(
        {
            try {
                this->Data->Open();
            } catch (const EDatabaseError& e) {
                EXPECT_NE(String(e.Message()).find(u"KeyField"), String::npos);
                // Thrown again after the message check, because the surrounding EXPECT_THROW has
                // to see the exception to verify its type.
                throw;
            }
        },
        EDatabaseError);
    EXPECT_FALSE(this->Data->Active());

    this->Data->SetKeyField(u"EmpNo");
    this->Data->Open();
    // The first match is i = 500 with a salary of 500000.5, so 1000 - 500 + 1 = 501 records,
    // starting at key 1000.
    EXPECT_EQ(this->Data->RecordCount(), 501); // i = 500 .. 1000
    EXPECT_EQ(this->EmpNo(), 1000);
    EXPECT_FALSE(this->Data->CanModify());
    EXPECT_THROW(this->Data->Edit(), EDatabaseError);
}

TEST(SqlConnection, BadInputIsRefusedSayingWhatAndWhere)
{
    auto db = StartSqliteDatabase();
    db->Run("CREATE TABLE nokey (a INTEGER, b TEXT)");
    struct Case {
        const char* Name;
        String Connection, Table, Key;
        const char16_t* Says;
    } cases[] = {
        {"missing file", u"sqlite:/nonexistent/folder/x.db", u"employee", u"", u"Cannot open the SQLite database"},
        {"unknown engine", u"mysql://root@localhost/db", u"employee", u"", u"names no known engine"},
        {"missing table", db->ConnectionString(), u"employee", u"", u"There is no table or view 'employee'"},
        {"no primary key", db->ConnectionString(), u"nokey", u"", u"has no one-column primary key"},
        {"key not a column", db->ConnectionString(), u"nokey", u"c", u"The key 'c' is not a column"},
        {"password kept out", u"postgresql://user:hunter2@/db?host=/nonexistent", u"t", u"", u"Cannot connect to the PostgreSQL server"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TComponent owner(nullptr);
        auto* conn = new TSQLConnection(&owner);
        auto* data = new TSQLDataSet(&owner);
        // The setters are outside the try block, so each bad value must be accepted here and
        // refused only by Open. Every row gets its own owner, connection and data set, so one
        // failure cannot affect the next.
        conn->SetConnectionString(c.Connection);
        data->SetConnection(conn);
        data->SetTableName(c.Table);
        data->SetKeyField(c.Key);
        try {
            data->Open();
            ADD_FAILURE() << "opened";
        } catch (const EDatabaseError& e) {
            const String message = e.Message();
            EXPECT_NE(message.find(c.Says), String::npos) << StringToUTF8(message);
            // Checked for every row, though only the last one has a password in its connection
            // string: the error must not repeat it.
            EXPECT_EQ(message.find(u"hunter2"), String::npos) << StringToUTF8(message);
        }
        EXPECT_FALSE(data->Active());
    }
}

TEST(SqlServer, ALostConnectionIsAClearErrorAndWhatWasFetchedStaysReadable)
{
    // Declared before owner and therefore destroyed after it, so the database object outlives the
    // components connected to it.
    std::unique_ptr<TTestDatabase> db;
    START_DATABASE(Postgres, db);
    CreateEmployees(*db, 1000);
    TComponent owner(nullptr);
    auto* conn = new TSQLConnection(&owner);
    auto* data = new TSQLDataSet(&owner);
    conn->SetConnectionString(db->ConnectionString());
    data->SetConnection(conn);
    data->SetTableName(u"employee");
    // With pages of 20, records 5 and 3 lie near the start, among rows read while the server was
    // up, and record 900 is far outside them.
    data->SetPageSize(20);
    data->Open();
    data->SetRecNo(5);
    ASSERT_EQ(data->FieldByName(u"EmpNo")->AsInteger(), 10);

    db->Stop();
    // The move or the first read of the record there needs the server.
    try {
        data->SetRecNo(900);
        data->FieldByName(u"EmpNo")->AsInteger();
        ADD_FAILURE() << "read a record that was never fetched, without a server";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(String(e.Message()).find(u"connection to the server was lost"), String::npos) << StringToUTF8(e.Message());
    }
    // After the failed jump, the data set must still be able to move to a row it already holds,
    // with no server to ask.
    data->SetRecNo(3);
    EXPECT_EQ(data->FieldByName(u"EmpNo")->AsInteger(), 6);
}

// The server comes back: the next statement connects again, so the edit that could not be
// posted meanwhile posts, each failed try said so once, and a tick (a key) still finds its row
// after the table is closed and opened again.
TEST(SqlServer, AfterTheServerIsBackThePendingEditPostsAndTicksFindTheirRows)
{
    std::unique_ptr<TTestDatabase> db;
    START_DATABASE(Postgres, db);
    CreateEmployees(*db, 100);
    TComponent owner(nullptr);
    auto* conn = new TSQLConnection(&owner);
    auto* data = new TSQLDataSet(&owner);
    conn->SetConnectionString(db->ConnectionString());
    data->SetConnection(conn);
    data->SetTableName(u"employee");
    data->Open();
    data->SetRecNo(5);
    const TBookmark tick = data->GetBookmark();
    data->Edit();
    data->FieldByName(u"LastName")->SetAsString(u"pending");

    ASSERT_TRUE(db->Stop());
    for (const char16_t* says : {u"connection to the server was lost", u"cannot be made again"}) {
        SCOPED_TRACE(StringToUTF8(says));
        try {
            data->Post();
            ADD_FAILURE() << "posted without a server";
        } catch (const EDatabaseError& e) {
            EXPECT_NE(e.Message().find(says), String::npos) << StringToUTF8(e.Message());
        }
        EXPECT_EQ(data->State(), dsEdit);
    }

    ASSERT_TRUE(db->Restart());
    data->Post();
    EXPECT_EQ(data->FieldByName(u"LastName")->AsString(), u"pending");
    TSQLConnection other(nullptr);
    other.SetConnectionString(db->ConnectionString());
    other.Open();
    EXPECT_EQ(std::get<String>(other.Driver()->Query("SELECT LastName FROM employee WHERE EmpNo = 10", {}).at(0).at(0)), u"pending");

    data->Close();
    data->Open();
    data->GotoBookmark(tick);
    EXPECT_EQ(data->FieldByName(u"EmpNo")->AsInteger(), 10);
}

} // namespace
