#pragma once
// The rows of an SQL data set fetched so far: one run of consecutive positions, in key order,
// grown a page at a time at either end and cut at the far end when it passes its limit.

#include "DbTypes.h"
#include "TickrowExport.h"

#include <deque>
#include <optional>
#include <vector>

// One fetched row: its key and its values, one per field.
struct TICKROW_API TSqlFetchedRow {
    // As the engine has it: what orders the row among the others and finds it again.
    TFieldValue Key;
    // False when the key is null or not of the key's type (SQLite lets a row have either):
    // nothing can name the row, so it is shown and read-only.
    bool KeyValid = true;
    // As the fields read them ...
    std::vector<TFieldValue> Values;
    // ... and as the engine handed them over, exact: what a write checks the row still holds.
    std::vector<TFieldValue> Raw;
    // The columns whose value the field's type cannot hold: Values has the engine's text
    // there, shown as it came and never written back.
    std::vector<std::size_t> AsCame;
};

class TICKROW_API TSqlRowWindow {
public:
    explicit TSqlRowWindow(std::size_t Limit) : FLimit(Limit) {}

    bool Empty() const { return FRows.empty(); }
    long long Start() const { return FStart; }
    long long End() const { return FStart + static_cast<long long>(FRows.size()); }
    bool Contains(long long Pos) const { return Pos >= Start() && Pos < End(); }
    const TSqlFetchedRow& At(long long Pos) const { return FRows[static_cast<std::size_t>(Pos - FStart)]; }
    const TFieldValue& FirstKey() const { return FRows.front().Key; }
    const TFieldValue& LastKey() const { return FRows.back().Key; }

    void Clear() { FRows.clear(); FStart = 0; }
    void Reset(long long Start, std::vector<TSqlFetchedRow> Rows);
    // Rows that follow End(), in key order; cuts rows at the start past the limit.
    void Append(std::vector<TSqlFetchedRow> Rows);
    // Rows that precede Start(), in key order; cuts rows at the end past the limit.
    void Prepend(std::vector<TSqlFetchedRow> Rows);

    // The position of Key when it falls between the first and the last fetched key: the row's,
    // or -1 when no row has it (the run has no gaps). Nothing when it lies outside the run.
    std::optional<long long> PositionOf(const TFieldValue& Key) const;

private:
    std::size_t FLimit;
    long long FStart = 0;
    std::deque<TSqlFetchedRow> FRows;
};
