// The in-memory data set shown in the order of IndexFieldNames: sorting, edits that move a
// record, inserts and deletes under the index, and the current record through all of it.

#include "DbTestSupport.h"
#include "TextLocale.h"

#include <gtest/gtest.h>

namespace {

// Six records with the Ids 1 to 6 in the order of the rows below, so an expected list of Ids can
// be read against that table. No index is set yet; each test chooses its own.
class SortedTable : public ::testing::Test {
protected:
    SortedTable()
    {
        Data.FieldDefs().Add(u"Id", ftInteger);
        Data.FieldDefs().Add(u"Name", ftString, 20);
        Data.FieldDefs().Add(u"Salary", ftFloat);
        Data.SetDefaultOrder(u"Id");
        Data.SetPrimaryKey(u"Id");
        Data.CreateDataSet();
        struct { const char* Name; double Salary; } rows[] = {
            {"zebra", 300}, {"Ängel", 100}, {"apple", -50}, {"Bob", 300}, {"", 0}, {"Zoe", 2.5},
        };
        int id = 0;
        for (const auto& r : rows) {
            Data.Append();
            Data.FieldByName(u"Id")->SetAsInteger(++id);
            // An empty name is not written at all, so record 5 keeps a null Name, which sorts
            // before the others.
            if (*r.Name)
                Data.FieldByName(u"Name")->SetAsString(S(r.Name));
            Data.FieldByName(u"Salary")->SetAsFloat(r.Salary);
            Data.Post();
        }
        SetTextLocale("de_DE");
    }
    ~SortedTable() override { SetTextLocale(""); }

    // The Ids in the order shown.
    std::vector<long long> Ids()
    {
        std::vector<long long> ids;
        // Walking the records moves the current one, so it is marked first and restored
        // afterwards. Tests can thus call Ids() between steps and still check which record is
        // current.
        const TBookmark at = Data.GetBookmark();
        for (Data.First(); !Data.EOF(); Data.Next())
            ids.push_back(Data.FieldByName(u"Id")->AsInteger());
        Data.GotoBookmark(at);
        return ids;
    }
    long long CurrentId() { return Data.FieldByName(u"Id")->AsInteger(); }

    TClientDataSet Data{nullptr};
};

TEST_F(SortedTable, RecordsShowInTheOrderOfTheIndexFields)
{
    // In "Salary DESC;Name" records 1 and 4 tie at 300 and the second field decides: Bob (4)
    // before zebra (1). With Salary alone they stay as 1, 4.
    struct TCase {
        const char* Locale;
        const char16_t* Index;
        std::vector<long long> Expected;
    } cases[] = {
        {"de_DE", u"Name", {5, 2, 3, 4, 1, 6}},            // a null first, Ängel with the A words
        {"sv_SE", u"Name", {5, 3, 4, 1, 6, 2}},            // Ängel after Z
        {"de_DE", u"Name DESC", {6, 1, 4, 3, 2, 5}},
        {"de_DE", u"Salary", {3, 5, 6, 2, 1, 4}},          // equal values keep the table's order
        {"de_DE", u"Salary DESC;Name", {4, 1, 2, 6, 5, 3}},
        {"de_DE", u"salary desc; name ASC", {4, 1, 2, 6, 5, 3}},
        {"de_DE", u"", {1, 2, 3, 4, 5, 6}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(StringToUTF8(c.Index) + " in " + c.Locale);
        // Set before the index, so that the sort on the next line already compares names by this
        // locale's rules.
        SetTextLocale(c.Locale);
        Data.SetIndexFieldNames(c.Index);
        EXPECT_EQ(Ids(), c.Expected);
        Data.Last();
        EXPECT_EQ(Data.RecNo(), 6);
        EXPECT_EQ(CurrentId(), c.Expected.back());
    }
}

TEST_F(SortedTable, TheCurrentRecordStaysCurrentAndBookmarksKeepTheirRecords)
{
    ASSERT_TRUE(Data.Locate(u"Id", TVariant(4), {}));
    // Taken before any index is set and used after, to show that a bookmark names the record and
    // not its place.
    const TBookmark bob = Data.GetBookmark();
    Data.SetIndexFieldNames(u"Name");
    EXPECT_EQ(CurrentId(), 4);
    // By name the order is 5, 2, 3, 4, 1, 6, so Id 4 stands fourth and Id 1 fifth.
    EXPECT_EQ(Data.RecNo(), 4);
    ASSERT_TRUE(Data.Locate(u"Id", TVariant(1), {}));
    EXPECT_EQ(Data.RecNo(), 5);
    Data.GotoBookmark(bob);
    EXPECT_EQ(CurrentId(), 4);
    EXPECT_LT(Data.CompareBookmarks(Data.BookmarkAt(1), bob), 0) << "bookmarks compare in the order shown";
}

TEST_F(SortedTable, EditsInsertsAndDeletesKeepTheOrder)
{
    Data.SetIndexFieldNames(u"Name");
    ASSERT_TRUE(Data.Locate(u"Id", TVariant(3), {}));   // apple
    Data.Edit();
    Data.FieldByName(u"Name")->SetAsString(u"Zz");
    Data.Post();
    EXPECT_EQ(CurrentId(), 3) << "the edited record stays current at its new place";
    EXPECT_EQ(Ids(), (std::vector<long long>{5, 2, 4, 1, 6, 3}));

    Data.First();
    // Inserted at the first record, yet Post files it by name: Carl goes between Bob (4) and zebra
    // (1).
    Data.Insert();
    Data.FieldByName(u"Id")->SetAsInteger(7);
    Data.FieldByName(u"Name")->SetAsString(u"Carl");
    Data.Post();
    EXPECT_EQ(CurrentId(), 7);
    EXPECT_EQ(Ids(), (std::vector<long long>{5, 2, 4, 7, 1, 6, 3}));

    ASSERT_TRUE(Data.Locate(u"Id", TVariant(4), {}));
    Data.Delete();
    EXPECT_EQ(Ids(), (std::vector<long long>{5, 2, 7, 1, 6, 3}));
    EXPECT_EQ(CurrentId(), 7) << "the record after the deleted one";
}

TEST_F(SortedTable, ANameOfNoFieldIsRefusedAndChangesNothing)
{
    Data.SetIndexFieldNames(u"Salary DESC");
    const std::vector<long long> before = Ids();
    try {
        // The first name is a real field and the second is not; the list is refused as a whole,
        // and the earlier index stays in force.
        Data.SetIndexFieldNames(u"Name;Wage");
        ADD_FAILURE() << "accepted";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(e.Message().find(u"'Wage'"), String::npos) << StringToUTF8(e.Message());
    }
    EXPECT_EQ(Data.IndexFieldNames(), u"Salary DESC");
    EXPECT_EQ(Ids(), before);
}

TEST_F(SortedTable, AnIndexSetWhileClosedSortsAtTheNextOpen)
{
    Data.Close();
    Data.SetIndexFieldNames(u"Salary");
    // Names are checked against the field definitions even while closed, and the refused one
    // leaves Salary as the index the next Open sorts by.
    EXPECT_THROW(Data.SetIndexFieldNames(u"Nobody"), EDatabaseError);
    Data.Open();
    EXPECT_EQ(Ids(), (std::vector<long long>{3, 5, 6, 2, 1, 4}));
}

} // namespace
