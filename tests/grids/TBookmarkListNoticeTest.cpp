// The selected-record list's change notice: a listener that knows the list only from the
// notices keeps a true copy of it through every way the list changes.

#include "DBGridTestFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <unordered_set>
#include <vector>

namespace {

class BookmarkListNotice : public DBGridTest {
protected:
    BookmarkListNotice()
    {
        Grid->SetOptions(DefaultDBGridOptions + dgMultiSelect);
        Grid->SelectedRows()->OnChange = [this](TBookmarkList& List, TBookmarkListChange Change, const TBookmark& Item) {
            EXPECT_EQ(&List, Grid->SelectedRows());
            Told.emplace_back(Change, Item);
            switch (Change) {
            case TBookmarkListChange::Added:
                ++Added;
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

    // Makes record RecNo current and selects it, as code does.
    void Select(long long RecNo)
    {
        Data->SetRecNo(RecNo);
        Grid->SelectedRows()->SetCurrentRowSelected(true);
    }

    std::unordered_set<TBookmark> Mirror;
    // Every change OnChange was told, in order.
    std::vector<std::pair<TBookmarkListChange, TBookmark>> Told;
    int Added = 0;
    int Resets = 0;
};

// Records selected one after another mostly come in record order and go at the end without a
// search; those that do not, and those already listed, must still land at their place once,
// also after the last one added left the list again. A negative number deselects.
TEST_F(BookmarkListNotice, SelectingInAnyOrderListsEachRecordOnceInRecordOrder)
{
    struct TCase {
        const char* Name;
        std::vector<long long> RecNos;
    };
    const TCase cases[] = {
        {"in record order", {1, 2, 3, 20, 42}},
        {"backwards", {42, 20, 3, 2, 1}},
        {"the last one again", {4, 9, 9}},
        {"an earlier one again", {4, 9, 4, 9}},
        {"one before the last", {10, 30, 20}},
        {"before the first", {10, 30, 1}},
        {"zigzag", {5, 40, 6, 39, 7, 38, 40, 5}},
        {"after the last one left", {10, 20, -20, 30}},
        {"between, after the last one left", {10, 20, -20, 15, 16}},
        {"the last one back", {10, 20, -20, 20, 20}},
        {"after all left", {10, 20, -10, -20, 30, 31}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid->SelectedRows()->Clear();
        Added = 0;
        int adds = 0;
        std::set<long long> expected;
        for (long long step : c.RecNos) {
            const long long recNo = step < 0 ? -step : step;
            Data->SetRecNo(recNo);
            Grid->SelectedRows()->SetCurrentRowSelected(step > 0);
            if (step > 0)
                adds += expected.insert(EmpNoAt(recNo)).second ? 1 : 0;
            else
                expected.erase(EmpNoAt(recNo));
        }
        Grid->SelectedRows()->CheckInvariants();
        EXPECT_EQ(Selected(), std::vector<long long>(expected.begin(), expected.end()));
        EXPECT_EQ(Added, adds);
        ExpectMirrorTrue(c.Name);
    }
}

// With the controls off the list hears nothing of the records: the end it appends after is
// the one the data set has now, after a deletion of the last entry or an insertion before all.
TEST_F(BookmarkListNotice, AppendingComparesWithTheLastEntryThatStillHolds)
{
    const long long fifth = EmpNoAt(5);
    const long long tenth = EmpNoAt(10);
    Select(5);
    Select(20);
    Data->DisableControls();
    Data->SetRecNo(20);
    Data->Delete();
    Select(10);   // now after the last live entry
    Data->SetRecNo(1);
    Data->Insert();
    Data->FieldByName(u"EmpNo")->SetAsInteger(1);   // before every EmpNo of the table
    Data->Post();
    const TBookmark inserted = Data->GetBookmark();
    Grid->SelectedRows()->SetCurrentRowSelected(true);
    Data->EnableControls();
    Grid->SelectedRows()->CheckInvariants();
    EXPECT_EQ(Grid->SelectedRows()->Count(), 3);
    EXPECT_EQ(Grid->SelectedRows()->Items(0), inserted);
    EXPECT_EQ(Selected(), (std::vector<long long>{1, fifth, tenth}));
    ExpectMirrorTrue("a deletion and an insertion with the controls off");

    // A listed record whose key moves it past the last entry is listed already.
    Data->DisableControls();
    Data->SetRecNo(1);
    Data->Edit();
    Data->FieldByName(u"EmpNo")->SetAsInteger(10000);
    Data->Post();
    Grid->SelectedRows()->SetCurrentRowSelected(true);
    Data->EnableControls();
    Grid->SelectedRows()->CheckInvariants();
    EXPECT_EQ(Selected(), (std::vector<long long>{fifth, tenth, 10000}));
    EXPECT_EQ(Added, 4);
    ExpectMirrorTrue("a listed record moved to the end");
}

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

// Listeners hear what OnChange hears, each of them, for as long as they stay subscribed; a
// listener that goes while the grid lives is not called again.
TEST_F(BookmarkListNotice, EverySubscriberHearsWhatOnChangeHearsUntilItLeaves)
{
    using THeard = std::vector<std::pair<TBookmarkListChange, TBookmark>>;
    THeard first, second;
    auto firstListening = Grid->SelectedRows()->Subscribe([&](TBookmarkListChange C, const TBookmark& B) { first.emplace_back(C, B); });
    std::optional<TBookmarkList::TChangeNotice::TSubscription> secondListening =
        Grid->SelectedRows()->Subscribe([&](TBookmarkListChange C, const TBookmark& B) { second.emplace_back(C, B); });
    Select(3);
    Select(8);
    Grid->SelectedRows()->SetCurrentRowSelected(false);
    secondListening.reset();
    Desktop.PressKey('A', {ssCtrl});
    Grid->SelectedRows()->Clear();
    EXPECT_EQ(first, Told);
    EXPECT_EQ(second, THeard(Told.begin(), Told.begin() + 3));
    EXPECT_EQ(Told.size(), 3u + 1u + 42u + 1u);   // two ticks, an untick; the select-all's clear and ticks; a clear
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
