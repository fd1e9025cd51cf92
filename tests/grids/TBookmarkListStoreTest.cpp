// The block store behind SelectedRows against a plain sorted vector, through enough random
// inserts and erases to split, merge and empty blocks many times.

#include "Exceptions.h"
#include "TBookmarkListStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Record order is the serial number here.
int BySerial(const TBookmark& A, const TBookmark& B)
{
    return A.Serial() < B.Serial() ? -1 : A.Serial() > B.Serial() ? 1 : 0;
}

TBookmark Mark(std::uint64_t Serial)
{
    return TBookmark(0, Serial);
}

void ExpectSame(const TBookmarkListStore& Store, const std::vector<std::uint64_t>& Model)
{
    ASSERT_EQ(Store.Count(), static_cast<int>(Model.size()));
    for (int i = 0; i < Store.Count(); ++i)
        ASSERT_EQ(Store.At(i).Serial(), Model[i]) << "at " << i;
}

} // namespace

TEST(BookmarkListStore, RandomTogglesMatchASortedVector)
{
    const TBookmarkListStore::TCompare compare = BySerial;
    TBookmarkListStore store;
    std::vector<std::uint64_t> model;
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint64_t> serial(1, 5000);
    for (int step = 0; step < 40000; ++step) {
        const std::uint64_t s = serial(random);
        int index = -1;
        const bool found = store.Find(Mark(s), index, compare);
        const auto it = std::lower_bound(model.begin(), model.end(), s);
        ASSERT_EQ(found, it != model.end() && *it == s);
        ASSERT_EQ(index, it - model.begin());
        if (found) {
            store.Erase(index);
            model.erase(it);
        } else {
            store.Insert(index, Mark(s));
            model.insert(it, s);
        }
        if (step % 4000 == 0)
            ExpectSame(store, model);
    }
    ExpectSame(store, model);
    while (!model.empty()) {
        store.Erase(0);
        model.erase(model.begin());
    }
    EXPECT_TRUE(store.Empty());
}

TEST(BookmarkListStore, AppendingInOrderFillsBlocksAndStaysSmall)
{
    const TBookmarkListStore::TCompare compare = BySerial;
    TBookmarkListStore store;
    constexpr int count = 100000;
    for (int i = 1; i <= count; ++i) {
        int index = -1;
        ASSERT_FALSE(store.Find(Mark(i), index, compare));
        ASSERT_EQ(index, store.Count());
        store.Insert(index, Mark(i));
    }
    EXPECT_EQ(store.At(0).Serial(), 1u);
    EXPECT_EQ(store.At(count / 2).Serial(), static_cast<std::uint64_t>(count / 2 + 1));
    EXPECT_EQ(store.Last().Serial(), static_cast<std::uint64_t>(count));
    // A bookmark of 16 bytes, the 8 of its order, and little more per entry.
    EXPECT_LT(store.Footprint(), static_cast<std::size_t>(count) * 28);
}

TEST(BookmarkListStore, OutOfRangeIndexesRaise)
{
    TBookmarkListStore store;
    EXPECT_THROW(store.At(0), EListError);
    EXPECT_THROW(store.Erase(0), EListError);
    EXPECT_THROW(store.Insert(1, Mark(1)), EListError);
    store.Insert(0, Mark(1));
    EXPECT_THROW(store.At(1), EListError);
    EXPECT_THROW(store.At(-1), EListError);
}
