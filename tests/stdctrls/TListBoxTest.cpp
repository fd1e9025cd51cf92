/*
 * Exercises a list box through keys, typed letters, mouse, wheel, scroll messages and calls from
 * the program. The fixture fills it with 14 names in alphabetical order, at indexes 0 to 13, and
 * counts OnClick. Most checks relate the selected index to the top index and the number of visible
 * rows, because selecting scrolls the view while scrolling leaves the selection alone.
 */
#include "StdCtrlsFixture.h"

#include "Exceptions.h"
#include "Gdi.h"

#include <string>

namespace {

class ListBoxTest : public TStdCtrlsTest {
protected:
    void SetUp() override
    {
        List = Add<TListBox>(10, 10, 150, 100);
        List->SetItemHeight(18);
        for (const char* name : {"Anna", "Bert", "Bianca", "Carl", "Chloe", "Dora", "Emil", "Frida", "Gustav", "Hanna",
                                 "Ida", "Jonas", "Karin", "Lars"})
            List->Items()->Add(S(name));
        List->OnClick = [this](TObject*) { ++Clicks; };
        ShowForm();
        List->SetFocus();
        Desktop.PumpUntilIdle();
    }

    // The row's rectangle follows the scroll position, so the point must be computed after
    // scrolling and is only clickable while the row is in view.
    TPoint RowPoint(int Index) const
    {
        const TRect r = List->ItemRect(Index);
        return {r.Left + 10, (r.Top + r.Bottom) / 2};
    }

    TListBox* List = nullptr;
    int Clicks = 0;
};

TEST_F(ListBoxTest, KeysMoveTheSelectionAndScrollItIntoView)
{
    // Whole-number division: a row cut off at the bottom does not count as visible.
    ASSERT_EQ(List->VisibleRows(), List->ClientHeight() / 18);
    const int rows = List->VisibleRows();
    // The rows run in order on one list, each starting where the one before ended. Page Down from
    // 0 lands on the last visible row, rows - 1, and Page Up from 13 goes back by the same
    // distance.
    struct Case {
        const char* Name;
        WORD Key;
        int ItemIndex;
    } cases[] = {
        {"Down from no selection takes the first", VK_DOWN, 0},
        {"Down", VK_DOWN, 1},
        {"Up", VK_UP, 0},
        {"Up at the top stays", VK_UP, 0},
        {"Page Down", VK_NEXT, rows - 1},
        {"End", VK_END, 13},
        {"Down at the end stays", VK_DOWN, 13},
        {"Page Up", VK_PRIOR, 13 - (rows - 1)},
        {"Home", VK_HOME, 0},
    };
    int expectedClicks = 0;
    int previous = List->ItemIndex();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Desktop.PressKey(c.Key);
        EXPECT_EQ(List->ItemIndex(), c.ItemIndex);
        EXPECT_GE(List->ItemIndex(), List->TopIndex());
        EXPECT_LT(List->ItemIndex(), List->TopIndex() + rows);
        // Rows that expect the index to stay put add no click.
        expectedClicks += c.ItemIndex != previous ? 1 : 0;
        previous = c.ItemIndex;
        EXPECT_EQ(Clicks, expectedClicks);   // OnClick only when the selection moved
    }
    EXPECT_EQ(SendMessage(List->Handle(), LB_GETCURSEL, 0, 0), 0);
}

TEST_F(ListBoxTest, TypingJumpsToTheNextItemWithThatStart)
{
    Desktop.Type(u"c");
    EXPECT_EQ(List->Items()->Strings(List->ItemIndex()), u"Carl");
    Desktop.Type(u"c");   // the same letter again: the next one
    EXPECT_EQ(List->Items()->Strings(List->ItemIndex()), u"Chloe");
    // After this pause the next letter starts a new prefix and does not extend the "c" typed
    // above.
    Desktop.AdvanceClock(2000);
    // The search wraps round: the selection is on Chloe at 4, and Bianca is at 2. The second
    // letter rules out Bert.
    Desktop.Type(u"bi");   // quickly typed letters build a prefix
    EXPECT_EQ(List->Items()->Strings(List->ItemIndex()), u"Bianca");
    Desktop.AdvanceClock(2000);
    // No name starts with "z", so the selection stays.
    Desktop.Type(u"z");
    EXPECT_EQ(List->Items()->Strings(List->ItemIndex()), u"Bianca");
}

TEST_F(ListBoxTest, MousePicksWheelScrollsWithoutSelecting)
{
    Desktop.Click(*List, RowPoint(2));
    EXPECT_EQ(List->ItemIndex(), 2);
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(List->ItemAtPos(RowPoint(3), true), 3);
    EXPECT_EQ(List->ItemAtPos({5, 5000}, true), -1);

    // One notch down scrolls three rows, and the selected row 2 leaves the view without losing its
    // selection.
    Desktop.Wheel(*List, RowPoint(0), -WHEEL_DELTA);
    EXPECT_EQ(List->TopIndex(), 3);
    EXPECT_EQ(List->ItemIndex(), 2);
    Desktop.AdvanceClock(1000);
    Desktop.Click(*List, RowPoint(List->TopIndex()));
    EXPECT_EQ(List->ItemIndex(), 3);

    // Dragging carries the selection along.
    Desktop.AdvanceClock(1000);
    Desktop.Press(*List, RowPoint(4));
    Desktop.MoveTo(*List, RowPoint(6));
    Desktop.Release(*List, RowPoint(6));
    EXPECT_EQ(List->ItemIndex(), 6);

    // The standard bar's down arrow, right of the client area at its bottom.
    const int top = List->TopIndex();
    Desktop.AdvanceClock(1000);
    Desktop.Click(*List, {List->ClientWidth() + GetSystemMetrics(SM_CXVSCROLL) / 2, List->ClientHeight() - 4});
    EXPECT_EQ(List->TopIndex(), top + 1);

    SendMessage(List->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    // The last page is full, so scrolling stops at 14 minus the visible rows.
    EXPECT_EQ(List->TopIndex(), 14 - List->VisibleRows());
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(List->Handle(), SB_VERT, &info));
    EXPECT_EQ(info.nPos, List->TopIndex());
    // The scroll range ends at the last index, 13, not at the count of 14.
    EXPECT_EQ(info.nMax, 13);
}

TEST_F(ListBoxTest, ItemIndexIsCheckedAndFollowsTheItems)
{
    // Valid values run from -1, no selection, to 13.
    EXPECT_THROW(List->SetItemIndex(14), EListError);
    EXPECT_THROW(List->SetItemIndex(-2), EListError);
    List->SetItemIndex(13);
    EXPECT_EQ(Clicks, 0);   // set by the program: no OnClick
    // Scrolled just far enough for item 13 to sit on the last visible row.
    EXPECT_EQ(List->TopIndex() + List->VisibleRows() - 1, 13);
    // Deleting the selected item clears the selection; it does not pass to a neighbour.
    List->Items()->Delete(13);
    EXPECT_EQ(List->ItemIndex(), -1);
    List->SetItemIndex(2);
    List->SetSorted(true);
    // Aaron sorts in at 0 and pushes Bianca from 2 to 3, and the index must follow.
    List->Items()->Add(u"Aaron");
    EXPECT_EQ(List->Items()->Strings(0), u"Aaron");
    EXPECT_EQ(List->Items()->Strings(List->ItemIndex()), u"Bianca");   // the selection moved with its item
    List->Clear();
    EXPECT_EQ(List->ItemIndex(), -1);
    EXPECT_EQ(List->TopIndex(), 0);
}

TEST_F(ListBoxTest, SelectedRowIsHighlighted)
{
    List->SetItemIndex(1);
    Desktop.PumpUntilIdle();
    const TRect r = List->ItemRect(1);
    // Sampled near the right edge, clear of the short names, so only the row's background is seen.
    EXPECT_EQ(ColorToRGB(Desktop.Pixel(*List, {r.Right - 3, r.Top + 1})), ColorToRGB(clHighlight));
    const TRect other = List->ItemRect(2);
    EXPECT_EQ(ColorToRGB(Desktop.Pixel(*List, {other.Right - 3, other.Top + 2})), ColorToRGB(clWindow));
}

} // namespace
