// TDataSet: the edit buffer, field values, posting, cancelling and deleting.
//
// Edit copies the current record into the buffer; Insert and Append add a new row holding
// an empty buffer at the insert position. Field writes go into the buffer. Post hands the
// buffer to the engine, which stores it or raises and changes nothing; on failure the data
// set stays in its edit state with the buffer intact, so nothing the user typed is lost.

#include "TDataSet.h"

#include "Exceptions.h"
#include "ScopeGuard.h"
#include "SysUtils.h"
#include "TField.h"

#include <algorithm>
#include <cstdint>

namespace {

// dsSetKey and dsCalcFields do not count as editing here; the callers that also accept dsSetKey
// test for it themselves.
bool Editing(TDataSetState State)
{
    return State == dsEdit || State == dsInsert;
}

// The longest text whose memory the edit buffer keeps for the next record: a name's, not a
// memo's pages.
constexpr std::size_t LongestKept = 1024;

} // namespace

void TDataSet::CheckCanModify() const
{
    if (!CanModify())
        DatabaseError(u"Cannot modify a read-only dataset");
}

// Field must be bound, with FieldNo at least 1: the number is turned into a slot index without a
// lower check. A row without a record reads as null.
TFieldValue TDataSet::ReadRow(long long Row, const TField& Field) const
{
    if (Row < 0)
        return {};
    int index = Field.FieldNo() - 1;
    // The buffer holds the record being edited, also while OnCalcFields reads it.
    if (Row == FCurRow && FBuffered && index < static_cast<int>(FEditBuffer.size())) {
        const auto slot = static_cast<std::size_t>(index);
        // An unwritten slot may still hold the previous record's value, so it has to read as null.
        return Written(slot) ? FEditBuffer[slot] : TFieldValue{};
    }
    long long pos = RowToRecord(Row);
    if (pos < 0)
        return {};
    return EngineValue(pos, index);
}

// Calculated fields are found in FCalcBuffer by their place in FFields, stored ones by FieldNo.
// Both are read at FActiveRow, which need not be the current row.
TFieldValue TDataSet::FieldValue(const TField& Field) const
{
    if (!Active())
        return {};
    if (Field.Calculated()) {
        CalculateFields(FActiveRow);
        int index = FFields.IndexOf(&Field);
        return index >= 0 && index < static_cast<int>(FCalcBuffer.size()) ? FCalcBuffer[static_cast<std::size_t>(index)]
                                                                           : TFieldValue{};
    }
    if (Field.FieldNo() <= 0)
        return {};
    return ReadRow(FActiveRow, Field);
}

// Reads a number straight from the engine without making a TFieldValue. False means that the
// caller must take the general way through ReadRow, not that the field is null.
bool TDataSet::EditedNumber(int FieldNo, double& Value) const
{
    // The cases ReadRow answers from elsewhere than the stored record are left to it.
    if (!Active() || FieldNo <= 0 || FActiveRow < 0 || (FActiveRow == FCurRow && FBuffered))
        return false;
    const long long pos = RowToRecord(FActiveRow);
    return pos >= 0 && EngineNumber(pos, FieldNo - 1, Value);
}

// Goes past the edit buffer to the stored record, so during an edit it gives the value from before
// the changes.
TFieldValue TDataSet::OldFieldValue(const TField& Field) const
{
    if (!Active() || Field.FieldNo() <= 0 || FActiveRow < 0)
        return {};
    long long pos = RowToRecord(FActiveRow);
    return pos < 0 ? TFieldValue{} : EngineValue(pos, Field.FieldNo() - 1);
}

// FCalcRow names the row whose values FCalcBuffer holds, so repeated reads of one row run the
// handler once. FCalculating stops a calculated field read inside the handler from starting it
// again.
void TDataSet::CalculateFields(long long Row) const
{
    // Calculated values are asked of OnCalcFields once per record the fields read.
    if (FCalculating || FCalcRow == Row)
        return;
    auto* self = const_cast<TDataSet*>(this);
    // Reset to nulls first: a field that the handler leaves alone must not show the value of
    // another row.
    FCalcBuffer.assign(static_cast<std::size_t>(FFields.Count()), TFieldValue{});
    FCalcRow = Row;
    if (!OnCalcFields || Row < 0)
        return;
    TDataSetState saved = FState;
    long long savedActive = FActiveRow;
    FCalculating = true;
    // This state is what lets FieldNotWritable accept calculated fields, and the active row makes
    // the handler's reads come from the row asked for.
    self->FState = dsCalcFields;
    self->FActiveRow = Row;
    // Runs on an exception too; otherwise a raising handler would leave the data set in
    // dsCalcFields on a foreign row.
    TScopeGuard restore([&] {
        self->FState = saved;
        self->FActiveRow = savedActive;
        FCalculating = false;
    });
    OnCalcFields(self);
}

// Raises the first reason that forbids the write and returns normally when there is none. The
// order matters: a calculated field is judged by dsCalcFields alone, before the edit state is
// looked at.
void TDataSet::FieldNotWritable(const TField& Field) const
{
    CheckActive();
    if (Field.Calculated()) {
        if (FState != dsCalcFields)
            DatabaseError(u"Field '" + Field.FieldName() + u"' is calculated: it takes values only in OnCalcFields");
        return;
    }
    if (!Editing(FState) && FState != dsSetKey)
        DatabaseError(u"Dataset not in edit or insert mode");
    // The buffer belongs to FCurRow alone. With the active row elsewhere, the value would land in
    // the wrong record.
    if (FActiveRow != FCurRow)
        DatabaseError(u"Field '" + Field.FieldName() + u"' cannot be modified: its data link shows another record than the current one");
    if (Field.FieldNo() <= 0)
        DatabaseError(u"Field '" + Field.FieldName() + u"' cannot be modified");
    // FEditLocks stays empty when the engine locks no field, hence the size test. Locks apply to a
    // stored record, not to an insert.
    if (const auto slot = static_cast<std::size_t>(Field.FieldNo() - 1); FState == dsEdit && slot < FEditLocks.size() && !FEditLocks[slot].empty())
        DatabaseError(FEditLocks[slot]);
}

void TDataSet::SetFieldValue(TField& Field, TFieldValue Value)
{
    CheckFieldWritable(Field);
    WriteFieldValue(Field, std::move(Value));
}

// Does not check that the field is writable; callers have done so. A calculated value goes to
// FCalcBuffer and returns before FieldWritten.
void TDataSet::WriteFieldValue(TField& Field, TFieldValue&& Value)
{
    if (Field.Calculated()) {
        int index = FFields.IndexOf(&Field);
        if (index >= 0 && index < static_cast<int>(FCalcBuffer.size()))
            FCalcBuffer[static_cast<std::size_t>(index)] = std::move(Value);
        return;
    }
    const auto index = static_cast<std::size_t>(Field.FieldNo() - 1);
    TICKROW_ASSERT(index < FEditBuffer.size());
    // Capacity is tested, not length, because the slot takes over the string's memory with the
    // move below.
    if (const String* text = std::get_if<String>(&Value); text && text->capacity() > LongestKept)
        FLongTexts = true;
    FEditBuffer[index] = std::move(Value);
    FieldWritten(Field);
}

void TDataSet::WriteFieldText(TField& Field, const String& Value)
{
    if (Field.Calculated()) {
        WriteFieldValue(Field, TFieldValue(Value));
        return;
    }
    const auto index = static_cast<std::size_t>(Field.FieldNo() - 1);
    TICKROW_ASSERT(index < FEditBuffer.size());
    // Into the string the slot already holds, from this record or the last: its memory is
    // reused.
    TFieldValue& slot = FEditBuffer[index];
    if (String* text = std::get_if<String>(&slot))
        text->assign(Value);
    else
        slot.emplace<String>(Value);
    if (Value.size() > LongestKept)
        FLongTexts = true;
    FieldWritten(Field);
}

// OnChange runs before the links hear of the change. The field's address travels as the event's
// number, and TDataSource::DataEvent casts it back.
void TDataSet::TellFieldWritten(TField& Field)
{
    if (Field.OnChange)
        Field.Changed();
    DataEvent(deFieldChange, static_cast<long long>(reinterpret_cast<std::intptr_t>(&Field)));
}

// Starts an empty record without touching the old values. A slot counts as written when its stamp
// equals FEditNumber, so raising the number from 7 to 8 makes every slot stamped 7 unwritten at
// once, while its string keeps its memory.
void TDataSet::BeginBuffer(std::size_t Count)
{
    if (FEditBuffer.size() != Count) {
        FEditBuffer.clear();
        FEditBuffer.resize(Count);
    }
    // When the counter wraps to 0, old stamps could match again, so they are zeroed and counting
    // restarts at 1. Zero thus means never written.
    if (FWrittenIn.size() != Count || ++FEditNumber == 0) {
        FWrittenIn.assign(Count, 0);
        FChangedIn.assign(Count, 0);
        FEditNumber = 1;
    }
    FEditLocks.clear();
    FBuffered = true;
}

// The values stay in their slots for reuse by the next record. Only texts over LongestKept are
// released: one with room for 5000 characters goes, one with room for 40 stays. FLongTexts spares
// the loop otherwise.
void TDataSet::EndBuffer()
{
    FBuffered = false;
    if (!FLongTexts)
        return;
    for (TFieldValue& value : FEditBuffer)
        if (const String* text = std::get_if<String>(&value); text && text->capacity() > LongestKept)
            value = TFieldValue{};
    FLongTexts = false;
}

// Gives up all the memory. FEditNumber can stay as it is, since BeginBuffer finds the stamp lists
// at another size and starts them afresh.
void TDataSet::DropBuffer()
{
    FBuffered = false;
    FLongTexts = false;
    FEditBuffer.clear();
    FWrittenIn.clear();
    FChangedIn.clear();
}

// Does nothing during an edit or insert, and turns into Append when there are no records. The
// state becomes dsEdit only after the engine has accepted the edit and named its locked fields.
void TDataSet::Edit()
{
    CheckActive();
    if (Editing(FState))
        return;
    if (EngineRecordCount() == 0) {
        Append();
        return;
    }
    CheckBrowseMode();
    CheckCanModify();
    DoEvent(BeforeEdit);
    FActiveRow = FCurRow;
    long long pos = RowToRecord(FCurRow);
    const int count = FieldDefs().Count();
    // Collected apart from the buffer, so an engine that raises while reading leaves the buffer as
    // it was.
    std::vector<TFieldValue> record;
    for (int i = 0; i < count; ++i)
        record.push_back(EngineValue(pos, i));
    BeginBuffer(record.size());
    FEditBuffer = std::move(record);
    // Each slot now holds a stored value, so all are stamped as written; without this they would
    // read as null.
    std::fill(FWrittenIn.begin(), FWrittenIn.end(), FEditNumber);
    FLongTexts = true;   // the stored record may hold a memo's pages: EndBuffer looks
    FModified = false;
    try {
        EngineEditing(pos);
        for (int i = 0; i < count; ++i)
            if (String why = EngineReadOnlyReason(pos, i); !why.empty()) {
                FEditLocks.resize(static_cast<std::size_t>(count));
                FEditLocks[static_cast<std::size_t>(i)] = std::move(why);
            }
    } catch (...) {
        // The state has not changed yet, so letting go of the buffer is enough to be back where
        // Edit began.
        EndBuffer();
        throw;
    }
    SetState(dsEdit);
    DataEvent(deRecordChange, 0);
    DoEvent(AfterEdit);
}

// The new row takes the current record's place. In an empty data set it becomes row 0.
void TDataSet::Insert()
{
    CheckActive();
    CheckBrowseMode();
    CheckCanModify();
    DoEvent(BeforeInsert);
    DoEvent(BeforeScroll);
    BeginInsert(FCurRow < 0 ? 0 : FCurRow);
}

// With five stored records in rows 0 to 4, the new row is row 5.
void TDataSet::Append()
{
    CheckActive();
    CheckBrowseMode();
    CheckCanModify();
    DoEvent(BeforeInsert);
    DoEvent(BeforeScroll);
    BeginInsert(StoredCount());
}

// Shared by Insert and Append, which have already ended any pending edit and run the Before
// events.
void TDataSet::BeginInsert(long long Row)
{
    long long before = FCurRow;
    // Taken before FInsertRow is set, while FCurRow still counts rows without the new one. Cancel
    // uses the bookmark to find its way back.
    FBeforeInsert = FCurRow < 0 ? TBookmark{} : StoredBookmark(RowToRecord(FCurRow));
    FInsertRow = Row;
    BeginBuffer(static_cast<std::size_t>(FieldDefs().Count()));
    RepositionLinks(Row);
    FBOF = FEOF = false;
    SetState(dsInsert);
    try {
        DoEvent(OnNewRecord);
    } catch (...) {
        // Cleared before the links go back, because the row saved in before was counted without
        // the inserted row.
        FInsertRow = -1;
        EndBuffer();
        RepositionLinks(before);
        SetState(dsBrowse);
        DataEvent(deDataSetChange, 0);
        throw;
    }
    // Defaults set by OnNewRecord alone do not make the record worth keeping.
    FModified = false;
    DataEvent(deDataSetChange, 0);
    DoEvent(AfterInsert);
    DoEvent(AfterScroll);
}

void TDataSet::UpdateRecord()
{
    if (!Editing(FState) && FState != dsSetKey)
        DatabaseError(u"Dataset not in edit or insert mode");
    DataEvent(deUpdateRecord, 0);
}

// UpdateRecord must come first: a link may write its pending input only then, and that decides
// whether FModified asks for Post or Cancel.
void TDataSet::EndEdit()
{
    UpdateRecord();
    if (FModified)
        Post();
    else
        Cancel();
}

void TDataSet::CheckRequiredFields()
{
    for (TField* f : FFields.RequiredFields()) {
        // Fields that are read-only, not stored or not bound are passed over.
        if (f->ReadOnly() || f->FieldKind() != fkData || f->FieldNo() <= 0)
            continue;
        const auto slot = static_cast<std::size_t>(f->FieldNo() - 1);
        if (!Written(slot) || IsNullValue(FEditBuffer[slot])) {
            // The focus moves before the exception leaves, so the user lands on the field that the
            // message names.
            f->FocusControl();
            DatabaseError(u"Field '" + f->DisplayLabel() + u"' must have a value");
        }
    }
}

// BeforePost runs after the links have delivered their input and before the required fields are
// checked, so its handler sees the final values and can still fill in missing ones.
void TDataSet::Post()
{
    CheckActive();
    if (!Editing(FState))
        DatabaseError(u"Dataset not in edit or insert mode");
    UpdateRecord();
    DoEvent(BeforePost);
    CheckRequiredFields();
    // Position -1 tells the engine that this is a new record; FInsertRow then says where it goes.
    long long pos = FState == dsEdit ? RowToRecord(FCurRow) : -1;
    // The slots not written hold what the last record left there: null for the engine.
    for (std::size_t i = 0; i < FEditBuffer.size(); ++i)
        if (!Written(i))
            FEditBuffer[i] = TFieldValue{};
    // If this raises, nothing below runs, and the state, buffer and insert row remain for another
    // try.
    long long newPos = EnginePost(pos, FInsertRow, FEditBuffer);
    // MoveToBookmark compares this counter to learn whether a position it looked up may be out of
    // date.
    ++FRecordChanges;
    FInsertRow = -1;
    EndBuffer();
    FModified = false;
    FBeforeInsert = {};
    RepositionLinks(newPos);
    SetState(dsBrowse);
    DataEvent(deDataSetChange, 0);
    DoEvent(AfterPost);
}

void TDataSet::Cancel()
{
    CheckActive();
    if (!Editing(FState))
        return;
    DataEvent(deCheckBrowseMode, 0);
    DoEvent(BeforeCancel);
    bool inserting = FState == dsInsert;
    // Copied because FBeforeInsert is cleared before the position is looked up.
    TBookmark back = FBeforeInsert;
    EndBuffer();
    FModified = false;
    FBeforeInsert = {};
    if (inserting) {
        // Back to the record that was current before the insert, on the same line.
        long long n = EngineRecordCount();
        long long pos = back.IsEmpty() ? -1 : EnginePositionOf(back);
        // The earlier record is gone or there was none. With insert row 5 and four records left,
        // min(5, 3) picks row 3, the last one.
        if (pos < 0)
            pos = n == 0 ? -1 : std::min(FInsertRow, n - 1);
        FInsertRow = -1;
        RepositionLinks(pos);
        if (n == 0)
            FBOF = FEOF = true;
    } else {
        // The row number is the same after a cancelled edit, so the calculated values cached from
        // the buffer would be kept. -2 matches no row, not even the -1 of an empty data set.
        FCalcRow = -2;
    }
    SetState(dsBrowse);
    DataEvent(deDataSetChange, 0);
    DoEvent(AfterCancel);
}

// Deleting a row that is still being inserted just cancels it. During an edit the stored record is
// deleted and the buffer dropped.
void TDataSet::Delete()
{
    CheckActive();
    if (FState == dsInsert) {
        Cancel();
        return;
    }
    if (EngineRecordCount() == 0)
        DatabaseError(u"Cannot perform this operation on an empty dataset");
    CheckCanModify();
    DataEvent(deCheckBrowseMode, 0);
    DoEvent(BeforeDelete);
    DoEvent(BeforeScroll);
    // Comes before the buffer is given up, so an engine that raises here leaves a pending edit in
    // place.
    EngineDelete(RowToRecord(FCurRow));
    RecordsDropped();
    EndBuffer();
    FModified = false;
    long long n = EngineRecordCount();
    // The record after the deleted one moves up into its row. Of five records, deleting row 2
    // stays on row 2, while deleting row 4 goes to row 3.
    RepositionLinks(n == 0 ? -1 : std::min(FCurRow, n - 1));
    FBOF = n == 0;
    FEOF = n == 0;
    SetState(dsBrowse);
    DataEvent(deDataSetChange, 0);
    DoEvent(AfterDelete);
    DoEvent(AfterScroll);
}
