#pragma once
// The SQL data set's engine side, shared by its .cpp files: the driver, the columns, the
// window of fetched rows, the places learned, and the statements that read and check rows.
// Not for users of the data set.

#include "Exceptions.h"
#include "SqlValues.h"
#include "StrCat.h"
#include "TSQLDataSet.h"
#include "TSqlDriver.h"
#include "TSqlRankAnchors.h"
#include "TSqlRowWindow.h"
#include "TickrowExport.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A column of IndexFieldNames: the rows show in its order before the key's.
struct TICKROW_API TSqlSortColumn {
    std::size_t Column;
    bool Descending;
};

// What the data set knows of its table or query on the engine's side.
struct TICKROW_API TSQLDataSet::TEngine {
    std::shared_ptr<TSqlDriver> Driver;
    std::string Source; // a quoted table name, or "(query) AS q"
    std::string Table;  // quoted; empty for a query
    std::vector<std::string> Columns;
    std::vector<TFieldType> Types;
    std::vector<int> Precisions; // of decimals, 0 for the rest
    std::vector<bool> Unsized;
    std::vector<bool> CompareAsText;
    int KeyIndex = -1;
    std::size_t KeyStorage = 1;
    String KeyName;    // as the engine spells it
    String SourceName; // "the table 'x'" or "the query"
    // Rows whose key is NULL (SQLite lets a primary key be): they sort first, ranks 0 to
    // NullKeys - 1, and are fetched by number, since no key range holds them.
    long long NullKeys = 0;
    std::string KeyExpr; // the key column as it is compared and ordered
    std::string SelectList;
    long long Count = 0;
    long long Fetched = 0;
    int PageSize = 200;
    TSqlRowWindow Window{8 * 200};
    // A far jump skips at most this many rows per statement (40 pages).
    long long Stride = 40 * 200;
    TSqlRankAnchors Anchors{Stride / 4};
    // Rows before this rank have an anchor within a stride (LearnPlaces).
    long long LearnedTo = 0;
    // The row a bookmark was last placed at: a jump there fetches that row by its key alone,
    // not a page counted out to it. Forgotten whenever rows may have moved.
    std::optional<TSqlRankAnchor> Located;
    // The record being edited as Edit read it: a post writes what differs from it.
    std::optional<TSqlFetchedRow> Editing;
    // IndexFieldNames, empty for key order. While it is set a row's place is its values of
    // these columns and then its key (PlaceOf), the anchors no longer rise with their keys,
    // and Places keeps each anchor's place, which a skip or a count starts from.
    std::vector<TSqlSortColumn> Sort;
    std::map<TFieldValue, std::vector<TFieldValue>, bool (*)(const TFieldValue&, const TFieldValue&)> Places{
        [](const TFieldValue& A, const TFieldValue& B) { return CompareKeys(A, B) < 0; }};

    // TSQLDataSetOrder.cpp: the order shown, and the rows beyond a place in it.
    std::string SortedOrderBy(bool Descending) const;
    std::string PagingOrder(bool Descending) const;
    std::string PlaceColumns() const;
    std::vector<TFieldValue> PlaceOf(const TSqlFetchedRow& Row) const;
    std::string Beyond(const std::vector<TFieldValue>& Place, bool Onwards, bool Inclusive, std::vector<TFieldValue>& Params) const;
    void LearnPlace(long long Rank, const std::vector<TFieldValue>& Place);
    long long SortedPositionOfKey(const TFieldValue& Key);
    // The data set's own write moved or removed a row: under a sort the anchors cannot follow.
    void RowsMoved();

    std::string P(int Index) const { return Driver->Placeholder(Index); }
    // Key order, with NULL keys first in either engine (PostgreSQL puts them last unless
    // told); said only when there are some, so that the key's index serves as it stands.
    std::string OrderBy(bool Descending) const
    {
        if (!Sort.empty())
            return SortedOrderBy(Descending);
        return " ORDER BY " + KeyExpr + (Descending ? " DESC" : "") + (NullKeys == 0 ? "" : Descending ? " NULLS LAST" : " NULLS FIRST");
    }

    long long CountRows()
    {
        auto nulls = Driver->Query("SELECT COUNT(*) FROM " + Source + " WHERE " + Columns[static_cast<std::size_t>(KeyIndex)] + " IS NULL", {});
        NullKeys = std::get<long long>(FromEngine(nulls.at(0).at(0), ftLargeint));
        auto rows = Driver->Query("SELECT COUNT(*) FROM " + Source, {});
        return std::get<long long>(FromEngine(rows.at(0).at(0), ftLargeint));
    }

    // Why column Column of Row takes no write, for a value shown as the engine's text.
    String NotHeld(const TSqlFetchedRow& Row, std::size_t Column, const String& Name) const
    {
        return u"The value " + EngineText(Row.Raw[Column]) + u" of column '" + Name + u"' in " + SourceName + u" (record " + KeyName +
               u" = " + EngineText(Row.Key) + u") is no " + FieldTypeName(Types[Column]) +
               u" value: it is shown as stored and cannot be edited here";
    }

    // Why nothing can name Row, for a row whose key is not valid.
    String KeyProblem(const TSqlFetchedRow& Row) const
    {
        const String what = IsNullValue(Row.Key) ? String(u"is NULL")
                                                  : u"holds " + EngineText(Row.Key) + u", which is not " +
                                                        (KeyStorage == 1 ? u"a whole number" : u"text") + u", the key's type";
        return u"its key '" + KeyName + u"' in " + SourceName + u" " + what;
    }

    std::vector<TSqlFetchedRow> Fetch(const std::string& Tail, const std::vector<TFieldValue>& Params, bool Descending)
    {
        auto raw = Driver->Query("SELECT " + SelectList + " FROM " + Source + " " + Tail, Params);
        std::vector<TSqlFetchedRow> rows;
        rows.reserve(raw.size());
        for (auto& r : raw) {
            TSqlFetchedRow row;
            row.Values.reserve(r.size());
            for (std::size_t c = 0; c < r.size(); ++c) {
                TFieldValue v;
                if (!FromEngine(r[c], Types[c], v))
                    row.AsCame.push_back(c);
                row.Values.push_back(std::move(v));
            }
            row.Key = r[static_cast<std::size_t>(KeyIndex)];
            row.KeyValid = row.Key.index() == KeyStorage;
            row.Raw = std::move(r);
            rows.push_back(std::move(row));
        }
        if (Descending)
            std::reverse(rows.begin(), rows.end());
        Fetched += static_cast<long long>(rows.size());
        return rows;
    }

    // The key at Rank, skipping by number from the nearest row whose rank is known (a fetched
    // row, an anchor, or either end of the table), in up to 16 strides of at least Stride rows
    // that leave anchors behind: a first far jump costs about one skip over the distance, and
    // each jump near the way it went skips a sixteenth of that, then less, down to a stride.
    TFieldValue KeyAtRank(long long Rank) { return PlaceAtRank(Rank).back(); }

    std::vector<TFieldValue> PlaceAtRank(long long Rank)
    {
        if (Window.Contains(Rank))
            return PlaceOf(Window.At(Rank));
        if (Rank < NullKeys)
            return {TFieldValue{}};
        const auto before = Anchors.AtOrBefore(Rank);
        const auto after = Anchors.AtOrAfter(Rank);
        const long long from = before ? before->Rank : -1;
        const long long to = after ? after->Rank : Count;
        const bool onwards = Rank - from <= to - Rank;
        long long rank = onwards ? from : to;
        std::optional<std::vector<TFieldValue>> place;
        if (onwards ? before.has_value() : after.has_value()) {
            const TFieldValue& key = onwards ? before->Key : after->Key;
            place = Sort.empty() ? std::vector<TFieldValue>{key} : Places.at(key);
        }
        const long long longest = std::max(Stride, ((onwards ? Rank - rank : rank - Rank) + 15) / 16);
        while (rank != Rank) {
            const long long stride = std::min(longest, onwards ? Rank - rank : rank - Rank);
            std::vector<TFieldValue> params;
            std::string where;
            if (place)
                where = StrCat("WHERE ", Beyond(*place, onwards, false, params), " ");
            params.push_back(TFieldValue(stride - 1));
            // NOTE: the one place rows are skipped by number; it walks the key's index only
            // (under a sort, the sorted columns' too).
            auto rows = Driver->Query(
                StrCat("SELECT ", PlaceColumns(), " FROM ", Source, " ", where, OrderBy(!onwards), " LIMIT 1 OFFSET ", P(static_cast<int>(params.size()))),
                params);
            if (rows.empty())
                throw Changed(Rank);
            rank += onwards ? stride : -stride;
            place = std::move(rows[0]); // as the engine has it, as the window keeps keys
            LearnPlace(rank, *place);
        }
        return *place;
    }

    bool LearnPlaces()
    {
        if (LearnedTo >= Count - 1)
            return false;
        LearnedTo = std::min(LearnedTo + Stride, Count - 1);
        KeyAtRank(LearnedTo);
        return LearnedTo < Count - 1;
    }

    // A WHERE on the key of Read whose Checked columns still hold what was read, bound as
    // the next parameters.
    std::string StillAsRead(const TSqlFetchedRow& Read, const std::vector<std::size_t>& Checked, std::vector<TFieldValue>& Params) const
    {
        Params.push_back(Read.Key);
        std::string where = KeyExpr + " = " + P(static_cast<int>(Params.size()));
        for (std::size_t i : Checked) {
            // Bytes that are not UTF-8 (SQLite keeps them) read with replacement characters and
            // cannot be bound back as they are: such a value goes unchecked rather than never
            // matching.
            if (const auto* text = std::get_if<String>(&Read.Raw[i]); text && text->find(u'\uFFFD') != String::npos)
                continue;
            Params.push_back(Read.Raw[i]);
            where += " AND " + Driver->NotDistinct(Columns[i], P(static_cast<int>(Params.size())), CompareAsText[i]);
        }
        return where;
    }

    // Why a write on Read that checked its Checked columns changed nothing.
    EDatabaseError Conflict(const TSqlFetchedRow& Read, const std::vector<std::size_t>& Checked, const char16_t* Done) const
    {
        const String nothing = u"nothing was " + String(Done);
        std::vector<TFieldValue> params;
        const std::string asRead = StillAsRead(Read, Checked, params);
        if (Driver->Query("SELECT 1 FROM " + Table + " WHERE " + KeyExpr + " = " + P(1), {Read.Key}).empty())
            return EDatabaseError(u"The record was deleted by someone else meanwhile: " + nothing);
        if (!Driver->Query("SELECT 1 FROM " + Table + " WHERE " + asRead, params).empty())
            return EDatabaseError(u"The database kept the record as it was (a rule or trigger of " + SourceName + u"): " + nothing);
        return EDatabaseError(u"The record was changed by another user since it was read: " + nothing +
                              u". Refresh to see the record as it is now, then try again");
    }

    EDatabaseError Changed(long long Pos) const
    {
        return EDatabaseError(u"The table changed while it was shown: record " + IntToStr(Pos + 1) +
                              u" is no longer there; refresh the data set");
    }

    // Rows by number from the table's start: where NULL keys are, which no key range holds.
    std::vector<TSqlFetchedRow> FetchAt(long long Start, long long Rows)
    {
        return Fetch(OrderBy(false) + " LIMIT " + P(1) + " OFFSET " + P(2), {Rows, Start}, false);
    }

    void Ensure(long long Pos)
    {
        if (Window.Contains(Pos))
            return;
        const long long page = PageSize;
        if (!Window.Empty() && Pos >= Window.End() && Pos < Window.End() + page && IsNullValue(Window.LastKey())) {
            Window.Append(FetchAt(Window.End(), page));
        } else if (!Window.Empty() && Pos < Window.Start() && Pos >= Window.Start() - page && Window.Start() - page < NullKeys) {
            const long long from = std::max<long long>(0, Window.Start() - page);
            Window.Prepend(FetchAt(from, Window.Start() - from));
        } else if (!Window.Empty() && Pos >= Window.End() && Pos < Window.End() + page) {
            std::vector<TFieldValue> params;
            const std::string after = Beyond(PlaceOf(Window.At(Window.End() - 1)), true, false, params);
            params.push_back(page);
            Window.Append(Fetch(StrCat("WHERE ", after, PagingOrder(false), " LIMIT ", P(static_cast<int>(params.size()))), params, false));
        } else if (!Window.Empty() && Pos < Window.Start() && Pos >= Window.Start() - page) {
            std::vector<TFieldValue> params;
            const std::string before = Beyond(PlaceOf(Window.At(Window.Start())), false, false, params);
            params.push_back(page);
            Window.Prepend(Fetch(StrCat("WHERE ", before, PagingOrder(true), " LIMIT ", P(static_cast<int>(params.size()))), params, true));
        } else if (Located && Located->Rank == Pos) {
            Window.Reset(Pos, Fetch("WHERE " + KeyExpr + " = " + P(1), {Located->Key}, false));
        } else {
            // A jump: a little before the row too, since moving back is as likely as on.
            long long start = std::max<long long>(0, Pos - page / 4);
            if (start + page >= Count) {
                auto rows = Fetch(OrderBy(true) + " LIMIT " + P(1), {page}, true);
                start = Count - static_cast<long long>(rows.size());
                Window.Reset(start, std::move(rows));
            } else if (start == 0) {
                Window.Reset(0, Fetch(OrderBy(false) + " LIMIT " + P(1), {page}, false));
            } else if (start < NullKeys) {
                Window.Reset(start, FetchAt(start, page));
            } else {
                std::vector<TFieldValue> params;
                const std::string from = Beyond(PlaceAtRank(start), true, true, params);
                params.push_back(page);
                Window.Reset(start, Fetch(StrCat("WHERE ", from, PagingOrder(false), " LIMIT ", P(static_cast<int>(params.size()))), params, false));
            }
        }
        // A NULL key is no place to count from: no key range starts there.
        if (!Window.Empty() && !IsNullValue(Window.FirstKey()))
            LearnPlace(Window.Start(), PlaceOf(Window.At(Window.Start())));
        if (!Window.Empty() && !IsNullValue(Window.LastKey()))
            LearnPlace(Window.End() - 1, PlaceOf(Window.At(Window.End() - 1)));
        if (!Window.Contains(Pos))
            throw Changed(Pos);
    }

    // -1 when no row has the key.
    long long PositionOfKey(const TFieldValue& Key)
    {
        if (!Sort.empty())
            return SortedPositionOfKey(Key);
        if (auto pos = Window.PositionOf(Key))
            return *pos;
        // Counted from the nearest known row before the key (the fetched run's last one, or an
        // anchor), so that walking bookmarks in key order (a selection) counts a few rows per
        // step, and a bookmark far off counts a stride or so, not the table.
        std::optional<TSqlRankAnchor> from = Anchors.BeforeKey(Key);
        if (!Window.Empty() && !IsNullValue(Window.LastKey()) && CompareKeys(Key, Window.LastKey()) > 0 &&
            (!from || from->Rank < Window.End() - 1))
            from = TSqlRankAnchor{Window.End() - 1, Window.LastKey()};
        const std::string k = P(1), edge = P(2);
        std::string range = KeyExpr + " < " + k;
        std::vector<TFieldValue> params{Key};
        long long base = NullKeys; // "key < x" leaves out the NULL keys, which sort first
        if (from) {
            range += " AND " + KeyExpr + " > " + edge;
            params.push_back(from->Key);
            base = from->Rank + 1;
        }
        auto rows = Driver->Query("SELECT (SELECT COUNT(*) FROM " + Source + " WHERE " + range + "), (SELECT COUNT(*) FROM " + Source +
                                      " WHERE " + KeyExpr + " = " + k + ")",
                                  params);
        const auto before = std::get<long long>(FromEngine(rows.at(0).at(0), ftLargeint));
        const auto same = std::get<long long>(FromEngine(rows.at(0).at(1), ftLargeint));
        if (same == 0)
            return -1;
        Anchors.Learn(base + before, Key);
        Located = TSqlRankAnchor{base + before, Key};
        return base + before;
    }
};
