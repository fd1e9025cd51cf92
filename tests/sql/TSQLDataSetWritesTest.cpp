// Writes to a table: a post writes only the columns the user changed, checks that the row still
// holds what the grid read, and every key value of the key's type names its row.

#include "SqlTableFixture.h"

#include "DateUtils.h"
#include "Exceptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace SqlTests;

template <typename Engine>
class SqlWrites : public SqlTable<Engine> {
protected:
    static constexpr bool IsSqlite = std::is_same_v<Engine, Sqlite>;

    // Every column of a row as an exact literal of the engine, the kind of value included.
    std::vector<String> Stored(const std::string& Table, const std::string& Columns, long long Key)
    {
        const auto rows = this->Query("SELECT " + Columns + " FROM " + Table + " WHERE k = " + (IsSqlite ? "?1" : "$1"), {Key});
        std::vector<String> out;
        for (const TFieldValue& v : rows.at(0))
            out.push_back(IsNullValue(v) ? String(u"NULL") : std::get<String>(v));
        return out;
    }
};

TYPED_TEST_SUITE(SqlWrites, Engines, EngineNames);

TYPED_TEST(SqlWrites, APostWritesTheChangedColumnOnlyAndTheRestStaysAsStored)
{
    // Values a field cannot hold exactly: they must come back as they were, not as read.
    if (this->IsSqlite) {
        this->Db->Run("CREATE TABLE odd (k INTEGER PRIMARY KEY, name TEXT, amount NUMERIC, stamp TIMESTAMP, born DATE,"
                      " whole INTEGER, data BLOB, bad TEXT, broken DATE, bytes TEXT)");
        this->Db->Run("INSERT INTO odd VALUES (1, 'before', '12345678901234567890.0123456789', '2026-12-21 10:30:00.123456+02:00',"
                      " '0099-03-04', 2.7, X'00FF10', CAST(X'C328' AS TEXT), 'not a date', X'4142')");
    } else {
        this->Db->Run("CREATE TABLE odd (k INTEGER PRIMARY KEY, name TEXT, amount NUMERIC(40, 20), stamp TIMESTAMPTZ, born DATE,"
                      " whole INTEGER, data BYTEA, bad TEXT, broken TEXT, bytes TEXT)");
        this->Db->Run("INSERT INTO odd VALUES (1, 'before', 12345678901234567890.01234567890123456789, '2026-12-21 10:30:00.123456+02',"
                      " '0099-03-04', 3, '\\x00ff10', 'text', 'not a date', 'AB')");
    }
    const std::string others = this->IsSqlite ? "quote(amount), quote(stamp), quote(born), quote(whole), quote(data), hex(bad), quote(broken), quote(bytes)"
                                              : "quote_nullable(amount), quote_nullable(stamp), quote_nullable(born), quote_nullable(whole),"
                                                " quote_nullable(data), quote_nullable(bad), quote_nullable(broken), quote_nullable(bytes)";
    const auto before = this->Stored("odd", others, 1);
    this->Data->SetTableName(u"odd");
    this->Data->Open();

    this->Data->Edit();
    this->Data->FieldByName(u"name")->SetAsString(u"after");
    this->Data->Post();
    EXPECT_EQ(std::get<String>(this->Query("SELECT name FROM odd").at(0).at(0)), u"after");
    EXPECT_EQ(this->Stored("odd", others, 1), before);

    // A value written back as it was read is no change: nothing is written.
    EXPECT_EQ(this->Data->FieldByName(u"name")->AsString(), u"after");
    this->Query("UPDATE odd SET name = 'theirs'");
    this->Data->Edit();
    this->Data->FieldByName(u"name")->SetAsString(u"after");
    this->Data->FieldByName(u"amount")->SetAsString(this->Data->FieldByName(u"amount")->AsString());
    this->Data->Post();
    EXPECT_EQ(this->Data->State(), dsBrowse);
    EXPECT_EQ(std::get<String>(this->Query("SELECT name FROM odd").at(0).at(0)), u"theirs");
    EXPECT_EQ(this->Stored("odd", others, 1), before);

    // The row still holds what was read, to the last digit and microsecond: the post goes in.
    this->Data->Edit();
    this->Data->FieldByName(u"amount")->SetAsFloat(1.5);
    this->Data->FieldByName(u"stamp")->SetAsDateTime(EncodeDate(2027, 1, 3));
    this->Data->Post();
    EXPECT_EQ(std::get<long long>(this->Query("SELECT CAST(amount * 2 AS INTEGER) FROM odd").at(0).at(0)), 3);

    // A delete checks the row as shown: such values must not stand in its way.
    EXPECT_EQ(this->Data->FieldByName(u"name")->AsString(), u"theirs");
    this->Data->Delete();
    EXPECT_TRUE(this->Query("SELECT 1 FROM odd").empty());
}

// Two users of one database (for SQLite two connections to one file): the grid's post must
// not put back what it read over what another user changed since.
TYPED_TEST(SqlWrites, APostOverAnotherUsersChangeOfTheSameColumnIsRefusedAndKeptInTheGrid)
{
    this->Query("UPDATE employee SET FirstName = NULL WHERE EmpNo = 4");
    this->Data->Open();
    ASSERT_EQ(this->EmpNo(), 2);
    const auto lastNameOf = [&](int EmpNo) {
        return std::get<String>(this->Query(std::string("SELECT LastName FROM employee WHERE EmpNo = ") + std::to_string(EmpNo)).at(0).at(0));
    };

    // Another column than the other user's: both changes stay.
    this->Query("UPDATE employee SET LastName = 'Theirs' WHERE EmpNo = 2");
    this->Data->Edit();
    this->Data->FieldByName(u"Salary")->SetAsFloat(7.5);
    this->Data->Post();
    EXPECT_EQ(lastNameOf(2), u"Theirs");

    // The same column: refused, the edit stays with what the user typed.
    this->Data->Next();
    ASSERT_EQ(this->EmpNo(), 4);
    this->Query("UPDATE employee SET LastName = 'Theirs' WHERE EmpNo = 4");
    this->Data->Edit();
    this->Data->FieldByName(u"LastName")->SetAsString(u"Mine");
    try {
        this->Data->Post();
        ADD_FAILURE() << "posted over another user's change";
    } catch (const EDatabaseError& e) {
        const String message = e.Message();
        EXPECT_NE(message.find(u"changed by another user"), String::npos) << StringToUTF8(message);
        EXPECT_NE(message.find(u"Refresh"), String::npos) << StringToUTF8(message);
    }
    EXPECT_EQ(this->Data->State(), dsEdit);
    EXPECT_EQ(this->LastName(), u"Mine");
    EXPECT_EQ(lastNameOf(4), u"Theirs");

    // Refresh and retry; a column read as null is matched as null.
    this->Data->Cancel();
    this->Data->Refresh();
    this->Data->Edit();
    this->Data->FieldByName(u"LastName")->SetAsString(u"Mine");
    this->Data->FieldByName(u"FirstName")->SetAsString(u"Was null");
    this->Data->Post();
    EXPECT_EQ(lastNameOf(4), u"Mine");

    // A row another user deleted is said to be gone.
    this->Data->Next();
    ASSERT_EQ(this->EmpNo(), 6);
    this->Query("DELETE FROM employee WHERE EmpNo = 6");
    this->Data->Edit();
    this->Data->FieldByName(u"LastName")->SetAsString(u"Too late");
    try {
        this->Data->Post();
        ADD_FAILURE() << "posted to a deleted row";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(String(e.Message()).find(u"deleted by someone else"), String::npos) << StringToUTF8(e.Message());
    }
    EXPECT_EQ(this->Data->State(), dsEdit);
}

TYPED_TEST(SqlWrites, ADeleteOfARowAnotherUserChangedIsRefused)
{
    this->Data->Open();
    ASSERT_EQ(this->EmpNo(), 2);
    this->Query("UPDATE employee SET Salary = 1 WHERE EmpNo = 2");
    try {
        this->Data->Delete();
        ADD_FAILURE() << "deleted a row another user changed";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(String(e.Message()).find(u"changed by another user"), String::npos) << StringToUTF8(e.Message());
    }
    EXPECT_EQ(this->Query("SELECT 1 FROM employee WHERE EmpNo = 2").size(), 1u);
    EXPECT_EQ(this->Data->RecordCount(), 1000);

    this->Data->Refresh();
    this->Data->Delete();
    EXPECT_TRUE(this->Query("SELECT 1 FROM employee WHERE EmpNo = 2").empty());
    EXPECT_EQ(this->EmpNo(), 4);
}

TYPED_TEST(SqlWrites, EveryWholeNumberKeyNamesItsRowInABookmark)
{
    this->Db->Run("CREATE TABLE big (k BIGINT PRIMARY KEY, name TEXT)");
    this->Db->Run("INSERT INTO big VALUES (-9223372036854775808, 'lowest'), (-1, 'minus one'), (0, 'zero'), (1, 'one'),"
                  " (9223372036854775807, 'highest')");
    this->Data->SetTableName(u"big");
    this->Data->Open();
    std::vector<TBookmark> marks;
    for (this->Data->First(); !this->Data->EOF(); this->Data->Next()) {
        SCOPED_TRACE(StringToUTF8(this->Data->FieldByName(u"name")->AsString()));
        marks.push_back(this->Data->GetBookmark());
        EXPECT_FALSE(marks.back().IsEmpty());
        EXPECT_TRUE(this->Data->BookmarkValid(marks.back()));
    }
    ASSERT_EQ(marks.size(), 5u);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        this->Data->GotoBookmark(marks[i]);
        EXPECT_EQ(this->Data->RecNo(), static_cast<int>(i) + 1);
        if (i > 0) {
            EXPECT_LT(this->Data->CompareBookmarks(marks[i - 1], marks[i]), 0) << i;
        }
    }
}

TYPED_TEST(SqlWrites, AKeyThatCannotBeComparedExactlyIsRefusedAtOpen)
{
    for (const char* type : {"REAL", "FLOAT", "DOUBLE PRECISION"}) {
        SCOPED_TRACE(type);
        this->Db->Run(std::string("DROP TABLE IF EXISTS measured"));
        this->Db->Run(std::string("CREATE TABLE measured (Reading ") + type + " PRIMARY KEY, name TEXT)");
        this->Db->Run("INSERT INTO measured VALUES (1, 'one'), (1.5, 'one and a half'), (2, 'two')");
        this->Data->SetTableName(u"measured");
        try {
            this->Data->Open();
            ADD_FAILURE() << "opened";
        } catch (const EDatabaseError& e) {
            const String message = e.Message();
            EXPECT_NE(message.find(u"'measured'"), String::npos) << StringToUTF8(message);
            EXPECT_NE(LowerCase(message).find(u"'reading'"), String::npos) << StringToUTF8(message);
            EXPECT_NE(message.find(u"cannot be compared exactly"), String::npos) << StringToUTF8(message);
        }
        EXPECT_FALSE(this->Data->Active());
    }
}

// A query's key column may hold NULLs in either engine: those rows come first, and every row
// is reached in both directions.
TYPED_TEST(SqlWrites, AQueryWhoseKeyHasNullsShowsEveryRowInKeyOrder)
{
    this->Db->Run("CREATE TABLE loose (k INTEGER, name TEXT)");
    this->Db->Run("INSERT INTO loose VALUES (2, 'two'), (NULL, 'null'), (1, 'one'), (NULL, 'null too'), (3, 'three')");
    this->Data->SetTableName(u"");
    this->Data->SetSQL(u"SELECT k, name FROM loose");
    this->Data->SetKeyField(u"k");
    this->Data->SetPageSize(1);
    this->Data->Open();
    ASSERT_EQ(this->Data->RecordCount(), 5);
    const auto name = [&] { return this->Data->FieldByName(u"name")->AsString(); };
    std::vector<String> onwards, back;
    for (this->Data->First(); !this->Data->EOF(); this->Data->Next())
        onwards.push_back(name());
    for (this->Data->Last(); !this->Data->BOF(); this->Data->Prior())
        back.insert(back.begin(), name());
    ASSERT_EQ(onwards.size(), 5u);
    EXPECT_EQ(back, onwards);
    EXPECT_EQ(std::vector<String>(onwards.begin() + 2, onwards.end()), (std::vector<String>{u"one", u"two", u"three"}));
    this->Data->SetRecNo(1);
    EXPECT_NE(this->Data->NoBookmarkReason().find(u"its key 'k' in the query is NULL"), String::npos);
    this->Data->SetRecNo(4);
    const TBookmark two = this->Data->GetBookmark();
    this->Data->Refresh();
    this->Data->First();
    this->Data->GotoBookmark(two);
    EXPECT_EQ(this->Data->RecNo(), 4);
    EXPECT_EQ(name(), u"two");
}

// SQLite lets a primary key be NULL or of another type than declared: such a row is shown in
// its place, and nothing names it, so it can be neither ticked nor changed.
TEST(SqlLooseKeys, ARowNoKeyNamesIsShownInPlaceAndReadOnlySayingWhy)
{
    auto db = StartSqliteDatabase();
    db->Run("CREATE TABLE loose (k INT PRIMARY KEY, name TEXT)");
    db->Run("INSERT INTO loose VALUES (NULL, 'null'), (NULL, 'null too'), (1, 'one'), (1.5, 'one and a half'), (2, 'two'),"
            " ('abc', 'text')");
    TComponent owner(nullptr);
    auto* conn = new TSQLConnection(&owner);
    auto* data = new TSQLDataSet(&owner);
    conn->SetConnectionString(db->ConnectionString());
    data->SetConnection(conn);
    data->SetTableName(u"loose");
    data->SetPageSize(2); // pages end on NULL keys and in the middle of them
    data->Open();
    ASSERT_EQ(data->RecordCount(), 6);
    const auto name = [&] { return data->FieldByName(u"name")->AsString(); };

    std::vector<String> onwards, back;
    for (data->First(); !data->EOF(); data->Next())
        onwards.push_back(name());
    for (data->Last(); !data->BOF(); data->Prior())
        back.insert(back.begin(), name());
    EXPECT_EQ(onwards.size(), 6u);
    EXPECT_EQ(back, onwards);
    EXPECT_EQ(std::vector<String>(onwards.begin() + 2, onwards.end()), (std::vector<String>{u"one", u"one and a half", u"two", u"text"}));
    data->SetRecNo(5);
    EXPECT_EQ(name(), u"two");
    data->SetRecNo(2);
    EXPECT_EQ(name(), onwards[1]);
    data->Refresh(); // a jump counted from nowhere known lands on the row of the odd key
    data->SetRecNo(4);
    EXPECT_EQ(name(), u"one and a half");

    struct Case {
        int RecNo;
        const char16_t* Why; // empty: a row its key names
    } cases[] = {{1, u"is NULL"}, {2, u"is NULL"}, {3, u""}, {4, u"holds 1.5, which is not a whole number"}, {5, u""},
                 {6, u"holds abc, which is not a whole number"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.RecNo);
        data->SetRecNo(c.RecNo);
        const TBookmark mark = data->GetBookmark();
        if (!*c.Why) {
            EXPECT_TRUE(data->BookmarkValid(mark));
            EXPECT_EQ(data->NoBookmarkReason(), u"");
            data->Last();
            data->GotoBookmark(mark);
            EXPECT_EQ(data->RecNo(), c.RecNo);
            continue;
        }
        EXPECT_TRUE(mark.IsEmpty());
        const String why = data->NoBookmarkReason();
        EXPECT_NE(why.find(u"its key 'k' in the table 'loose' " + String(c.Why)), String::npos) << StringToUTF8(why);
        for (const auto& change : {std::function<void()>([&] { data->Edit(); }), std::function<void()>([&] { data->Delete(); })}) {
            try {
                change();
                ADD_FAILURE() << "changed a row no key names";
            } catch (const EDatabaseError& e) {
                EXPECT_NE(String(e.Message()).find(c.Why), String::npos) << StringToUTF8(e.Message());
            }
            EXPECT_EQ(data->State(), dsBrowse);
        }
    }

    // The rows about them are changed on their own keys only.
    data->SetRecNo(3);
    data->Edit();
    data->FieldByName(u"name")->SetAsString(u"ONE");
    data->Post();
    EXPECT_EQ(data->RecNo(), 3);
    TSQLConnection other(nullptr);
    other.SetConnectionString(db->ConnectionString());
    other.Open();
    const auto rows = other.Driver()->Query("SELECT name FROM loose ORDER BY k, name", {});
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(std::get<String>(rows[2][0]), u"ONE");
    EXPECT_EQ(std::get<String>(rows[3][0]), u"one and a half");
    EXPECT_EQ(data->RecordCount(), 6);
}

} // namespace
