/*
 * Holds the fetched rows in a deque beside the position of the first one, so growing or cutting at
 * the start moves that position, while work at the end leaves it alone.
 */
#include "TSqlRowWindow.h"

#include "SqlValues.h"

#include <algorithm>

void TSqlRowWindow::Reset(long long Start, std::vector<TSqlFetchedRow> Rows)
{
    FRows.assign(std::make_move_iterator(Rows.begin()), std::make_move_iterator(Rows.end()));
    FStart = Start;
}

void TSqlRowWindow::Append(std::vector<TSqlFetchedRow> Rows)
{
    for (auto& r : Rows)
        FRows.push_back(std::move(r));
    // Each row dropped here raises FStart by one, so the remaining rows keep their positions.
    while (FRows.size() > FLimit) {
        FRows.pop_front();
        ++FStart;
    }
}

void TSqlRowWindow::Prepend(std::vector<TSqlFetchedRow> Rows)
{
    // Walked backwards so that the last row given lands next to the old first row; three rows put
    // before position 50 make the start 47.
    for (auto it = Rows.rbegin(); it != Rows.rend(); ++it) {
        FRows.push_front(std::move(*it));
        --FStart;
    }
    while (FRows.size() > FLimit)
        FRows.pop_back();
}

std::optional<long long> TSqlRowWindow::PositionOf(const TFieldValue& Key) const
{
    if (FRows.empty() || CompareKeys(Key, FirstKey()) < 0 || CompareKeys(Key, LastKey()) > 0)
        return std::nullopt;
    auto it = std::lower_bound(FRows.begin(), FRows.end(), Key,
                               [](const TSqlFetchedRow& R, const TFieldValue& K) { return CompareKeys(R.Key, K) < 0; });
    if (it == FRows.end() || CompareKeys(it->Key, Key) != 0)
        return -1;
    return FStart + (it - FRows.begin());
}
