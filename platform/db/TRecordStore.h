#pragma once
// The client data set's storage: packed records in an order-statistic tree (a treap whose
// nodes count their subtrees), ordered by the key field when there is one. Position to
// record, record to position, insert and erase cost O(log n) expected; a bookmark finds its
// record through a slot table in O(1).
//
// A table filled in key order (or read from a file) needs no tree: its slot table is its
// order. The tree is built in one pass at the first change out of that order, so appending
// costs O(1).
//
// A record is one allocation, its tree node followed by a null bitmap, then 8 bytes per number or date and 1 per
// Boolean at fixed offsets, then each text as a length and its characters (one byte each
// when they all fit, else UTF-16 code units).

#include "DbTypes.h"
#include "Exceptions.h"
#include "TBookmark.h"
#include "TFieldDefs.h"
#include "TRecordPool.h"
#include "TickrowExport.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

class TICKROW_API TRecordStore {
public:
    // KeyField: index into Defs of the order field, or -1 for the order of insertion.
    TRecordStore(const TFieldDefs& Defs, int KeyField, bool UniqueKey, int LCID);
    ~TRecordStore();
    TRecordStore(const TRecordStore&) = delete;
    TRecordStore& operator=(const TRecordStore&) = delete;

    const TFieldDefs& Defs() const { return FDefs; }
    int KeyField() const { return FKeyField; }
    bool UniqueKey() const { return FUniqueKey; }
    int LCID() const { return FLCID; }

    long long Count() const { return FCount; }
    TFieldValue Value(long long Pos, int Field) const;
    // A number or date field's value as a double, read in place; false when it is null or of
    // another kind.
    bool Number(long long Pos, int Field, double& Value) const;
    void ReadRecord(long long Pos, std::vector<TFieldValue>& Values) const;
    TBookmark BookmarkAt(long long Pos) const;
    // -1 when the bookmark names no record of this store.
    long long PositionOf(const TBookmark& Bookmark) const;
    // A number that grows with the record's position, found without walking the tree (every
    // record carries an order label); -1 when the bookmark names no record of this store.
    // Labels change when records come and go: compare only labels read since the last change.
    long long OrderOf(const TBookmark& Bookmark) const;
    // Changes whenever a label read before may no longer hold (a relabelling, a record that
    // moved, a cleared store); never the same for two stores.
    std::uint64_t OrderGeneration() const { return FOrderGeneration; }

    // Stores a new record (Pos -1, at InsertAt when there is no key) or replaces the record
    // at Pos; answers its position. Raises EDatabaseError on a key violation, changing nothing.
    long long Post(long long Pos, long long InsertAt, const std::vector<TFieldValue>& Values);
    void Delete(long long Pos);
    void Clear();
    // Appends a record that must sort after every stored one (loading stored content);
    // EDatabaseError when it does not.
    void AppendInOrder(const std::vector<TFieldValue>& Values);
    // Position of the first record whose key equals Key, or -1; needs a key field.
    long long FindKey(const TFieldValue& Key) const;

    // The engine's order of two values of the key field's type: null first, text by locale.
    int CompareValues(const TFieldValue& A, const TFieldValue& B) const;

    // Checks the tree's counts and order; for tests.
    void CheckInvariants() const;

private:
    struct TNode;

    TNode* At(long long Pos) const;
    // At for a store that is no longer in order: from the last record read, or the root.
    TNode* Walk(long long Pos) const;
    // Builds the tree over the records in slot order and gives up the in-order state.
    void LeaveAppendOrder();
    // The record at Pos, found from the root.
    TNode* TreeAt(long long Pos) const;
    long long PositionOfNode(const TNode* Node) const;
    void InsertNodeAt(long long Pos, TNode* Node);
    // Gives Node, about to go in at Pos, a label between its neighbours' labels.
    void LabelFor(long long Pos, TNode* Node);
    // Spreads the labels evenly again, in record order.
    void Relabel();
    const TNode* NodeOf(const TBookmark& Bookmark) const;
    // PositionOf for a store that is no longer in order.
    long long TreePositionOf(const TNode* Node) const;
    // Number for a store that is no longer in order.
    bool TreeNumber(long long Pos, int Field, double& Value) const;
    // Number's read of the record Node.
    bool NumberIn(const TNode* Node, int Field, double& Value) const;
    void EraseNode(TNode* Node);
    void RotateUp(TNode* Node);
    long long LowerBound(const TFieldValue& Key) const;
    long long UpperBound(const TFieldValue& Key) const;
    TNode* PackedNode(const std::vector<TFieldValue>& Values);
    void DestroyNode(TNode* Node);
    // The treap's priority, mixed from the serial number rather than stored: a record keeps
    // it when its node is replaced, and each node is a word smaller.
    static std::uint32_t PriorityOf(const TNode* Node);
    // Bytes of the packed record after the node, read from its texts' lengths.
    std::size_t StoredSize(const TNode* Node) const;
    TNode* NewNode(const std::vector<TFieldValue>& Values);
    void FreeNode(TNode* Node);
    // Puts Fresh where Old is in the tree and the slot table, and frees Old.
    void Replace(TNode* Old, TNode* Fresh);
    // Also notes which texts fit in a byte a character, for PackInto.
    std::size_t PackedSize(const std::vector<TFieldValue>& Values) const;
    void PackInto(std::byte* Data, std::size_t Size, const std::vector<TFieldValue>& Values) const;
    TFieldValue Unpack(const std::byte* Data, int Field) const;
    TFieldValue KeyOf(const TNode* Node) const;
    // CompareValues(KeyOf(Node), Key), without making a value where the key is a number.
    int CompareKeyOf(const TNode* Node, const TFieldValue& Key) const;
    [[noreturn]] void KeyViolation(const TFieldValue& Key) const;

    TFieldDefs FDefs;
    int FKeyField;
    bool FUniqueKey;
    int FLCID;
    std::vector<std::size_t> FOffset;     // fixed fields: byte offset; text fields: ordinal
    std::vector<std::uint8_t> FKind;      // each field's StorageIndexOf
    std::vector<int> FTextFields;         // the text fields, in order
    struct TFixedField {
        std::uint32_t Field;
        std::uint32_t Offset;
        std::uint8_t Kind;
    };
    std::vector<TFixedField> FFixedFields;   // the numbers, dates and Booleans, in order
    mutable std::vector<std::uint8_t> FNarrow;   // per text field, from the last PackedSize
    std::size_t FFixedSize = 0;
    std::size_t FBitmapSize = 0;

    TRecordPool FPool;
    TNode* FRoot = nullptr;
    std::vector<TNode*> FSlots;
    std::vector<std::uint32_t> FFreeSlots;
    std::uint64_t FOrderGeneration;
    // Serial numbers taken from the program's counter a block at a time.
    std::uint64_t FNextSerial = 0;
    std::uint64_t FSerialEnd = 0;
    // True while every record was appended after the last in a fresh slot, as a table filled
    // in key order or read from a file is: a record's slot is then its position, both ways in
    // O(1), and there is no tree yet (FRoot null, the nodes unlinked).
    bool FInOrder = true;
    long long FCount = 0;
    mutable long long FCachePos = -1;
    mutable TNode* FCacheNode = nullptr;
};

// The reads that loops over many records make, inline: a bookmark's position and a stored
// number cost a few loads, not a call.

// A node of the tree: its children and parent, the records under it, and its record's slot.
struct TICKROW_API TRecordStore::TNode {
    TNode* L = nullptr;
    TNode* R = nullptr;
    TNode* P = nullptr;
    std::uint32_t Count = 1;
    std::uint32_t Slot = 0;
    std::uint64_t Serial = 0;
    // Grows with the position: records compare by label without a walk to the root.
    std::uint64_t Label = 0;
    // The packed record follows the node in the same allocation.
    std::byte* Data() { return reinterpret_cast<std::byte*>(this + 1); }
    const std::byte* Data() const { return reinterpret_cast<const std::byte*>(this + 1); }
};

inline TRecordStore::TNode* TRecordStore::At(long long Pos) const
{
    TICKROW_ASSERT(Pos >= 0 && Pos < Count());
    if (FInOrder)
        return FSlots[static_cast<std::size_t>(Pos)];
    return Walk(Pos);
}

inline TBookmark TRecordStore::BookmarkAt(long long Pos) const
{
    const TNode* node = At(Pos);
    return TBookmark(node->Slot, node->Serial);
}

inline const TRecordStore::TNode* TRecordStore::NodeOf(const TBookmark& Bookmark) const
{
    if (Bookmark.IsEmpty() || Bookmark.Slot() >= FSlots.size())
        return nullptr;
    const TNode* node = FSlots[Bookmark.Slot()];
    return node && node->Serial == Bookmark.Serial() ? node : nullptr;
}

inline long long TRecordStore::PositionOf(const TBookmark& Bookmark) const
{
    const TNode* node = NodeOf(Bookmark);
    if (!node)
        return -1;
    return FInOrder ? static_cast<long long>(Bookmark.Slot()) : TreePositionOf(node);
}

inline bool TRecordStore::Number(long long Pos, int Field, double& Value) const
{
    TICKROW_ASSERT(Pos >= 0 && Pos < Count());
    // The walk of a tree stays out of the way, so that this path needs no stack frame.
    if (!FInOrder)
        return TreeNumber(Pos, Field, Value);
    return NumberIn(FSlots[static_cast<std::size_t>(Pos)], Field, Value);
}

inline bool TRecordStore::NumberIn(const TNode* Node, int Field, double& Value) const
{
    const auto i = static_cast<std::size_t>(Field);
    const std::uint8_t kind = FKind[i];
    if (kind != StorageIndex::Integer && kind != StorageIndex::Float)
        return false;
    const std::byte* data = Node->Data();
    if ((data[i / 8] & std::byte{static_cast<unsigned char>(1u << (i % 8))}) != std::byte{0})
        return false;
    if (kind == StorageIndex::Float) {
        std::memcpy(&Value, data + FOffset[i], sizeof Value);
    } else {
        long long n = 0;
        std::memcpy(&n, data + FOffset[i], sizeof n);
        Value = static_cast<double>(n);
    }
    return true;
}
