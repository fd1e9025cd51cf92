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

// The store's answer for serial S, from near its last answer or from a search by order,
// is the sorted vector's: listed or not, and the place.
void ExpectFoundAsInTheVector(const TBookmarkListStore& Store, const std::vector<std::uint64_t>& Model, std::uint64_t S)
{
    static const TBookmarkListStore::TOrderOf orderOf = [](const TBookmark& B) { return static_cast<long long>(B.Serial()); };
    SCOPED_TRACE(S);
    const auto it = std::lower_bound(Model.begin(), Model.end(), S);
    const bool listed = it != Model.end() && *it == S;
    int index = -1;
    bool found = Store.FindNear(Mark(S), index);
    if (found)
        ASSERT_TRUE(listed);
    else
        found = Store.FindOrder(static_cast<long long>(S), index, orderOf);
    ASSERT_EQ(found, listed);
    ASSERT_EQ(index, it - Model.begin());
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
    // A bookmark of 12 bytes and little more per entry.
    EXPECT_LT(store.Footprint(), static_cast<std::size_t>(count) * 13);
}

// Searches by order number remember where the last one ended and look there first: a walk
// over consecutive rows, hits and misses mixed, must answer as a plain search does, and so
// must jumps and searches after the store changed under the remembered place.
TEST(BookmarkListStore, SearchesByOrderNearTheLastAnswerMatchASortedVector)
{
    TBookmarkListStore store;
    std::vector<std::uint64_t> model;
    for (std::uint64_t s = 3; s <= 3000; s += 3)
        if (s % 7 != 0) {
            store.Insert(store.Count(), Mark(s), static_cast<long long>(s));
            model.push_back(s);
        }
    const auto expect = [&](std::uint64_t S) { ExpectFoundAsInTheVector(store, model, S); };
    for (std::uint64_t s = 1; s <= 3010; ++s)
        expect(s);
    for (std::uint64_t s = 3010; s >= 1; --s)
        expect(s);
    std::mt19937 random(11);
    std::uniform_int_distribution<std::uint64_t> serial(1, 3010);
    for (int step = 0; step < 5000; ++step) {
        const std::uint64_t s = serial(random);
        expect(s);
        expect(s + 1);
        if (step % 50 == 0 && !model.empty()) {
            const std::size_t at = static_cast<std::size_t>(s) % model.size();
            store.Erase(static_cast<int>(at));
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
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

// Painting walks the visible rows from the top, then again from the top, while selecting in
// record order appends after the last entry: appends keep the remembered places, and every
// answer, near the last one, at the walk's start or from a fresh search, is a plain search's.
TEST(BookmarkListStore, RepeatedWalksAndAppendsMatchASortedVector)
{
    TBookmarkListStore store;
    std::vector<std::uint64_t> model;
    const auto expect = [&](std::uint64_t S) { ExpectFoundAsInTheVector(store, model, S); };
    const auto append = [&](std::uint64_t S) {
        ASSERT_TRUE(model.empty() || model.back() < S);
        store.Append(Mark(S), static_cast<long long>(S));
        model.push_back(S);
    };
    // Blocks fill and new ones start while the walks go on.
    std::uint64_t next = 2;
    for (int round = 0; round < 40; ++round) {
        for (int k = 0; k < 37; ++k, next += 2)
            append(next);
        const std::uint64_t top = next / 2;
        for (int walk = 0; walk < 3; ++walk)
            for (std::uint64_t s = top; s < top + 50; ++s)
                expect(s);   // odd serials are not listed: hits and misses mixed
        expect(next - 2);    // the last entry
        expect(next);        // past it
        append(next);
        next += 2;
        for (std::uint64_t s = top; s < top + 5; ++s)
            expect(s);
    }
    ExpectSame(store, model);
    // The walk's start is forgotten when entries move: a walk after an erase starts afresh.
    for (std::uint64_t s = 100; s < 110; ++s)
        expect(s);
    store.Erase(0);
    model.erase(model.begin());
    for (std::uint64_t s = 100; s < 110; ++s)
        expect(s);
}
