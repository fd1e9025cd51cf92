// The SQL data set under faults: the k-th statement of an action fails (a server that refuses
// or goes away), for k = 1, 2, ... until a run ends without reaching a k-th statement. After
// each fault the grid, the ticks and the database must agree: the table holds what it held
// before the action or what the action writes, never part of it; the data set shows the
// table's rows as they are (a failed post keeps its edit, which then posts); every tick still
// names a row. The number of fault points reached is printed.

#include "DesktopFixture.h"

#include "Db.h"
#include "Exceptions.h"
#include "Grids.h"
#include "Sql.h"
#include "TSqlDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

namespace {

namespace fs = std::filesystem;

struct TStatementFaults {
    int FailAt = 0;   // 0: none
    int Reached = 0;
    void Point()
    {
        if (FailAt > 0 && ++Reached == FailAt)
            throw EDatabaseError(u"Injected fault " + IntToStr(FailAt));
    }
};

// An engine whose every statement is a fault point; a rollback never fails.
class TFaultyDriver : public TSqlDriver {
public:
    TFaultyDriver(std::shared_ptr<TSqlDriver> Real, TStatementFaults& Faults) : FReal(std::move(Real)), FFaults(Faults) {}

    std::vector<TSqlRow> Query(const std::string& Sql, const std::vector<TFieldValue>& Params) override
    {
        FFaults.Point();
        return FReal->Query(Sql, Params);
    }
    long long Execute(const std::string& Sql, const std::vector<TFieldValue>& Params) override
    {
        FFaults.Point();
        return FReal->Execute(Sql, Params);
    }
    std::vector<TSqlColumn> Describe(const std::string& Sql) override
    {
        FFaults.Point();
        return FReal->Describe(Sql);
    }
    String PrimaryKeyOf(const String& Table) override
    {
        FFaults.Point();
        return FReal->PrimaryKeyOf(Table);
    }
    bool TableExists(const String& Table) override
    {
        FFaults.Point();
        return FReal->TableExists(Table);
    }
    std::string Placeholder(int Index) const override { return FReal->Placeholder(Index); }
    std::string NotDistinct(const std::string& Column, const std::string& Param, bool AsText) const override
    {
        return FReal->NotDistinct(Column, Param, AsText);
    }
    std::string TextOrderSuffix() const override { return FReal->TextOrderSuffix(); }
    void Begin() override
    {
        FFaults.Point();
        FReal->Begin();
    }
    void Commit() override
    {
        FFaults.Point();
        FReal->Commit();
    }
    void Rollback() override { FReal->Rollback(); }

private:
    std::shared_ptr<TSqlDriver> FReal;
    TStatementFaults& FFaults;
};

class TSweepConnection : public TSQLConnection {
public:
    using Inherited = TSQLConnection;
    TSweepConnection(TComponent* AOwner, TStatementFaults& Faults) : Inherited(AOwner), FFaults(Faults) {}

protected:
    std::shared_ptr<TSqlDriver> OpenDriver() override { return std::make_shared<TFaultyDriver>(Inherited::OpenDriver(), FFaults); }

private:
    TStatementFaults& FFaults;
};

constexpr int Rows = 60;

// One run: a SQLite file of Rows employees, a grid over a data set of it with three ticks.
class TSqlRun : public TDesktopTest {
public:
    TSqlRun()
    {
        std::string pattern = (fs::temp_directory_path() / "tickrow-sweep-XXXXXX").string();
        Folder = mkdtemp(pattern.data());
        std::ofstream(Folder / "emp.db").close();
        ConnectionString = u"sqlite:" + UTF8ToString((Folder / "emp.db").string());
        TSQLConnection admin(nullptr);
        admin.SetConnectionString(ConnectionString);
        admin.Open();
        admin.Driver()->Execute("CREATE TABLE employee (EmpNo INTEGER PRIMARY KEY, LastName TEXT, Salary NUMERIC(12,2))", {});
        for (int i = 1; i <= Rows; ++i)
            admin.Driver()->Execute("INSERT INTO employee VALUES (?1, ?2, ?3)", {i * 2LL, UTF8ToString("Last" + std::to_string(i)), String(u"1000.25")});
        Connection = new TSweepConnection(&Owner, Faults);
        Connection->SetConnectionString(ConnectionString);
        Data = new TSQLDataSet(&Owner);
        Data->SetConnection(Connection);
        Data->SetTableName(u"employee");
        Data->SetPageSize(8);
        Source = new TDataSource(&Owner);
        Source->SetDataSet(Data);
        Host = std::make_unique<TTestWindow>();
        Grid = new TDBGrid(Host.get());
        Grid->SetParent(Host.get());
        Grid->SetAlign(alClient);
        Grid->SetOptions(Grid->Options() + TDBGridOptions{dgMultiSelect, dgEditing});
        Grid->SetDataSource(Source);
    }
    ~TSqlRun() override
    {
        Host.reset();
        std::error_code ec;
        fs::remove_all(Folder, ec);
    }
    void TestBody() override {}

    void OpenAndTick()
    {
        Data->Open();
        for (long long recNo : {2, 5, 40}) {
            Data->SetRecNo(recNo);
            Grid->SelectedRows()->SetCurrentRowSelected(true);
        }
        Data->First();
        Desktop.PumpUntilIdle();
    }

    // The table as another user reads it: one line per row, in key order.
    std::vector<std::string> Table() const
    {
        TSQLConnection other(nullptr);
        other.SetConnectionString(ConnectionString);
        other.Open();
        std::vector<std::string> lines;
        for (const TSqlRow& r : other.Driver()->Query("SELECT EmpNo, LastName, CAST(Salary AS TEXT) FROM employee ORDER BY EmpNo", {}))
            lines.push_back(std::to_string(std::get<long long>(r.at(0))) + " " + StringToUTF8(std::get<String>(r.at(1))) + " " +
                            StringToUTF8(std::get<String>(r.at(2))));
        return lines;
    }
    // The same as the data set shows it, from its first record to its last.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> lines;
        for (Data->First(); !Data->EOF(); Data->Next()) {
            TFMTBCDField* salary = static_cast<TFMTBCDField*>(Data->FieldByName(u"Salary"));
            lines.push_back(std::to_string(Data->FieldByName(u"EmpNo")->AsInteger()) + " " +
                            StringToUTF8(Data->FieldByName(u"LastName")->AsString()) + " " + StringToUTF8(BcdToStr(salary->AsBCD().Trimmed())));
        }
        return lines;
    }
    std::vector<long long> Ticked() const
    {
        std::vector<long long> keys;
        TBookmarkList& list = *Grid->SelectedRows();
        for (int i = 0; i < list.Count(); ++i) {
            Data->GotoBookmark(list.Items(i));
            keys.push_back(Data->FieldByName(u"EmpNo")->AsInteger());
        }
        return keys;
    }

    TComponent Owner{nullptr};
    TStatementFaults Faults;
    fs::path Folder;
    String ConnectionString;
    TSweepConnection* Connection = nullptr;
    TSQLDataSet* Data = nullptr;
    TDataSource* Source = nullptr;
    std::unique_ptr<TTestWindow> Host;
    TDBGrid* Grid = nullptr;
};

struct TSqlPath {
    const char* Name;
    // Opens and ticks, or not, before the faults are armed.
    bool OpenFirst;
    std::function<void(TSqlRun&)> Act;
};

void PrintTo(const TSqlPath& Path, std::ostream* Out)
{
    *Out << Path.Name;
}

const TSqlPath Paths[] = {
    {"open", false, [](TSqlRun& R) { R.OpenAndTick(); }},
    {"fetch far and back", true, [](TSqlRun& R) {
         R.Data->SetRecNo(50);
         R.Desktop.PumpUntilIdle();
         R.Data->Last();
         R.Data->SetRecNo(3);
         R.Desktop.PumpUntilIdle();
     }},
    {"post", true, [](TSqlRun& R) {
         R.Data->SetRecNo(5);
         R.Data->Edit();
         R.Data->FieldByName(u"LastName")->SetAsString(u"Changed");
         R.Data->FieldByName(u"Salary")->SetAsString(u"2000.75");
         R.Data->Post();
         R.Desktop.PumpUntilIdle();
     }},
    {"delete the ticked records", true, [](TSqlRun& R) {
         R.Grid->SelectedRows()->Delete();
         R.Desktop.PumpUntilIdle();
     }},
    {"refresh", true, [](TSqlRun& R) {
         R.Data->SetRecNo(30);
         R.Data->Refresh();
         R.Desktop.PumpUntilIdle();
     }},
};

class SqlFaultSweep : public ::testing::TestWithParam<TSqlPath> {};

TEST_P(SqlFaultSweep, EveryFailedStatementLeavesGridTicksAndTableInAgreement)
{
    const TSqlPath& path = GetParam();
    std::vector<std::string> before, after;
    std::vector<long long> ticksAfter;
    {
        TSqlRun clean;
        if (path.OpenFirst)
            clean.OpenAndTick();
        before = clean.Table();
        path.Act(clean);
        after = clean.Table();
        ticksAfter = clean.Ticked();
    }
    int k = 1;
    for (;; ++k) {
        SCOPED_TRACE("fault at statement " + std::to_string(k));
        TSqlRun run;
        if (path.OpenFirst)
            run.OpenAndTick();
        run.Faults.FailAt = k;
        bool failed = false;
        try {
            path.Act(run);
        } catch (const EDatabaseError& e) {
            ASSERT_NE(e.Message().find(u"Injected fault"), String::npos) << StringToUTF8(e.Message());
            failed = true;
        }
        run.Faults.FailAt = 0;
        if (!failed && run.Faults.Reached < k)
            break;
        run.Desktop.PumpUntilIdle();

        // Rows go or change whole: a walk over the ticks may stop between two of them.
        const std::vector<std::string> table = run.Table();
        ASSERT_TRUE(table == before || table == after || (std::includes(before.begin(), before.end(), table.begin(), table.end()) &&
                                                           std::includes(table.begin(), table.end(), after.begin(), after.end())))
            << "the table was half-written";
        if (!run.Data->Active()) {
            EXPECT_FALSE(path.OpenFirst) << "an open data set closed";
            continue;
        }
        // A post that failed keeps its edit, and it posts now.
        if (run.Data->State() == dsEdit) {
            EXPECT_EQ(run.Data->FieldByName(u"LastName")->AsString(), u"Changed");
            run.Data->Post();
            EXPECT_EQ(run.Table(), after);
        }
        EXPECT_EQ(run.Shown(), run.Table());
        // Every tick names a row of the table, and none was made up.
        const std::vector<long long> ticks = run.Ticked();
        for (long long key : ticks) {
            const bool listed = std::find(ticksAfter.begin(), ticksAfter.end(), key) != ticksAfter.end() || key == 4 || key == 10 || key == 80;
            EXPECT_TRUE(listed) << key;
        }
    }
    std::cout << path.Name << ": " << k - 1 << " fault points\n";
}

INSTANTIATE_TEST_SUITE_P(Sql, SqlFaultSweep, ::testing::ValuesIn(Paths), [](const auto& Info) {
    std::string name;
    bool upper = true;
    for (const char* c = Info.param.Name; *c; ++c) {
        if (*c == ' ') {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return name;
});

} // namespace
