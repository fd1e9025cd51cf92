// The extended grid on the main form: bound to the same data behind DBGrid1, with its stored
// settings, a selection of its own, and the look it shows once DBGrid1 is hidden.

#include "DemoFixture.h"
#include "ExtendedColumns.h"

#include "Gdi.h"
#include "TStyleManager.h"

#include <gtest/gtest.h>

namespace {

using ExtendedGrid = DemoOnDesktop;

TEST_F(ExtendedGrid, LiesBehindDBGrid1WithItsStoredSettings)
{
    zelDBGrid::TZelDBGrid* zel = Form->ZelDBGrid1;
    ASSERT_NE(zel, nullptr);
    EXPECT_EQ(zel->DataSource(), Form->DataSource1);
    EXPECT_EQ(zel->BoundsRect(), Grid->BoundsRect());
    // Both grids have the same bounds, so the control found at this point tells which one lies in
    // front.
    EXPECT_EQ(Form->ControlAtPos({300, 200}, false, true), Grid);
    EXPECT_EQ(zel->DrawingStyle(), gdsClassic);
    EXPECT_EQ(zel->Options(), (TDBGridOptions{dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgConfirmDelete,
                                              dgCancelOnExit, dgMultiSelect, dgTitleClick, dgTitleHotTrack}));
    EXPECT_EQ(zel->TabOrder(), 1);
    EXPECT_EQ(Form->Button1->TabOrder(), 2);
    EXPECT_EQ(zel->DefaultRowHeight(), 40);
    EXPECT_EQ(zel->HeaderRowHeight(), 17);
    EXPECT_FALSE(zel->MultiSelectCheckbox());
    EXPECT_EQ(zel->SelectedBackColor(), zelDBGrid::TZelDBGrid::DefaultSelectedBackColor);
    EXPECT_EQ(zel->TitleFont()->Name(), u"Tahoma");
    ASSERT_EQ(zel->Columns()->Count(), 6);
    EXPECT_NE(dynamic_cast<zelDBGrid::TZelColumn*>(zel->Columns()->Items(5)), nullptr);
}

// Checks the separation both ways: a tick in DBGrid1 does not reach the extended grid, and the sum
// neither reads nor clears what is selected in the extended grid.
TEST_F(ExtendedGrid, KeepsASelectionOfItsOwnThatTheSumLeavesAlone)
{
    CtrlClickEmpNo(4);
    EXPECT_EQ(TickedEmpNos(), (std::vector{4}));
    EXPECT_EQ(Form->ZelDBGrid1->SelectedRows()->Count(), 0);

    Grid->SelectedRows()->Clear();
    Form->ZelDBGrid1->SelectAllRecords();
    Messages.clear();
    PressGetSalarySum();
    EXPECT_TRUE(Messages.empty()); // nothing is ticked in DBGrid1
    EXPECT_EQ(Form->ZelDBGrid1->SelectedRows()->Count(), 42);
}

TEST_F(ExtendedGrid, SeenAloneItShowsTallRowsWithBoxesInTheIndicator)
{
    // With visual styles off the boxes are drawn through DrawFrameControl, the call the trace is
    // searched for below.
    TStyleManager::SetVisualStylesEnabled(false);
    TDrawTrace trace;
    // DBGrid1 covers the extended grid exactly, so it has to go before the other one can be seen
    // and painted.
    Grid->Hide();
    zelDBGrid::TZelDBGrid* zel = Form->ZelDBGrid1;
    zel->Invalidate();
    Desktop.PumpUntilIdle();
    EXPECT_EQ(zel->RowHeights(0), 17);
    EXPECT_EQ(zel->RowHeights(1), 40);
    EXPECT_EQ(zel->ColWidths(0), 24);
    EXPECT_EQ(Form->ClientDataSet1->RecordCount(), 42);
    // The first and the last data row stand for the rows between; the title row must have no box.
    EXPECT_TRUE(trace.Any("DrawFrameControl", zel->CellRect(0, 1)));
    EXPECT_TRUE(trace.Any("DrawFrameControl", zel->CellRect(0, zel->RowCount() - 1)));
    EXPECT_FALSE(trace.Any("DrawFrameControl", zel->CellRect(0, 0)));
    // The setting is global to the process, so it is put back for the tests that follow. The
    // checks above use EXPECT, which lets a failed one still reach this line.
    TStyleManager::SetVisualStylesEnabled(true);
}

} // namespace

// What --extended adds: an Active flag every employee starts with, shown as boxes, and a Card
// button per employee that shows the employee's card; one click operates either.
TEST_F(ExtendedGrid, TheExtendedDemoShowsAFlagAndCardsAtWork)
{
    // Hidden so that the clicks below land on the extended grid rather than on DBGrid1 in front of
    // it.
    Grid->Hide();
    ShowExtendedColumns(*Form);
    zelDBGrid::TZelDBGrid* zel = Form->ZelDBGrid1;
    Desktop.PumpUntilIdle();
    // Two columns join the six stored ones. This is an ASSERT because the lines below index into
    // the list and cast without a check.
    ASSERT_EQ(zel->Columns()->Count(), 8);
    auto* flag = static_cast<zelDBGrid::TZelColumn*>(zel->Columns()->Items(2));
    auto* card = static_cast<zelDBGrid::TZelColumn*>(zel->Columns()->Items(3));
    EXPECT_EQ(flag->FieldName(), u"Active");
    EXPECT_EQ(flag->ControlStyle(), zelDBGrid::csCheckBox);
    EXPECT_EQ(card->Title()->Caption(), u"Card");
    EXPECT_EQ(card->ControlStyle(), zelDBGrid::csButton);
    TDataSet* data = Form->DataSource1->DataSet();
    EXPECT_EQ(data->RecordCount(), 42);
    EXPECT_EQ(data->RecNo(), 1);
    EXPECT_TRUE(data->FieldByName(u"Active")->AsBoolean());

    auto centre = [](const TRect& R) { return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; };
    // Grid columns are one higher than column indexes, since the indicator is column 0: the Card
    // column, index 3, is grid column 4. Row 2 is the second record, EmpNo 4. The box it raises is
    // answered by the fixture, so the click returns with the text already in Messages.
    Desktop.Click(*zel, centre(zel->CellRect(4, 2)));
    EXPECT_EQ(Messages, (std::vector<String>{u"EmpNo 4: Lucy Brennan, since 1988-12-28"}));
    // Moves the clock on so that the next click is not taken as the second half of a double-click.
    Desktop.AdvanceClock(600);
    // The flag, index 2, is grid column 3. The current record is not on row 3 yet, so this one
    // click has to move there and also turn the flag from True to False.
    Desktop.Click(*zel, centre(zel->GetCheckBoxRect(zel->CellRect(3, 3))));
    EXPECT_EQ(data->RecNo(), 3);
    EXPECT_EQ(Messages.size(), 1u); // no error
    EXPECT_FALSE(data->FieldByName(u"Active")->AsBoolean());
}
