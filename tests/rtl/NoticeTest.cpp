/*
 * Checks who hears a notice when subscriptions end, move or begin, both between notices and in the
 * middle of one. The fixture's listeners append their letter and the value to one shared list, so
 * a single comparison covers who was called, with what and in which order. A listener stays
 * subscribed as long as its subscription object does, so the tests hold these in locals and end
 * them by reset, assignment or destruction.
 */
#include "TNotice.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

struct NoticeOfInts : ::testing::Test {
    TNotice<int> Notice;
    std::vector<std::pair<char, int>> Heard;
    auto Listener(char Name)
    {
        return [this, Name](int Value) { Heard.emplace_back(Name, Value); };
    }
};

TEST_F(NoticeOfInts, EveryListenerHearsInTheOrderItSubscribedUntilItsSubscriptionGoes)
{
    auto a = Notice.Subscribe(Listener('a'));
    std::optional<TNotice<int>::TSubscription> b = Notice.Subscribe(Listener('b'));
    Notice.Notify(1);
    b.reset();
    Notice.Notify(2);
    EXPECT_EQ(Heard, (std::vector<std::pair<char, int>>{{'a', 1}, {'b', 1}, {'a', 2}}));
    EXPECT_EQ(Notice.ListenerCount(), 1u);
}

TEST_F(NoticeOfInts, AMovedSubscriptionKeepsListeningAndAnAssignedOneEndsTheOldListening)
{
    auto a = Notice.Subscribe(Listener('a'));
    TNotice<int>::TSubscription moved = std::move(a);
    // The right side subscribes b before the assignment drops the subscription of a, so both
    // listen for a moment; no notice falls in between.
    moved = Notice.Subscribe(Listener('b'));
    Notice.Notify(1);
    EXPECT_EQ(Heard, (std::vector<std::pair<char, int>>{{'b', 1}}));
}

TEST_F(NoticeOfInts, AListenerUnsubscribedDuringANoticeIsNotCalledAfterwards)
{
    // The first listener frees the second, as a listener that closes a form would.
    std::optional<TNotice<int>::TSubscription> second;
    auto first = Notice.Subscribe([&](int Value) {
        Heard.emplace_back('a', Value);
        second.reset();
    });
    second = Notice.Subscribe(Listener('b'));
    Notice.Notify(1);
    EXPECT_EQ(Heard, (std::vector<std::pair<char, int>>{{'a', 1}}));
}

TEST_F(NoticeOfInts, AListenerSubscribedDuringANoticeHearsOnlyTheNextOne)
{
    std::optional<TNotice<int>::TSubscription> late;
    auto first = Notice.Subscribe([&](int) {
        // Subscribes once only: without the check the second Notify would replace the subscription
        // made during the first.
        if (!late)
            late = Notice.Subscribe(Listener('b'));
    });
    Notice.Notify(1);
    Notice.Notify(2);
    EXPECT_EQ(Heard, (std::vector<std::pair<char, int>>{{'b', 2}}));
}

TEST(Notice, ASubscriptionMayOutliveItsNoticeAndTheNoticeMayGoDuringItsOwnNotify)
{
    auto notice = std::make_unique<TNotice<>>();
    int calls = 0;
    auto first = notice->Subscribe([&] {
        ++calls;
        notice.reset();
    });
    auto second = notice->Subscribe([&] { ++calls; });
    notice->Notify();
    // The second listener was still subscribed when the notice began; the freed notice's
    // subscriptions end without touching it.
    EXPECT_EQ(calls, 2);
    first.Reset();
    EXPECT_FALSE(first);
}

} // namespace
