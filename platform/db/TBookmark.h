#pragma once
// A bookmark names one record of one data set for as long as that record lives: a stable
// record id, never reused, so a bookmark of a deleted record leads nowhere instead of to
// another record. The data set compares bookmarks in its record order (CompareBookmarks).

#include "TickrowExport.h"

#include <cstdint>
#include <functional>

class TICKROW_API TBookmark {
public:
    TBookmark() = default;
    TBookmark(std::uint32_t Slot, std::uint64_t Serial)
        : FSlot(Slot), FSerialLow(static_cast<std::uint32_t>(Serial)), FSerialHigh(static_cast<std::uint32_t>(Serial >> 32))
    {
    }

    // An empty bookmark names no record; it is what GetBookmark answers without one.
    bool IsEmpty() const { return FSerialLow == 0 && FSerialHigh == 0; }
    explicit operator bool() const { return !IsEmpty(); }

    // Where the engine keeps the record, and the record's serial number, unique per data set.
    std::uint32_t Slot() const { return FSlot; }
    std::uint64_t Serial() const { return std::uint64_t{FSerialHigh} << 32 | FSerialLow; }

    // Identity, not record order: the data set's CompareBookmarks gives the order.
    friend bool operator==(const TBookmark&, const TBookmark&) = default;

private:
    // The serial in two halves keeps a bookmark at 12 bytes: a list of a million selected
    // records holds a million of them.
    std::uint32_t FSlot = 0;
    std::uint32_t FSerialLow = 0;
    std::uint32_t FSerialHigh = 0;
};

static_assert(sizeof(TBookmark) == 12);

// Bookmarks as keys of unordered containers, hashed by their record id.
template <>
struct TICKROW_API std::hash<TBookmark> {
    std::size_t operator()(const TBookmark& B) const noexcept { return std::hash<std::uint64_t>{}(B.Serial()); }
};
