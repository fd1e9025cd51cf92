/*
 * Checks which notices a collection sends, and in what order, as items are added, moved, changed
 * and removed. TColumns overrides Notify and Update to write each call into the global Log as a
 * short code, and the tests compare that log with the expected sequence. Its factory makes
 * TColumnItem objects, whose setters report through Changed. Log is shared by all the tests, so
 * the fixture empties it before each one, and tests empty it again after their setup steps.
 */
#include "Exceptions.h"
#include "TCollection.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every notice the collection hears, in order: "+A" added, "-A" deleting, "xA" extracting,
// "U*" update of all, "UA" update of one item.
std::vector<std::string> Log;

class TColumnItem : public TCollectionItem {
public:
    using Inherited = TCollectionItem;
    explicit TColumnItem(TCollection* C) : TCollectionItem(C) {}
    std::string Title;
    void SetTitle(const std::string& Value)
    {
        // Setting the same title again stops here, so it sends no notice.
        if (Value == Title)
            return;
        Title = Value;
        // False reports a change to this item alone, logged as "U" and its ID. True, as in
        // SetWidthForAll, reports one that concerns the whole collection and is logged as "U*".
        Changed(false);
    }
    void SetWidthForAll() { Changed(true); }
    String DisplayName() const override { return UTF8ToString(Title.empty() ? "?" : Title); }
    void Assign(const TPersistent& Source) override
    {
        if (auto* c = dynamic_cast<const TColumnItem*>(&Source)) {
            Title = c->Title;
            Changed(false);
            return;
        }
        Inherited::Assign(Source);
    }
};

class TColumns : public TOwnedCollection {
public:
    using Inherited = TOwnedCollection;
    explicit TColumns(TPersistent* AOwner)
        : TOwnedCollection(AOwner, [](TCollection* C) { return new TColumnItem(C); })
    {
    }
    TColumnItem* Items(int i) const { return ItemsAs<TColumnItem>(i); }
    // The cast holds because the factory given to the constructor creates nothing but TColumnItem
    // objects.
    TColumnItem* Add() { return static_cast<TColumnItem*>(Inherited::Add()); }

protected:
    static std::string Name(TCollectionItem* Item)
    {
        // A null item stands for the whole collection. Items are named by ID, not by index, since
        // an index shifts when other items come and go.
        return Item ? std::to_string(Item->ID()) : std::string("*");
    }
    void Update(TCollectionItem* Item) override { Log.push_back("U" + Name(Item)); }
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override
    {
        const char* sign = Action == cnAdded ? "+" : Action == cnDeleting ? "-" : "x";
        Log.push_back(sign + Name(Item));
        // Add announces the item once it is whole, as its own class.
        if (Action == cnAdded) {
            EXPECT_NE(dynamic_cast<TColumnItem*>(Item), nullptr);
        }
    }
};

class CollectionNotices : public ::testing::Test {
protected:
    void SetUp() override { Log.clear(); }
    TPersistent Owner;
    TColumns Columns{&Owner};
};

} // namespace

TEST_F(CollectionNotices, AddDeleteAndItemChanges)
{
    TColumnItem* a = Columns.Add();
    TColumnItem* b = Columns.Add();
    a->SetTitle("Salary");
    a->SetTitle("Salary"); // unchanged: no notice
    b->SetWidthForAll();
    Columns.Delete(0);
    // Each Add gives two entries, the notice and an update of all. "U0" is the title change, the
    // "U*" after it the width change, and the last pair the deletion.
    EXPECT_EQ(Log, (std::vector<std::string>{"+0", "U*", "+1", "U*", "U0", "U*", "-0", "U*"}));
    EXPECT_EQ(Columns.Count(), 1);
    EXPECT_EQ(Columns.Items(0), b);
    EXPECT_EQ(b->Index(), 0);
    EXPECT_EQ(Columns.Owner(), &Owner);
    EXPECT_EQ(b->Collection(), &Columns);
}

TEST_F(CollectionNotices, BeginUpdateGathersChangesIntoOneUpdate)
{
    Columns.BeginUpdate();
    Columns.BeginUpdate();
    TColumnItem* a = Columns.Add();
    Columns.Add();
    a->SetTitle("EmpNo");
    Columns.EndUpdate();
    // Two BeginUpdate calls need two EndUpdate calls. The first takes the count from 2 to 1 and
    // sends nothing; the second reaches 0 and sends one "U*" for both additions and the title.
    EXPECT_EQ(Columns.UpdateCount(), 1);
    EXPECT_EQ(Log, (std::vector<std::string>{"+0", "+1"})) << "additions are announced, updates held back";
    Columns.EndUpdate();
    EXPECT_EQ(Log.back(), "U*");
    EXPECT_EQ(Log.size(), 3u);
    EXPECT_EQ(Columns.UpdateCount(), 0);
}

TEST_F(CollectionNotices, ClearAndInsertSendOneUpdate)
{
    Columns.Add();
    Columns.Add();
    Log.clear();
    TColumnItem* first = static_cast<TColumnItem*>(Columns.Insert(0));
    EXPECT_EQ(Log, (std::vector<std::string>{"+2", "U*"}));
    EXPECT_EQ(first->Index(), 0);
    // The inserted item stands at index 0 but has ID 2, the next one after 0 and 1.
    EXPECT_EQ(Columns.FindItemID(2), first);
    EXPECT_EQ(Columns.FindItemID(99), nullptr);
    Log.clear();
    Columns.Clear();
    // The order is now 2, 0, 1 by ID, and Clear deletes from the end, so 1 goes first. One update
    // follows all three deletions.
    EXPECT_EQ(Log, (std::vector<std::string>{"-1", "-0", "-2", "U*"}));
    EXPECT_EQ(Columns.Count(), 0);
}

TEST_F(CollectionNotices, ItemsOutOfRangeRaiseAndChangeNothing)
{
    Columns.Add();
    Log.clear();
    // With a single item, index 0 is the one valid index, so -1 and 1 lie just outside on either
    // side.
    for (int bad : {-1, 1, 1000}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Columns.Items(bad), EListError);
        EXPECT_THROW(Columns.Delete(bad), EListError);
        EXPECT_THROW(Columns.Items(0)->SetIndex(bad), EListError);
    }
    EXPECT_THROW(Columns.Insert(2), EListError);
    EXPECT_THROW(Columns.Insert(-1), EListError);
    EXPECT_EQ(Columns.Count(), 1);
    EXPECT_TRUE(Log.empty());
    try {
        Columns.Items(5);
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), u"List index out of bounds (5)");
    }
}

TEST_F(CollectionNotices, AnItemWhoseConstructorFailsLeavesNoTrace)
{
    struct TFailing : TCollectionItem {
        // The base constructor has finished when this throws, so C++ runs the base destructor, and
        // the item must be out of the collection after that.
        explicit TFailing(TCollection* C) : TCollectionItem(C) { throw EInvalidOperation(u"no"); }
    };
    TOwnedCollection failing(&Owner, [](TCollection* C) { return new TFailing(C); });
    EXPECT_THROW(failing.Add(), EInvalidOperation);
    EXPECT_EQ(failing.Count(), 0);
}

TEST_F(CollectionNotices, FreeingAnItemDirectlyTakesItOut)
{
    TColumnItem* a = Columns.Add();
    TColumnItem* b = Columns.Add();
    Log.clear();
    delete a;
    // An item deleted directly is logged as extracted, "x0", where Columns.Delete logs "-0".
    EXPECT_EQ(Log, (std::vector<std::string>{"x0", "U*"}));
    EXPECT_EQ(Columns.Count(), 1);
    EXPECT_EQ(b->Index(), 0);
    // Without a collection the item belongs to the test, which therefore has to delete it.
    b->SetCollection(nullptr);
    EXPECT_EQ(Columns.Count(), 0);
    EXPECT_EQ(b->Index(), -1);
    delete b;
}

TEST_F(CollectionNotices, SetIndexMovesAndAssignCopies)
{
    TColumnItem* a = Columns.Add();
    // Writes the field directly, so no change notice is sent.
    a->Title = "A";
    Columns.Add()->Title = "B";
    Columns.Add()->Title = "C";
    Log.clear();
    // Moving A from index 0 to 2 shifts B and C down, giving B, C, A. No item was added or
    // removed, so one update is all that is sent.
    a->SetIndex(2);
    EXPECT_EQ(Log, (std::vector<std::string>{"U*"}));
    std::string order;
    for (int i = 0; i < Columns.Count(); ++i)
        order += Columns.Items(i)->Title;
    EXPECT_EQ(order, "BCA");

    TPersistent otherOwner;
    TColumns copy(&otherOwner);
    copy.Add()->Title = "old";
    Log.clear();
    copy.Assign(Columns);
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.Items(2)->Title, "A");
    EXPECT_EQ(copy.Items(2)->DisplayName(), u"A");
    EXPECT_EQ(Log.back(), "U*");
    // Assign drops the "old" item and copies three new ones, but sends a single update of all.
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "U*"), 1);
}
