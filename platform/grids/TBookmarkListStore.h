#pragma once
// The storage behind a grid's selected-record list: bookmarks in the data set's record order,
// kept in blocks of a few hundred, with a Fenwick tree over the block sizes. Every operation
// costs O(log n) comparisons and a bounded move inside one block, so a toggle in the middle of
// a million selected records costs about what it costs with ten; appending after the last
// entry (selecting every record in record order) is O(1) amortised.

#include "TBookmark.h"
#include "TickrowExport.h"

#include <functional>
#include <vector>

class TICKROW_API TBookmarkListStore {
public:
    // <0, 0, >0 in record order: the data set's CompareBookmarks.
    using TCompare = std::function<int(const TBookmark&, const TBookmark&)>;

    int Count() const { return FCount; }
    bool Empty() const { return FCount == 0; }
    const TBookmark& At(int Index) const
    {
        // A walk over the entries in order finds each next one a step away.
        if (Index == FLastIndex + 1 && FLastIndex >= 0 &&
            static_cast<std::size_t>(FLastOffset) + 1 < FBlocks[static_cast<std::size_t>(FLastBlock)].size()) {
            FLastIndex = Index;
            return FBlocks[static_cast<std::size_t>(FLastBlock)][static_cast<std::size_t>(++FLastOffset)];
        }
        return Seek(Index);
    }
    const TBookmark& Last() const { return FBlocks.back().back(); }

    // Item against one stored entry, <0, 0, >0 in record order.
    using TCompareWith = std::function<int(const TBookmark& Entry)>;

    // True when Item is stored; Index is then its place, else the place it would take.
    bool Find(const TBookmark& Item, int& Index, const TCompare& Compare) const;
    // The same search, for a caller that knows where Item sorts once for all the entries.
    bool Find(int& Index, const TCompareWith& CompareWith) const;
    // Where a bookmark sorts, as a number that grows in record order (the data set's order
    // labels, which cost no search).
    using TOrderOf = std::function<long long(const TBookmark&)>;
    // The same search by the order number of Item against those of the entries; the entries
    // just after the last answer are tried first, as painting asks for one row after another.
    bool FindOrder(long long Order, int& Index, const TOrderOf& OrderOf) const;
    // True when Item is the entry after the last answer of FindOrder or FindNear, or the entry
    // where that walk over consecutive entries began (painting asks for the visible rows from
    // the top, then again from the top); entries are unique, so identity is enough. Index is
    // then its place.
    bool FindNear(const TBookmark& Item, int& Index) const;
    // The order of the last entry as OrderOf gives it, read once until the store changes.
    // Needs an entry.
    long long LastOrder(const TOrderOf& OrderOf) const;
    // Order: where Item sorts, as FindOrder compares it (0 when the caller uses Compare); the
    // store keeps it only for its last entry, which every search looks at first.
    void Insert(int Index, const TBookmark& Item, long long Order = 0);
    // Insert after the last entry: one push, no search (records selected in record order);
    // inline, as selecting every record appends each. Order as for Insert, when known.
    void Append(const TBookmark& Item, long long Order)
    {
        Append(Item);
        FLastOrder = Order;
        FLastOrderKnown = true;
    }
    [[gnu::always_inline]] void Append(const TBookmark& Item)
    {
        // Entries already stored keep their places, so every remembered place still holds.
        if (FTailRoom == 0) [[unlikely]]
            MakeTailRoom();
        std::vector<TBookmark>& tail = FBlocks.back();
        // The room counted is there: the push needs no path that grows the block.
        if (tail.size() == tail.capacity())
            __builtin_unreachable();
        tail.push_back(Item);
        --FTailRoom;
        // The last block's node in the tree covers no block after it.
        ++FTree.back();
        ++FCount;
        FLastOrderKnown = false;
    }
    // Sorts the entries by OrderOf again (they stay as they are when already in order); for
    // when the records moved.
    void Reorder(const TOrderOf& OrderOf);
    void Erase(int Index);
    void Clear();
    // Drops every entry for which Drop answers true, keeping the order of the rest, in one
    // pass over the store; answers how many went.
    int RemoveIf(const std::function<bool(const TBookmark&)>& Drop);

    // Memory the store holds beyond its own object, in bytes (benchmarks report it).
    std::size_t Footprint() const;

private:
    static constexpr int BlockSize = 512;

    // At for any other index; EListError outside 0..Count-1.
    const TBookmark& Seek(int Index) const;
    // Block holding global Index, and the index inside that block.
    void Locate(int Index, int& Block, int& Offset) const;
    int Prefix(int Blocks) const;      // entries in the first Blocks blocks
    void AddToTree(int Block, int Delta);
    void AppendToTree(int Size);
    // Room in the last block for Append (a new block when it is full), counted in FTailRoom.
    void MakeTailRoom();
    void RebuildTree();
    // Moves Block and Offset to the next entry; false past the last.
    bool StepForward(int& Block, int& Offset) const;
    void Found(int Index, int Block, int Offset) const;
    // Found, for an answer that did not come from a step forward: a walk begins there.
    void WalkFrom(int Index, int Block, int Offset) const;
    // Forgets every remembered place; after any change.
    void Moved();

    // The bookmarks alone, 12 bytes each: their orders are read from the data set when needed.
    std::vector<std::vector<TBookmark>> FBlocks;
    std::vector<int> FTree;   // 1-based Fenwick tree over the block sizes, FTree[0] unused
    int FCount = 0;
    // The last entry located, until the store changes: a walk over the entries in order
    // finds each next one a step away.
    mutable int FLastIndex = -1;
    mutable int FLastBlock = 0;
    mutable int FLastOffset = 0;
    // The last answer of FindOrder or FindNear, where the next search looks first; -1 after
    // any change.
    mutable int FFoundIndex = -1;
    mutable int FFoundBlock = 0;
    mutable int FFoundOffset = 0;
    // Where the walk that led to the last answer began; -1 after any change.
    mutable int FWalkIndex = -1;
    mutable int FWalkBlock = 0;
    mutable int FWalkOffset = 0;
    // Entries the last block takes before it is full or must grow; 0 when not counted, as
    // after any change but an append.
    int FTailRoom = 0;
    // The last entry's order while it is known; false after any change that may move it.
    mutable bool FLastOrderKnown = false;
    mutable long long FLastOrder = 0;
};
