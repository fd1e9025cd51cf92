// The demonstration by keyboard alone: the tab walk over its controls, with the grid behind
// DBGrid1 passed over while covered and reached once DBGrid1 is hidden, and the salary sum
// ticked, reached and pressed without the mouse.

#include "DemoFixture.h"
#include "ExtendedColumns.h"
#include "TabWalk.h"

#include <gtest/gtest.h>

using DemoKeyboard = DemoOnDesktop;

TEST_F(DemoKeyboard, TheTabWalkPassesOverTheCoveredGrid)
{
    ASSERT_EQ(FocusedControlName(), u"DBGrid1");
    EXPECT_EQ(WalkTabOrder(Desktop, 2), (std::vector<String>{u"Button1", u"DBGrid1"}));
    EXPECT_EQ(WalkTabOrder(Desktop, 2, true), (std::vector<String>{u"Button1", u"DBGrid1"}));
    // Tab itself stays in the grid: it moves the current cell.
    const int col = Grid->Col();
    Desktop.PressKey(VK_TAB);
    EXPECT_EQ(FocusedControlName(), u"DBGrid1");
    EXPECT_EQ(Grid->Col(), col + 1);
}

TEST_F(DemoKeyboard, TheTabWalkReachesTheExtendedGridOnceDBGrid1IsHidden)
{
    Grid->Hide();
    ShowExtendedColumns(*Form);
    Desktop.PumpUntilIdle();
    EXPECT_EQ(WalkTabOrder(Desktop, 3), (std::vector<String>{u"ZelDBGrid1", u"Button1", u"ZelDBGrid1"}));
    EXPECT_EQ(WalkTabOrder(Desktop, 2, true), (std::vector<String>{u"Button1", u"ZelDBGrid1"}));
}

TEST_F(DemoKeyboard, GetSalarySumIsReachedAndPressedByKeyboard)
{
    const struct {
        const char* Name;
        WORD Key;
    } cases[] = {{"Space", VK_SPACE}, {"Enter", VK_RETURN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Messages.clear();
        Grid->SelectedRows()->Clear();
        Grid->SetFocus();
        Desktop.PressKey(VK_HOME, {ssCtrl});
        Desktop.PressKey(VK_DOWN);
        Desktop.PressKey(VK_DOWN);
        Desktop.PressKey(VK_SPACE);
        ASSERT_EQ(TickedEmpNos(), (std::vector{5}));
        Desktop.PressKey(VK_TAB, {ssCtrl});
        ASSERT_EQ(FocusedControlName(), u"Button1");
        Desktop.PressKey(c.Key);
        EXPECT_EQ(Messages, (std::vector<String>{u"Salary = 25000"}));
        EXPECT_EQ(FocusedControlName(), u"Button1");
    }
}
