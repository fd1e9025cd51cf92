#include "TRecordStore.h"
#include "TRecordStoreInternal.h"

#include "Exceptions.h"

#include <atomic>
#include <new>

using namespace RecordStoreInternal;

namespace {

// Serial numbers are unique in the whole program, so a bookmark of a table that was
// replaced never names a record of its successor.
std::atomic<std::uint64_t> NextSerial{1};
// Serials a store takes from the program's counter at a time: one atomic step per block
// instead of per record.
constexpr std::uint64_t SerialBlock = 1024;

} // namespace

TRecordStore::TRecordStore(const TFieldDefs& Defs, int KeyField, bool UniqueKey, int LCID)
    : FDefs(Defs), FKeyField(KeyField), FUniqueKey(UniqueKey && KeyField >= 0), FLCID(LCID),
      FOrderGeneration(NextOrderGeneration.fetch_add(1))
{
    const int n = FDefs.Count();
    FBitmapSize = (static_cast<std::size_t>(n) + 7) / 8;
    std::size_t offset = FBitmapSize;
    std::size_t ordinal = 0;
    for (int i = 0; i < n; ++i) {
        std::size_t kind = StorageIndexOf(FDefs[i].DataType);
        FKind.push_back(static_cast<std::uint8_t>(kind));
        if (kind == StorageIndex::Text) {
            FTextFields.push_back(i);
            FOffset.push_back(ordinal++);
        } else {
            FFixedFields.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(offset), static_cast<std::uint8_t>(kind)});
            FOffset.push_back(offset);
            offset += kind == StorageIndex::Boolean ? 1 : 8;
        }
    }
    FFixedSize = offset;
    FNarrow.resize(FTextFields.size());
}

TRecordStore::~TRecordStore()
{
    Clear();
}

// Nodes must be destroyed while the pool still holds their memory, for DestroyNode reads the
// record to find its size. FNextSerial is left alone, so records added later get serials that no
// earlier record had. The empty store is back in append order.
void TRecordStore::Clear()
{
    for (TNode* node : FSlots)
        if (node)
            DestroyNode(node);
    FPool.Clear();
    FSlots.clear();
    FFreeSlots.clear();
    FRoot = nullptr;
    FCachePos = -1;
    FCacheNode = nullptr;
    FInOrder = true;
    FCount = 0;
    FOrderGeneration = NextOrderGeneration.fetch_add(1);
}

// --- nodes

TRecordStore::TNode* TRecordStore::PackedNode(const std::vector<TFieldValue>& Values)
{
    std::size_t size = PackedSize(Values);
    TNode* node = new (FPool.Allocate(sizeof(TNode) + size)) TNode;
    PackInto(node->Data(), size, Values);
    return node;
}

void TRecordStore::DestroyNode(TNode* Node)
{
    const std::size_t bytes = sizeof(TNode) + StoredSize(Node);
    Node->~TNode();
    FPool.Free(Node, bytes);
}

// The node gets its identity here but is no record yet: FCount, the label and the links are left
// to the caller. In append order there are no free slots, so its slot equals FCount, which Post
// and InsertNodeAt rely on.
TRecordStore::TNode* TRecordStore::NewNode(const std::vector<TFieldValue>& Values)
{
    TNode* node = PackedNode(Values);
    // Serials come in a fixed sequence, which keeps the tree's shape the same from run to run.
    if (FNextSerial == FSerialEnd) {
        FNextSerial = NextSerial.fetch_add(SerialBlock);
        FSerialEnd = FNextSerial + SerialBlock;
    }
    node->Serial = FNextSerial++;
    if (FFreeSlots.empty()) {
        node->Slot = static_cast<std::uint32_t>(FSlots.size());
        FSlots.push_back(nullptr);
    } else {
        node->Slot = FFreeSlots.back();
        FFreeSlots.pop_back();
    }
    FSlots[node->Slot] = node;
    return node;
}

void TRecordStore::FreeNode(TNode* Node)
{
    FSlots[Node->Slot] = nullptr;
    FFreeSlots.push_back(Node->Slot);
    DestroyNode(Node);
}

// Puts Fresh in Old's place after an edit that changed the packed size but not the key. Position,
// label, slot and serial carry over, so neither counts nor order change. The pointers to Old in
// its parent, its children, the slot table and the walk cache have to be moved before Old is
// destroyed.
void TRecordStore::Replace(TNode* Old, TNode* Fresh)
{
    Fresh->L = Old->L;
    Fresh->R = Old->R;
    Fresh->P = Old->P;
    Fresh->Count = Old->Count;
    Fresh->Slot = Old->Slot;
    Fresh->Serial = Old->Serial;
    Fresh->Label = Old->Label;
    if (FInOrder) {
        // No tree to relink.
    } else if (!Old->P) {
        FRoot = Fresh;
    } else if (Old->P->L == Old) {
        Old->P->L = Fresh;
    } else {
        Old->P->R = Fresh;
    }
    if (Old->L)
        Old->L->P = Fresh;
    if (Old->R)
        Old->R->P = Fresh;
    FSlots[Old->Slot] = Fresh;
    if (FCacheNode == Old)
        FCacheNode = Fresh;
    DestroyNode(Old);
}

// --- records

TFieldValue TRecordStore::Value(long long Pos, int Field) const
{
    return Unpack(At(Pos)->Data(), Field);
}

void TRecordStore::ReadRecord(long long Pos, std::vector<TFieldValue>& Values) const
{
    const std::byte* data = At(Pos)->Data();
    Values.clear();
    for (int i = 0; i < FDefs.Count(); ++i)
        Values.push_back(Unpack(data, i));
}

bool TRecordStore::TreeNumber(long long Pos, int Field, double& Value) const
{
    return NumberIn(Walk(Pos), Field, Value);
}

long long TRecordStore::TreePositionOf(const TNode* Node) const
{
    // Bookmarks are mostly visited in record order: the last record read, or the next one.
    if (FCachePos >= 0) {
        if (Node == FCacheNode)
            return FCachePos;
        if (FCachePos + 1 < Count() && At(FCachePos + 1) == Node)
            return FCachePos;
    }
    const long long pos = PositionOfNode(Node);
    FCachePos = pos;
    FCacheNode = const_cast<TNode*>(Node);
    return pos;
}

long long TRecordStore::OrderOf(const TBookmark& Bookmark) const
{
    const TNode* node = NodeOf(Bookmark);
    return node ? static_cast<long long>(node->Label) : -1;
}
long long TRecordStore::Post(long long Pos, long long InsertAt, const std::vector<TFieldValue>& Values)
{
    TICKROW_ASSERT(static_cast<int>(Values.size()) == FDefs.Count());
    if (Pos < 0 && FInOrder && FKeyField >= 0 && FCount > 0) {
        // Tables are mostly filled in key order: a key after the last one is appended, with
        // no search for a duplicate and no tree to go into.
        const TNode* last = FSlots[static_cast<std::size_t>(FCount - 1)];
        if (CompareKeyOf(last, Values[static_cast<std::size_t>(FKeyField)]) < 0 && LabelLimit - last->Label > AppendGap) {
            TNode* node = NewNode(Values);
            TICKROW_ASSERT(node->Slot == FCount);
            node->Label = last->Label + AppendGap;
            return FCount++;
        }
    }
    if (Pos >= 0) {
        TNode* node = At(Pos);
        if (FKeyField < 0 || CompareValues(KeyOf(node), Values[static_cast<std::size_t>(FKeyField)]) == 0) {
            const std::size_t size = PackedSize(Values);
            if (size == StoredSize(node))
                PackInto(node->Data(), size, Values);
            else
                Replace(node, PackedNode(Values));
            return Pos;
        }
    }
    long long target = InsertAt;
    if (FKeyField >= 0) {
        const TFieldValue& key = Values[static_cast<std::size_t>(FKeyField)];
        // Tables are mostly filled in key order: a key after the last one goes at the end.
        const long long count = Count();
        if (count > 0 && CompareKeyOf(At(count - 1), key) < 0) {
            target = count;
        } else {
            if (FUniqueKey && FindKey(key) >= 0)
                KeyViolation(key);
            target = UpperBound(key);
        }
    }
    // Everything that can fail has been checked: from here on the store changes.
    TNode* node;
    if (Pos >= 0) {
        TNode* old = At(Pos);
        if (target > Pos)
            --target;
        FOrderGeneration = NextOrderGeneration.fetch_add(1);   // the record moves
        EraseNode(old);
        // Out of the tree now: only its identity moves to the new node.
        node = PackedNode(Values);
        node->Slot = old->Slot;
        node->Serial = old->Serial;
        FSlots[node->Slot] = node;
        DestroyNode(old);
    } else {
        node = NewNode(Values);
    }
    if (target < 0 || target > Count())
        target = Count();
    InsertNodeAt(target, node);
    return target;
}

void TRecordStore::AppendInOrder(const std::vector<TFieldValue>& Values)
{
    // Records must come already sorted: the key is compared with the last one alone, and no place
    // is searched for. Equal keys pass unless the key is unique; a 10 after a 20 throws.
    if (FKeyField >= 0 && Count() > 0) {
        const TFieldValue& key = Values[static_cast<std::size_t>(FKeyField)];
        int c = CompareValues(Value(Count() - 1, FKeyField), key);
        if (c == 0 && FUniqueKey)
            KeyViolation(key);
        if (c > 0)
            throw EDatabaseError(u"Records are out of " + FDefs[FKeyField].Name + u" order");
    }
    InsertNodeAt(Count(), NewNode(Values));
}

void TRecordStore::Delete(long long Pos)
{
    TNode* node = At(Pos);
    EraseNode(node);
    FreeNode(node);
}
