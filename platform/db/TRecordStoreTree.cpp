/*
 * Keeps the records in a treap whose in-order sequence is the record order and where no node has a
 * lower priority than its parent allows. Positions are worked out from the subtree counts, so
 * inserting, erasing and rotating must keep those exact. A change builds the tree first through
 * LeaveAppendOrder, except for a plain append in a fresh slot. Walk remembers the last node it
 * found, and both kinds of tree change reset that memory because positions shift.
 */
#include "TRecordStore.h"
#include "TRecordStoreInternal.h"

#include "Exceptions.h"

using namespace RecordStoreInternal;

std::uint32_t TRecordStore::PriorityOf(const TNode* Node)
{
    // The serial's bits mixed (a 64-bit finaliser): serials count up, priorities must not.
    std::uint64_t x = Node->Serial;
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return static_cast<std::uint32_t>(x);
}

TRecordStore::TNode* TRecordStore::Walk(long long Pos) const
{
    if (Pos == FCachePos)
        return FCacheNode;
    // Walks go record by record: the neighbour of the last record read is usually a step away.
    if (FCachePos >= 0 && (Pos == FCachePos + 1 || Pos == FCachePos - 1)) {
        TNode* n = FCacheNode;
        if (Pos > FCachePos) {
            if (n->R) {
                for (n = n->R; n->L; n = n->L) {}
            } else {
                // With no right subtree, the next record is the first ancestor reached from its
                // left side.
                while (n->P && n == n->P->R)
                    n = n->P;
                n = n->P;
            }
        } else {
            if (n->L) {
                for (n = n->L; n->R; n = n->R) {}
            } else {
                while (n->P && n == n->P->L)
                    n = n->P;
                n = n->P;
            }
        }
        TICKROW_ASSERT(n);
        FCachePos = Pos;
        FCacheNode = n;
        return n;
    }
    TNode* node = TreeAt(Pos);
    FCachePos = Pos;
    FCacheNode = node;
    return node;
}
TRecordStore::TNode* TRecordStore::TreeAt(long long Pos) const
{
    TNode* node = FRoot;
    long long k = Pos;
    for (;;) {
        long long left = CountOf(node->L);
        if (k < left) {
            node = node->L;
        } else if (k == left) {
            break;
        } else {
            // Skips the left subtree and this node: position 5 with 3 records on the left becomes
            // position 1 of the right subtree.
            k -= left + 1;
            node = node->R;
        }
    }
    return node;
}

long long TRecordStore::PositionOfNode(const TNode* Node) const
{
    long long pos = CountOf(Node->L);
    // A climb from a right child passes that parent and its left subtree, which all come before
    // Node.
    for (const TNode* n = Node; n->P; n = n->P)
        if (n == n->P->R)
            pos += CountOf(n->P->L) + 1;
    return pos;
}

void TRecordStore::RotateUp(TNode* X)
{
    TNode* p = X->P;
    TNode* g = p->P;
    if (X == p->L) {
        p->L = X->R;
        if (X->R)
            X->R->P = p;
        X->R = p;
    } else {
        p->R = X->L;
        if (X->L)
            X->L->P = p;
        X->L = p;
    }
    p->P = X;
    X->P = g;
    if (!g)
        FRoot = X;
    else if (g->L == p)
        g->L = X;
    else
        g->R = X;
    // p now lies below X, so its count must be right before X's is summed.
    p->Count = CountOf(p->L) + CountOf(p->R) + 1;
    X->Count = CountOf(X->L) + CountOf(X->R) + 1;
}
void TRecordStore::InsertNodeAt(long long Pos, TNode* Node)
{
    // Must come before the links change: LabelFor looks up the neighbours at Pos - 1 and Pos as
    // they stand without Node.
    LabelFor(Pos, Node);
    const bool append = Pos == Count();
    // Only a record appended in a fresh slot keeps every slot at its record's position.
    if (FInOrder && append && Node->Slot == Count()) {
        ++FCount;
        return;
    }
    // Must precede ++FCount, as the tree is built over the first FCount slots and Node is linked
    // in separately below.
    LeaveAppendOrder();
    ++FCount;
    FCachePos = -1;
    if (!FRoot) {
        FRoot = Node;
        FCachePos = Pos;
        FCacheNode = Node;
        return;
    }
    TNode* cur = FRoot;
    long long k = Pos;
    if (append) {
        // Down the right edge, where no left subtree needs counting.
        for (;; cur = cur->R) {
            ++cur->Count;
            if (!cur->R) {
                cur->R = Node;
                break;
            }
        }
    } else {
        for (;;) {
            ++cur->Count;
            long long left = CountOf(cur->L);
            // Going left when k equals left puts Node just before the record that was at Pos.
            if (k <= left) {
                if (!cur->L) {
                    cur->L = Node;
                    break;
                }
                cur = cur->L;
            } else {
                k -= left + 1;
                if (!cur->R) {
                    cur->R = Node;
                    break;
                }
                cur = cur->R;
            }
        }
    }
    Node->P = cur;
    while (Node->P && PriorityOf(Node) > PriorityOf(Node->P))
        RotateUp(Node);
    // Rotations keep the order: the new record is at Pos, where the next append looks.
    FCachePos = Pos;
    FCacheNode = Node;
}

void TRecordStore::EraseNode(TNode* Node)
{
    LeaveAppendOrder();
    FCachePos = -1;
    --FCount;
    // Lifting the child of higher priority keeps the heap order among the other nodes while Node
    // sinks to a leaf.
    while (Node->L || Node->R) {
        TNode* child = !Node->L ? Node->R : !Node->R ? Node->L : (PriorityOf(Node->L) > PriorityOf(Node->R) ? Node->L : Node->R);
        RotateUp(child);
    }
    TNode* p = Node->P;
    if (!p)
        FRoot = nullptr;
    else if (p->L == Node)
        p->L = nullptr;
    else
        p->R = nullptr;
    // The rotations still counted Node, so each ancestor loses one here.
    for (; p; p = p->P)
        --p->Count;
    Node->P = nullptr;
}
