// A click on a column title sorts the gallery's employees by that column, a second click the
// other way round; the ticks, their count and sum and the current record stay as they were.

#include "GalleryFixture.h"

#include "ModelReaders.h"
#include "SampleEmployees.h"
#include "Sql.h"
#include "SysUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// Drives the employee grid's titles with the mouse and compares what is shown before and after.
// ClickTitle makes the sort happen, Column reads the resulting order from the data, and TitleEnd
// with Changed judges the arrow from pixels alone. Ticks, status line and current record are noted
// before the first click and compared after the last, over the in-memory table and over a database
// table.
class GallerySorting : public GalleryOnDesktop {
protected:
    void ClickTitle(TCol Col)
    {
        // Two clicks on one title must lie apart in time, or the second would count as half of a
        // double click.
        Desktop.AdvanceClock(600);
        Desktop.Click(*Grid, Grid->CellCenter(Col, 0));
        // Away from the titles, so that none shows the mouse over it.
        Desktop.MoveTo(*Grid, Grid->CellCenter(Notes, 6));
    }
    // The field's texts in the order shown.
    std::vector<String> Column(const char16_t* Field)
    {
        std::vector<String> texts;
        // Walks every record by its number, from 1, not just the rows on screen.
        TDataSet& data = *Form->Data();
        for (long long n = 1; n <= data.RecordCount(); ++n)
            data.ReadRecordAt(n, [&] { texts.push_back(data.FieldByName(Field)->AsString()); });
        return texts;
    }
    std::vector<int> SortedTicks() const
    {
        // Sorted so that the comparison asks which records are ticked, not in what order they are
        // listed.
        std::vector<int> ticks = TickedEmpNos();
        std::sort(ticks.begin(), ticks.end());
        return ticks;
    }
    // The pixels of the title's right end, row by row.
    std::vector<std::vector<TColor>> TitleEnd(TCol Col)
    {
        // Right and Bottom lie just outside the cell, so the loops stop before them.
        const TRect title = Grid->CellRect(Col, 0);
        std::vector<std::vector<TColor>> rows;
        for (int y = title.Top; y < title.Bottom; ++y) {
            rows.emplace_back();
            for (int x = title.Right - 16; x < title.Right; ++x)
                rows.back().push_back(Desktop.Pixel(*Grid, {x, y}));
        }
        return rows;
    }
    // How many pixels differ from Before in the upper and in the lower half of the title.
    static std::pair<int, int> Changed(const std::vector<std::vector<TColor>>& Before, const std::vector<std::vector<TColor>>& After)
    {
        std::pair<int, int> counts;
        // After is indexed by Before's sizes, so both pictures must come from a title of unchanged
        // size. Of 20 rows, 0 to 9 count as upper; of 21, the middle row 10 does too, since 20 <
        // 21.
        for (std::size_t y = 0; y < Before.size(); ++y)
            for (std::size_t x = 0; x < Before[y].size(); ++x)
                if (Before[y][x] != After[y][x])
                    ++(2 * y < Before.size() ? counts.first : counts.second);
        return counts;
    }
};

TEST_F(GallerySorting, ATitleClickSortsAndASecondReversesKeepingTicksTotalAndCurrentRecord)
{
    TickBox(4);
    TickBox(11);
    TickBox(8);
    const String status = Form->StatusLine->Caption();
    const std::vector<int> ticks = SortedTicks();
    const auto current = CurrentEmpNo(*Form->Data());
    // The mouse rests where ClickTitle will leave it, so the pictures differ by the arrow and not
    // by a title lit under the mouse.
    Desktop.MoveTo(*Grid, Grid->CellCenter(Notes, 6));
    const auto unmarked = TitleEnd(LastName);

    ClickTitle(LastName);
    const std::vector<String> up = Column(u"LastName");
    EXPECT_TRUE(std::is_sorted(up.begin(), up.end(), [](const String& A, const String& B) { return AnsiCompareStr(A, B) < 0; }));
    EXPECT_NE(up, Column(u"EmpNo")) << "the order changed";
    // The grid's column 0 holds the tick boxes, while Items counts the data columns from 0; hence
    // the 1 taken off.
    EXPECT_EQ(Grid->Columns()->Items(LastName - 1)->Title()->SortMark(), TSortMark::Ascending);
    const std::pair<int, int> ascending = Changed(unmarked, TitleEnd(LastName));
    EXPECT_LT(ascending.first, ascending.second) << "an arrow pointing up: wide at the bottom";

    ClickTitle(LastName);
    std::vector<String> down = Column(u"LastName");
    // Reversed, a descending order must pass the same ascending test; equal names pass either way.
    std::reverse(down.begin(), down.end());
    EXPECT_TRUE(std::is_sorted(down.begin(), down.end(), [](const String& A, const String& B) { return AnsiCompareStr(A, B) < 0; }));
    EXPECT_EQ(Grid->Columns()->Items(LastName - 1)->Title()->SortMark(), TSortMark::Descending);
    const std::pair<int, int> descending = Changed(unmarked, TitleEnd(LastName));
    EXPECT_GT(descending.first, descending.second) << "pointing down: wide at the top";

    ClickTitle(Salary);
    // A first click on another title starts ascending again, and the mark leaves the old column.
    EXPECT_EQ(Form->Employees->IndexFieldNames(), u"Salary");
    EXPECT_EQ(Grid->Columns()->Items(LastName - 1)->Title()->SortMark(), TSortMark::None);

    EXPECT_EQ(SortedTicks(), ticks);
    EXPECT_EQ(Form->StatusLine->Caption(), status);
    // Compared by employee number, because the record's position changes with the order.
    EXPECT_EQ(CurrentEmpNo(*Form->Data()), current);
}

TEST_F(GallerySorting, ALookedUpColumnDoesNotSort)
{
    // Department is a lookup field: its text comes from another data set, so the employees have no
    // stored column of that name to sort by.
    ClickTitle(Department);
    EXPECT_EQ(Form->Employees->IndexFieldNames(), u"");
    EXPECT_EQ(Grid->Columns()->Items(Department - 1)->Title()->SortMark(), TSortMark::None);
}

// Over a database table the click sorts through the SQL data set: by the engine's order.
TEST_F(GallerySorting, OverADatabaseTableATitleClickSortsToo)
{
    namespace fs = std::filesystem;
    // mkdtemp writes the folder's name over the six X's, so it needs a buffer it may change.
    std::string pattern = (fs::temp_directory_path() / "tickrow-gallery-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    const String connection = u"sqlite:" + UTF8ToString((folder / "emp.db").string());
    {
        // The block ends the copying connection before the form opens the same file.
        TClientDataSet demo(nullptr);
        demo.SetData(SampleEmployeeData());
        demo.Open();
        // An empty file counts as an empty SQLite database, so the table can be created in it.
        std::ofstream(folder / "emp.db").flush(); // the engine opens files that exist
        TSQLConnection copy(nullptr);
        copy.SetConnectionString(connection);
        CopyToNewTable(demo, copy, u"employee", u"EmpNo");
    }
    Form->ShowDatabase(connection, u"employee");
    Desktop.PumpUntilIdle();
    auto* table = dynamic_cast<TSQLDataSet*>(Form->Data());
    ASSERT_NE(table, nullptr);
    TickBox(2);
    TickBox(4);
    const String status = Form->StatusLine->Caption();
    const std::vector<int> ticks = SortedTicks();
    const auto current = CurrentEmpNo(*table);

    ClickTitle(Salary);
    EXPECT_EQ(table->IndexFieldNames(), u"Salary");
    // Compared as numbers: as text, 100000 would come before 25050.
    std::vector<double> up;
    for (const String& s : Column(u"Salary"))
        up.push_back(StrToFloat(s));
    EXPECT_TRUE(std::is_sorted(up.begin(), up.end()));
    EXPECT_EQ(Grid->Columns()->Items(Salary - 1)->Title()->SortMark(), TSortMark::Ascending);
    ClickTitle(Salary);
    EXPECT_EQ(table->IndexFieldNames(), u"Salary DESC");
    EXPECT_EQ(Grid->Columns()->Items(Salary - 1)->Title()->SortMark(), TSortMark::Descending);

    EXPECT_EQ(SortedTicks(), ticks);
    EXPECT_EQ(Form->StatusLine->Caption(), status);
    EXPECT_EQ(CurrentEmpNo(*table), current);
    std::error_code ec;
    // The error code overload does not throw, so a folder that cannot be removed leaves the result
    // alone.
    fs::remove_all(folder, ec);
}

} // namespace
