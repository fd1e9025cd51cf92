// The SQL data set shown in the order of IndexFieldNames, on both engines: paging on the
// sorted columns and the key, far jumps, bookmarks and Locate in that order, ticks kept.

#include "SqlTableFixture.h"

#include "Db.h"
#include "Exceptions.h"
#include "TSQLDataSet.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using namespace SqlTests;

// The employees with runs of equal salaries and first names, and NULLs among both.
template <typename Engine>
class SortedSqlTable : public SqlTable<Engine> {
protected:
    void SetUp() override
    {
        SqlTable<Engine>::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        this->Query("UPDATE employee SET Salary = CASE WHEN EmpNo % 22 = 0 THEN NULL ELSE (EmpNo % 26) * 50 END, "
                    "FirstName = CASE WHEN EmpNo % 14 = 0 THEN NULL ELSE 'F' || (EmpNo % 10) END");
    }

    // The keys in the order the engine itself gives for OrderBy.
    std::vector<long long> KeysInOrder(const std::string& OrderBy)
    {
        std::vector<long long> keys;
        for (const auto& row : this->Query("SELECT EmpNo FROM employee ORDER BY " + OrderBy))
            keys.push_back(std::get<long long>(row.at(0)));
        return keys;
    }

    int RecNoOf(const std::vector<long long>& Keys, long long EmpNo) const
    {
        return static_cast<int>(std::find(Keys.begin(), Keys.end(), EmpNo) - Keys.begin()) + 1;
    }
};

TYPED_TEST_SUITE(SortedSqlTable, Engines, EngineNames);

// NULL is lower than every value: first when ascending, last when descending.
const struct {
    const char16_t* IndexFieldNames;
    const char* OrderBy;
} SortCases[] = {
    {u"Salary", "Salary NULLS FIRST, EmpNo"},
    {u"Salary DESC", "Salary DESC NULLS LAST, EmpNo"},
    {u"FirstName ASC;Salary DESC", "FirstName NULLS FIRST, Salary DESC NULLS LAST, EmpNo"},
    {u"FirstName DESC;Salary", "FirstName DESC NULLS LAST, Salary NULLS FIRST, EmpNo"},
};

TYPED_TEST(SortedSqlTable, PagesFollowTheSortWithDuplicatesAndNullsBothWays)
{
    this->Data->SetPageSize(7);
    this->Data->Open();
    for (const auto& c : SortCases) {
        SCOPED_TRACE(c.OrderBy);
        this->Data->SetIndexFieldNames(c.IndexFieldNames);
        const auto keys = this->KeysInOrder(c.OrderBy);
        ASSERT_EQ(this->Data->RecordCount(), static_cast<long long>(keys.size()));
        this->Data->First();
        for (std::size_t i = 0; i < keys.size(); ++i, this->Data->Next())
            ASSERT_EQ(this->EmpNo(), keys[i]) << "record " << i + 1 << " going on";
        EXPECT_TRUE(this->Data->EOF());
        this->Data->Last();
        for (std::size_t i = keys.size(); i-- > 0; this->Data->Prior())
            ASSERT_EQ(this->EmpNo(), keys[i]) << "record " << i + 1 << " going back";
        EXPECT_TRUE(this->Data->BOF());
    }
    EXPECT_LT(this->Data->RowsFetched(), 4 * 2 * 1200) << "the walks read more than the pages they passed";
}

TYPED_TEST(SortedSqlTable, FarJumpsBookmarksLocateAndEditsLandRightUnderASort)
{
    this->Data->SetPageSize(5); // strides of 200 rows over the 1000
    this->Data->SetIndexFieldNames(u"Salary DESC;FirstName");
    this->Data->Open();
    const std::string order = "Salary DESC NULLS LAST, FirstName NULLS FIRST, EmpNo";
    auto keys = this->KeysInOrder(order);
    const auto landsRight = [&](const char* After) {
        SCOPED_TRACE(After);
        for (int recNo : {800, 300, 960, 507, 12, 801, 299, static_cast<int>(keys.size()), 666, 1}) {
            this->Data->SetRecNo(recNo);
            ASSERT_EQ(this->EmpNo(), keys[static_cast<std::size_t>(recNo - 1)]) << "record " << recNo;
            ASSERT_EQ(this->Data->RecNo(), recNo);
        }
    };
    landsRight("opening");

    this->Data->SetRecNo(850);
    const TBookmark far = this->Data->GetBookmark();
    this->Data->First();
    this->Data->GotoBookmark(far);
    EXPECT_EQ(this->Data->RecNo(), 850);
    EXPECT_EQ(this->EmpNo(), keys[849]);
    this->Data->SetRecNo(20);
    this->Data->GotoBookmark(far);
    EXPECT_EQ(this->Data->RecNo(), 850);

    // The first match in the order shown.
    ASSERT_TRUE(this->Data->Locate(u"Salary", TVariant(300.0)));
    const auto match = this->Query("SELECT EmpNo FROM employee WHERE Salary = 300 ORDER BY " + order + " LIMIT 1");
    const long long matchKey = std::get<long long>(match.at(0).at(0));
    EXPECT_EQ(this->EmpNo(), matchKey);
    EXPECT_EQ(this->Data->RecNo(), this->RecNoOf(keys, matchKey));

    // An edit of a sorted column moves the row; the record stays current at its new place.
    this->Data->SetRecNo(700);
    const long long moved = this->EmpNo();
    this->Data->Edit();
    this->Data->FieldByName(u"Salary")->SetAsFloat(99999);
    this->Data->Post();
    keys = this->KeysInOrder(order);
    EXPECT_EQ(keys.front(), moved);
    EXPECT_EQ(this->EmpNo(), moved);
    EXPECT_EQ(this->Data->RecNo(), 1);
    landsRight("an edit that moved a row");

    this->Data->SetRecNo(400);
    this->Data->Delete();
    keys = this->KeysInOrder(order);
    landsRight("a delete");
}

TYPED_TEST(SortedSqlTable, ReSortingKeepsTheTicksTheirSumAndTheCurrentRecord)
{
    this->Data->SetPageSize(5);
    this->Data->Open();
    std::vector<TBookmark> ticks;
    std::vector<long long> ticked;
    double sum = 0;
    for (int recNo : {1, 333, 999, 500, 2}) {
        this->Data->SetRecNo(recNo);
        ticks.push_back(this->Data->GetBookmark());
        ticked.push_back(this->EmpNo());
        sum += this->Data->FieldByName(u"Salary")->AsFloat();
    }
    this->Data->SetRecNo(421);
    const long long current = this->EmpNo();

    for (const auto& c : SortCases) {
        SCOPED_TRACE(c.OrderBy);
        this->Data->SetIndexFieldNames(c.IndexFieldNames);
        const auto keys = this->KeysInOrder(c.OrderBy);
        EXPECT_EQ(this->EmpNo(), current);
        EXPECT_EQ(this->Data->RecNo(), this->RecNoOf(keys, current));
        double after = 0;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            this->Data->GotoBookmark(ticks[i]);
            EXPECT_EQ(this->EmpNo(), ticked[i]);
            EXPECT_EQ(this->Data->RecNo(), this->RecNoOf(keys, ticked[i]));
            after += this->Data->FieldByName(u"Salary")->AsFloat();
        }
        EXPECT_DOUBLE_EQ(after, sum);
        this->Data->GotoBookmark(ticks.back());
        this->Data->SetRecNo(this->RecNoOf(keys, current));
    }
    // Back to key order.
    this->Data->SetIndexFieldNames(u"");
    EXPECT_EQ(this->EmpNo(), current);
    EXPECT_EQ(this->Data->RecNo(), 421);
}

TYPED_TEST(SortedSqlTable, ANameOfNoColumnIsRefusedBeforeAnythingChanges)
{
    this->Data->SetPageSize(7);
    this->Data->SetIndexFieldNames(u"Salary DESC");
    this->Data->Open();
    const auto keys = this->KeysInOrder("Salary DESC NULLS LAST, EmpNo");
    this->Data->SetRecNo(300);
    for (const char16_t* bad : {u"Nobody", u"Salary;Nobody DESC", u"Salary; DROP TABLE employee", u"Salary DESC, EmpNo", u"\"Salary\""}) {
        SCOPED_TRACE(StringToUTF8(bad));
        EXPECT_THROW(this->Data->SetIndexFieldNames(bad), EDatabaseError);
        EXPECT_EQ(this->Data->IndexFieldNames(), u"Salary DESC");
        EXPECT_EQ(this->Data->RecNo(), 300);
        EXPECT_EQ(this->EmpNo(), keys[299]);
    }
    this->Data->Next();
    EXPECT_EQ(this->EmpNo(), keys[300]);
    EXPECT_EQ(std::get<long long>(this->Query("SELECT COUNT(*) FROM employee").at(0).at(0)), 1000);

    // At opening too: nothing opens on a name of no column.
    this->Data->Close();
    this->Data->SetIndexFieldNames(u"Nobody");
    EXPECT_THROW(this->Data->Open(), EDatabaseError);
    EXPECT_FALSE(this->Data->Active());
}

// Rows of equal values are told apart by their keys: NULL keys (SQLite allows them) cannot.
TEST(SqlLooseKeys, ASortOfATableWithNullKeysIsRefusedSayingWhy)
{
    auto db = StartSqliteDatabase();
    db->Run("CREATE TABLE loose (k INT PRIMARY KEY, name TEXT)");
    db->Run("INSERT INTO loose VALUES (NULL, 'b'), (1, 'a'), (2, 'c')");
    TComponent owner(nullptr);
    auto* conn = new TSQLConnection(&owner);
    auto* data = new TSQLDataSet(&owner);
    conn->SetConnectionString(db->ConnectionString());
    data->SetConnection(conn);
    data->SetTableName(u"loose");
    data->Open();
    data->SetRecNo(2);
    try {
        data->SetIndexFieldNames(u"name");
        ADD_FAILURE() << "sorted over a NULL key";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(String(e.Message()).find(u"1 of them have a NULL key 'k'"), String::npos) << StringToUTF8(e.Message());
    }
    EXPECT_EQ(data->IndexFieldNames(), u"");
    EXPECT_EQ(data->RecNo(), 2);
    EXPECT_EQ(data->FieldByName(u"name")->AsString(), u"a");
}

} // namespace
