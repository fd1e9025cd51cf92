// The selected-record list's change notice: a listener that knows the list only from the
// notices keeps a true copy of it through every way the list changes.

#include "DBGridTestFixture.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

class BookmarkListNotice : public DBGridTest {
protected:
    BookmarkListNotice()
    {
        Grid->SetOptions(DefaultDBGridOptions + dgMultiSelect);
        Grid->SelectedRows()->OnChange = [this](TBookmarkList& List, TBookmarkListChange Change, const TBookmark& Item) {
            EXPECT_EQ(&List, Grid->SelectedRows());
            switch (Change) {
            case TBookmarkListChange::Added:
                EXPECT_TRUE(Mirror.insert(Item).second) << "added twice";
                break;
            case TBookmarkListChange::Removed:
                EXPECT_EQ(Mirror.erase(Item), 1u) << "removed unlisted";
                break;
            case TBookmarkListChange::Reset:
                ++Resets;
                EXPECT_TRUE(Item.IsEmpty());
                Mirror.clear();
                for (int i = 0; i < List.Count(); ++i)
                    Mirror.insert(List.Items(i));
                break;
            }
        };
    }

    // The copy kept from the notices against the list itself.
    void ExpectMirrorTrue(const char* After)
    {
        SCOPED_TRACE(After);
        TBookmarkList& list = *Grid->SelectedRows();
        std::unordered_set<TBookmark> actual;
        for (int i = 0; i < list.Count(); ++i)
            actual.insert(list.Items(i));
        EXPECT_EQ(Mirror, actual);
    }

    std::unordered_set<TBookmark> Mirror;
    int Resets = 0;
};

TEST_F(BookmarkListNotice, AListenerFollowsTicksSelectAllClearsAndDeletions)
{
    Desktop.Click(*Grid, Cell(1, 2), mbLeft, {ssCtrl});
    Desktop.AdvanceClock(600);
    Desktop.Click(*Grid, Cell(1, 4), mbLeft, {ssCtrl});
    EXPECT_EQ(Mirror.size(), 2u);
    ExpectMirrorTrue("two Ctrl+clicks");
    Desktop.AdvanceClock(600);
    Desktop.Click(*Grid, Cell(1, 2), mbLeft, {ssCtrl});
    ExpectMirrorTrue("a Ctrl+click on a ticked record");
    EXPECT_EQ(Resets, 0);

    Desktop.AdvanceClock(600);
    Desktop.Click(*Grid, Cell(1, 6));   // a plain click selects that record alone
    ExpectMirrorTrue("a plain click");

    Grid->SelectAll();
    EXPECT_EQ(Mirror.size(), 42u);
    ExpectMirrorTrue("select all");

    // Deleted from code: the list prunes itself when the grid hears of the change.
    const int before = Resets;
    Data->SetRecNo(10);
    Data->Delete();
    EXPECT_GT(Resets, before);
    EXPECT_EQ(Mirror.size(), 41u);
    ExpectMirrorTrue("a record deleted from code");

    Grid->SelectedRows()->Clear();
    EXPECT_TRUE(Mirror.empty());
    Data->SetRecNo(3);
    Grid->SelectedRows()->SetCurrentRowSelected(true);
    Data->SetRecNo(5);
    Grid->SelectedRows()->SetCurrentRowSelected(true);
    Grid->SelectedRows()->Delete();
    EXPECT_TRUE(Mirror.empty());
    EXPECT_EQ(Data->RecordCount(), 39);

    Data->SetRecNo(7);
    Grid->SelectedRows()->SetCurrentRowSelected(true);
    Grid->SetDataSource(nullptr);
    EXPECT_TRUE(Mirror.empty());
    ExpectMirrorTrue("the link going away");
}

TEST_F(BookmarkListNotice, ADeletionThatFailsHalfwayStillTellsWhatLeft)
{
    for (int n : {4, 9, 14}) {
        Data->SetRecNo(n);
        Grid->SelectedRows()->SetCurrentRowSelected(true);
    }
    const long long refused = EmpNoAt(9);
    Data->BeforeDelete = [&](TDataSet*) {
        if (EmpNo() == refused)
            throw EDatabaseError(u"EmpNo in use");
    };
    EXPECT_THROW(Grid->SelectedRows()->Delete(), EDatabaseError);
    Data->BeforeDelete = nullptr;
    EXPECT_EQ(Mirror.size(), 2u);
    ExpectMirrorTrue("a refused deletion");
}

} // namespace
