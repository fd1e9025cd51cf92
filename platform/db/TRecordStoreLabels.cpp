/*
 * Gives records labels that grow with their position. LabelFor picks a number between the
 * neighbours' labels and, when none is left, has Relabel renumber the whole store and tries again.
 * Both work with or without the tree.
 */
#include "TRecordStore.h"
#include "TRecordStoreInternal.h"

#include <algorithm>
#include <vector>

using namespace RecordStoreInternal;

void TRecordStore::LabelFor(long long Pos, TNode* Node)
{
    const long long count = Count();
    const std::uint64_t before = Pos > 0 ? At(Pos - 1)->Label : 0;
    if (Pos == count && LabelLimit - before > AppendGap) {
        Node->Label = before + AppendGap;
        return;
    }
    std::uint64_t after = Pos < count ? At(Pos)->Label : LabelLimit;
    // Neighbours 6 and 7 leave no whole number between them, while 6 and 8 give 7.
    if (after - before < 2) {
        Relabel();
        LabelFor(Pos, Node);
        return;
    }
    Node->Label = before + (after - before) / 2;
}

// Three records get 2^59, 2^60 and 3 * 2^59, since step is then 2^61 / 4. Labels start at step,
// not 0, which leaves room before the first record.
void TRecordStore::Relabel()
{
    FOrderGeneration = NextOrderGeneration.fetch_add(1);
    // Even steps over half the range: the other half is room for appending.
    const std::uint64_t step = std::max<std::uint64_t>(1, LabelLimit / 2 / (static_cast<std::uint64_t>(Count()) + 1));
    std::uint64_t label = 0;
    if (FInOrder) {
        for (long long i = 0; i < Count(); ++i)
            FSlots[static_cast<std::size_t>(i)]->Label = label += step;
        return;
    }
    std::vector<TNode*> path;
    for (TNode* n = FRoot; n || !path.empty();) {
        if (n) {
            path.push_back(n);
            n = n->L;
            continue;
        }
        n = path.back();
        path.pop_back();
        label += step;
        n->Label = label;
        n = n->R;
    }
}
