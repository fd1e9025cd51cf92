// The demonstration over a SQLite file written from its own stored table: the same records, the
// same ticks and the same sums as over the in-memory table.

#include "DemoFixture.h"

#include "DatabaseSource.h"
#include "Exceptions.h"
#include "TSQLConnection.h"

#include <filesystem>
#include <functional>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class DemoOverSqlite : public DemoOnDesktop {
protected:
    DemoOverSqlite()
    {
        // mkdtemp replaces the six X characters in place, so the path must be a writable string.
        std::string pattern = (fs::temp_directory_path() / "tickrow-demo-XXXXXX").string();
        Folder = mkdtemp(pattern.data());
        File = Folder / "emp.db";
        WriteSampleDatabase(*Form, File.string());
        ShowDatabaseTable(*Form, u"sqlite:" + UTF8ToString(File.string()), u"employee");
        Desktop.PumpUntilIdle();
    }
    ~DemoOverSqlite() override
    {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        fs::remove_all(Folder, ec);
    }

    TDataSet& Shown() const { return *Grid->DataSource()->DataSet(); }
    // A table of the test's in the same file, shown in place of the employees.
    void ShowTable(const String& Table, const std::vector<std::string>& Statements)
    {
        TSQLConnection admin(nullptr);
        admin.SetConnectionString(u"sqlite:" + UTF8ToString(File.string()));
        admin.Open();
        for (const std::string& sql : Statements)
            admin.Driver()->Execute(sql, {});
        admin.Close();
        ShowDatabaseTable(*Form, u"sqlite:" + UTF8ToString(File.string()), Table);
        Desktop.PumpUntilIdle();
        Grid->SetFocus();
        Desktop.PumpUntilIdle();
    }

    fs::path Folder, File;
};

TEST_F(DemoOverSqlite, TheGridShowsTheDatabaseTableAndSumsItsTicks)
{
    ASSERT_NE(&Shown(), Form->ClientDataSet1);
    EXPECT_EQ(Shown().RecordCount(), 42);
    EXPECT_FALSE(Form->ClientDataSet1->Active());

    Desktop.Click(*Grid, Grid->CellCenter(0, 1));
    Desktop.AdvanceClock(600);
    Desktop.Click(*Grid, Grid->CellCenter(0, 2));
    ASSERT_EQ(Grid->SelectedRows()->Count(), 2);
    PressGetSalarySum();
    EXPECT_EQ(Messages, (std::vector<String>{u"Salary = 95500"}));

    // Messages accumulate over the whole test, so the first sum is dropped before the second is
    // compared.
    Messages.clear();
    Grid->SelectedRows()->Clear();
    Desktop.AdvanceClock(600);
    // Cell (0, 0) is the header box over the indicator column; one click on it ticks all 42
    // records.
    Desktop.Click(*Grid, Grid->CellCenter(0, 0));
    ASSERT_EQ(Grid->SelectedRows()->Count(), 42);
    PressGetSalarySum();
    EXPECT_EQ(Messages, (std::vector<String>{u"Salary = 1386202.2925"}));
}

TEST_F(DemoOverSqlite, WritingTheSampleRefusesAFileThatExistsAndLeavesItAlone)
{
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // write is attempted.
    std::ofstream(Folder / "mine.db") << "my notes";
    EXPECT_THROW(WriteSampleDatabase(*Form, (Folder / "mine.db").string()), EWriteError);
    std::ifstream in(Folder / "mine.db");
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "my notes");
}

TEST_F(DemoOverSqlite, AMissingTableIsReportedAndTheShownTableStays)
{
    EXPECT_THROW(ShowDatabaseTable(*Form, u"sqlite:" + UTF8ToString(File.string()), u"payroll"), EDatabaseError);
    EXPECT_EQ(Shown().RecordCount(), 42);
}

// SQLite lets a primary key be NULL: the row is shown, and a tick or an edit says why not.
TEST_F(DemoOverSqlite, ARowWithANullKeyIsShownAndATickOrAnEditSaysWhyNot)
{
    ShowTable(u"loose", {"CREATE TABLE loose (k INT PRIMARY KEY, LastName TEXT, Salary REAL)",
                         "INSERT INTO loose VALUES (NULL, 'Nobody', 10), (1, 'One', 20)"});
    ASSERT_EQ(Shown().RecordCount(), 2);
    ASSERT_EQ(Shown().FieldByName(u"LastName")->AsString(), u"Nobody");

    for (const auto& tick : {std::function<void()>([&] { Desktop.PressKey(VK_SPACE); }),
                             std::function<void()>([&] { Desktop.AdvanceClock(600); Desktop.Click(*Grid, Grid->CellCenter(0, 1)); })}) {
        Messages.clear();
        tick();
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_NE(Messages[0].find(u"cannot be ticked: its key 'k' in the table 'loose' is NULL"), String::npos) << StringToUTF8(Messages[0]);
        EXPECT_EQ(Grid->SelectedRows()->Count(), 0);
    }

    Messages.clear();
    Grid->SetOptions(Grid->Options().Include(dgEditing));
    Desktop.PumpUntilIdle();
    Desktop.Type(u"x");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find(u"read-only: its key 'k' in the table 'loose' is NULL"), String::npos) << StringToUTF8(Messages[0]);
    EXPECT_EQ(Shown().State(), dsBrowse);

    // The row with a key ticks as ever.
    Messages.clear();
    Desktop.PressKey(VK_DOWN);
    Desktop.PressKey(VK_SPACE);
    EXPECT_EQ(Messages, std::vector<String>{});
    EXPECT_EQ(Grid->SelectedRows()->Count(), 1);
}

TEST_F(DemoOverSqlite, SelectAllTicksTheLowestBigintKeyAndTheSumCountsIt)
{
    ShowTable(u"wide", {"CREATE TABLE wide (k BIGINT PRIMARY KEY, Salary REAL)",
                        "INSERT INTO wide VALUES (-9223372036854775808, 10), (0, 20), (9223372036854775807, 40)"});
    Desktop.PressKey('A', {ssCtrl});
    EXPECT_EQ(Grid->SelectedRows()->Count(), 3);
    PressGetSalarySum();
    EXPECT_EQ(Messages, (std::vector<String>{u"Salary = 70"}));
}

// Another user deletes ticked records meanwhile: the sum adds up the rest and says how many
// went; F5 then shows the table without them.
TEST_F(DemoOverSqlite, TheSumLeavesOutTickedRecordsAnotherUserDeletedAndF5ShowsTheTableAsItIs)
{
    ShowTable(u"pay", {"CREATE TABLE pay (k INTEGER PRIMARY KEY, Salary REAL)",
                       "INSERT INTO pay WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 2000)"
                       " SELECT k, k FROM n"});
    // Far apart, so that the grid holds the rows of neither end when it adds up.
    for (int k : {1, 2, 1000, 1999, 2000}) {
        ASSERT_TRUE(Shown().Locate(u"k", k, {}));
        Grid->SelectedRows()->SetCurrentRowSelected(true);
    }
    Shown().First();
    Desktop.PumpUntilIdle();
    TSQLConnection other(nullptr);
    other.SetConnectionString(u"sqlite:" + UTF8ToString(File.string()));
    other.Open();
    other.Driver()->Execute("DELETE FROM pay WHERE k IN (1999, 2000)", {});

    PressGetSalarySum();
    EXPECT_EQ(Messages, (std::vector<String>{
                            u"Salary = 1003\n2 ticked records no longer exist and are left out (F5 shows the table as it is now)"}));

    Messages.clear();
    Desktop.PressKey(VK_F5);
    EXPECT_EQ(Shown().RecordCount(), 1998);
    EXPECT_EQ(Messages, std::vector<String>{});
}

// Past 15 digits a double sum would show 2E14; the decimal column adds up to the cent.
TEST_F(DemoOverSqlite, TheSumOfADecimalSalaryColumnIsExact)
{
    std::vector<std::string> statements{"CREATE TABLE pay (k INTEGER PRIMARY KEY, Salary NUMERIC(18,2))"};
    for (int k = 1; k <= 20; ++k)
        statements.push_back("INSERT INTO pay VALUES (" + std::to_string(k) + ", 9999999999999.99)");
    ShowTable(u"pay", statements);
    Desktop.PressKey('A', {ssCtrl});
    ASSERT_EQ(Grid->SelectedRows()->Count(), 20);
    PressGetSalarySum();
    EXPECT_EQ(Messages, (std::vector<String>{u"Salary = 199999999999999.8"}));
}

// A date column holding a number: the table opens without a word and the cell shows what is
// stored; the record's other cells still edit.
TEST_F(DemoOverSqlite, ADateColumnHoldingANumberOpensQuietlyAndShowsIt)
{
    ShowTable(u"born", {"CREATE TABLE born (k INTEGER PRIMARY KEY, LastName TEXT, HireDate DATE)",
                        "INSERT INTO born VALUES (1, 'One', 1700000000)"});
    EXPECT_EQ(Messages, std::vector<String>{});
    EXPECT_EQ(Shown().FieldByName(u"HireDate")->DisplayText(), u"1700000000");

    Grid->SetOptions(Grid->Options().Include(dgEditing));
    Grid->SetSelectedField(Shown().FieldByName(u"LastName"));
    Desktop.PumpUntilIdle();
    Desktop.Type(u"Two");
    Desktop.PressKey(VK_RETURN);
    Desktop.PumpUntilIdle();
    EXPECT_EQ(Messages, std::vector<String>{});
    EXPECT_EQ(Shown().State(), dsBrowse);
    EXPECT_EQ(Shown().FieldByName(u"LastName")->AsString(), u"Two");
    EXPECT_EQ(Shown().FieldByName(u"HireDate")->DisplayText(), u"1700000000");
}

TEST_F(DemoOverSqlite, TheSumOfATableWithoutSalaryNamesTheTable)
{
    ShowTable(u"payroll", {"CREATE TABLE payroll (k INTEGER PRIMARY KEY, Wage REAL)", "INSERT INTO payroll VALUES (1, 10)"});
    Desktop.PressKey(VK_SPACE);
    ASSERT_EQ(Grid->SelectedRows()->Count(), 1);
    PressGetSalarySum();
    EXPECT_EQ(Messages, (std::vector<String>{u"The table 'payroll' has no Salary column to add up"}));
    EXPECT_FALSE(Shown().ControlsDisabled());
}

// A delete the engine refuses, with an error or by deleting nothing (a trigger may do either):
// one question, one error, and the record stays, from either grid, for the current record or
// the ticked ones.
TEST_F(DemoOverSqlite, ADeleteTheEngineRefusesShowsOneErrorAndKeepsTheRecord)
{
    struct Case {
        const char* Name;
        const char* Refusal;
        const char16_t* Says;
        bool Zel;
        bool Tick;
    } cases[] = {{"an error", "RAISE(ABORT, 'these rows are kept')", u"these rows are kept", false, false},
                 {"an error, ticked", "RAISE(ABORT, 'these rows are kept')", u"these rows are kept", false, true},
                 {"an error, the extended grid", "RAISE(ABORT, 'these rows are kept')", u"these rows are kept", true, false},
                 {"nothing deleted", "RAISE(IGNORE)", u"a rule or trigger", false, false},
                 {"nothing deleted, ticked", "RAISE(IGNORE)", u"a rule or trigger", false, true},
                 {"nothing deleted, the extended grid", "RAISE(IGNORE)", u"a rule or trigger", true, false}};
    int table = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string name = "kept" + std::to_string(++table);
        ShowTable(UTF8ToString(name), {"CREATE TABLE " + name + " (k INTEGER PRIMARY KEY, LastName TEXT)",
                                       "INSERT INTO " + name + " VALUES (1, 'One'), (2, 'Two')",
                                       "CREATE TRIGGER keep" + name + " BEFORE DELETE ON " + name + " BEGIN SELECT " + c.Refusal + "; END"});
        TWinControl* grid = c.Zel ? static_cast<TWinControl*>(Form->ZelDBGrid1) : Grid;
        grid->SetFocus();
        Desktop.PumpUntilIdle();
        if (c.Tick)
            Desktop.PressKey(VK_SPACE);
        Messages.clear();
        Desktop.PressKey(VK_DELETE, {ssCtrl});
        Desktop.AdvanceClock(1000);
        Desktop.PumpUntilIdle();
        ASSERT_EQ(Messages.size(), 2u) << "the question and one error";
        EXPECT_NE(Messages[1].find(c.Says), String::npos) << StringToUTF8(Messages[1]);
        EXPECT_EQ(Shown().RecordCount(), 2);
        EXPECT_EQ(Shown().FieldByName(u"LastName")->AsString(), u"One");
    }
}

// A value no field can hold is shown as stored and takes no edit: a key typed into its cell
// brings one error box that names the column, from either grid, and the table keeps the value.
TEST_F(DemoOverSqlite, TypingIntoAValueShownAsStoredShowsOneErrorNamingTheColumn)
{
    ShowTable(u"odd", {"CREATE TABLE odd (k INTEGER PRIMARY KEY, born DATE)", "INSERT INTO odd VALUES (1, '1700000000')"});
    for (TCustomDBGrid* grid : {static_cast<TCustomDBGrid*>(Grid), static_cast<TCustomDBGrid*>(Form->ZelDBGrid1)}) {
        SCOPED_TRACE(StringToUTF8(grid->Name()));
        TCustomDBGrid* other = grid == Grid ? static_cast<TCustomDBGrid*>(Form->ZelDBGrid1) : Grid;
        other->Hide();
        grid->Show();
        grid->SetOptions(grid->Options() + dgEditing);
        grid->SetSelectedField(Shown().FieldByName(u"born"));
        grid->SetFocus();
        Desktop.PumpUntilIdle();
        Messages.clear();
        testing::internal::CaptureStderr();
        Desktop.Type(u"1");
        Desktop.PressKey(VK_RETURN);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_NE(Messages[0].find(u"'born'"), String::npos) << StringToUTF8(Messages[0]);
        EXPECT_EQ(Shown().FieldByName(u"born")->AsString(), u"1700000000");
        // Escape gives up the edit, as for any refused text.
        Desktop.PressKey(VK_ESCAPE);
        Desktop.PressKey(VK_ESCAPE);
        EXPECT_EQ(Shown().State(), dsBrowse);
        EXPECT_EQ(Messages.size(), 1u);
    }
}

} // namespace
