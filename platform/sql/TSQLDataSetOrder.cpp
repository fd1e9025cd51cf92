// IndexFieldNames on the engine's side: ORDER BY the named columns and then the key, and
// keyset paging on that tuple. A page goes on from the last row's place with the expanded
// form "a > x OR (a = x AND b > y) OR ...", not a row-value comparison: the columns may run
// in different directions, and NULLs count as lower than every value (first ascending, last
// descending) in both engines, which a row value cannot say. Every value is bound; column
// names come only from the table's own columns, quoted.

#include "TSQLDataSet.h"

#include "IndexFieldNames.h"
#include "StrCat.h"
#include "SysUtils.h"
#include "TSQLDataSetEngine.h"

namespace {

// One column's condition in the direction of travel: later (Greater: higher in the column's
// own order, NULL lowest) than the bound value, or equal to it. Empty: no row can be later.
std::string Later(const std::string& Expr, const TFieldValue& Value, bool Greater, bool OrEqual, const std::string& P)
{
    if (IsNullValue(Value))
        return Greater ? (OrEqual ? "1 = 1" : StrCat(Expr, " IS NOT NULL")) : (OrEqual ? StrCat(Expr, " IS NULL") : std::string());
    if (Greater)
        return StrCat(Expr, OrEqual ? " >= " : " > ", P);
    return StrCat("(", Expr, OrEqual ? " <= " : " < ", P, " OR ", Expr, " IS NULL)");
}

} // namespace

std::string TSQLDataSet::TEngine::SortedOrderBy(bool Descending) const
{
    std::string order = " ORDER BY ";
    for (const TSqlSortColumn& s : Sort)
        order += StrCat(Columns[s.Column], s.Descending != Descending ? " DESC NULLS LAST, " : " ASC NULLS FIRST, ");
    return StrCat(order, KeyExpr, Descending ? " DESC" : "");
}

std::string TSQLDataSet::TEngine::PagingOrder(bool Descending) const
{
    return Sort.empty() ? StrCat(" ORDER BY ", KeyExpr, Descending ? " DESC" : "") : SortedOrderBy(Descending);
}

std::string TSQLDataSet::TEngine::PlaceColumns() const
{
    std::string list;
    for (const TSqlSortColumn& s : Sort)
        list += StrCat(Columns[s.Column], ", ");
    return StrCat(list, Columns[static_cast<std::size_t>(KeyIndex)]);
}

std::vector<TFieldValue> TSQLDataSet::TEngine::PlaceOf(const TSqlFetchedRow& Row) const
{
    std::vector<TFieldValue> place;
    place.reserve(Sort.size() + 1);
    for (const TSqlSortColumn& s : Sort)
        place.push_back(Row.Raw[s.Column]);
    place.push_back(Row.Key);
    return place;
}

std::string TSQLDataSet::TEngine::Beyond(const std::vector<TFieldValue>& Place, bool Onwards, bool Inclusive,
                                         std::vector<TFieldValue>& Params) const
{
    const std::size_t n = Sort.size() + 1;
    auto expr = [&](std::size_t i) { return i < Sort.size() ? Columns[Sort[i].Column] : KeyExpr; };
    auto greater = [&](std::size_t i) { return Onwards != (i < Sort.size() && Sort[i].Descending); };
    auto bind = [&](std::size_t i) {
        if (IsNullValue(Place[i]))
            return std::string();
        Params.push_back(Place[i]);
        return P(static_cast<int>(Params.size()));
    };
    std::vector<std::string> alternatives;
    for (std::size_t i = 0; i < n; ++i) {
        // The columns before i hold the place's values, column i is beyond it.
        if (Later(expr(i), Place[i], greater(i), Inclusive && i == n - 1, "?").empty())
            continue;
        std::string terms;
        for (std::size_t j = 0; j < i; ++j) {
            const std::string p = bind(j);
            terms += p.empty() ? StrCat(expr(j), " IS NULL AND ") : StrCat(expr(j), " = ", p, " AND ");
        }
        alternatives.push_back(StrCat(terms, Later(expr(i), Place[i], greater(i), Inclusive && i == n - 1, bind(i))));
    }
    if (alternatives.size() == 1)
        return alternatives[0];
    std::string where;
    for (const std::string& a : alternatives)
        where += StrCat(where.empty() ? "((" : " OR (", a, ")");
    return StrCat(where, ")");
}

void TSQLDataSet::TEngine::LearnPlace(long long Rank, const std::vector<TFieldValue>& Place)
{
    Anchors.Learn(Rank, Place.back());
    if (Sort.empty())
        return;
    // Kept only for the anchors kept, which name their rows by key.
    const auto kept = Anchors.AtOrBefore(Rank);
    if (kept && kept->Rank == Rank && CompareKeys(kept->Key, Place.back()) == 0)
        Places.insert_or_assign(Place.back(), Place);
}

long long TSQLDataSet::TEngine::SortedPositionOfKey(const TFieldValue& Key)
{
    // Keys do not rise with the rows here: the fetched run is searched, then the rows before
    // the key's place are counted.
    for (long long pos = Window.Start(); pos < Window.End(); ++pos)
        if (CompareKeys(Window.At(pos).Key, Key) == 0)
            return pos;
    auto found = Driver->Query(StrCat("SELECT ", PlaceColumns(), " FROM ", Source, " WHERE ", KeyExpr, " = ", P(1)), {Key});
    if (found.empty())
        return -1;
    std::vector<TFieldValue> params;
    const std::string before = Beyond(found[0], false, false, params);
    auto rows = Driver->Query(StrCat("SELECT COUNT(*) FROM ", Source, " WHERE ", before), params);
    const auto rank = std::get<long long>(FromEngine(rows.at(0).at(0), ftLargeint));
    LearnPlace(rank, found[0]);
    return rank;
}

void TSQLDataSet::TEngine::RowsMoved()
{
    Anchors.Clear();
    Places.clear();
    LearnedTo = 0;
}

std::vector<TSqlSortColumn> TSQLDataSet::SortOrder(const TEngine& Engine, const TFieldDefs& Defs, const String& Names)
{
    std::vector<TSqlSortColumn> sort;
    for (const TIndexFieldName& named : SplitIndexFieldNames(Names)) {
        const int field = Defs.IndexOf(named.Name);
        if (field < 0)
            throw EDatabaseError(u"IndexFieldNames names no column of " + Engine.SourceName + u": '" + named.Name + u"'");
        sort.push_back({static_cast<std::size_t>(field), named.Descending});
    }
    // Rows of equal values are told apart by the key; NULL keys cannot do that.
    if (!sort.empty() && Engine.NullKeys > 0)
        throw EDatabaseError(u"The rows of " + Engine.SourceName + u" cannot be sorted by IndexFieldNames: " + IntToStr(Engine.NullKeys) +
                      u" of them have a NULL key '" + Engine.KeyName + u"', which cannot order rows of equal values");
    return sort;
}

void TSQLDataSet::SetIndexFieldNames(const String& Value)
{
    if (!Active()) {
        // Checked against the columns at the next open.
        FIndexFieldNames = Value;
        return;
    }
    CheckBrowseMode();
    auto sort = SortOrder(*FEngine, FFieldDefs, Value); // refused before anything changes
    const TBookmark current = GetBookmark();
    FIndexFieldNames = Value;
    FEngine->Sort = std::move(sort);
    Refresh();
    if (current)
        GotoBookmark(current);
}
