/*
 * Asserts the rules the store relies on in either of its two states, slot order with unlinked
 * nodes or a treap. Links, counts and slots are checked for the current state. Labels and keys are
 * then compared pair by pair in record order through At and Value, which work in both states.
 */
#include "TRecordStore.h"
#include "TRecordStoreInternal.h"

#include "Exceptions.h"

#include <functional>

using namespace RecordStoreInternal;

void TRecordStore::CheckInvariants() const
{
    // Answers the subtree's size, so the root's result must equal Count(). Equal priorities pass,
    // since InsertNodeAt rotates only on a strictly higher one.
    std::function<TNodeCount(const TNode*)> check = [&](const TNode* n) -> TNodeCount {
        if (!n)
            return 0;
        TICKROW_ASSERT(!n->L || (n->L->P == n && PriorityOf(n->L) <= PriorityOf(n)));
        TICKROW_ASSERT(!n->R || (n->R->P == n && PriorityOf(n->R) <= PriorityOf(n)));
        TNodeCount c = check(n->L) + check(n->R) + 1;
        TICKROW_ASSERT(c == n->Count);
        TICKROW_ASSERT(FSlots[n->Slot] == n);
        return c;
    };
    if (FInOrder) {
        TICKROW_ASSERT(!FRoot && FFreeSlots.empty() && static_cast<long long>(FSlots.size()) == Count());
        for (long long i = 0; i < Count(); ++i) {
            const TNode* n = FSlots[static_cast<std::size_t>(i)];
            TICKROW_ASSERT(n->Slot == i && !n->L && !n->R && !n->P && n->Count == 1);
        }
    } else {
        TICKROW_ASSERT(!FRoot || !FRoot->P);
        TICKROW_ASSERT(check(FRoot) == Count());
    }
    for (long long i = 1; i < Count(); ++i)
        TICKROW_ASSERT(At(i - 1)->Label < At(i)->Label);
    if (FKeyField >= 0)
        for (long long i = 1; i < Count(); ++i) {
            int c = CompareValues(Value(i - 1, FKeyField), Value(i, FKeyField));
            TICKROW_ASSERT(FUniqueKey ? c < 0 : c <= 0);
        }
}
