#pragma once
// A second order over the records of a record store: the order IndexFieldNames asks for. The
// store keeps its key order; the index keeps the records' bookmarks sorted by a byte key per
// record (text by the user's language, numbers and dates by value, nulls first), so that a
// re-sort compares bytes, and a posted record moves to its place without a re-sort.

#include "TBookmark.h"
#include "TickrowExport.h"

#include <cstdint>
#include <string>
#include <vector>

class TRecordStore;

// One field of an index, and its direction.
struct TICKROW_API TRecordIndexField {
    int Field = 0;          // index into the store's field definitions
    bool Descending = false;
};

// The records of a store in the order of some of its fields, by bookmark.
class TICKROW_API TRecordIndex {
public:
    using TIndexField = TRecordIndexField;

    // Sorts every record of Store; records with equal keys keep the store's order.
    TRecordIndex(const TRecordStore& Store, std::vector<TIndexField> Fields);

    long long Count() const { return static_cast<long long>(FEntries.size()); }
    TBookmark At(long long Pos) const { return FEntries[static_cast<std::size_t>(Pos)].Record; }
    // -1 when the bookmark names no record of the index.
    long long PositionOf(const TBookmark& Record) const;
    // Changes whenever records move against each other here; never the same for two indexes.
    std::uint64_t Generation() const { return FGeneration; }

    // The record now at StorePos was posted (new, or changed): it takes its place after the
    // records of an equal key. Answers its position.
    long long Placed(long long StorePos);
    void Removed(const TBookmark& Record);

private:
    struct TEntry {
        std::string Key;
        TBookmark Record;
    };
    std::string KeyOf(long long StorePos) const;
    // Positions from First on are known again.
    void Renumber(std::size_t First);
    void NextGeneration();

    const TRecordStore& FStore;
    std::vector<TIndexField> FFields;
    std::vector<TEntry> FEntries;
    std::vector<long long> FPositionOfSlot;   // by the bookmark's slot; -1 for none
    std::uint64_t FGeneration = 0;
};
