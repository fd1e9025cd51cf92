/*
 * Keeps a sparse map from row numbers to key values and searches it two ways: by rank through the
 * map's own order, and by key through a partition search that works because keys rise with ranks.
 * Learning adds entries; inserts and deletes renumber those above the changed key, so both orders
 * stay in step.
 */
#include "TSqlRankAnchors.h"

#include "SqlValues.h"

#include <algorithm>
#include <iterator>

void TSqlRankAnchors::Learn(long long Rank, const TFieldValue& Key)
{
    auto next = FAnchors.lower_bound(Rank);
    // With a gap of 100 and an anchor at 200, ranks 101 to 299 are refused, 200 itself included,
    // so the key kept first stays.
    if (next != FAnchors.end() && next->first - Rank < FMinGap)
        return;
    if (next != FAnchors.begin() && Rank - std::prev(next)->first < FMinGap)
        return;
    FAnchors.emplace_hint(next, Rank, Key);
}

std::optional<TSqlRankAnchor> TSqlRankAnchors::AtOrBefore(long long Rank) const
{
    auto it = FAnchors.upper_bound(Rank);
    if (it == FAnchors.begin())
        return std::nullopt;
    --it;
    return TSqlRankAnchor{it->first, it->second};
}

std::optional<TSqlRankAnchor> TSqlRankAnchors::AtOrAfter(long long Rank) const
{
    auto it = FAnchors.lower_bound(Rank);
    if (it == FAnchors.end())
        return std::nullopt;
    return TSqlRankAnchor{it->first, it->second};
}

std::optional<TSqlRankAnchor> TSqlRankAnchors::BeforeKey(const TFieldValue& Key) const
{
    auto it = std::partition_point(FAnchors.begin(), FAnchors.end(), [&](const auto& A) { return CompareKeys(A.second, Key) < 0; });
    if (it == FAnchors.begin())
        return std::nullopt;
    --it;
    return TSqlRankAnchor{it->first, it->second};
}

std::map<long long, TFieldValue>::iterator TSqlRankAnchors::FirstAbove(const TFieldValue& Key)
{
    return std::partition_point(FAnchors.begin(), FAnchors.end(), [&](const auto& A) { return CompareKeys(A.second, Key) <= 0; });
}

void TSqlRankAnchors::Shift(std::map<long long, TFieldValue>::iterator From, long long By)
{
    std::map<long long, TFieldValue> moved;
    // Map keys cannot change in place, so the tail is rebuilt under its new ranks. The old entries
    // must go before the merge, which skips ranks still taken.
    for (auto it = From; it != FAnchors.end(); ++it)
        moved.emplace_hint(moved.end(), it->first + By, std::move(it->second));
    FAnchors.erase(From, FAnchors.end());
    FAnchors.merge(moved);
}

void TSqlRankAnchors::Inserted(const TFieldValue& Key)
{
    Shift(FirstAbove(Key), +1);
}

void TSqlRankAnchors::Deleted(const TFieldValue& Key)
{
    auto above = FirstAbove(Key);
    // Erasing from a map leaves other iterators valid, so above still marks where the shift
    // starts.
    if (above != FAnchors.begin() && CompareKeys(std::prev(above)->second, Key) == 0)
        FAnchors.erase(std::prev(above));
    Shift(above, -1);
}
