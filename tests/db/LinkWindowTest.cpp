/*
 * Checks how data links follow a data set's current record: which rows each link's window covers
 * and which notices it hears. Most tests hang two recording links with windows of 10 and 4 rows on
 * one sample table of 42 records, move or change the data set, and compare window positions and
 * logged notices. Taking a log also empties it, so tests take it before a step to hear just that
 * step. Later tests cover disabled controls, bookmarks, data source state, and moves held back
 * until a message loop comes round.
 */
#include "DbTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The links are members of the derived part, so they are destroyed before the data set and source
// in the base. Tests that need a link to outlive its data set build one separately.
struct TTwoLinks : TSampleTable {
    TRecordingLink Tall;   // a grid showing 10 rows
    TRecordingLink Short;  // a grid showing 4 rows

    TTwoLinks()
    {
        // The window sizes are set before the links are connected, and the notices of connecting
        // are thrown away, so a test starts with empty logs.
        Tall.SetBufferCount(10);
        Short.SetBufferCount(4);
        Tall.SetDataSource(Source);
        Short.SetDataSource(Source);
        Tall.Take();
        Short.Take();
    }

    // The current record lies inside each window, on the line ActiveRecord names.
    void ExpectConsistent(TRecordingLink& Link) const
    {
        long long row = DataSet->RecNo() - 1;
        EXPECT_LE(Link.FirstRecordPosition(), row);
        EXPECT_LT(row, Link.FirstRecordPosition() + Link.BufferCount());
        EXPECT_EQ(Link.ActiveRecord(), row - Link.FirstRecordPosition());
        // A window reaching past the last record holds fewer rows than its buffer count, hence the
        // smaller of the two.
        EXPECT_EQ(Link.RecordCount(), std::min<long long>(Link.BufferCount(), DataSet->RecordCount() - Link.FirstRecordPosition()));
    }
    void ExpectBothConsistent()
    {
        ExpectConsistent(Tall);
        ExpectConsistent(Short);
    }
    // After a loop with the controls disabled: each window where it must be, and one notice.
    void ExpectWindowsAndOneChange(long long TallFirst, long long ShortFirst)
    {
        EXPECT_EQ(Tall.FirstRecordPosition(), TallFirst);
        EXPECT_EQ(Short.FirstRecordPosition(), ShortFirst);
        EXPECT_EQ(Tall.Take(), (std::vector<std::string>{"changed"}));
        ExpectBothConsistent();
    }
};

} // namespace

TEST(LinkWindows, EachLinkScrollsByTheLeastDistanceThatKeepsTheCurrentRecordInside)
{
    TTwoLinks t;
    TClientDataSet& ds = *t.DataSet;
    // The steps build on each other, so their order matters. A window moves just far enough:
    // record 15 is row 14, so the tall one starts at 14 - 9 = 5 and the short one at 14 - 3 = 11.
    // The number in the notice is the change of that start, for example 32 - 5 = 27 on Last.
    struct TStep {
        const char* Name;
        std::function<void()> Act;
        long long RecNo;
        long long TallFirst, ShortFirst;
        const char* TallHeard;
        const char* ShortHeard;
    } steps[] = {
        {"Next", [&] { ds.Next(); }, 2, 0, 0, "scrolled 0", "scrolled 0"},
        {"MoveBy(3) reaches the short window's end", [&] { EXPECT_EQ(ds.MoveBy(3), 3); }, 5, 0, 1, "scrolled 0", "scrolled 1"},
        {"MoveBy(10)", [&] { EXPECT_EQ(ds.MoveBy(10), 10); }, 15, 5, 11, "scrolled 5", "scrolled 10"},
        {"Prior inside both windows", [&] { ds.Prior(); }, 14, 5, 11, "scrolled 0", "scrolled 0"},
        {"Last", [&] { ds.Last(); }, 42, 32, 38, "scrolled 27", "scrolled 27"},
        {"First", [&] { ds.First(); }, 1, 0, 0, "scrolled -32", "scrolled -38"},
        {"RecNo := 20", [&] { ds.SetRecNo(20); }, 20, 10, 16, "scrolled 10", "scrolled 16"},
        {"GotoBookmark of record 12", [&] {
             TBookmark b;
             {
                 // Fetching the bookmark means visiting record 12; the guard goes back to 20 at
                 // the end of the block. That detour leaves the windows at 10 and 16 again, so the
                 // step's -5 for the short window is 11 - 16. Its notices are dropped before the
                 // real move.
                 TScopeGuard back([&] { ds.SetRecNo(20); });
                 ds.SetRecNo(12);
                 b = ds.GetBookmark();
             }
             t.Tall.Take();
             t.Short.Take();
             ds.GotoBookmark(b);
         }, 12, 10, 11, "scrolled 0", "scrolled -5"},
        {"MoveBy past the end stops on the last record", [&] { EXPECT_EQ(ds.MoveBy(100), 30); }, 42, 32, 38, "scrolled 22", "scrolled 27"},
    };
    for (TStep& s : steps) {
        SCOPED_TRACE(s.Name);
        s.Act();
        EXPECT_EQ(ds.RecNo(), s.RecNo);
        EXPECT_EQ(t.Tall.FirstRecordPosition(), s.TallFirst);
        EXPECT_EQ(t.Short.FirstRecordPosition(), s.ShortFirst);
        EXPECT_EQ(t.Tall.Take(), (std::vector<std::string>{s.TallHeard}));
        EXPECT_EQ(t.Short.Take(), (std::vector<std::string>{s.ShortHeard}));
        t.ExpectBothConsistent();
    }
    EXPECT_TRUE(ds.EOF());
    ds.Next();
    EXPECT_TRUE(t.Tall.Take().empty()) << "a move that goes nowhere tells nobody";
}

TEST(LinkWindows, BofAndEofFollowTheEnds)
{
    TTwoLinks t;
    TClientDataSet& ds = *t.DataSet;
    EXPECT_TRUE(ds.BOF());
    EXPECT_FALSE(ds.EOF());
    // MoveBy returns the distance really moved, which is 0 at the first record.
    EXPECT_EQ(ds.MoveBy(-1), 0);
    ds.Next();
    EXPECT_FALSE(ds.BOF());
    ds.Last();
    EXPECT_TRUE(ds.EOF());
    EXPECT_TRUE(t.Tall.EOF());
    ds.Prior();
    EXPECT_FALSE(ds.EOF());
    // From record 41 there are 40 records before the current one, so -100 is cut to -40, and
    // running into the start sets BOF.
    EXPECT_EQ(ds.MoveBy(-100), -40);
    EXPECT_TRUE(ds.BOF());
}

// With the controls disabled Next takes a short way; it must end where MoveBy(1) ends, from
// every record and at the ends, for tables of no, one and a few records.
TEST(LinkWindows, NextWithTheControlsDisabledEndsWhereMoveByEnds)
{
    // Compares the end flags along with the record number, because on the last record EOF may be
    // either set or not.
    struct TPlace {
        long long RecNo;
        bool BOF, EOF;
        bool operator==(const TPlace&) const = default;
    };
    for (int records : {0, 1, 3}) {
        TComponent owner(nullptr);
        TClientDataSet ds(&owner);
        ds.FieldDefs().Add(u"Id", ftInteger);
        ds.CreateDataSet();
        for (int i = 1; i <= records; ++i) {
            ds.Append();
            ds.FieldByName(u"Id")->SetAsInteger(i);
            ds.Post();
        }
        const auto place = [&] { return TPlace{ds.RecNo(), ds.BOF(), ds.EOF()}; };
        // Starts up to records + 1 so that the walk also begins with the end already passed.
        for (int start = 0; start <= records + 1; ++start)
            for (int steps = 1; steps <= 2; ++steps) {
                SCOPED_TRACE(testing::Message() << records << " records, from " << start << ", " << steps << " steps");
                const auto goStart = [&] {
                    ds.First();
                    // First stands on record 1, so with three records a start of 2 reaches the
                    // last one, while 3 and 4 run past it and set EOF.
                    ds.MoveBy(start);
                };
                goStart();
                for (int k = 0; k < steps; ++k)
                    ds.MoveBy(1);
                const TPlace byMoveBy = place();
                goStart();
                // Disabled after the start has been reached, so that just the compared steps take
                // the short way.
                ds.DisableControls();
                for (int k = 0; k < steps; ++k)
                    ds.Next();
                ds.EnableControls();
                EXPECT_EQ(place(), byMoveBy);
            }
    }
}

TEST(LinkWindows, ActiveRecordPicksWhatFieldsRecNoAndBookmarksRead)
{
    TTwoLinks t;
    TClientDataSet& ds = *t.DataSet;
    ds.SetRecNo(15);   // tall window: records 6..15, the current on its last line
    ASSERT_EQ(t.Tall.ActiveRecord(), 9);
    t.Tall.Take();
    TBookmark current = ds.GetBookmark();
    {
        int saved = t.Tall.ActiveRecord();
        TScopeGuard restore([&] { t.Tall.SetActiveRecord(saved); });
        struct {
            int Line;
            long long EmpNo;
        } rows[] = {{0, 11}, {3, 15}, {8, 34}};
        for (auto& r : rows) {
            t.Tall.SetActiveRecord(r.Line);
            EXPECT_EQ(t.EmpNo(), r.EmpNo);
            EXPECT_EQ(ds.RecNo(), 6 + r.Line);
            EXPECT_EQ(ds.CompareBookmarks(ds.GetBookmark(), current), -1);
        }
        // The lines of a window of 10 run from 0 to 9.
        EXPECT_THROW(t.Tall.SetActiveRecord(10), EDatabaseError);
    }
    EXPECT_EQ(t.EmpNo(), 36);
    EXPECT_EQ(ds.GetBookmark(), current);
    EXPECT_EQ(t.Tall.Take(), std::vector<std::string>{}) << "pointing the fields elsewhere is no move";

    // A write goes to the current record only, never to a row a control is painting.
    ds.Edit();
    t.Tall.SetActiveRecord(0);
    EXPECT_THROW(ds.FieldByName(u"LastName")->SetAsString(u"Other"), EDatabaseError);
    // Points the fields back at the current record before the edit is cancelled.
    t.Tall.SetActiveRecord(9);
    ds.Cancel();
    EXPECT_EQ(ds.FieldByName(u"LastName")->AsString(), u"Oakley");
}

TEST(LinkWindows, ChangingBufferCountKeepsTheCurrentRecordVisible)
{
    TTwoLinks t;
    TClientDataSet& ds = *t.DataSet;
    ds.SetRecNo(30);   // tall: 21..30
    t.Tall.SetBufferCount(3);
    t.ExpectConsistent(t.Tall);
    // Record 30 is row 29; three rows ending there start at 27.
    EXPECT_EQ(t.Tall.FirstRecordPosition(), 27);
    ds.Last();
    t.Tall.SetBufferCount(20);   // the window fills from above at the end
    // Growing downwards is impossible on the last record, so the window starts at 42 - 20 = 22 and
    // stays full.
    EXPECT_EQ(t.Tall.FirstRecordPosition(), 22);
    t.ExpectConsistent(t.Tall);
}

TEST(LinkWindows, DeletingKeepsTheCurrentLineAndRefillsAtTheEnd)
{
    TTwoLinks t;
    TClientDataSet& ds = *t.DataSet;
    ds.SetRecNo(20);   // tall 11..20 (line 9), short 17..20 (line 3)
    t.Tall.Take();
    t.Short.Take();
    ds.Delete();
    EXPECT_EQ(ds.RecordCount(), 41);
    EXPECT_EQ(t.EmpNo(), 61) << "the next record takes the deleted one's place";
    EXPECT_EQ(t.Tall.Take(), (std::vector<std::string>{"changed"}));
    // The successor moves up into the deleted row, so neither the window nor the line within it
    // changes.
    EXPECT_EQ(t.Tall.ActiveRecord(), 9);
    t.ExpectConsistent(t.Short);
    ds.Last();
    t.Short.Take();
    // No record follows the last one, so the one before it becomes current, and the windows take
    // in rows from above to stay full.
    ds.Delete();
    EXPECT_EQ(t.EmpNo(), 144);
    EXPECT_TRUE(ds.Fields()[0]->AsInteger() == 144);
    t.ExpectBothConsistent();
    EXPECT_EQ(t.Tall.RecordCount(), 10);
}

TEST(LinkWindows, AnInsertedRowAppearsOnTheCurrentLineUntilCancelled)
{
    TTwoLinks t;
    TClientDataSet& ds = *t.DataSet;
    ds.SetRecNo(5);
    t.Tall.Take();
    ds.Insert();
    EXPECT_EQ(ds.State(), dsInsert);
    EXPECT_EQ(ds.RecordCount(), 42) << "the new record is not stored yet";
    EXPECT_EQ(t.Tall.ActiveRecord(), 4);
    EXPECT_TRUE(ds.FieldByName(u"EmpNo")->IsNull());
    // A record that is not yet stored has no number, so ExpectConsistent, which reckons from
    // RecNo, cannot be used here.
    EXPECT_EQ(ds.RecNo(), -1);
    t.Tall.SetActiveRecord(5);
    EXPECT_EQ(t.EmpNo(), 9) << "the record that was current moved one line down";
    // Back to the inserted row. The log taken next shows that moving the active line to and fro
    // sent no notice.
    t.Tall.SetActiveRecord(4);
    EXPECT_EQ(t.Tall.Take(), (std::vector<std::string>{"editing", "changed"}));
    ds.Cancel();
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_EQ(t.EmpNo(), 9);
    EXPECT_EQ(t.Tall.ActiveRecord(), 4);
    EXPECT_EQ(t.Tall.Take(), (std::vector<std::string>{"not editing", "changed"}));
}

TEST(LinkWindows, DisabledControlsHearNothingAndOneChangeAfterTheOutermostEnable)
{
    TTwoLinks t;
    TClientDataSet& ds = *t.DataSet;
    int changes = 0;
    t.Source->OnDataChange = [&](TObject*, TField*) { ++changes; };
    TBookmark gone;
    {
        // Makes a bookmark whose record no longer exists, for the failure in the middle of the
        // disabled stretch.
        ds.SetRecNo(3);
        gone = ds.GetBookmark();
        ds.Delete();
    }
    t.Tall.Take();
    t.Short.Take();
    // The preparation above has moved and deleted, which also raised the source's event; counting
    // starts anew.
    changes = 0;

    ds.DisableControls();
    {
        TScopeGuard enable([&] { ds.EnableControls(); });
        ds.DisableControls();
        try {
            // On the exception this guard runs before the handler is entered. Two calls to disable
            // are then matched by one to enable, so the controls are still disabled after the
            // catch; the outer guard supplies the second.
            TScopeGuard inner([&] { ds.EnableControls(); });
            ds.Last();
            ds.SetRecNo(17);
            ds.GotoBookmark(gone);   // a record that no longer exists
            FAIL() << "GotoBookmark of a deleted record must raise";
        } catch (const EDatabaseError& e) {
            EXPECT_NE(String(e.Message()).find(u"bookmark"), String::npos);
        }
        EXPECT_TRUE(ds.ControlsDisabled());
        EXPECT_TRUE(t.Tall.Log.empty());
    }
    EXPECT_FALSE(ds.ControlsDisabled());
    EXPECT_EQ(t.Tall.Take(), (std::vector<std::string>{"changed"}));
    EXPECT_EQ(t.Short.Take(), (std::vector<std::string>{"changed"}));
    EXPECT_EQ(changes, 1);
    // The failed GotoBookmark left the current record where SetRecNo had put it.
    EXPECT_EQ(ds.RecNo(), 17);
    t.ExpectBothConsistent();
}

// A loop over records with the controls disabled (a total, a selection) leaves each window
// where the link saw it last: on EnableControls it moves by the least distance from there.
TEST(LinkWindows, MovesWithTheControlsDisabledLeaveEachWindowWhereTheLinkSawIt)
{
    TTwoLinks t;
    TClientDataSet& ds = *t.DataSet;
    // From record 6 (row 5) the windows start at 0 and 2. A visit that ends on record 20 (row 19)
    // moves them to 10 and 16; the records passed on the way play no part. In the last case they
    // start at 10 and 16, and row 2 pulls both to 2.
    struct TCase {
        const char* Name;
        long long Start;   // RecNo before the loop
        std::vector<long long> Visits;
        long long TallFirst, ShortFirst;
    } cases[] = {
        {"back where it started", 6, {42, 30, 1, 6}, 0, 2},
        {"ends past both windows", 6, {1, 42, 20}, 10, 16},
        {"ends before them", 20, {42, 3}, 2, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Brings both windows to the top first, so their places after SetRecNo do not depend on
        // the case before.
        ds.First();
        ds.SetRecNo(c.Start);
        t.Tall.Take();
        t.Short.Take();
        ds.DisableControls();
        {
            TScopeGuard enable([&] { ds.EnableControls(); });
            for (long long recNo : c.Visits)
                ds.GotoBookmark(ds.BookmarkAt(recNo));
            EXPECT_TRUE(t.Tall.Log.empty());
        }
        t.ExpectWindowsAndOneChange(c.TallFirst, c.ShortFirst);
    }
}

// Filling a table with the controls disabled costs the links nothing per record: each window
// then comes to the last record added by the least distance, as after moves.
TEST(LinkWindows, RecordsAddedWithTheControlsDisabledLeaveEachWindowForTheLastOfThem)
{
    TTwoLinks t;
    TClientDataSet& ds = *t.DataSet;
    ds.SetRecNo(3);
    t.Tall.Take();
    ds.DisableControls();
    {
        TScopeGuard enable([&] { ds.EnableControls(); });
        for (int i = 0; i < 5; ++i) {
            ds.Append();
            ds.FieldByName(u"EmpNo")->SetAsInteger(1000 + i);
            ds.FieldByName(u"LastName")->SetAsString(u"Added");
            ds.Post();
        }
        EXPECT_TRUE(t.Tall.Log.empty());
    }
    EXPECT_EQ(ds.RecNo(), 47);
    // Five records are added to 42. The last is row 46, so the windows start at 46 - 9 = 37 and 46
    // - 3 = 43.
    t.ExpectWindowsAndOneChange(37, 43);
}

// A control that reads its window while the controls are disabled (a paint in the middle
// of a loop) sees the current record inside it, and the record changes keep it so.
TEST(LinkWindows, AWindowReadWhileTheControlsAreDisabledHoldsTheCurrentRecord)
{
    TTwoLinks t;
    TClientDataSet& ds = *t.DataSet;
    ds.DisableControls();
    // Declared after the table and links, so it runs before they are destroyed.
    TScopeGuard enable([&] { ds.EnableControls(); });
    ds.SetRecNo(30);
    t.ExpectBothConsistent();
    // Each change below is followed by another reading of the windows: a deletion, a jump to the
    // end, and a new window size must all be taken in while notices are off.
    ds.SetRecNo(2);
    ds.Delete();
    t.ExpectBothConsistent();
    ds.Last();
    t.Short.SetBufferCount(6);
    t.ExpectBothConsistent();
}

TEST(LinkWindows, LinksFollowOpenCloseAndTheSourcesEnabledFlag)
{
    TTwoLinks t;
    TClientDataSet& ds = *t.DataSet;
    EXPECT_TRUE(t.Tall.Active());
    ds.Close();
    EXPECT_EQ(t.Tall.Take(), (std::vector<std::string>{"inactive"}));
    EXPECT_EQ(t.Tall.RecordCount(), 0);
    ds.Open();
    EXPECT_EQ(t.Tall.Take(), (std::vector<std::string>{"active"}));
    t.Source->SetEnabled(false);
    EXPECT_FALSE(t.Tall.Active());
    // The data set moves to record 2 while the link is inactive, so the link hears no scroll. When
    // the source is enabled again, the window starts afresh at that record and not at its old
    // place.
    ds.Next();
    t.Source->SetEnabled(true);
    EXPECT_EQ(t.Tall.Take(), (std::vector<std::string>{"inactive", "active"}));
    t.ExpectConsistent(t.Tall);
    EXPECT_EQ(t.Tall.ActiveRecord(), 0) << "a link that becomes active shows the current record first";
}

TEST(LinkWindows, ALinkOutlivesItsDataSetAndItsSource)
{
    // Created outside the block so that it is still there after the table, the source and the data
    // set are destroyed.
    auto link = std::make_unique<TRecordingLink>();
    {
        TSampleTable t;
        link->SetDataSource(t.Source);
        EXPECT_TRUE(link->Active());
        link->Take();
    }
    EXPECT_FALSE(link->Active());
    EXPECT_EQ(link->DataSource(), nullptr);
    EXPECT_EQ(link->Take(), (std::vector<std::string>{"inactive"}));
}

TEST(LinkWindows, ReopeningWhileControlsAreDisabledLeavesConsistentWindows)
{
    TTwoLinks t;
    TClientDataSet& ds = *t.DataSet;
    ds.Last();
    t.Tall.Take();
    ds.DisableControls();
    // Closing and opening would normally give "inactive" and "active"; with the controls disabled
    // both fold into one "changed" at the end.
    ds.Close();
    ds.Open();
    ds.EnableControls();
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_EQ(t.Tall.Take(), (std::vector<std::string>{"changed"}));
    t.ExpectBothConsistent();
}

TEST(Bookmarks, CompareInRecordOrderAndOutliveNoRecord)
{
    TSampleTable t;
    TClientDataSet& ds = *t.DataSet;
    auto at = [&](long long RecNo) {
        ds.SetRecNo(RecNo);
        return ds.GetBookmark();
    };
    // The initializers run from left to right, so the last one leaves record 30 current, and that
    // is the record Delete removes. Changing their order would delete another one.
    TBookmark b5 = at(5), b20 = at(20), b42 = at(42), gone = at(30);
    ds.Delete();
    EXPECT_LT(ds.CompareBookmarks(b5, b20), 0);
    EXPECT_GT(ds.CompareBookmarks(b42, b20), 0);
    EXPECT_EQ(ds.CompareBookmarks(b20, b20), 0);
    EXPECT_FALSE(ds.BookmarkValid(gone));
    EXPECT_THROW(ds.GotoBookmark(gone), EDatabaseError);
    // Gone and empty bookmarks sort first, so a sorted list of bookmarks stays sorted.
    EXPECT_LT(ds.CompareBookmarks(gone, b5), 0);
    EXPECT_LT(ds.CompareBookmarks(TBookmark{}, gone), 0);
    EXPECT_FALSE(ds.BookmarkValid(TBookmark{}));

    // The same sample data in a second data set: equal contents do not make a bookmark valid
    // there.
    TSampleTable other;
    EXPECT_FALSE(other.DataSet->BookmarkValid(b5)) << "a bookmark belongs to its own table";
    ds.SetData(SampleEmployeeData());
    EXPECT_FALSE(ds.BookmarkValid(b5)) << "reloading makes new records";
    EXPECT_EQ(ds.RecordCount(), 42);
}

TEST(DataSources, StateFollowsTheDataSetAndTheEnabledFlag)
{
    TSampleTable t;
    std::vector<TDataSetState> states;
    // Disabling the source counts as going inactive although the data set stays open, and enabling
    // it returns to browse; hence the pair in the middle of the expected list.
    t.Source->OnStateChange = [&](TObject*) { states.push_back(t.Source->State()); };
    t.DataSet->Edit();
    t.DataSet->Cancel();
    t.Source->SetEnabled(false);
    t.Source->SetEnabled(true);
    t.DataSet->Close();
    EXPECT_EQ(states, (std::vector<TDataSetState>{dsEdit, dsBrowse, dsInactive, dsBrowse, dsInactive}));
}

TEST(LinkWindows, ALinkMovedToAnotherDataSetStartsOverOnItsCurrentRecord)
{
    TTwoLinks t;
    t.DataSet->Last();
    ASSERT_GT(t.Tall.FirstRecordPosition(), 0);
    t.Tall.Take();

    TSampleTable other;
    // The old window started further down; none of that carries over, and the link begins at the
    // new data set's first record.
    t.Source->SetDataSet(other.DataSet);
    EXPECT_EQ(t.Tall.FirstRecordPosition(), 0);
    EXPECT_EQ(t.Tall.ActiveRecord(), 0);
    EXPECT_EQ(t.Tall.RecordCount(), 10);
    EXPECT_EQ(t.Tall.Take(), (std::vector<std::string>{"inactive", "active"})) << "the link lets go of the old data set, then takes the new one";
}

namespace {

// A message loop of the test's own: calls made later wait here until the test runs them.
struct TLaterCalls {
    std::vector<std::function<void()>> Queue;
    TLaterCalls()
    {
        // The hook is shared by the whole class TDataSet and captures this object, so the
        // destructor must clear it before the object is gone.
        TDataSet::SetLaterCall([this](std::function<void()> Call) { Queue.push_back(std::move(Call)); });
    }
    ~TLaterCalls() { TDataSet::SetLaterCall(nullptr); }
    void RunAll()
    {
        std::vector<std::function<void()>> calls;
        // The queue is emptied before the calls run, so a call that queues another cannot disturb
        // the loop; the new one waits for the next RunAll.
        calls.swap(Queue);
        for (auto& call : calls)
            call();
    }
};

} // namespace

TEST(LinkWindows, WithALoopTheMovesAfterTheFirstAreToldOnceWhenItComesRound)
{
    // Declared before the table, so it is destroyed after it and the queue is there for as long as
    // the data set.
    TLaterCalls loop;
    TTwoLinks t;
    TClientDataSet& ds = *t.DataSet;
    ds.Next();
    EXPECT_EQ(t.Tall.Take(), (std::vector<std::string>{"scrolled 0"}));
    EXPECT_EQ(t.Short.Take(), (std::vector<std::string>{"scrolled 0"}));
    // The first move of this turn has already been told, so these twenty are held back; RunAll
    // then reports them as a single "changed".
    for (int i = 0; i < 20; ++i)
        ds.Next();
    EXPECT_TRUE(t.Tall.Take().empty());
    EXPECT_TRUE(t.Short.Take().empty());
    // A link that reads its window meanwhile sees the current record in it.
    t.ExpectBothConsistent();
    loop.RunAll();
    EXPECT_EQ(t.Tall.Take(), (std::vector<std::string>{"changed"}));
    EXPECT_EQ(t.Short.Take(), (std::vector<std::string>{"changed"}));
    t.ExpectBothConsistent();

    // The turn after: the first move is told at once again, and so is one after TellHeldMoves.
    ds.Prior();
    // Nothing is held at this point; the call still ends the turn, so the next move is told at
    // once.
    ds.TellHeldMoves();
    ds.Prior();
    EXPECT_EQ(t.Tall.Take(), (std::vector<std::string>{"scrolled 0", "scrolled 0"}));
    t.Short.Take();
    loop.RunAll();
    EXPECT_TRUE(t.Tall.Take().empty());
}

TEST(LinkWindows, AHeldMoveOfADataSetGoneBeforeTheLoopComesRoundIsDropped)
{
    TLaterCalls loop;
    {
        TTwoLinks t;
        t.DataSet->Next();
        // The second move is the one held back, and its queued call is still waiting when the
        // block destroys the data set.
        t.DataSet->Next();
        t.Tall.SetDataSource(nullptr);
        t.Short.SetDataSource(nullptr);
    }
    // The call finds the data set gone and touches nothing (the sanitizer build watches).
    loop.RunAll();
}

TEST(LinkWindows, ABookmarkOfAWindowsRowIsTheOneItsActiveRecordWouldGive)
{
    TTwoLinks t;
    TClientDataSet& ds = *t.DataSet;
    ds.MoveBy(12);
    t.Short.Take();
    // MoveBy(12) makes row 12 current, so the short window covers rows 9 to 12 and its active line
    // is 3.
    const int active = t.Short.ActiveRecord();
    for (int row = 0; row < t.Short.RecordCount(); ++row) {
        SCOPED_TRACE(row);
        const TBookmark mark = t.Short.BookmarkAt(row);
        EXPECT_EQ(t.Short.ActiveRecord(), active);
        t.Short.SetActiveRecord(row);
        EXPECT_EQ(mark, ds.GetBookmark());
        // Restored in each round, since the next BookmarkAt is checked to leave the active line as
        // it was.
        t.Short.SetActiveRecord(active);
    }
    EXPECT_THROW(t.Short.BookmarkAt(t.Short.RecordCount()), EDatabaseError);
    EXPECT_THROW(t.Short.BookmarkAt(-1), EDatabaseError);
    // The record being inserted has none yet; the rows around it keep theirs.
    ds.First();
    ds.Next();
    const TBookmark current = ds.GetBookmark();
    ds.Insert();
    EXPECT_TRUE(t.Tall.BookmarkAt(t.Tall.ActiveRecord()).IsEmpty());
    // The new row took the current line, so the record that was current is found one line further
    // down.
    EXPECT_EQ(t.Tall.BookmarkAt(t.Tall.ActiveRecord() + 1), current);
    ds.Cancel();
}
