// Call flow: Open -> InternalOpen (columns, key, COUNT(*)) -> CreateFields. A read at a
// position (EngineValue, EngineBookmark) -> Ensure: the page after or before the fetched run,
// or a jump (KeyAtRank: skips from the nearest TSqlRankAnchors place) -> TSqlRowWindow; every
// fetch and skip leaves places behind. Edit notes the row as read (EngineEditing). A post or
// delete -> one statement on the key and the values read, in a transaction (none changed: an
// UPDATE refused, Conflict says why) -> the window is dropped, the count and the places
// adjusted, the new position asked by key.

#include "TSQLDataSet.h"

#include "Exceptions.h"
#include "SqlValues.h"
#include "TField.h"
#include "TSQLConnection.h"
#include "TSqlRankAnchors.h"
#include "TSqlRowWindow.h"
#include "StrCat.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_map>

namespace {

// Bookmarks of whole-number keys carry the key itself (order-preserving); text keys get a
// number each, kept for the data set's life so bookmarks outlast a new query. The lowest
// whole number would encode as 0, an empty bookmark: it has a slot of its own.
constexpr std::uint32_t NumberKeySlot = 1;
constexpr std::uint32_t TextKeySlot = 2;
constexpr std::uint32_t LowestKeySlot = 3;
constexpr std::uint64_t SignBit = 1ULL << 63;

// Text columns declared without a width read as strings of this many characters.
constexpr int UnsizedTextSize = 255;
constexpr int UnsizedTextDisplayWidth = 30;

String Trimmed(String Sql)
{
    while (!Sql.empty() && (Sql.back() == u';' || Sql.back() == u' ' || Sql.back() == u'\n' || Sql.back() == u'\t' || Sql.back() == u'\r'))
        Sql.pop_back();
    return Sql;
}

} // namespace

struct TSQLDataSet::TEngine {
    std::shared_ptr<TSqlDriver> Driver;
    std::string Source; // a quoted table name, or "(query) AS q"
    std::string Table;  // quoted; empty for a query
    std::vector<std::string> Columns;
    std::vector<TFieldType> Types;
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
    // The record being edited as Edit read it: a post writes what differs from it.
    std::optional<TSqlFetchedRow> Editing;

    std::string P(int Index) const { return Driver->Placeholder(Index); }
    // Key order, with NULL keys first in either engine (PostgreSQL puts them last unless
    // told); said only when there are some, so that the key's index serves as it stands.
    std::string OrderBy(bool Descending) const
    {
        return " ORDER BY " + KeyExpr + (Descending ? " DESC" : "") + (NullKeys == 0 ? "" : Descending ? " NULLS LAST" : " NULLS FIRST");
    }

    long long CountRows()
    {
        auto nulls = Driver->Query("SELECT COUNT(*) FROM " + Source + " WHERE " + Columns[static_cast<std::size_t>(KeyIndex)] + " IS NULL", {});
        NullKeys = std::get<long long>(FromEngine(nulls.at(0).at(0), ftLargeint));
        auto rows = Driver->Query("SELECT COUNT(*) FROM " + Source, {});
        return std::get<long long>(FromEngine(rows.at(0).at(0), ftLargeint));
    }

    // Why nothing can name Row, for a row whose key is not valid.
    String KeyProblem(const TSqlFetchedRow& Row) const
    {
        const String what = IsNullValue(Row.Key) ? String(u"is NULL")
                                                  : u"holds " + std::get<String>(FromEngine(Row.Key, ftString)) + u", which is not " +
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
            for (std::size_t c = 0; c < r.size(); ++c)
                row.Values.push_back(FromEngine(r[c], Types[c]));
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
    TFieldValue KeyAtRank(long long Rank)
    {
        if (Window.Contains(Rank))
            return Window.At(Rank).Key;
        if (Rank < NullKeys)
            return {};
        const auto before = Anchors.AtOrBefore(Rank);
        const auto after = Anchors.AtOrAfter(Rank);
        const long long from = before ? before->Rank : -1;
        const long long to = after ? after->Rank : Count;
        const bool onwards = Rank - from <= to - Rank;
        long long rank = onwards ? from : to;
        std::optional<TFieldValue> key;
        if (onwards ? before.has_value() : after.has_value())
            key = onwards ? before->Key : after->Key;
        const std::string keyColumn = Columns[static_cast<std::size_t>(KeyIndex)];
        const long long longest = std::max(Stride, ((onwards ? Rank - rank : rank - Rank) + 15) / 16);
        while (rank != Rank) {
            const long long stride = std::min(longest, onwards ? Rank - rank : rank - Rank);
            std::vector<TFieldValue> params;
            std::string where;
            if (key) {
                where = "WHERE " + KeyExpr + (onwards ? " > " : " < ") + P(1) + " ";
                params.push_back(*key);
            }
            params.push_back(TFieldValue(stride - 1));
            // NOTE: the one place rows are skipped by number; it walks the key's index only.
            auto rows = Driver->Query("SELECT " + keyColumn + " FROM " + Source + " " + where + OrderBy(!onwards) + " LIMIT 1 OFFSET " + P(static_cast<int>(params.size())),
                                      params);
            if (rows.empty())
                throw Changed(Rank);
            rank += onwards ? stride : -stride;
            key = rows[0].at(0); // as the engine has it, as the window keeps keys
            Anchors.Learn(rank, *key);
        }
        return *key;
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
            Window.Append(Fetch("WHERE " + KeyExpr + " > " + P(1) + " ORDER BY " + KeyExpr + " LIMIT " + P(2), {Window.LastKey(), page}, false));
        } else if (!Window.Empty() && Pos < Window.Start() && Pos >= Window.Start() - page) {
            Window.Prepend(
                Fetch("WHERE " + KeyExpr + " < " + P(1) + " ORDER BY " + KeyExpr + " DESC LIMIT " + P(2), {Window.FirstKey(), page}, true));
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
                const TFieldValue first = KeyAtRank(start);
                Window.Reset(start, Fetch("WHERE " + KeyExpr + " >= " + P(1) + " ORDER BY " + KeyExpr + " LIMIT " + P(2), {first, page}, false));
            }
        }
        // A NULL key is no place to count from: no key range starts there.
        if (!Window.Empty() && !IsNullValue(Window.FirstKey()))
            Anchors.Learn(Window.Start(), Window.FirstKey());
        if (!Window.Empty() && !IsNullValue(Window.LastKey()))
            Anchors.Learn(Window.End() - 1, Window.LastKey());
        if (!Window.Contains(Pos))
            throw Changed(Pos);
    }

    // -1 when no row has the key.
    long long PositionOfKey(const TFieldValue& Key)
    {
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
        return base + before;
    }
};

struct TSQLDataSet::TKeyCodec {
    std::vector<String> Texts;
    std::unordered_map<String, std::uint64_t> Ids;

    TBookmark Encode(const TFieldValue& Key)
    {
        if (auto* n = std::get_if<long long>(&Key))
            return *n == std::numeric_limits<long long>::min() ? TBookmark(LowestKeySlot, 1)
                                                                : TBookmark(NumberKeySlot, static_cast<std::uint64_t>(*n) ^ SignBit);
        const String& text = std::get<String>(Key);
        auto [it, added] = Ids.try_emplace(text, Texts.size() + 1);
        if (added)
            Texts.push_back(text);
        return TBookmark(TextKeySlot, it->second);
    }

    std::optional<TFieldValue> Decode(const TBookmark& B) const
    {
        if (B.Slot() == NumberKeySlot && !B.IsEmpty())
            return TFieldValue(static_cast<long long>(B.Serial() ^ SignBit));
        if (B.Slot() == LowestKeySlot && B.Serial() == 1)
            return TFieldValue(std::numeric_limits<long long>::min());
        if (B.Slot() == TextKeySlot && B.Serial() >= 1 && B.Serial() <= Texts.size())
            return TFieldValue(Texts[B.Serial() - 1]);
        return std::nullopt;
    }
};

TSQLDataSet::TSQLDataSet(TComponent* AOwner) : Inherited(AOwner), FKeys(std::make_unique<TKeyCodec>()) {}

TSQLDataSet::~TSQLDataSet()
{
    // Close while the engine is still here; the base class lets go of links and fields.
    if (Active()) {
        BeforeClose = nullptr;
        AfterClose = nullptr;
        Close();
    }
}

void TSQLDataSet::CheckInactive(const char16_t* What) const
{
    if (Active())
        DatabaseError(String(What) + u" cannot change while the dataset is open");
}

void TSQLDataSet::SetConnection(TSQLConnection* Value)
{
    if (Value == FConnection)
        return;
    CheckInactive(u"Connection");
    if (FConnection)
        FConnection->RemoveFreeNotification(this);
    FConnection = Value;
    if (FConnection)
        FConnection->FreeNotification(this);
}

void TSQLDataSet::Notification(TComponent* AComponent, TOperation Operation)
{
    Inherited::Notification(AComponent, Operation);
    // An open data set keeps the engine it shares; only the reference goes.
    if (Operation == opRemove && AComponent == FConnection)
        FConnection = nullptr;
}

void TSQLDataSet::SetTableName(const String& Value)
{
    if (Value == FTableName)
        return;
    CheckInactive(u"TableName");
    FTableName = Value;
}

void TSQLDataSet::SetSQL(const String& Value)
{
    if (Value == FSQL)
        return;
    CheckInactive(u"SQL");
    FSQL = Value;
}

void TSQLDataSet::SetKeyField(const String& Value)
{
    if (Value == FKeyField)
        return;
    CheckInactive(u"KeyField");
    FKeyField = Value;
}

void TSQLDataSet::SetPageSize(int Value)
{
    if (Value < 1)
        DatabaseError(u"PageSize must be at least 1, not " + IntToStr(Value));
    CheckInactive(u"PageSize");
    FPageSize = Value;
}

const TFieldDefs& TSQLDataSet::FieldDefs() const
{
    return FFieldDefs;
}

bool TSQLDataSet::CanModify() const
{
    return Inherited::CanModify() && !FTableName.empty();
}

long long TSQLDataSet::RowsFetched() const
{
    return FEngine ? FEngine->Fetched : 0;
}

bool TSQLDataSet::LearnPlaces()
{
    return FEngine && FEngine->LearnPlaces();
}

void TSQLDataSet::InternalOpen()
{
    if (!FConnection)
        DatabaseError(u"The data set " + Name() + u" has no connection");
    if (FTableName.empty() == FSQL.empty())
        DatabaseError(u"The data set " + Name() + u" needs either a TableName or an SQL query, not " +
                      (FTableName.empty() ? u"neither" : u"both"));
    FConnection->Open();
    auto engine = std::make_unique<TEngine>();
    engine->Driver = FConnection->Driver();
    TSqlDriver& driver = *engine->Driver;
    String key = FKeyField;
    if (!FTableName.empty()) {
        if (!driver.TableExists(FTableName))
            DatabaseError(u"There is no table or view '" + FTableName + u"' in " + FConnection->DisplayName());
        engine->Table = QuoteIdentifier(FTableName);
        engine->Source = engine->Table;
        if (key.empty())
            key = driver.PrimaryKeyOf(FTableName);
        if (key.empty())
            DatabaseError(u"The table '" + FTableName + u"' has no one-column primary key: set KeyField to a unique column");
    } else {
        if (key.empty())
            DatabaseError(u"A query needs KeyField: the unique column that orders its rows");
        engine->Source = StrCat("(", StringToUTF8(Trimmed(FSQL)), ") AS q");
    }

    const auto columns = driver.Describe("SELECT * FROM " + engine->Source);
    TFieldDefs defs;
    for (const TSqlColumn& c : columns) {
        TSqlFieldType t = FieldTypeFromDeclared(c.DeclaredType);
        const bool unsized = t.Type == ftString && t.Size == 0;
        defs.Add(c.Name, t.Type, unsized ? UnsizedTextSize : t.Size);
        engine->Columns.push_back(QuoteIdentifier(c.Name));
        engine->Types.push_back(t.Type);
        engine->Unsized.push_back(unsized);
        engine->CompareAsText.push_back(LowerCase(Trim(c.DeclaredType)) == u"text");
        if (LowerCase(c.Name) == LowerCase(key))
            engine->KeyIndex = static_cast<int>(engine->Columns.size()) - 1;
    }
    if (engine->KeyIndex < 0)
        DatabaseError(u"The key '" + key + u"' is not a column of " + (FTableName.empty() ? String(u"the query") : u"'" + FTableName + u"'"));
    const TFieldType keyType = engine->Types[static_cast<std::size_t>(engine->KeyIndex)];
    const std::size_t keyStorage = StorageIndexOf(keyType);
    const String source = FTableName.empty() ? String(u"the query") : u"the table '" + FTableName + u"'";
    // A floating-point key cannot name a row: 1.5 may come back as 1.4999..., or as 1.
    if (keyStorage == 2 && !IsDateTimeType(keyType))
        DatabaseError(u"The key '" + key + u"' of " + source + u" is read as floating-point numbers, which cannot be compared exactly: "
                      u"set KeyField to a unique whole-number or text column");
    if (keyStorage != 1 && keyStorage != 4)
        DatabaseError(u"The key '" + key + u"' of " + source + u" must be a whole number or text, not " + FieldTypeName(keyType));
    engine->KeyStorage = keyStorage;
    engine->KeyName = columns[static_cast<std::size_t>(engine->KeyIndex)].Name;
    engine->SourceName = source;
    engine->KeyExpr = engine->Columns[static_cast<std::size_t>(engine->KeyIndex)] + (keyStorage == 4 ? driver.TextOrderSuffix() : "");
    for (std::size_t i = 0; i < engine->Columns.size(); ++i)
        engine->SelectList += (i ? ", " : "") + engine->Columns[i];
    engine->PageSize = FPageSize;
    engine->Window = TSqlRowWindow(static_cast<std::size_t>(FPageSize) * 8);
    engine->Stride = 40LL * FPageSize;
    engine->Anchors = TSqlRankAnchors(std::max<long long>(1, engine->Stride / 4));
    engine->Count = engine->CountRows();
    FFieldDefs = std::move(defs);
    FEngine = std::move(engine);
}

void TSQLDataSet::CreateFields()
{
    Inherited::CreateFields();
    for (int i = 0; i < FFieldDefs.Count(); ++i)
        if (FEngine->Unsized[static_cast<std::size_t>(i)])
            if (TField* f = FindField(FFieldDefs[i].Name); f && f->DisplayWidth() == UnsizedTextSize)
                f->SetDisplayWidth(UnsizedTextDisplayWidth);
}

void TSQLDataSet::InternalClose()
{
    FEngine.reset();
}

void TSQLDataSet::InternalRefresh()
{
    FEngine->Window.Clear();
    // Other users' changes move ranks in ways no anchor can follow.
    FEngine->Anchors.Clear();
    FEngine->LearnedTo = 0;
    FEngine->Count = FEngine->CountRows();
}

long long TSQLDataSet::EngineRecordCount() const
{
    return FEngine ? FEngine->Count : 0;
}

TFieldValue TSQLDataSet::EngineValue(long long Pos, int FieldIndex) const
{
    FEngine->Ensure(Pos);
    return FEngine->Window.At(Pos).Values.at(static_cast<std::size_t>(FieldIndex));
}

TBookmark TSQLDataSet::EngineBookmark(long long Pos) const
{
    FEngine->Ensure(Pos);
    const TSqlFetchedRow& row = FEngine->Window.At(Pos);
    return row.KeyValid ? FKeys->Encode(row.Key) : TBookmark{};
}

String TSQLDataSet::NoBookmarkReason() const
{
    if (!FEngine || IsEmpty() || State() == dsInsert)
        return {};
    const long long pos = RecNo() - 1;
    FEngine->Ensure(pos);
    const TSqlFetchedRow& row = FEngine->Window.At(pos);
    return row.KeyValid ? String() : u"This record cannot be ticked: " + FEngine->KeyProblem(row);
}

long long TSQLDataSet::EnginePositionOf(const TBookmark& Bookmark) const
{
    auto key = FKeys->Decode(Bookmark);
    if (!key || !FEngine)
        return -1;
    return FEngine->PositionOfKey(*key);
}

int TSQLDataSet::CompareBookmarks(const TBookmark& A, const TBookmark& B) const
{
    if (A == B)
        return 0;
    auto a = FKeys->Decode(A), b = FKeys->Decode(B);
    if (!a || !b)
        return !a && !b ? (A.Serial() < B.Serial() ? -1 : 1) : !a ? -1 : 1;
    return CompareKeys(*a, *b);
}

long long TSQLDataSet::EnginePost(long long Pos, long long, const std::vector<TFieldValue>& Values)
{
    TEngine& e = *FEngine;
    if (e.Table.empty())
        DatabaseError(u"The rows of a query cannot be changed: open the table to edit them");
    std::vector<TFieldValue> params;
    std::string sql;
    std::optional<TFieldValue> oldKey;
    std::vector<std::size_t> checked;
    const std::string keyColumn = e.Columns[static_cast<std::size_t>(e.KeyIndex)];
    if (Pos < 0) {
        std::string names, marks;
        for (std::size_t i = 0; i < e.Columns.size(); ++i) {
            // A key left empty is the engine's to number (an integer primary key, a serial).
            if (static_cast<int>(i) == e.KeyIndex && IsNullValue(Values[i]))
                continue;
            params.push_back(ToEngine(Values[i], e.Types[i]));
            names += (names.empty() ? "" : ", ") + e.Columns[i];
            marks += (marks.empty() ? "" : ", ") + e.P(static_cast<int>(params.size()));
        }
        sql = names.empty() ? "INSERT INTO " + e.Table + " DEFAULT VALUES RETURNING " + keyColumn
                            : "INSERT INTO " + e.Table + " (" + names + ") VALUES (" + marks + ") RETURNING " + keyColumn;
    } else {
        if (!e.Editing) {
            e.Ensure(Pos);
            e.Editing = e.Window.At(Pos);
        }
        const TSqlFetchedRow& read = *e.Editing;
        // Only what the user changed: a column rewritten from what was read could lose what
        // the field cannot hold exactly (digits, fractions of a second, bytes).
        std::string sets;
        for (std::size_t i = 0; i < e.Columns.size(); ++i) {
            if (!FieldChanged(static_cast<int>(i)) || Values[i] == read.Values[i])
                continue;
            params.push_back(ToEngine(Values[i], e.Types[i]));
            sets += (sets.empty() ? "" : ", ") + e.Columns[i] + " = " + e.P(static_cast<int>(params.size()));
        }
        if (sets.empty()) {
            e.Editing.reset();
            return Pos;
        }
        oldKey = read.Key;
        // The changed columns must still hold what was read: another user's change in between
        // is refused, not overwritten.
        for (std::size_t i = 0; i < e.Columns.size(); ++i)
            if (FieldChanged(static_cast<int>(i)) && !(Values[i] == read.Values[i]) && static_cast<int>(i) != e.KeyIndex)
                checked.push_back(i);
        sql = "UPDATE " + e.Table + " SET " + sets + " WHERE " + e.StillAsRead(read, checked, params) + " RETURNING " + keyColumn;
    }
    std::vector<TSqlRow> returned;
    e.Driver->Begin();
    try {
        returned = e.Driver->Query(sql, params);
        if (returned.empty() && Pos < 0)
            DatabaseError(u"The engine answered no key for the new record in '" + FTableName + u"'");
        if (returned.empty())
            throw e.Conflict(*e.Editing, checked, u"written");
        e.Driver->Commit();
    } catch (...) {
        e.Driver->Rollback();
        throw;
    }
    e.Editing.reset();
    const TFieldValue key = FromEngine(returned[0].at(0), e.Types[static_cast<std::size_t>(e.KeyIndex)]);
    if (Pos < 0)
        ++e.Count;
    e.Window.Clear();
    if (!oldKey || CompareKeys(*oldKey, key) != 0) {
        if (oldKey)
            e.Anchors.Deleted(*oldKey);
        e.Anchors.Inserted(key);
    }
    return e.PositionOfKey(key);
}

void TSQLDataSet::EngineEditing(long long Pos)
{
    TEngine& e = *FEngine;
    e.Ensure(Pos);
    if (!e.Window.At(Pos).KeyValid)
        DatabaseError(u"This record is read-only: " + e.KeyProblem(e.Window.At(Pos)));
    e.Editing = e.Window.At(Pos);
}

void TSQLDataSet::EngineDelete(long long Pos)
{
    TEngine& e = *FEngine;
    if (e.Table.empty())
        DatabaseError(u"The rows of a query cannot be deleted: open the table to delete them");
    e.Ensure(Pos);
    const TSqlFetchedRow read = e.Window.At(Pos);
    if (!read.KeyValid)
        DatabaseError(u"This record cannot be deleted: " + e.KeyProblem(read));
    const TFieldValue key = read.Key;
    // Only the record as it was shown: a row another user changed meanwhile stays.
    std::vector<std::size_t> checked;
    for (std::size_t i = 0; i < e.Columns.size(); ++i)
        if (static_cast<int>(i) != e.KeyIndex && e.Types[i] != ftMemo)
            checked.push_back(i);
    std::vector<TFieldValue> params;
    const std::string where = e.StillAsRead(read, checked, params);
    e.Driver->Begin();
    try {
        if (e.Driver->Execute("DELETE FROM " + e.Table + " WHERE " + where, params) == 0)
            throw e.Conflict(read, checked, u"deleted");
        e.Driver->Commit();
    } catch (...) {
        e.Driver->Rollback();
        throw;
    }
    e.Count = std::max<long long>(0, e.Count - 1);
    e.Window.Clear();
    e.Anchors.Deleted(key);
}

long long TSQLDataSet::EngineFind(const std::vector<int>& FieldIndexes, const std::vector<TFieldValue>& Values, TLocateOptions Options) const
{
    TEngine& e = *FEngine;
    std::string where;
    std::vector<TFieldValue> params;
    for (std::size_t i = 0; i < FieldIndexes.size(); ++i) {
        const auto f = static_cast<std::size_t>(FieldIndexes[i]);
        const TFieldValue v = ToEngine(Values[i], e.Types[f]);
        std::string test;
        if (IsNullValue(v)) {
            test = e.Columns[f] + " IS NULL";
        } else {
            params.push_back(v);
            const std::string p = "CAST(" + e.P(static_cast<int>(params.size())) + " AS TEXT)";
            const bool text = StorageIndexOf(e.Types[f]) == 4;
            const bool caseless = text && Options.Contains(loCaseInsensitive);
            const std::string column = caseless ? "lower(" + e.Columns[f] + ")" : e.Columns[f];
            const std::string value = caseless ? "lower(" + p + ")" : text ? p : e.P(static_cast<int>(params.size()));
            if (text && Options.Contains(loPartialKey))
                test = "substr(" + column + ", 1, length(" + p + ")) = " + value;
            else
                test = column + " = " + value;
        }
        where += (where.empty() ? "" : " AND ") + test;
    }
    auto rows = e.Fetch((where.empty() ? "" : "WHERE " + where) + e.OrderBy(false) + " LIMIT 1", params, false);
    return rows.empty() ? -1 : e.PositionOfKey(rows[0].Key);
}
