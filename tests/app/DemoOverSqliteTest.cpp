// The demonstration over a SQLite file written from its own stored table: the same records, the
// same ticks and the same sums as over the in-memory table.

#include "DemoFixture.h"

#include "DatabaseSource.h"
#include "Exceptions.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The constructor writes the sample file while the form still shows its in-memory table, then
// switches the form to that file. ClientDataSet1 is inactive from then on, so the inherited
// helpers that read EmpNo from it do not fit here; the tests click cells by row instead.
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

    // Goes through the grid's data source, because the form's ClientDataSet1 is no longer the set
    // on show.
    TDataSet& Shown() const { return *Grid->DataSource()->DataSet(); }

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

} // namespace
