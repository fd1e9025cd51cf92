/*
 * Keeps an ordered list of bookmarks as a row of non-empty blocks, and turns a global index into a
 * block and an offset, and back, through partial sums of the block sizes. A search gives the index
 * that Insert or Erase then takes; these change the block and either adjust the sums or, when the
 * number of blocks changes, rebuild them. Searches and index reads share remembered places in
 * mutable fields, so even const calls write to the object and concurrent readers need a lock.
 * Moved drops those places on changes other than an append.
 */
#include "TBookmarkListStore.h"

#include "Exceptions.h"

#include <algorithm>

// At comes here for a jump, a repeated index or the first entry of the next block. Locate
// remembers the place it finds, which lets At take the following steps itself.
const TBookmark& TBookmarkListStore::Seek(int Index) const
{
    if (Index < 0 || Index >= FCount)
        CheckListIndex(Index, FCount);
    int block = 0;
    int offset = 0;
    Locate(Index, block, offset);
    return FBlocks[block][offset];
}

bool TBookmarkListStore::Find(const TBookmark& Item, int& Index, const TCompare& Compare) const
{
    // Item goes first, so the sign says where Item lies relative to the entry, as the other
    // overload expects.
    return Find(Index, [&](const TBookmark& Entry) { return Compare(Item, Entry); });
}

bool TBookmarkListStore::FindOrder(long long Order, int& Index, const TOrderOf& OrderOf) const
{
    if (FCount == 0) {
        Index = 0;
        return false;
    }
    const long long last = LastOrder(OrderOf);
    if (Order >= last) {
        Index = Order == last ? FCount - 1 : FCount;
        // The remembered place must be a stored entry, so it is the last one even when Index is
        // FCount. If an entry is appended later, a step forward from here reaches it.
        WalkFrom(FCount - 1, static_cast<int>(FBlocks.size()) - 1, static_cast<int>(FBlocks.back().size()) - 1);
        return Order == last;
    }
    // The last answer or the entry after it, for a walk over the rows; Order < last, so an
    // entry follows the last answer whenever that one sorts before Order.
    if (FFoundIndex >= 0) {
        const long long here = OrderOf(FBlocks[static_cast<std::size_t>(FFoundBlock)][static_cast<std::size_t>(FFoundOffset)]);
        if (here == Order) {
            Index = FFoundIndex;
            return true;
        }
        // Stepping works on copies, so a step that fails or lands too early leaves the remembered
        // answer intact.
        int block = FFoundBlock;
        int offset = FFoundOffset;
        if (here < Order && StepForward(block, offset)) {
            const long long next = OrderOf(FBlocks[static_cast<std::size_t>(block)][static_cast<std::size_t>(offset)]);
            // With here < Order <= next the place is settled whether Order is stored or not. For
            // orders 10 and 20 with the last answer at 10, searching 15 or 20 gives the index of
            // 20, and only 20 returns true.
            if (Order <= next) {
                Index = FFoundIndex + 1;
                Found(Index, block, offset);
                return next == Order;
            }
        }
    }
    // Finds the first block whose last entry is not below Order. Order < last holds here, so the
    // last block qualifies and needs no test; mid rounds down and stays below hi, so the range
    // shrinks on each pass.
    int lo = 0;
    int hi = static_cast<int>(FBlocks.size()) - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (Order <= OrderOf(FBlocks[static_cast<std::size_t>(mid)].back()))
            hi = mid;
        else
            lo = mid + 1;
    }
    const auto& block = FBlocks[static_cast<std::size_t>(lo)];
    const auto it = std::lower_bound(block.begin(), block.end(), Order,
        [&OrderOf](const TBookmark& E, long long O) { return OrderOf(E) < O; });
    TICKROW_ASSERT(it != block.end());
    const int offset = static_cast<int>(it - block.begin());
    Index = Prefix(lo) + offset;
    // A miss is remembered too, as the entry that Order would go in front of.
    WalkFrom(Index, lo, offset);
    return OrderOf(*it) == Order;
}

// Append with an order fills the same cache, so selecting records in order needs no call of
// OrderOf here.
long long TBookmarkListStore::LastOrder(const TOrderOf& OrderOf) const
{
    if (!FLastOrderKnown) {
        FLastOrder = OrderOf(Last());
        FLastOrderKnown = true;
    }
    return FLastOrder;
}

// Compares at most two entries and never searches, so false does not mean that Item is absent; the
// caller still needs a real search then.
bool TBookmarkListStore::FindNear(const TBookmark& Item, int& Index) const
{
    if (FFoundIndex < 0)
        return false;
    int block = FFoundBlock;
    int offset = FFoundOffset;
    if (StepForward(block, offset) && FBlocks[static_cast<std::size_t>(block)][static_cast<std::size_t>(offset)] == Item) {
        Index = FFoundIndex + 1;
        Found(Index, block, offset);
        return true;
    }
    // The same walk again from its first entry.
    if (FWalkIndex < 0 || FBlocks[static_cast<std::size_t>(FWalkBlock)][static_cast<std::size_t>(FWalkOffset)] != Item)
        return false;
    Index = FWalkIndex;
    // Found rather than WalkFrom: the start of the walk stays where it is, so the same rows can be
    // gone through any number of times.
    Found(Index, FWalkBlock, FWalkOffset);
    return true;
}

// Relies on no block being empty, as offset 0 of the next block is taken to exist. After false,
// Block equals the number of blocks and must not be used as an index.
bool TBookmarkListStore::StepForward(int& Block, int& Offset) const
{
    if (++Offset < static_cast<int>(FBlocks[static_cast<std::size_t>(Block)].size()))
        return true;
    Offset = 0;
    return ++Block < static_cast<int>(FBlocks.size());
}

void TBookmarkListStore::Found(int Index, int Block, int Offset) const
{
    FFoundIndex = Index;
    FFoundBlock = Block;
    FFoundOffset = Offset;
}

void TBookmarkListStore::WalkFrom(int Index, int Block, int Offset) const
{
    Found(Index, Block, Offset);
    FWalkIndex = Index;
    FWalkBlock = Block;
    FWalkOffset = Offset;
}

void TBookmarkListStore::Moved()
{
    // Zero sends the next Append through MakeTailRoom, which reserves and counts again. Append
    // pushes on the promise that the capacity is there, so a stale count would be undefined
    // behaviour.
    FTailRoom = 0;
    FLastIndex = -1;
    FFoundIndex = -1;
    FWalkIndex = -1;
    FLastOrderKnown = false;
}

void TBookmarkListStore::Reorder(const TOrderOf& OrderOf)
{
    Moved();
    std::vector<long long> orders;
    orders.reserve(static_cast<std::size_t>(FCount));
    bool sorted = true;
    for (const auto& block : FBlocks)
        for (const TBookmark& mark : block) {
            orders.push_back(OrderOf(mark));
            // The comparison is strict, so two equal orders also lead to the sort, which keeps
            // them in their present sequence.
            sorted = sorted && (orders.size() == 1 || orders[orders.size() - 2] < orders.back());
        }
    if (sorted)
        return;
    std::vector<TBookmark> all;
    all.reserve(static_cast<std::size_t>(FCount));
    for (auto& block : FBlocks)
        all.insert(all.end(), block.begin(), block.end());
    // Positions are sorted instead of bookmarks, so OrderOf is asked once per entry and not once
    // per comparison.
    std::vector<std::size_t> rank(all.size());
    for (std::size_t i = 0; i < rank.size(); ++i)
        rank[i] = i;
    std::stable_sort(rank.begin(), rank.end(), [&orders](std::size_t A, std::size_t B) { return orders[A] < orders[B]; });
    FBlocks.clear();
    // Cuts the sorted entries into full blocks with the remainder last: 1000 entries become blocks
    // of 512 and 488.
    for (std::size_t i = 0; i < rank.size(); i += BlockSize) {
        FBlocks.emplace_back();
        auto& block = FBlocks.back();
        block.reserve(BlockSize);
        for (std::size_t k = i; k < std::min(rank.size(), i + BlockSize); ++k)
            block.push_back(all[rank[k]]);
    }
    RebuildTree();
}

bool TBookmarkListStore::Find(int& Index, const TCompareWith& CompareWith) const
{
    if (FCount == 0) {
        Index = 0;
        return false;
    }
    // Records are mostly selected in record order: look at the end first.
    const int last = CompareWith(Last());
    if (last >= 0) {
        Index = last == 0 ? FCount - 1 : FCount;
        return last == 0;
    }
    // The first block whose last entry is not below Item; the last block qualifies.
    int lo = 0;
    int hi = static_cast<int>(FBlocks.size()) - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (CompareWith(FBlocks[mid].back()) <= 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    const auto& block = FBlocks[lo];
    // The first entry of the block that Item does not sort after.
    int first = 0;
    int count = static_cast<int>(block.size());
    while (count > 0) {
        const int half = count / 2;
        if (CompareWith(block[static_cast<std::size_t>(first + half)]) > 0) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    TICKROW_ASSERT(first < static_cast<int>(block.size()));
    Index = Prefix(lo) + first;
    return CompareWith(block[static_cast<std::size_t>(first)]) == 0;
}

void TBookmarkListStore::Insert(int Index, const TBookmark& Item, long long Order)
{
    if (Index < 0 || Index > FCount)
        CheckListIndex(Index, FCount);
    if (Index == FCount) {
        Append(Item, Order);
        return;
    }
    Moved();
    int block = 0;
    int offset = 0;
    Locate(Index, block, offset);
    // Locate has just remembered this place, and a split below can move it: offset 600 would
    // become offset 88 of the next block.
    Moved();
    auto& items = FBlocks[block];
    items.insert(items.begin() + offset, Item);
    ++FCount;
    // A block may hold up to 1023 entries; the insert that makes it 1024 splits it into two of
    // 512. Without a split the number of blocks is unchanged and adjusting the sums is enough.
    if (static_cast<int>(items.size()) < 2 * BlockSize) {
        AddToTree(block, 1);
        return;
    }
    // The upper half is copied out before the block is cut. The insert into FBlocks may move the
    // blocks, so items must not be used after it.
    std::vector<TBookmark> upper(items.begin() + BlockSize, items.end());
    items.resize(BlockSize);
    FBlocks.insert(FBlocks.begin() + block + 1, std::move(upper));
    RebuildTree();
}

// Out of line: the append of every 512th entry must not weigh on the other 511.
[[gnu::noinline]] void TBookmarkListStore::MakeTailRoom()
{
    if (FBlocks.empty() || static_cast<int>(FBlocks.back().size()) >= BlockSize) {
        FBlocks.emplace_back();
        // The new block enters the sums as empty, and Append then counts its entry in this last
        // node. Append must push right away, as other methods expect no empty block.
        AppendToTree(0);
    }
    // A block split off or merged may be full short of BlockSize entries.
    std::vector<TBookmark>& tail = FBlocks.back();
    tail.reserve(BlockSize);
    FTailRoom = BlockSize - static_cast<int>(tail.size());
}

void TBookmarkListStore::Erase(int Index)
{
    CheckListIndex(Index, FCount);
    int block = 0;
    int offset = 0;
    Locate(Index, block, offset);
    Moved();
    auto& items = FBlocks[block];
    items.erase(items.begin() + offset);
    --FCount;
    const int size = static_cast<int>(items.size());
    if (size == 0) {
        FBlocks.erase(FBlocks.begin() + block);
        RebuildTree();
        return;
    }
    // Keep blocks reasonably full, so that memory stays a few words per entry.
    if (size < BlockSize / 4) {
        // Merges a block of fewer than 128 entries into a neighbour if both fit in 512, trying the
        // next one first: 127 and 385 merge, 127 and 386 do not.
        const int blocks = static_cast<int>(FBlocks.size());
        int into = -1;
        if (block + 1 < blocks && size + static_cast<int>(FBlocks[block + 1].size()) <= BlockSize)
            into = block + 1;
        else if (block > 0 && size + static_cast<int>(FBlocks[block - 1].size()) <= BlockSize)
            into = block - 1;
        if (into >= 0) {
            auto& target = FBlocks[into];
            // A block merged into its successor goes in front of it, one merged into its
            // predecessor behind it, which keeps the record order.
            target.insert(into > block ? target.begin() : target.end(), items.begin(), items.end());
            FBlocks.erase(FBlocks.begin() + block);
            RebuildTree();
            return;
        }
    }
    AddToTree(block, -1);
}

void TBookmarkListStore::Clear()
{
    FBlocks.clear();
    FBlocks.shrink_to_fit();
    FTree.clear();
    FTree.shrink_to_fit();
    FCount = 0;
    Moved();
}

int TBookmarkListStore::RemoveIf(const std::function<bool(const TBookmark&)>& Drop)
{
    // The survivors are gathered in new blocks, so the store is untouched if Drop throws, and
    // keeps its blocks and remembered places if nothing is dropped.
    std::vector<std::vector<TBookmark>> kept;
    int count = 0;
    for (const auto& block : FBlocks)
        for (const TBookmark& item : block) {
            if (Drop(item))
                continue;
            if (kept.empty() || static_cast<int>(kept.back().size()) >= BlockSize) {
                kept.emplace_back();
                kept.back().reserve(BlockSize);
            }
            kept.back().push_back(item);
            ++count;
        }
    const int dropped = FCount - count;
    if (dropped == 0)
        return 0;
    FBlocks = std::move(kept);
    FCount = count;
    Moved();
    RebuildTree();
    return dropped;
}

std::size_t TBookmarkListStore::Footprint() const
{
    // Counts capacity and not size, so room reserved but not yet filled is included.
    std::size_t bytes = FBlocks.capacity() * sizeof(std::vector<TBookmark>) + FTree.capacity() * sizeof(int);
    for (const auto& block : FBlocks)
        bytes += block.capacity() * sizeof(TBookmark);
    return bytes;
}

void TBookmarkListStore::Locate(int Index, int& Block, int& Offset) const
{
    // The same index or the next one is answered from the remembered place, crossing into the next
    // block when needed. Index must already be in range, as nothing here checks for a block after
    // the last.
    if (FLastIndex >= 0 && Index - FLastIndex >= 0 && Index - FLastIndex <= 1) {
        int block = FLastBlock;
        int offset = FLastOffset + (Index - FLastIndex);
        if (offset == static_cast<int>(FBlocks[static_cast<std::size_t>(block)].size())) {
            ++block;
            offset = 0;
        }
        Block = FLastBlock = block;
        Offset = FLastOffset = offset;
        FLastIndex = Index;
        return;
    }
    const int blocks = static_cast<int>(FBlocks.size());
    int step = 1;
    while (step * 2 <= blocks)
        step *= 2;
    // Goes down the tree, skipping groups of blocks that end at or before Index. With blocks of
    // 512, 300 and 512 and Index 600, the first two (812) are too many and the first (512) is
    // skipped, giving block 1, offset 88.
    int pos = 0;
    int rest = Index;
    for (; step > 0; step /= 2) {
        if (pos + step <= blocks && FTree[pos + step] <= rest) {
            pos += step;
            rest -= FTree[pos];
        }
    }
    TICKROW_ASSERT(pos < blocks && rest < static_cast<int>(FBlocks[pos].size()));
    Block = FLastBlock = pos;
    Offset = FLastOffset = rest;
    FLastIndex = Index;
}

int TBookmarkListStore::Prefix(int Blocks) const
{
    int sum = 0;
    // i & -i is the lowest set bit, the number of blocks node i covers. Prefix(6) adds node 6
    // (blocks 5 and 6) and node 4 (blocks 1 to 4).
    for (int i = Blocks; i > 0; i -= i & -i)
        sum += FTree[i];
    return sum;
}

void TBookmarkListStore::AddToTree(int Block, int Delta)
{
    const int blocks = static_cast<int>(FBlocks.size());
    // Climbs through the nodes that cover the block: with 8 blocks, Block 4 changes nodes 5, 6 and
    // 8.
    for (int i = Block + 1; i <= blocks; i += i & -i)
        FTree[i] += Delta;
}

// The block must already be in FBlocks while the tree still lacks its node. For the fourth block
// the node takes Size plus the sum of the first three.
void TBookmarkListStore::AppendToTree(int Size)
{
    if (FTree.empty())
        FTree.push_back(0);
    const int n = static_cast<int>(FBlocks.size());
    TICKROW_ASSERT(static_cast<int>(FTree.size()) == n);
    FTree.push_back(0);
    // The node covers blocks (n - lowbit(n), n]: the new block plus sums already known.
    FTree[n] = Size + Prefix(n - 1) - Prefix(n - (n & -n));
}

void TBookmarkListStore::RebuildTree()
{
    const int blocks = static_cast<int>(FBlocks.size());
    FTree.assign(blocks + 1, 0);
    // Linear in the number of blocks: the nodes feeding node i have lower numbers, so its sum is
    // complete when it is passed on to its parent.
    for (int i = 1; i <= blocks; ++i) {
        FTree[i] += static_cast<int>(FBlocks[i - 1].size());
        const int parent = i + (i & -i);
        if (parent <= blocks)
            FTree[parent] += FTree[i];
    }
}
