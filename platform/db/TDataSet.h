#pragma once
// A data set: records in an order, one current record, the fields that read it, editing
// through one record buffer, and the windows of records its data links see.
//
// Rows: the records in order, plus, while a record is being inserted, the new record at its
// insert position. The current row and every link's window are row positions; the active row
// (what the fields read) is the current row unless a link points it at another row of its
// window. Every move of the current row scrolls each link's window by the least distance
// that keeps the current row inside it (a full window where the records allow) and tells the
// link that distance; changes of the records keep the current row on the same line of each
// window where they can and tell the links the data changed.
//
// A derived engine (TClientDataSet) stores the records; it answers by record position.

#include "DbTypes.h"
#include "TBookmark.h"
#include "TComponent.h"
#include "TFieldDefs.h"
#include "TFields.h"
#include "TRecordStore.h"
#include "TVariant.h"
#include "TickrowExport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TDataLink;
class TDataSource;

class TICKROW_API TDataSet : public TComponent {
public:
    using Inherited = TComponent;

    explicit TDataSet(TComponent* AOwner);
    ~TDataSet() override;

    // --- opening and state
    TDataSetState State() const { return FState; }
    bool Active() const { return FState != dsInactive; }
    void SetActive(bool Value);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }

    // --- navigation. Moves post a pending edit first (or drop an unmodified one).
    void First();
    void Last();
    void Next()
    {
        // A walk over the records with the controls disabled and nobody to tell of the scroll:
        // MoveBy(1), inline.
        if (FState == dsBrowse && ControlsDisabled() && !FEOF && !BeforeScroll && !AfterScroll) {
            int moved = 0;
            StepRows(1, moved);
            return;
        }
        MoveBy(1);
    }
    void Prior() { MoveBy(-1); }
    // Answers the distance actually moved; stopping at an end sets EOF or BOF.
    int MoveBy(int Distance);
    bool BOF() const { return FBOF; }
    bool EOF() const { return FEOF; }
    // 1-based number of the active record; 0 without records, -1 for a record being inserted.
    long long RecNo() const
    {
        if (!Active() || FActiveRow < 0)
            return 0;
        const long long pos = RowToRecord(FActiveRow);
        return pos < 0 ? -1 : pos + 1;
    }
    // EDatabaseError outside 1..RecordCount.
    void SetRecNo(long long Value);
    long long RecordCount() const { return Active() ? StoredCount() : 0; }
    bool IsEmpty() const { return RecordCount() == 0; }
    virtual bool IsSequenced() const { return true; }

    // --- bookmarks, of the active record
    TBookmark GetBookmark() const
    {
        if (!Active() || FActiveRow < 0)
            return {};
        const long long pos = RowToRecord(FActiveRow);
        return pos < 0 ? TBookmark{} : StoredBookmark(pos);
    }
    TBookmark Bookmark() const { return GetBookmark(); }
    // Why the current record has an empty bookmark (an engine's row that no key names, so
    // that it can be neither ticked nor found again); empty when it has one.
    virtual String NoBookmarkReason() const { return {}; }
    void SetBookmark(const TBookmark& Value) { GotoBookmark(Value); }
    // EDatabaseError when the bookmark leads to no record of this data set.
    void GotoBookmark(const TBookmark& Bookmark)
    {
        // A loop over a selection browses with the controls disabled, so no link is asked to
        // post: the move is the bookmark's position, the scroll handlers and a few stores.
        if (FState == dsBrowse && ControlsDisabled()) {
            const long long pos = StoredPositionOf(Bookmark);
            if (pos < 0)
                BookmarkNotFound();
            DoEvent(BeforeScroll);
            FBOF = FEOF = false;
            MoveToRow(RecordToRow(pos));
            DoEvent(AfterScroll);
            return;
        }
        MoveToBookmark(Bookmark);
    }
    bool BookmarkValid(const TBookmark& Bookmark) const;
    // Records by number without moving to them (for readers of a whole table): the bookmark of
    // record RecNo (1-based), and the number of a bookmark's record (0 when it leads to none).
    // EDatabaseError outside 1..RecordCount.
    TBookmark BookmarkAt(long long RecNo) const;
    long long RecNoOf(const TBookmark& Bookmark) const;
    // Runs Read while the fields read record RecNo instead of the active record; nothing
    // moves, no link hears of it. EDatabaseError outside 1..RecordCount.
    void ReadRecordAt(long long RecNo, const std::function<void()>& Read) const;
    // <0, 0, >0 in record order. Empty bookmarks sort first, then those of deleted records
    // (by age), so a sorted list of bookmarks stays sorted when records go.
    virtual int CompareBookmarks(const TBookmark& A, const TBookmark& B) const;
    // Where a bookmark sorts in that order, as a value that compares with <=>: cheaper than
    // CompareBookmarks when one bookmark meets many. Valid until the records change.
    struct TBookmarkOrder {
        int Rank = 0;        // empty, then gone, then live
        long long Key = 0;   // gone: by age; live: in record order
        friend auto operator<=>(const TBookmarkOrder&, const TBookmarkOrder&) = default;
    };
    TBookmarkOrder BookmarkOrder(const TBookmark& Bookmark) const;
    // True when the engine labels its records, so that BookmarkOrder costs no search and
    // agrees with CompareBookmarks; otherwise whoever sorts bookmarks uses CompareBookmarks.
    virtual bool HasOrderLabels() const { return false; }
    // Changes whenever a BookmarkOrder read before may no longer hold: records moved against
    // each other. Whoever keeps orders reads them again when it changed.
    std::uint64_t OrderGeneration() const { return EngineOrderGeneration(); }
    void FreeBookmark(TBookmark&) {}
    // What the bookmarks name: while it stays the same, a bookmark taken before a Close names
    // the same record (or none) after the Open. Each Open of other data (another table, a new
    // store of records) takes a value that no data set has had before.
    std::uint64_t BookmarkScope() const { return FBookmarkScope; }
    // Grows whenever records may have left the data set (a delete, an emptied or re-read
    // table): whoever keeps bookmarks checks them again when it moved.
    std::uint64_t DeletionCount() const { return FDeletionCount; }
    // Grows whenever records may have come, gone or moved (a post, a delete, an emptied or
    // re-read table): record numbers read since it last grew still name the same records.
    std::uint64_t RecordChanges() const { return FRecordChanges; }

    // --- searching
    // Makes the first record whose KeyFields (';'-separated) equal KeyValues current.
    bool Locate(const String& KeyFields, const std::vector<TVariant>& KeyValues, TLocateOptions Options = {});
    bool Locate(const String& KeyFields, const TVariant& KeyValue, TLocateOptions Options = {});
    // The ResultField value of that record, Null when none; the current record stays.
    TVariant Lookup(const String& KeyFields, const std::vector<TVariant>& KeyValues, const String& ResultField) const;

    // --- editing
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    virtual bool CanModify() const { return Active() && !FReadOnly; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    bool Modified() const { return FModified; }
    // Asks the links to write pending control edits into the fields.
    void UpdateRecord();
    // Posts or cancels a pending edit, as every move does first.
    void CheckBrowseMode()
    {
        CheckActive();
        DataEvent(deCheckBrowseMode, 0);
        if (FState == dsEdit || FState == dsInsert)
            EndEdit();
    }
    // The engine keeps no cursor of its own apart from the current record: nothing to move.
    void UpdateCursorPos() {}
    // Re-reads the records and tells the links.
    void Refresh();

    // --- controls
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }
    // How a call is made later from the message loop, installed by the layer that runs one.
    // With it, the links hear the first move of a turn of the loop at once and the moves after
    // it in one change notice when the loop comes round, as after EnableControls: a loop over
    // many records that leaves the controls enabled pays for one repaint, not one a record.
    // Without it (no loop), every move is told at once.
    using TLaterCall = std::function<void(std::function<void()>)>;
    static void SetLaterCall(TLaterCall Later);
    // Tells the links of the moves held since the last one told at once, and tells the next
    // move at once. A control that moves the records itself calls it before it handles a
    // message, so that what it reads after its own move is current.
    void TellHeldMoves();

    // --- fields
    TFields& Fields() { return FFields; }
    const TFields& Fields() const { return FFields; }
    int FieldCount() const { return FFields.Count(); }
    TField* FindField(std::u16string_view FieldName) const { return FFields.FindField(FieldName); }
    TField* FieldByName(std::u16string_view FieldName) const { return FFields.FieldByName(FieldName); }
    // The same for a name spelled in the program, whose length is known without counting.
    template <std::size_t N>
    TField* FindField(const char16_t (&FieldName)[N]) const
    {
        return FFields.FindField(FieldName);
    }
    template <std::size_t N>
    TField* FieldByName(const char16_t (&FieldName)[N]) const
    {
        return FFields.FieldByName(FieldName);
    }
    // The fields named in a ';'-separated list; EDatabaseError for a missing one.
    std::vector<TField*> GetFieldList(const String& FieldNames) const;
    virtual const TFieldDefs& FieldDefs() const = 0;

    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent OnNewRecord, OnCalcFields;

    // --- for fields and links of this layer
    TFieldValue FieldValue(const TField& Field) const;
    // The active record's value of the stored number or date field FieldNo (1-based) as a
    // double, read without making a value; false (Value untouched) for anything else (null,
    // text, a field being edited), which FieldValue answers.
    bool FieldNumber(int FieldNo, double& Value) const
    {
        // Browsing, every row is a stored record: the loops over many records come this way.
        if (FState == dsBrowse)
            return FActiveRow >= 0 && (FOpenStore ? FOpenStore->Number(FActiveRow, FieldNo - 1, Value)
                                                  : EngineNumber(FActiveRow, FieldNo - 1, Value));
        return EditedNumber(FieldNo, Value);
    }
    TFieldValue OldFieldValue(const TField& Field) const;
    void SetFieldValue(TField& Field, TFieldValue Value);
    // The same for a field that has just passed CheckFieldWritable and converted the value
    // without running a program's code: nothing can have changed the data set since.
    void WriteFieldValue(TField& Field, TFieldValue&& Value);
    // A text as it is, into a string of the edit buffer's that keeps its capacity from one
    // record to the next.
    void WriteFieldText(TField& Field, const String& Value);
    // The edit buffer's slot of data field FieldNo, for a field that has just passed
    // CheckFieldWritable to write in place (until then it may hold what the last record
    // left); it calls FieldWritten afterwards.
    TFieldValue& EditValue(int FieldNo) { return FEditBuffer[static_cast<std::size_t>(FieldNo - 1)]; }
    // After a write into the edit buffer: the record is modified, the field and links hear of it.
    // Inline, beside TField, whose handler it asks about.
    inline void FieldWritten(TField& Field);
    // EDatabaseError unless the data set can take a write into Field now. Inline beside TField.
    inline void CheckFieldWritable(const TField& Field) const;
    // While the controls are disabled nobody hears anything; EnableControls catches up.
    void DataEvent(TDataEvent Event, long long Info)
    {
        if (!ControlsDisabled())
            SendDataEvent(Event, Info);
    }
    void AddField(TField* Field);
    void RemoveField(TField* Field);
    void AddDataSource(TDataSource* Source);
    void RemoveDataSource(TDataSource* Source);
    void LinkBufferCountChanged(TDataLink& Link);
    void SetLinkActiveRecord(const TDataLink& Link, int Row);
    int LinkActiveRecord(const TDataLink& Link) const;
    int LinkRecordCount(const TDataLink& Link) const;
    TBookmark LinkBookmark(const TDataLink& Link, int Row) const;
    void InitLinkWindow(TDataLink& Link);

protected:
    // --- the engine
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    virtual long long EngineRecordCount() const = 0;
    // Field index = position in FieldDefs.
    virtual TFieldValue EngineValue(long long Pos, int FieldIndex) const = 0;
    // A number or date as a double, for FieldNumber; false where EngineValue must answer.
    virtual bool EngineNumber(long long, int, double&) const { return false; }
    virtual TBookmark EngineBookmark(long long Pos) const = 0;
    // -1 when the bookmark leads to no record.
    virtual long long EnginePositionOf(const TBookmark& Bookmark) const = 0;
    // A number that grows with the record's position, -1 when the bookmark leads to no
    // record; an engine that can answer without finding the position does better.
    virtual long long EngineOrderOf(const TBookmark& Bookmark) const { return EnginePositionOf(Bookmark); }
    // Asked after each Open: what the bookmarks name now (the table and its key, the store of
    // records). Open keeps BookmarkScope while this answers as at the last Open; empty, the
    // default, takes every Open for new data.
    virtual std::string EngineBookmarkIdentity() const { return {}; }
    // By default orders are positions, which every stored or deleted record may shift.
    virtual std::uint64_t EngineOrderGeneration() const { return FRecordChanges; }
    // Stores a record (Pos -1: a new one) and answers its position afterwards; raises
    // EDatabaseError and changes nothing when the record cannot be stored.
    virtual long long EnginePost(long long Pos, long long InsertAt, const std::vector<TFieldValue>& Values) = 0;
    // Edit has just copied the record at Pos into the buffer; an engine that checks at Post
    // that the record still holds what was read notes it here, and may refuse the edit by
    // raising EDatabaseError (nothing has changed yet).
    virtual void EngineEditing(long long) {}
    // Whether the data field FieldIndex (from 0) was written since Edit or Insert began:
    // what an engine that writes only the changed columns asks while posting.
    bool FieldChanged(int FieldIndex) const
    {
        const auto slot = static_cast<std::size_t>(FieldIndex);
        return slot < FChangedIn.size() && FChangedIn[slot] == FEditNumber;
    }
    // Why data field FieldIndex (from 0) of the record at Pos takes no write: it holds a value
    // its type cannot (shown as the engine's text). Empty when it can; asked by Edit.
    virtual String EngineReadOnlyReason(long long, int) const { return {}; }
    // Removes the record at Pos; raises EDatabaseError and changes nothing when it cannot.
    virtual void EngineDelete(long long Pos) = 0;
    // The first position whose fields equal Values, or -1; engines with an index do better.
    virtual long long EngineFind(const std::vector<int>& FieldIndexes, const std::vector<TFieldValue>& Values, TLocateOptions Options) const;
    // Refresh asks the engine to forget what it read before counting again; the in-memory
    // engine has nothing to forget.
    virtual void InternalRefresh() {}

    void Loaded() override;
    // Default fields from FieldDefs unless persistent fields were added; binds them.
    virtual void CreateFields();
    void DestroyDefaultFields();
    [[noreturn]] void DatabaseError(const String& Message) const;
    // An engine that drops records other than through Delete says so here.
    void RecordsDropped()
    {
        ++FDeletionCount;
        ++FRecordChanges;
    }
    void CheckActive() const
    {
        if (!Active())
            NotActive();
    }
    [[noreturn]] void NotActive() const;
    [[noreturn]] void BookmarkNotFound() const;
    // An engine whose records live in a record store names it while it is open, for the
    // reads above that loops make: they then read it in place, with no call to the engine.
    void SetOpenStore(const TRecordStore* Store) { FOpenStore = Store; }
    // Active as the form reader set it while loading; applied in Loaded.
    bool FStreamedActive = false;

private:
    friend class TDataLink;

    long long RowCount() const { return StoredCount() + (FInsertRow >= 0 ? 1 : 0); }
    // The engine's count and bookmarks, read in place where it named its store.
    long long StoredCount() const { return FOpenStore ? FOpenStore->Count() : EngineRecordCount(); }
    TBookmark StoredBookmark(long long Pos) const { return FOpenStore ? FOpenStore->BookmarkAt(Pos) : EngineBookmark(Pos); }
    long long StoredPositionOf(const TBookmark& Bookmark) const
    {
        if (FOpenStore)
            return FOpenStore->PositionOf(Bookmark);
        return Bookmark.IsEmpty() ? -1 : EnginePositionOf(Bookmark);
    }
    // Record position of a row; -1 for the inserted row.
    long long RowToRecord(long long Row) const
    {
        if (FInsertRow < 0 || Row < FInsertRow)
            return Row;
        return Row == FInsertRow ? -1 : Row - 1;
    }
    long long RecordToRow(long long Pos) const { return FInsertRow >= 0 && Pos >= FInsertRow ? Pos + 1 : Pos; }
    void SendDataEvent(TDataEvent Event, long long Info);
    void SetState(TDataSetState Value)
    {
        if (Value == FState)
            return;
        FState = Value;
        DataEvent(deUpdateState, 0);
    }
    // Moves the current row and scrolls the links. A loop over many records with the
    // controls disabled pays nothing per link.
    void MoveToRow(long long Row)
    {
        FCurRow = Row;
        FActiveRow = Row;
        FCalcRow = -2;
        if (ControlsDisabled()) {
            FLinkWindowsStale = true;
        } else if (FMoveBurst) {
            FLinkWindowsStale = true;
            FMovesHeld = true;
        } else {
            ScrollLinks();
            BeginMoveBurst();
        }
    }
    // After a move told at once: the moves until the loop comes round are held.
    void BeginMoveBurst();
    void ScrollLinks();
    // Moves the current row by Distance, stopping at an end with EOF or BOF set, and tells
    // the distance moved; false, with both ends set, when there are no rows.
    bool StepRows(int Distance, int& Moved)
    {
        const long long n = RowCount();
        if (n == 0) {
            FBOF = FEOF = true;
            return false;
        }
        long long target = FCurRow + Distance;
        if (Distance > 0) {
            FBOF = false;
            FEOF = target > n - 1;
            if (target > n - 1)
                target = n - 1;
        } else {
            FEOF = false;
            FBOF = target < 0;
            if (target < 0)
                target = 0;
        }
        Moved = static_cast<int>(target - FCurRow);
        MoveToRow(target);
        return true;
    }
    // GotoBookmark in every other case: posting first, telling the handlers.
    void MoveToBookmark(const TBookmark& Bookmark);
    // After the records changed: keeps each link's current line and clamps. With the controls
    // disabled nobody sees a window until EnableControls: filling a table pays nothing per
    // link, and the windows come to the current record as after moves.
    void RepositionLinks(long long NewRow)
    {
        if (ControlsDisabled())
            MoveToRow(NewRow);
        else
            RepositionShownLinks(NewRow);
    }
    void RepositionShownLinks(long long NewRow);
    void BeginInsert(long long Row);
    void ClampWindow(TDataLink& Link) const;
    // The same with RowCount already known.
    void ClampWindow(TDataLink& Link, long long Rows) const;
    // Moves made while the controls are disabled leave the links' windows where they were;
    // whoever reads a window first brings them all to the current row, by the least distance.
    void SyncLinkWindows() const;
    void ForEachLink(const std::function<void(TDataLink&)>& Fn) const;
    std::vector<TDataLink*> AllLinks() const;
    void DoEvent(const TDataSetNotifyEvent& Event)
    {
        if (Event)
            Event(this);
    }
    void CheckCanModify() const;
    void CheckRequiredFields();
    void TellFieldWritten(TField& Field);
    // FieldNumber outside browse mode, where the row may be the one being edited or inserted.
    bool EditedNumber(int FieldNo, double& Value) const;
    // Posts the pending edit when something changed, else cancels it.
    void EndEdit();
    void CalculateFields(long long Row) const;
    void ClearBuffers();
    TFieldValue ReadRow(long long Row, const TField& Field) const;
    // CheckFieldWritable's answer when the field is not a data field of the edited record.
    void FieldNotWritable(const TField& Field) const;
    // Starts a buffered record of Count slots, none of them written yet.
    void BeginBuffer(std::size_t Count);
    bool Written(std::size_t Slot) const { return FWrittenIn[Slot] == FEditNumber; }
    // Ends the buffered record. A new record's slots keep what they held for its memory, so
    // that a table filled record by record writes each text into the string of the last;
    // texts longer than a name's are let go.
    void EndBuffer();
    // The same on closing, memory and all.
    void DropBuffer();

    TFields FFields;
    const TRecordStore* FOpenStore = nullptr;
    std::vector<TField*> FDefaultFields;
    std::vector<TDataSource*> FDataSources;
    TDataSetState FState = dsInactive;
    bool FBOF = true;
    bool FEOF = true;
    bool FReadOnly = false;
    bool FModified = false;
    long long FCurRow = -1;
    long long FActiveRow = -1;
    long long FInsertRow = -1;
    TBookmark FBeforeInsert;
    // The edit buffer: one value per data field, the record being edited or inserted while
    // FBuffered. A slot reads null until written in this record (its FWrittenIn is the
    // record's FEditNumber): a new record starts empty whatever its slots held before, and
    // starting one costs a count.
    std::vector<TFieldValue> FEditBuffer;
    std::vector<std::uint32_t> FWrittenIn;
    // The same mark for what was written since Edit or Insert: Edit marks every slot of
    // FWrittenIn (it holds the stored record), none of these.
    std::vector<std::uint32_t> FChangedIn;
    // Per data field of the record being edited, why it takes no write (EngineReadOnlyReason);
    // empty when every field does, which keeps CheckFieldWritable's quick path.
    std::vector<String> FEditLocks;
    std::uint32_t FEditNumber = 0;
    bool FBuffered = false;
    bool FLongTexts = false;   // a text longer than EndBuffer keeps was written
    int FDisableCount = 0;
    mutable bool FLinkWindowsStale = false;
    bool FMoveBurst = false;
    bool FMovesHeld = false;
    // Lets a later call find out that this data set is gone.
    std::shared_ptr<TDataSet*> FLaterToken = std::make_shared<TDataSet*>(this);
    TDataSetState FDisableState = dsInactive;
    mutable std::vector<TFieldValue> FCalcBuffer;
    mutable long long FCalcRow = -2;
    mutable bool FCalculating = false;
    std::uint64_t FDeletionCount = 0;
    std::uint64_t FRecordChanges = 0;
    std::uint64_t FBookmarkScope = 0;
    std::string FBookmarkIdentity;
};
