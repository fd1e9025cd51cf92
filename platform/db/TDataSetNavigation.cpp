// TDataSet: moving the current record, record numbers, bookmarks and searching.

#include "TDataSet.h"

#include "Exceptions.h"
#include "ScopeGuard.h"
#include "SysUtils.h"
#include "TField.h"

#include <algorithm>
#include <cstdint>

void TDataSet::First()
{
    CheckActive();
    CheckBrowseMode();
    DoEvent(BeforeScroll);
    // Counted after CheckBrowseMode and BeforeScroll, since either may change the number of rows.
    long long n = RowCount();
    FBOF = true;
    // Both flags are set together only when there are no rows.
    FEOF = n == 0;
    MoveToRow(n == 0 ? -1 : 0);
    DoEvent(AfterScroll);
}

void TDataSet::Last()
{
    CheckActive();
    CheckBrowseMode();
    DoEvent(BeforeScroll);
    long long n = RowCount();
    FEOF = true;
    FBOF = n == 0;
    // For an empty data set this is -1, the row that stands for no record.
    MoveToRow(n - 1);
    DoEvent(AfterScroll);
}

// Returns how many rows StepRows reports as moved, which is why callers should use the result and
// not Distance. A distance of 0 leaves even a pending edit alone.
int TDataSet::MoveBy(int Distance)
{
    CheckActive();
    if (Distance == 0 || (Distance > 0 && FEOF) || (Distance < 0 && FBOF)) {
        // Nothing to do, but a pending edit still ends as any move would end it.
        if (Distance != 0)
            CheckBrowseMode();
        return 0;
    }
    CheckBrowseMode();
    DoEvent(BeforeScroll);
    int moved = 0;
    // BeforeScroll has already run here; a refused step returns 0 without AfterScroll.
    if (!StepRows(Distance, moved))
        return 0;
    DoEvent(AfterScroll);
    return moved;
}

// Value counts from 1 and rows from 0, so record 3 is row 2. The pending edit ends before the
// range is checked because posting can change the count.
void TDataSet::SetRecNo(long long Value)
{
    CheckActive();
    CheckBrowseMode();
    long long n = RecordCount();
    if (Value < 1 || Value > n)
        DatabaseError(u"Record number " + IntToStr(Value) + u" is out of range 1.." + IntToStr(n));
    // The active row is compared too: if it has been set to another row, the move is still needed.
    if (Value - 1 == FCurRow && FActiveRow == FCurRow)
        return;
    DoEvent(BeforeScroll);
    FBOF = FEOF = false;
    MoveToRow(Value - 1);
    DoEvent(AfterScroll);
}

bool TDataSet::BookmarkValid(const TBookmark& Bookmark) const
{
    return Active() && !Bookmark.IsEmpty() && EngineOrderOf(Bookmark) >= 0;
}

void TDataSet::BookmarkNotFound() const
{
    DatabaseError(u"Record not found: the bookmark leads to no record");
}

// The bookmark is looked up before the pending edit ends, so a bad one raises without posting
// anything.
void TDataSet::MoveToBookmark(const TBookmark& Bookmark)
{
    CheckActive();
    long long pos = StoredPositionOf(Bookmark);
    if (pos < 0)
        BookmarkNotFound();
    // The second lookup is made only when this counter shows that ending the edit changed the
    // records.
    const std::uint64_t changes = FRecordChanges;
    CheckBrowseMode();
    // Posting may have moved the record, a handler may have deleted it.
    if (FRecordChanges != changes && (pos = StoredPositionOf(Bookmark)) < 0)
        BookmarkNotFound();
    DoEvent(BeforeScroll);
    FBOF = FEOF = false;
    MoveToRow(RecordToRow(pos));
    DoEvent(AfterScroll);
}

// The first number ranks the kind of bookmark: 0 empty, 1 leading to no record, 2 found. The
// second orders within a rank, by serial or by the engine's order. With the data set closed, all
// bookmarks that are not empty have rank 1.
TDataSet::TBookmarkOrder TDataSet::BookmarkOrder(const TBookmark& Bookmark) const
{
    if (Bookmark.IsEmpty())
        return {0, 0};
    const long long order = Active() ? EngineOrderOf(Bookmark) : -1;
    if (order < 0)
        return {1, static_cast<long long>(Bookmark.Serial())};
    return {2, order};
}

// An empty bookmark {0, 0} against a found one {2, 7} gives -1, since the rank decides before the
// order is looked at.
int TDataSet::CompareBookmarks(const TBookmark& A, const TBookmark& B) const
{
    if (A == B)
        return 0;
    const auto c = BookmarkOrder(A) <=> BookmarkOrder(B);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// --- searching

namespace {

// Null matches only null, never an empty or zero value by accident of conversion.
bool Matches(const TFieldValue& Stored, const TFieldValue& Wanted, TLocateOptions Options)
{
    if (IsNullValue(Wanted) || IsNullValue(Stored))
        return IsNullValue(Wanted) && IsNullValue(Stored);
    const String* s = std::get_if<String>(&Stored);
    const String* w = std::get_if<String>(&Wanted);
    if (s && w) {
        String a = *s;
        // Stored "Smithson" is cut to "Smi" when "Smi" is wanted. A stored text shorter than the
        // wanted one stays whole and does not match.
        if (Options.Contains(loPartialKey) && a.size() > w->size())
            a.resize(w->size());
        return Options.Contains(loCaseInsensitive) ? AnsiSameText(a, *w) : a == *w;
    }
    // Values of different kinds are never equal here, so the wanted value must already have the
    // field's stored kind; MakeKey sees to that.
    return Stored == Wanted;
}

} // namespace

// Tries the records in engine order and returns the first position where all fields match, or -1.
// Values must be at least as long as FieldIndexes, as the loop reads both by one index.
long long TDataSet::EngineFind(const std::vector<int>& FieldIndexes, const std::vector<TFieldValue>& Values,
                               TLocateOptions Options) const
{
    long long n = EngineRecordCount();
    for (long long pos = 0; pos < n; ++pos) {
        bool all = true;
        for (std::size_t i = 0; i < FieldIndexes.size() && all; ++i)
            all = Matches(EngineValue(pos, FieldIndexes[i]), Values[i], Options);
        if (all)
            return pos;
    }
    return -1;
}

namespace {

// The two lists run in parallel, and Indexes counts stored fields from 0, one below FieldNo.
struct TFindKey {
    std::vector<int> Indexes;
    std::vector<TFieldValue> Values;
};

// Raises unless there is one value per field, which keeps the two lists equal in length for
// EngineFind.
TFindKey MakeKey(const TDataSet& DataSet, const String& KeyFields, const std::vector<TVariant>& KeyValues)
{
    std::vector<TField*> fields = DataSet.GetFieldList(KeyFields);
    if (fields.size() != KeyValues.size())
        throw EDatabaseError(u"Locate on '" + KeyFields + u"' needs " + IntToStr(static_cast<long long>(fields.size())) +
                             u" values, not " + IntToStr(static_cast<long long>(KeyValues.size())));
    TFindKey key;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i]->FieldNo() <= 0)
            throw EDatabaseError(u"Field '" + fields[i]->FieldName() + u"' is not a stored field and cannot be searched");
        key.Indexes.push_back(fields[i]->FieldNo() - 1);
        // Converted by the field itself, so a key given as text can match a field stored as a
        // number.
        key.Values.push_back(fields[i]->ConvertVariant(KeyValues[i]));
    }
    return key;
}

} // namespace

// The pending edit ends first, so the search sees its values and a miss has still ended it. On a
// miss the position and the BOF and EOF flags are not touched here, and no scroll event runs.
bool TDataSet::Locate(const String& KeyFields, const std::vector<TVariant>& KeyValues, TLocateOptions Options)
{
    CheckActive();
    CheckBrowseMode();
    TFindKey key = MakeKey(*this, KeyFields, KeyValues);
    long long pos = EngineFind(key.Indexes, key.Values, Options);
    if (pos < 0)
        return false;
    DoEvent(BeforeScroll);
    FBOF = FEOF = false;
    MoveToRow(RecordToRow(pos));
    DoEvent(AfterScroll);
    return true;
}

bool TDataSet::Locate(const String& KeyFields, const TVariant& KeyValue, TLocateOptions Options)
{
    return Locate(KeyFields, std::vector<TVariant>{KeyValue}, Options);
}

// Neither moves the current record nor ends a pending edit. It searches and reads stored values,
// so changes still in the buffer are not seen. A null result means no match or a match whose field
// is null.
TVariant TDataSet::Lookup(const String& KeyFields, const std::vector<TVariant>& KeyValues, const String& ResultField) const
{
    CheckActive();
    TFindKey key = MakeKey(*this, KeyFields, KeyValues);
    TField* result = FieldByName(ResultField);
    if (result->FieldNo() <= 0)
        DatabaseError(u"Field '" + ResultField + u"' is not a stored field and cannot be looked up");
    long long pos = EngineFind(key.Indexes, key.Values, {});
    if (pos < 0)
        return TVariant::Null();
    return result->VariantOf(EngineValue(pos, result->FieldNo() - 1));
}

TBookmark TDataSet::BookmarkAt(long long RecNo) const
{
    CheckActive();
    if (RecNo < 1 || RecNo > RecordCount())
        DatabaseError(u"Record " + IntToStr(RecNo) + u" is outside 1.." + IntToStr(RecordCount()));
    return EngineBookmark(RecNo - 1);
}

// Record numbers start at 1, so 0 is free to mean that the bookmark leads nowhere.
long long TDataSet::RecNoOf(const TBookmark& Bookmark) const
{
    if (!Active() || Bookmark.IsEmpty())
        return 0;
    const long long pos = EnginePositionOf(Bookmark);
    return pos < 0 ? 0 : pos + 1;
}

// Lends Read another active row: fields read inside it give that record's values, while FCurRow
// stays and no scroll event runs. The former row comes back even when Read raises.
void TDataSet::ReadRecordAt(long long RecNo, const std::function<void()>& Read) const
{
    CheckActive();
    if (RecNo < 1 || RecNo > RecordCount())
        DatabaseError(u"Record " + IntToStr(RecNo) + u" is outside 1.." + IntToStr(RecordCount()));
    auto* self = const_cast<TDataSet*>(this);
    const long long saved = FActiveRow;
    self->FActiveRow = RecordToRow(RecNo - 1);
    TScopeGuard restore([self, saved] { self->FActiveRow = saved; });
    Read();
}
