// Call flow: Open -> InternalOpen (columns, key, COUNT(*)) -> CreateFields. A read at a
// position (EngineValue, EngineBookmark) -> Ensure: the page after or before the fetched run,
// or a jump (KeyAtRank: skips from the nearest TSqlRankAnchors place) -> TSqlRowWindow; every
// fetch and skip leaves places behind. Edit, post and delete are in TSQLDataSetWrites.cpp:
// one statement on the key and the values read, in a transaction -> the window is dropped,
// the count and the places adjusted, the new position asked by key. The engine side
// (TEngine) is in TSQLDataSetEngine.h.

#include "TSQLDataSet.h"

#include "Exceptions.h"
#include "SqlValues.h"
#include "TField.h"
#include "TSQLConnection.h"
#include "TSQLDataSetEngine.h"
#include "TSqlNamingDriver.h"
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
// Flipping the top bit makes signed and unsigned order agree: -1 becomes 0x7FFFFFFFFFFFFFFF, 0
// becomes 0x8000000000000000 and 1 becomes 0x8000000000000001. The same XOR turns the number back
// in Decode.
constexpr std::uint64_t SignBit = 1ULL << 63;

// Text columns declared without a width read as strings of this many characters.
constexpr int UnsizedTextSize = 255;
constexpr int UnsizedTextDisplayWidth = 30;

// InternalOpen wraps the query in parentheses, where a closing semicolon would be a syntax error.
// Any mix of semicolons and blanks goes from the end, so "SELECT 1 ; ;" gives "SELECT 1".
String Trimmed(String Sql)
{
    while (!Sql.empty() && (Sql.back() == u';' || Sql.back() == u' ' || Sql.back() == u'\n' || Sql.back() == u'\t' || Sql.back() == u'\r'))
        Sql.pop_back();
    return Sql;
}

} // namespace


// Ids and Texts are each other's inverse: the text numbered n sits at Texts[n - 1]. Entries are
// only added, since removing or reordering one would make bookmarks already handed out name other
// rows.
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
        // A serial past the end, such as one numbered by another data set, decodes to nothing
        // instead of reading outside Texts.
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
        // The handlers are cleared so that Close does not call out of a data set that is being
        // destroyed. Closing has to happen here because in the base destructor virtual calls no
        // longer reach this class's InternalClose.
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
    // InternalOpen sizes the window, the stride and the anchors from the page size once, so it
    // cannot change under an open engine.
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
    // Everything is gathered in locals and moved into the members at the end, so a throw on the
    // way leaves FEngine and FFieldDefs as they were; the connection, opened above, stays open.
    auto engine = std::make_unique<TEngine>();
    engine->Driver = std::make_shared<TSqlNamingDriver>(
        FConnection->Driver(), FTableName.empty() ? String(u"A table of the query") : u"The table '" + FTableName + u"'");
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
        // As a derived table the query can stand after FROM just as a table name does, so
        // statements built on Source need not tell the two apart.
        engine->Source = StrCat("(", StringToUTF8(Trimmed(FSQL)), ") AS q");
    }

    const auto columns = driver.Describe("SELECT * FROM " + engine->Source);
    TFieldDefs defs;
    for (const TSqlColumn& c : columns) {
        TSqlFieldType t = FieldTypeFromDeclared(c.DeclaredType);
        // A string column with no declared width gets 255 characters here; the flag lets
        // CreateFields narrow its display to 30.
        const bool unsized = t.Type == ftString && t.Size == 0;
        defs.Add(c.Name, t.Type, unsized ? UnsizedTextSize : t.Size);
        // These vectors run parallel to defs: entry i describes field i, which CreateFields and
        // EngineFind rely on when they index by field.
        engine->Columns.push_back(QuoteIdentifier(c.Name));
        engine->Types.push_back(t.Type);
        engine->Precisions.push_back(t.Precision);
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
    // EngineFind has to tell decimals apart from storage index 4 as well; without this test a
    // decimal key could pass the next one as text.
    if (keyType == ftFMTBcd)
        DatabaseError(u"The key '" + key + u"' of " + source + u" is a decimal, which the data set does not order by: "
                      u"set KeyField to a unique whole-number or text column");
    // A date or time type with storage index 2 skips the floating-point message above and is
    // turned away here, by its type name.
    if (keyStorage != 1 && keyStorage != 4)
        DatabaseError(u"The key '" + key + u"' of " + source + u" must be a whole number or text, not " + FieldTypeName(keyType));
    engine->KeyStorage = keyStorage;
    // Taken from the engine's column list, not from KeyField, whose case may differ: "id" and "ID"
    // then give the same EngineBookmarkIdentity.
    engine->KeyName = columns[static_cast<std::size_t>(engine->KeyIndex)].Name;
    engine->SourceName = source;
    engine->KeyExpr = engine->Columns[static_cast<std::size_t>(engine->KeyIndex)] + (keyStorage == 4 ? driver.TextOrderSuffix() : "");
    for (std::size_t i = 0; i < engine->Columns.size(); ++i)
        engine->SelectList += (i ? ", " : "") + engine->Columns[i];
    engine->PageSize = FPageSize;
    // With the default page of 200 rows the window is given 1600, the stride is 8000 and the
    // anchors are given 8000 / 4 = 2000. The cast and 40LL widen before multiplying, so a large
    // page size does not overflow int.
    engine->Window = TSqlRowWindow(static_cast<std::size_t>(FPageSize) * 8);
    engine->Stride = 40LL * FPageSize;
    engine->Anchors = TSqlRankAnchors(std::max<long long>(1, engine->Stride / 4));
    engine->Count = engine->CountRows();
    // SortOrder reads defs, so it has to run before the move below; a name of no column raises
    // here, while the members are still unchanged.
    engine->Sort = SortOrder(*engine, defs, FIndexFieldNames);
    FFieldDefs = std::move(defs);
    FEngine = std::move(engine);
}

void TSQLDataSet::CreateFields()
{
    Inherited::CreateFields();
    for (int i = 0; i < FFieldDefs.Count(); ++i) {
        TField* f = FindField(FFieldDefs[i].Name);
        if (f && FEngine->Unsized[static_cast<std::size_t>(i)] && f->DisplayWidth() == UnsizedTextSize)
            f->SetDisplayWidth(UnsizedTextDisplayWidth);
        if (auto* decimal = dynamic_cast<TFMTBCDField*>(f))
            decimal->SetPrecision(FEngine->Precisions[static_cast<std::size_t>(i)]);
    }
}

void TSQLDataSet::InternalClose()
{
    FEngine.reset();
}

void TSQLDataSet::InternalRefresh()
{
    // Columns, key and sort order stay; what was learned about the rows is dropped. With LearnedTo
    // back at 0, LearnPlaces starts over.
    FEngine->Window.Clear();
    FEngine->Located.reset();
    // Other users' changes move ranks in ways no anchor can follow.
    FEngine->Anchors.Clear();
    FEngine->Places.clear();
    FEngine->LearnedTo = 0;
    FEngine->Count = FEngine->CountRows();
}

long long TSQLDataSet::EngineRecordCount() const
{
    return FEngine ? FEngine->Count : 0;
}

TFieldValue TSQLDataSet::EngineValue(long long Pos, int FieldIndex) const
{
    // Ensure brings Pos into the window, so it has to come before At. It can fetch from a const
    // method because constness does not pass through the FEngine pointer.
    FEngine->Ensure(Pos);
    return FEngine->Window.At(Pos).Values.at(static_cast<std::size_t>(FieldIndex));
}

TBookmark TSQLDataSet::EngineBookmark(long long Pos) const
{
    FEngine->Ensure(Pos);
    const TSqlFetchedRow& row = FEngine->Window.At(Pos);
    return row.KeyValid ? FKeys->Encode(row.Key) : TBookmark{};
}

String TSQLDataSet::EngineReadOnlyReason(long long Pos, int FieldIndex) const
{
    FEngine->Ensure(Pos);
    const TSqlFetchedRow& row = FEngine->Window.At(Pos);
    const auto column = static_cast<std::size_t>(FieldIndex);
    // AsCame lists the columns whose value is shown as the engine's text; a column not in it has
    // no reason to refuse a write, hence the empty answer.
    if (std::find(row.AsCame.begin(), row.AsCame.end(), column) == row.AsCame.end())
        return {};
    return FEngine->NotHeld(row, column, FFieldDefs[FieldIndex].Name);
}

std::string TSQLDataSet::EngineBookmarkIdentity() const
{
    // The connection's name, unlike its string, has no password in it.
    return StringToUTF8(FConnection->DisplayName() + u"\n" + FTableName + u"\n" + FEngine->KeyName + u"\n" + FSQL);
}

String TSQLDataSet::NoBookmarkReason() const
{
    // A record being inserted has no row in the engine yet, and a closed or empty data set has
    // none to look up.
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
    // Bookmarks that decode to no key sort before those that do, and among themselves by serial.
    if (!a || !b)
        return !a && !b ? (A.Serial() < B.Serial() ? -1 : 1) : !a ? -1 : 1;
    // Keys are compared, not positions, so an IndexFieldNames order plays no part here.
    return CompareKeys(*a, *b);
}

// Builds one test per field, joined with AND, binds the values as parameters, and turns the key of
// the first match into a position. No match gives -1; an empty field list gives no WHERE, and so
// the first row.
long long TSQLDataSet::EngineFind(const std::vector<int>& FieldIndexes, const std::vector<TFieldValue>& Values, TLocateOptions Options) const
{
    TEngine& e = *FEngine;
    std::string where;
    std::vector<TFieldValue> params;
    for (std::size_t i = 0; i < FieldIndexes.size(); ++i) {
        const auto f = static_cast<std::size_t>(FieldIndexes[i]);
        const TFieldValue v = ToEngine(Values[i], e.Types[f]);
        std::string test;
        // In SQL "= NULL" is never true, so a null needs IS NULL and takes no parameter.
        // Placeholder numbers therefore follow params.size(), not i: for the values NULL and
        // Smith, Smith is parameter 1.
        if (IsNullValue(v)) {
            test = e.Columns[f] + " IS NULL";
        } else {
            params.push_back(v);
            const std::string p = "CAST(" + e.P(static_cast<int>(params.size())) + " AS TEXT)";
            const bool decimal = e.Types[f] == ftFMTBcd;
            const bool text = StorageIndexOf(e.Types[f]) == 4 && !decimal;
            const bool caseless = text && Options.Contains(loCaseInsensitive);
            const std::string column = caseless ? "lower(" + e.Columns[f] + ")" : e.Columns[f];
            const std::string value = caseless  ? "lower(" + p + ")"
                                      : text    ? p
                                      : decimal ? StrCat("CAST(", e.P(static_cast<int>(params.size())), " AS NUMERIC)")
                                                : e.P(static_cast<int>(params.size()));
            // With substr instead of LIKE, % and _ in the value match only themselves. Smi finds
            // Smith because the column's first 3 characters are compared; an empty value matches
            // every text that is not NULL.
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
