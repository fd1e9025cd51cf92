// The demonstration over a SQLite file written from its own stored table: the same records, the
// same ticks and the same sums as over the in-memory table.

#include "DemoFixture.h"

#include "DatabaseSource.h"
#include "Exceptions.h"
#include "TSQLConnection.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class DemoOverSqlite : public DemoOnDesktop {
protected:
    DemoOverSqlite()
    {
        std::string pattern = (fs::temp_directory_path() / "tickrow-demo-XXXXXX").string();
        Folder = mkdtemp(pattern.data());
        File = Folder / "emp.db";
        WriteSampleDatabase(*Form, File.string());
        ShowDatabaseTable(*Form, u"sqlite:" + UTF8ToString(File.string()), u"employee");
        Desktop.PumpUntilIdle();
    }
    ~DemoOverSqlite() override
    {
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

    Messages.clear();
    Grid->SelectedRows()->Clear();
    Desktop.AdvanceClock(600);
    Desktop.Click(*Grid, Grid->CellCenter(0, 0));
    ASSERT_EQ(Grid->SelectedRows()->Count(), 42);
    PressGetSalarySum();
    EXPECT_EQ(Messages, (std::vector<String>{u"Salary = 1386202.2925"}));
}

TEST_F(DemoOverSqlite, WritingTheSampleRefusesAFileThatExistsAndLeavesItAlone)
{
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

    Desktop.PressKey(VK_SPACE);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find(u"cannot be ticked: its key 'k' in the table 'loose' is NULL"), String::npos) << StringToUTF8(Messages[0]);
    EXPECT_EQ(Grid->SelectedRows()->Count(), 0);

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

TEST_F(DemoOverSqlite, TheSumOfATableWithoutSalaryNamesTheTable)
{
    ShowTable(u"payroll", {"CREATE TABLE payroll (k INTEGER PRIMARY KEY, Wage REAL)", "INSERT INTO payroll VALUES (1, 10)"});
    Desktop.PressKey(VK_SPACE);
    ASSERT_EQ(Grid->SelectedRows()->Count(), 1);
    PressGetSalarySum();
    EXPECT_EQ(Messages, (std::vector<String>{u"The table 'payroll' has no Salary column to add up"}));
    EXPECT_FALSE(Shown().ControlsDisabled());
}

} // namespace
