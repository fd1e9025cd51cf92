#include "TRecordStore.h"

#include <vector>

void TRecordStore::LeaveAppendOrder()
{
    if (!FInOrder)
        return;
    // The treap over the records in order, built along its right edge: each record goes in
    // below the last one of higher priority there, taking the lower ones as its left subtree.
    // A subtree spans the records from its leftmost to the one before whichever record
    // pushed it off the edge, so its count follows from where it began, kept meanwhile in Count.
    struct TEdge {
        TNode* Node;
        std::uint32_t Priority;
    };
    std::vector<TEdge> edge;
    const auto count = static_cast<std::uint32_t>(FCount);
    for (std::uint32_t i = 0; i < count; ++i) {
        TNode* node = FSlots[i];
        const std::uint32_t priority = PriorityOf(node);
        TNode* left = nullptr;
        std::uint32_t begin = i;
        while (!edge.empty() && edge.back().Priority < priority) {
            left = edge.back().Node;
            begin = left->Count;
            left->Count = i - begin;
            edge.pop_back();
        }
        node->L = left;
        node->R = nullptr;
        if (left)
            left->P = node;
        node->P = edge.empty() ? nullptr : edge.back().Node;
        if (node->P)
            node->P->R = node;
        node->Count = begin;
        edge.push_back({node, priority});
    }
    for (const TEdge& e : edge)
        e.Node->Count = count - e.Node->Count;
    FRoot = edge.empty() ? nullptr : edge.front().Node;
    FInOrder = false;
    FCachePos = -1;
    FCacheNode = nullptr;
}
