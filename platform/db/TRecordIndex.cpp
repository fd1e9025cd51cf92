/*
 * Keeps a sorted list of byte keys with their bookmarks, and a table that leads from a bookmark's
 * slot back to its position. The constructor sorts everything once; Placed and Removed then move
 * single entries, renumber from the first position affected and take a new generation. Placed
 * builds the key from the store, which must already hold the posted values.
 */
#include "TRecordIndex.h"

#include "TRecordStore.h"
#include "TextLocale.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <numeric>

namespace {

// Shared with nobody else: an index's generation never equals another's or a store's
// (those count up from 1 in a space of their own, so the top bit keeps them apart).
std::atomic<std::uint64_t> Generations{std::uint64_t{1} << 63};

void AppendBigEndian(std::string& Out, std::uint64_t V)
{
    for (int shift = 56; shift >= 0; shift -= 8)
        Out.push_back(static_cast<char>(static_cast<unsigned char>(V >> shift)));
}

// One field's bytes: a marker (null before any value), then bytes whose order is the value's.
void AppendKey(std::string& Out, const TFieldValue& Value, bool Descending)
{
    const std::size_t start = Out.size();
    if (std::holds_alternative<std::monostate>(Value)) {
        Out.push_back('\x01');
    } else {
        Out.push_back('\x02');
        if (const auto* s = std::get_if<String>(&Value)) {
            // A collation key holds no zero byte: the zero ends it before the next field.
            Out += AnsiSortKey(*s, false);
            Out.push_back('\0');
        } else if (const auto* n = std::get_if<long long>(&Value)) {
            // With the sign bit flipped, negatives sort below positives as unsigned bytes: -1
            // becomes 7FFFFFFFFFFFFFFF and 0 becomes 8000000000000000.
            AppendBigEndian(Out, static_cast<std::uint64_t>(*n) ^ (std::uint64_t{1} << 63));
        } else if (const auto* d = std::get_if<double>(&Value)) {
            const double v = *d == 0 ? 0.0 : *d;   // -0 and 0 are one value
            const auto bits = std::bit_cast<std::uint64_t>(v);
            // The bits of a negative double grow as its value falls, so all are inverted;
            // otherwise only the sign bit is set. -2.0 starts with 3FFF, -1.0 with 400F and 1.0
            // with BFF0.
            AppendBigEndian(Out, (bits >> 63) ? ~bits : bits ^ (std::uint64_t{1} << 63));
        } else {
            Out.push_back(std::get<bool>(Value) ? '\x01' : '\0');
        }
    }
    // The marker is inverted too, 01 to FE and 02 to FD, so nulls follow the values in a
    // descending field.
    if (Descending)
        for (std::size_t i = start; i < Out.size(); ++i)
            Out[i] = static_cast<char>(~static_cast<unsigned char>(Out[i]));
}

} // namespace

TRecordIndex::TRecordIndex(const TRecordStore& Store, std::vector<TIndexField> Fields)
    : FStore(Store), FFields(std::move(Fields))
{
    const auto n = static_cast<std::size_t>(FStore.Count());
    FEntries.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        FEntries[i] = {KeyOf(static_cast<long long>(i)), FStore.BookmarkAt(static_cast<long long>(i))};
    std::stable_sort(FEntries.begin(), FEntries.end(), [](const TEntry& A, const TEntry& B) { return A.Key < B.Key; });
    Renumber(0);
    NextGeneration();
}

long long TRecordIndex::PositionOf(const TBookmark& Record) const
{
    if (Record.IsEmpty() || Record.Slot() >= FPositionOfSlot.size())
        return -1;
    const long long pos = FPositionOfSlot[Record.Slot()];
    // The store reuses the slots of deleted records, so the bookmark itself must match as well.
    return pos >= 0 && FEntries[static_cast<std::size_t>(pos)].Record == Record ? pos : -1;
}

long long TRecordIndex::Placed(long long StorePos)
{
    const TBookmark record = FStore.BookmarkAt(StorePos);
    const long long old = PositionOf(record);
    std::size_t first = FEntries.size();
    if (old >= 0) {
        FEntries.erase(FEntries.begin() + old);
        first = static_cast<std::size_t>(old);
    }
    TEntry entry{KeyOf(StorePos), record};
    // Searched after the old entry is gone, so the position needs no correction. Among keys A, B,
    // B, C a posted B lands at 3, behind its equals.
    const auto at = std::upper_bound(FEntries.begin(), FEntries.end(), entry.Key,
                                     [](const std::string& Key, const TEntry& E) { return Key < E.Key; });
    const auto pos = static_cast<std::size_t>(at - FEntries.begin());
    FEntries.insert(at, std::move(entry));
    // A move from 5 to 2 shifts entries from 2 on, one from 2 to 5 likewise.
    Renumber(std::min(first, pos));
    NextGeneration();
    return static_cast<long long>(pos);
}

void TRecordIndex::Removed(const TBookmark& Record)
{
    const long long pos = PositionOf(Record);
    if (pos < 0)
        return;
    // Renumber writes only the slots of entries still listed, so this one would keep a stale
    // position.
    FPositionOfSlot[Record.Slot()] = -1;
    FEntries.erase(FEntries.begin() + pos);
    Renumber(static_cast<std::size_t>(pos));
    NextGeneration();
}

std::string TRecordIndex::KeyOf(long long StorePos) const
{
    std::string key;
    for (const TIndexField& f : FFields)
        AppendKey(key, FStore.Value(StorePos, f.Field), f.Descending);
    return key;
}

void TRecordIndex::Renumber(std::size_t First)
{
    for (std::size_t i = First; i < FEntries.size(); ++i) {
        const std::uint32_t slot = FEntries[i].Record.Slot();
        // At least doubling keeps rising slot numbers from causing a resize per record; the gaps
        // read -1, no entry.
        if (slot >= FPositionOfSlot.size())
            FPositionOfSlot.resize(std::max<std::size_t>(slot + 1, FPositionOfSlot.size() * 2), -1);
        FPositionOfSlot[slot] = static_cast<long long>(i);
    }
}

void TRecordIndex::NextGeneration()
{
    FGeneration = Generations.fetch_add(1, std::memory_order_relaxed);
}
