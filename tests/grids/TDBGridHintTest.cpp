// A grid cell whose text is cut shows the whole text as a hint; a cell that fits shows the
// grid's own hint, if any.

#include "DBGridTestFixture.h"

#include "THintWindow.h"
#include "THints.h"

#include <gtest/gtest.h>

namespace {

TEST_F(DBGridTest, ACutCellShowsItsWholeTextAsAHint)
{
    Grid->Columns()->Items(1)->SetWidth(24); // LastName, cut in every row and in the title
    Grid->SetHint(u"Employees");
    Desktop.PumpUntilIdle();
    const auto hintOver = [&](TPoint Client) {
        Desktop.MoveTo(*Host, {600, 430}); // off the grid, so that each place starts afresh
        Desktop.MoveTo(*Grid, Client);
        Desktop.AdvanceClock(500);
        const THintWindow* w = THints::Instance().Shown();
        return w ? w->Text() : String(u"(none)");
    };
    Data->SetRecNo(3);
    const String third = Data->FieldByName(u"LastName")->AsString();
    Data->First();
    EXPECT_EQ(hintOver(Cell(1, 2)), third);
    EXPECT_EQ(hintOver(Grid->CellCenter(2, 0)), u"LastName");
    EXPECT_EQ(hintOver(Cell(0, 2)), u"(none)"); // EmpNo fits; the grid's hint is off
    Grid->SetShowHint(true);
    EXPECT_EQ(hintOver(Cell(0, 2)), u"Employees");
    EXPECT_EQ(Data->RecNo(), 1); // reading the hint moved no record
}

} // namespace
