#pragma once
// Positions of an SQL data set whose keys are known (rank -> key), learned from every fetch
// and every skip by number, so that a jump far from the fetched rows skips from the nearest
// known row instead of from an end of the table. Kept sparse (no two closer than a gap) and
// kept true through the data set's own inserts and deletes; cleared on refresh.

#include "DbTypes.h"
#include "TickrowExport.h"

#include <map>
#include <optional>

// A row whose place is known: its rank in key order and its key.
struct TICKROW_API TSqlRankAnchor {
    long long Rank;
    TFieldValue Key;
};

class TICKROW_API TSqlRankAnchors {
public:
    explicit TSqlRankAnchors(long long MinGap) : FMinGap(MinGap) {}

    void Clear() { FAnchors.clear(); }
    std::size_t Count() const { return FAnchors.size(); }
    long long MinGap() const { return FMinGap; }

    // Keeps Key at Rank unless a kept anchor lies closer than the gap.
    void Learn(long long Rank, const TFieldValue& Key);

    // The nearest anchor at or before Rank, and at or after it.
    std::optional<TSqlRankAnchor> AtOrBefore(long long Rank) const;
    std::optional<TSqlRankAnchor> AtOrAfter(long long Rank) const;
    // The anchor with the greatest key below Key.
    std::optional<TSqlRankAnchor> BeforeKey(const TFieldValue& Key) const;

    // A row with Key came into the table: the anchors after it move one on.
    void Inserted(const TFieldValue& Key);
    // The row with Key left the table: its anchor goes, the anchors after it move one back.
    void Deleted(const TFieldValue& Key);

private:
    // The first anchor whose key is greater than Key (keys rise with ranks).
    std::map<long long, TFieldValue>::iterator FirstAbove(const TFieldValue& Key);
    void Shift(std::map<long long, TFieldValue>::iterator From, long long By);

    long long FMinGap;
    std::map<long long, TFieldValue> FAnchors;
};
