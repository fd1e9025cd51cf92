/*
 * Maintains a sorted map of the cells whose size differs from the default. SetCount and Move keep
 * its keys in step with the cells, and Size and Sum fall back on the default for cells without an
 * entry.
 */
#include "TGridAxis.h"

#include <vector>

void TGridAxis::SetCount(int Value)
{
    FCount = Value;
    FSizes.erase(FSizes.lower_bound(Value), FSizes.end());
}

void TGridAxis::SetDefaultSize(int Value)
{
    FDefaultSize = Value;
    FSizes.clear();
}

int TGridAxis::Size(int Index) const
{
    auto it = FSizes.find(Index);
    return it == FSizes.end() ? FDefaultSize : it->second;
}

void TGridAxis::SetSize(int Index, int Value)
{
    if (Value == FDefaultSize)
        FSizes.erase(Index);
    else
        FSizes[Index] = Value;
}

long long TGridAxis::Sum(int First, int Last) const
{
    if (Last <= First)
        return 0;
    // Counts every cell at the default, then adds the differences. Cells 2 to 4 with default 20
    // and cell 3 set to 50 give 60 + 30 = 90.
    long long total = static_cast<long long>(Last - First) * FDefaultSize;
    for (auto it = FSizes.lower_bound(First); it != FSizes.end() && it->first < Last; ++it)
        total += it->second - FDefaultSize;
    return total;
}

void TGridAxis::Move(int From, int To)
{
    if (From == To)
        return;
    const int moved = Size(From);
    const int lo = From < To ? From : To;
    const int hi = From < To ? To : From;
    // Collect the differing sizes in [lo, hi], shift them by one towards From, re-insert.
    std::vector<std::pair<int, int>> shifted;
    // Moving 2 to 5 turns entries 3, 4, 5 into 2, 3, 4. All are taken out before any goes back, so
    // none overwrites a neighbour.
    for (auto it = FSizes.lower_bound(lo); it != FSizes.end() && it->first <= hi;) {
        if (it->first != From)
            shifted.emplace_back(it->first + (From < To ? -1 : 1), it->second);
        it = FSizes.erase(it);
    }
    for (auto& [index, size] : shifted)
        FSizes[index] = size;
    SetSize(To, moved);
}
