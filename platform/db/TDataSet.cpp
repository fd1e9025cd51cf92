// TDataSet: opening and closing, fields, data sources and the links' windows.
// Navigation lives in TDataSetNavigation.cpp, editing in TDataSetEditing.cpp.

#include "TDataSet.h"

#include "Exceptions.h"
#include "SysUtils.h"
#include "TDataLink.h"
#include "TDataSource.h"
#include "TField.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner), FFields(this) {}

TDataSet::~TDataSet()
{
    // The engine (a derived class) has closed by now; what is left is to let go of the
    // data sources and of the fields that outlive this data set.
    std::vector<TDataSource*> sources = FDataSources;
    // Works on a copy because letting go of a source can shrink FDataSources through
    // RemoveDataSource.
    for (TDataSource* source : sources)
        source->SetDataSet(nullptr);
    // Fields made by CreateFields are deleted here; those still listed afterwards belong to others
    // and are only detached.
    DestroyDefaultFields();
    std::vector<TField*> fields(FFields.begin(), FFields.end());
    for (TField* f : fields)
        f->SetDataSet(nullptr);
}

void TDataSet::DatabaseError(const String& Message) const
{
    throw EDatabaseError(Name().empty() ? Message : Name() + u": " + Message);
}

void TDataSet::NotActive() const
{
    DatabaseError(u"Cannot perform this operation on a closed dataset");
}

void TDataSet::SetActive(bool Value)
{
    // During loading the wish is only noted, and Loaded carries it out once the properties are
    // read.
    if (ComponentState().Contains(csLoading)) {
        FStreamedActive = Value;
        return;
    }
    if (Value == Active())
        return;
    if (Value) {
        DoEvent(BeforeOpen);
        InternalOpen();
        try {
            CreateFields();
        } catch (...) {
            // A field that cannot be created or bound closes the engine again, and the state has
            // not yet left dsInactive.
            InternalClose();
            throw;
        }
        // Bookmarks keep their scope only if the engine reports the same non-empty identity as at
        // the last opening. A client data set reopened on "store 1" keeps its number; after
        // CreateDataSet it reports "store 2" and draws a new one. Scope 0 means no opening yet.
        // The counter is shared by all data sets, so two of them do not draw the same number.
        if (std::string identity = EngineBookmarkIdentity(); identity.empty() || identity != FBookmarkIdentity || FBookmarkScope == 0) {
            static std::atomic<std::uint64_t> scopes{0};
            FBookmarkScope = ++scopes;
            FBookmarkIdentity = std::move(identity);
        }
        ClearBuffers();
        // Rows count from 0, and -1 stands for no current record; an empty data set is at BOF and
        // EOF together.
        FCurRow = EngineRecordCount() > 0 ? 0 : -1;
        FActiveRow = FCurRow;
        FBOF = true;
        FEOF = FCurRow < 0;
        // Links that stayed active (their controls disabled meanwhile) start over too.
        for (TDataLink* link : AllLinks())
            InitLinkWindow(*link);
        SetState(dsBrowse);
        DoEvent(AfterOpen);
        DoEvent(AfterScroll);
    } else {
        DoEvent(BeforeClose);
        // Position and state are given up before InternalClose, so the data set already counts as
        // closed when the engine drops its records.
        ClearBuffers();
        FCurRow = FActiveRow = -1;
        FBOF = FEOF = true;
        SetState(dsInactive);
        InternalClose();
        DestroyDefaultFields();
        // Persistent fields survive a close; binding them to 0 takes their column away until
        // CreateFields binds them again.
        for (TField* f : FFields)
            f->Bind(0);
        DoEvent(AfterClose);
    }
}

void TDataSet::Loaded()
{
    Inherited::Loaded();
    if (FStreamedActive)
        SetActive(true);
}

void TDataSet::ClearBuffers()
{
    FInsertRow = -1;
    DropBuffer();
    FModified = false;
    // No row has the number -2, not even the -1 of a missing current record, so the next
    // comparison is bound to miss.
    FCalcRow = -2;
    FBeforeInsert = {};
}

void TDataSet::SetReadOnly(bool Value)
{
    if (Value == FReadOnly)
        return;
    FReadOnly = Value;
    DataEvent(deUpdateState, 0);
}

// --- fields

void TDataSet::CreateFields()
{
    const TFieldDefs& defs = FieldDefs();
    // Without persistent fields, one field is made for each definition and remembered in
    // FDefaultFields, so that closing can delete exactly these. Bind counts columns from 1.
    if (FFields.Count() == 0) {
        for (int i = 0; i < defs.Count(); ++i) {
            const TFieldDef& def = defs[i];
            TField* f = CreateFieldOfType(nullptr, def.DataType);
            f->SetFieldName(def.Name);
            f->SetSize(def.Size);
            f->SetRequired(def.Required);
            f->SetDataSet(this);
            f->Bind(i + 1);
            FDefaultFields.push_back(f);
        }
        return;
    }
    // Persistent fields: each data field needs a column of a fitting type.
    std::vector<int> bound;
    // This pass only checks and collects column numbers; binding waits for the next loop, so an
    // unknown name or a wrong type raises before any field has been bound. A field that is not a
    // data field gets 0, no column.
    for (TField* f : FFields) {
        if (f->FieldKind() != fkData) {
            f->CheckLookupKeys();
            bound.push_back(0);
            continue;
        }
        int index = defs.IndexOf(f->FieldName());
        if (index < 0)
            DatabaseError(u"Field '" + f->FieldName() + u"' not found");
        const TFieldDef& def = defs[index];
        // Compares how the values are stored, not the exact types, so different types with the
        // same storage fit each other.
        if (StorageIndexOf(def.DataType) != StorageIndexOf(f->DataType()))
            DatabaseError(u"Type mismatch for field '" + f->FieldName() + u"', expecting: " +
                          FieldTypeName(f->DataType()) + u" actual: " + FieldTypeName(def.DataType));
        bound.push_back(index + 1);
    }
    for (int i = 0; i < FFields.Count(); ++i) {
        TField* f = FFields.Fields(i);
        f->Bind(bound[static_cast<std::size_t>(i)]);
        // A size set on the field itself wins; only 0 takes the column's. Column number 3 reads
        // defs[2].
        if (bound[static_cast<std::size_t>(i)] > 0 && f->Size() == 0)
            f->SetSize(defs[bound[static_cast<std::size_t>(i)] - 1].Size);
    }
}

void TDataSet::DestroyDefaultFields()
{
    std::vector<TField*> fields;
    // Takes the list away first, since a field being deleted can call RemoveField, which erases
    // from FDefaultFields and would upset a loop over it.
    fields.swap(FDefaultFields);
    for (TField* f : fields)
        delete f;
}

void TDataSet::AddField(TField* Field)
{
    FFields.Add(Field);
}

void TDataSet::RemoveField(TField* Field)
{
    FFields.Remove(Field);
    // A default field that goes early must leave this list too, or DestroyDefaultFields would
    // delete it a second time.
    FDefaultFields.erase(std::remove(FDefaultFields.begin(), FDefaultFields.end(), Field), FDefaultFields.end());
}

std::vector<TField*> TDataSet::GetFieldList(const String& FieldNames) const
{
    std::vector<TField*> list;
    int pos = 1;
    while (pos <= static_cast<int>(FieldNames.size())) {
        String name = ExtractFieldName(FieldNames, pos);
        if (!name.empty())
            list.push_back(FieldByName(name));
    }
    return list;
}

// --- data sources and links

void TDataSet::AddDataSource(TDataSource* Source)
{
    if (std::find(FDataSources.begin(), FDataSources.end(), Source) == FDataSources.end())
        FDataSources.push_back(Source);
}

void TDataSet::RemoveDataSource(TDataSource* Source)
{
    FDataSources.erase(std::remove(FDataSources.begin(), FDataSources.end(), Source), FDataSources.end());
}

std::vector<TDataLink*> TDataSet::AllLinks() const
{
    std::vector<TDataLink*> links;
    for (TDataSource* source : FDataSources)
        for (int i = 0; i < source->LinkCount(); ++i)
            links.push_back(source->DataLinks(i));
    return links;
}

void TDataSet::ForEachLink(const std::function<void(TDataLink&)>& Fn) const
{
    for (TDataLink* link : AllLinks())
        Fn(*link);
}

void TDataSet::SendDataEvent(TDataEvent Event, long long Info)
{
    // One source, the usual case, needs no copy to survive its leaving.
    if (FDataSources.size() == 1) {
        FDataSources.front()->DataEvent(Event, Info);
        return;
    }
    std::vector<TDataSource*> sources = FDataSources;
    // A notice can make another source leave: the copy keeps the loop valid, and the search skips
    // a source that is no longer listed.
    for (TDataSource* source : sources)
        if (std::find(FDataSources.begin(), FDataSources.end(), source) != FDataSources.end())
            source->DataEvent(Event, Info);
}

void TDataSet::DisableControls()
{
    // Only the outermost call notes the state; EnableControls compares against it to decide
    // whether links must hear of a change.
    if (FDisableCount == 0)
        FDisableState = FState;
    ++FDisableCount;
}

namespace {

TDataSet::TLaterCall& LaterCall()
{
    static TDataSet::TLaterCall later;
    return later;
}

} // namespace

void TDataSet::SetLaterCall(TLaterCall Later)
{
    LaterCall() = std::move(Later);
}

void TDataSet::BeginMoveBurst()
{
    const TLaterCall& later = LaterCall();
    if (!later)
        return;
    FMoveBurst = true;
    // The call may run after the data set is gone, so it holds only a weak token and does nothing
    // once that has expired.
    later([token = std::weak_ptr<TDataSet*>(FLaterToken)] {
        if (const auto alive = token.lock())
            (*alive)->TellHeldMoves();
    });
}

void TDataSet::TellHeldMoves()
{
    FMoveBurst = false;
    if (!FMovesHeld)
        return;
    FMovesHeld = false;
    // Disabled meanwhile, EnableControls tells them; closed, there is nothing to tell.
    if (ControlsDisabled() || FState == dsInactive)
        return;
    // SyncLinkWindows returns at once unless the windows are marked stale.
    FLinkWindowsStale = true;
    SyncLinkWindows();
    DataEvent(deDataSetChange, 0);
}

void TDataSet::EnableControls()
{
    if (FDisableCount == 0)
        return;
    if (--FDisableCount > 0)
        return;
    // The change notice below covers the moves held too.
    FMovesHeld = false;
    // Windows are put right before any notice goes out, because controls read their rows while
    // handling it.
    FLinkWindowsStale = true;
    SyncLinkWindows();
    if (FDisableState != FState)
        DataEvent(deUpdateState, 0);
    if (FState != dsInactive)
        DataEvent(deDataSetChange, 0);
}

void TDataSet::ClampWindow(TDataLink& Link) const
{
    ClampWindow(Link, RowCount());
}

void TDataSet::ClampWindow(TDataLink& Link, long long Rows) const
{
    const long long rows = Rows;
    long long count = Link.FBufferCount;
    if (rows == 0 || FCurRow < 0) {
        Link.FFirst = 0;
        return;
    }
    // The window must contain the current row and stay full where the records allow. With 5 lines
    // and 100 rows, current row 20 permits first rows 16 to 20, so a first row of 10 becomes 16;
    // current row 98 permits 94 to 95. FCurRow must be below the row count, or lo could exceed hi,
    // which std::clamp does not accept.
    long long lo = std::max<long long>(0, FCurRow - count + 1);
    long long hi = std::min<long long>(FCurRow, std::max<long long>(0, rows - count));
    Link.FFirst = std::clamp(Link.FFirst, lo, hi);
}

void TDataSet::InitLinkWindow(TDataLink& Link)
{
    // Starts with the current row on top; near the end the clamp moves the window up to fill it.
    Link.FFirst = std::max<long long>(FCurRow, 0);
    ClampWindow(Link);
}

void TDataSet::SyncLinkWindows() const
{
    if (!FLinkWindowsStale)
        return;
    FLinkWindowsStale = false;
    const long long rows = RowCount();
    for (TDataSource* source : FDataSources)
        for (TDataLink* link : source->FDataLinks)
            ClampWindow(*link, rows);
}

void TDataSet::LinkBufferCountChanged(TDataLink& Link)
{
    SyncLinkWindows();
    ClampWindow(Link);
}

int TDataSet::LinkActiveRecord(const TDataLink& Link) const
{
    SyncLinkWindows();
    return static_cast<int>(FActiveRow < 0 ? 0 : FActiveRow - Link.FFirst);
}

int TDataSet::LinkRecordCount(const TDataLink& Link) const
{
    SyncLinkWindows();
    long long n = std::min<long long>(Link.FBufferCount, RowCount() - Link.FFirst);
    return static_cast<int>(std::max<long long>(0, n));
}

TBookmark TDataSet::LinkBookmark(const TDataLink& Link, int Row) const
{
    SyncLinkWindows();
    const int count = LinkRecordCount(Link);
    if (Row < 0 || Row >= count)
        DatabaseError(u"Record " + IntToStr(Row) + u" is outside the link's window of " + IntToStr(count) + u" records");
    // As GetBookmark answers with the active record on that row.
    const long long pos = RowToRecord(Link.FFirst + Row);
    // A row without a stored record, such as one being inserted, has a negative position and gets
    // an empty bookmark.
    return pos < 0 ? TBookmark{} : StoredBookmark(pos);
}

void TDataSet::SetLinkActiveRecord(const TDataLink& Link, int Row)
{
    // Painting moves to each row of a window it has just read: nothing to catch up on.
    if (!FLinkWindowsStale && Row >= 0 && Row < Link.FBufferCount && Link.FFirst + Row < RowCount()) {
        FActiveRow = Link.FFirst + Row;
        return;
    }
    SyncLinkWindows();
    int count = LinkRecordCount(Link);
    // In an empty window row 0 is still accepted and means no active record, so a control may set
    // 0 without checking first.
    if (count == 0 && Row == 0) {
        FActiveRow = -1;
        return;
    }
    if (Row < 0 || Row >= count)
        DatabaseError(u"Active record " + IntToStr(Row) + u" is outside the link's window of " + IntToStr(count) +
                      u" records");
    FActiveRow = Link.FFirst + Row;
}

void TDataSet::ScrollLinks()
{
    SyncLinkWindows();
    const long long rows = RowCount();
    for (TDataSource* source : FDataSources)
        for (TDataLink* link : source->FDataLinks) {
            const long long before = link->FFirst;
            ClampWindow(*link, rows);
            // Tells how far the window had to move to keep the current row in it. With 5 lines
            // from row 16, going to row 23 moves the first row to 19 and gives 3; a move inside
            // the window gives 0.
            link->FScrolled = link->FFirst - before;
        }
    DataEvent(deDataSetScroll, 0);
}

void TDataSet::RepositionShownLinks(long long NewRow)
{
    // Must come before FCurRow changes, since the line each link keeps is measured from the old
    // current row.
    SyncLinkWindows();
    const long long before = FCurRow;
    FCurRow = NewRow;
    FActiveRow = NewRow;
    FCalcRow = -2;
    const long long rows = RowCount();
    // Each link keeps the current record on the line where it was, as far as the records allow.
    for (TDataSource* source : FDataSources)
        for (TDataLink* link : source->FDataLinks) {
            const long long line = before < 0 ? 0 : std::max<long long>(0, before - link->FFirst);
            link->FFirst = std::max<long long>(NewRow, 0) - line;
            ClampWindow(*link, rows);
        }
}

void TDataSet::Refresh()
{
    CheckActive();
    // Pending changes are settled before the engine rereads or sorts its records, while row
    // numbers still mean the same records.
    CheckBrowseMode();
    InternalRefresh();
    RecordsDropped();
    long long n = EngineRecordCount();
    // Keeps the row number, not the record: row 9 of a data set now 6 records long becomes row 5.
    // A caller that wants the same record takes a bookmark first, as SetIndexFieldNames does.
    RepositionLinks(n == 0 ? -1 : std::min(std::max<long long>(FCurRow, 0), n - 1));
    if (n == 0)
        FBOF = FEOF = true;
    DataEvent(deDataSetChange, 0);
}
