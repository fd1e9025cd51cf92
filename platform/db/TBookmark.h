#pragma once
// A bookmark names one record of one data set for as long as that record lives: a stable
// record id, never reused, so a bookmark of a deleted record leads nowhere instead of to
// another record. The data set compares bookmarks in its record order (CompareBookmarks).

#include <cstdint>
#include <functional>

class TBookmark {
public:
    TBookmark() = default;
    TBookmark(std::uint32_t Slot, std::uint64_t Serial) : FSlot(Slot), FSerial(Serial) {}

    // An empty bookmark names no record; it is what GetBookmark answers without one.
    bool IsEmpty() const { return FSerial == 0; }
    explicit operator bool() const { return !IsEmpty(); }

    // Where the engine keeps the record, and the record's serial number, unique per data set.
    std::uint32_t Slot() const { return FSlot; }
    std::uint64_t Serial() const { return FSerial; }

    // Identity, not record order: the data set's CompareBookmarks gives the order.
    friend bool operator==(const TBookmark&, const TBookmark&) = default;

private:
    std::uint32_t FSlot = 0;
    std::uint64_t FSerial = 0;
};

template <>
struct std::hash<TBookmark> {
    std::size_t operator()(const TBookmark& B) const noexcept { return std::hash<std::uint64_t>{}(B.Serial()); }
};
