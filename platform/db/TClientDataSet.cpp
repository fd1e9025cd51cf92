#include "TClientDataSet.h"

#include "FileContent.h"

#include "DataPacket.h"
#include "Exceptions.h"
#include "StrCat.h"
#include "SysUtils.h"
#include "TRecordIndex.h"
#include "TRecordStore.h"

#include <cassert>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <sstream>

namespace {

// Builds a new store from stored content; the data set adopts it only when all of it read.
class TStoreBuilder : public TDataPacketSink {
public:
    // Must run before the first Record, which appends to the store made here. A key of -1 means
    // the records have no index field.
    void Header(const TDataPacketHeader& H) override
    {
        Head = H;
        int key = H.DefaultOrder.empty() ? -1 : H.FieldDefs.IndexOf(H.DefaultOrder);
        Store = std::make_unique<TRecordStore>(H.FieldDefs, key, !H.PrimaryKey.empty(), H.LCID);
    }
    void Record(std::vector<TFieldValue>& Values) override { Store->AppendInOrder(Values); }

    TDataPacketHeader Head;
    std::unique_ptr<TRecordStore> Store;
};

} // namespace

TClientDataSet::TClientDataSet(TComponent* AOwner) : TDataSet(AOwner) {}

TClientDataSet::~TClientDataSet()
{
    // Close while the engine is still here; the base class lets go of links and fields.
    if (Active()) {
        // The handlers are dropped first, so that closing does not call out to them with a data
        // set that is being destroyed.
        BeforeClose = nullptr;
        AfterClose = nullptr;
        Close();
    }
}

const TFieldDefs& TClientDataSet::FieldDefs() const
{
    return FFieldDefs;
}

// Closing alone does not unlock the properties: the store was built with them and still exists.
// SetData with empty content removes it and so makes them changeable again, though it also resets
// them and the field definitions.
void TClientDataSet::CheckInactive(const char16_t* What) const
{
    if (Active())
        DatabaseError(String(What) + u" cannot change while the dataset is open");
    if (FStore)
        DatabaseError(String(What) + u" cannot change once the table exists");
}

void TClientDataSet::SetDefaultOrder(const String& FieldName)
{
    // Setting the value already held is accepted even while the data set is open.
    if (FieldName == FDefaultOrder)
        return;
    CheckInactive(u"DEFAULT_ORDER");
    FDefaultOrder = FieldName;
}

void TClientDataSet::SetPrimaryKey(const String& FieldName)
{
    if (FieldName == FPrimaryKey)
        return;
    CheckInactive(u"PRIMARY_KEY");
    FPrimaryKey = FieldName;
}

void TClientDataSet::SetLCID(int Value)
{
    if (Value == FLCID)
        return;
    CheckInactive(u"LCID");
    if (Value < 1)
        DatabaseError(u"LCID " + IntToStr(Value) + u" is not a locale");
    FLCID = Value;
}

bool TClientDataSet::HasData() const
{
    return FStore != nullptr;
}

void TClientDataSet::CreateDataSet()
{
    if (Active())
        Close();
    if (FFieldDefs.Count() == 0)
        DatabaseError(u"CreateDataSet needs field definitions");
    int key = -1;
    if (!FDefaultOrder.empty()) {
        key = FFieldDefs.IndexOf(FDefaultOrder);
        if (key < 0)
            DatabaseError(u"DEFAULT_ORDER names no field: '" + FDefaultOrder + u"'");
    }
    if (!FPrimaryKey.empty() && !SameText(FPrimaryKey, FDefaultOrder))
        DatabaseError(u"PRIMARY_KEY must name the DEFAULT_ORDER field");
    FStore = std::make_unique<TRecordStore>(FFieldDefs, key, !FPrimaryKey.empty(), FLCID);
    ++FStoreNumber;
    Open();
}

void TClientDataSet::EmptyDataSet()
{
    CheckActive();
    // Cancel comes first so that a record being edited is abandoned, not posted into a table about
    // to be emptied.
    Cancel();
    CheckBrowseMode();
    FStore->Clear();
    Refresh();
}

void TClientDataSet::SetData(const std::string& Content)
{
    std::unique_ptr<TRecordStore> store;
    TDataPacketHeader head;
    if (!Content.empty()) {
        TStoreBuilder builder;
        ReadDataPacket(Content, builder);
        store = std::move(builder.Store);
        head = std::move(builder.Head);
    }
    // Everything read: now the data set changes.
    bool reopen = Active();
    if (reopen)
        Close();
    FStore = std::move(store);
    ++FStoreNumber;
    FFieldDefs = head.FieldDefs;
    FDefaultOrder = head.DefaultOrder;
    FPrimaryKey = head.PrimaryKey;
    FLCID = head.LCID;
    if (reopen && FStore)
        Open();
}

std::string TClientDataSet::DataAsText() const
{
    if (!FStore)
        return {};
    TDataPacketHeader head;
    // The store's own definitions describe its records; FFieldDefs can be edited through its
    // accessor after the table was made.
    head.FieldDefs = FStore->Defs();
    head.DefaultOrder = FDefaultOrder;
    head.PrimaryKey = FPrimaryKey;
    head.LCID = FLCID;
    head.RecordCount = FStore->Count();
    return WriteDataPacket(head, [&](long long Pos, std::vector<TFieldValue>& Values) { FStore->ReadRecord(Pos, Values); });
}

void TClientDataSet::LoadFromStream(std::istream& Stream)
{
    // Stream buffer iterators copy every byte, whitespace included; formatted reading would skip
    // tabs and line ends.
    std::string content((std::istreambuf_iterator<char>(Stream)), std::istreambuf_iterator<char>());
    if (Stream.bad())
        throw EReadError(u"Stored data could not be read from the stream");
    // Empty content would leave no table: from a stream or a file it is a mistake, not a wish.
    if (content.empty())
        throw EReadError(u"Stored data: the stream is empty");
    SetData(content);
}

void TClientDataSet::LoadFromFile(const String& FileName)
{
    const std::string content = ReadFileContent(FileName);
    if (content.empty())
        throw EReadError(u"Stored data: the file '" + FileName + u"' is empty");
    // The file is read outside this block, so only errors from SetData get the file name put in
    // front here.
    try {
        SetData(content);
    } catch (const EReadError& e) {
        throw EReadError(u"File '" + FileName + u"': " + e.Message());
    }
}

void TClientDataSet::SaveToStream(std::ostream& Stream) const
{
    std::string content = DataAsText();
    Stream.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!Stream)
        throw EWriteError(u"Stored data could not be written to the stream");
}

void TClientDataSet::SaveToFile(const String& FileName) const
{
    // An empty file would be refused on loading: nothing replaces the old one for it.
    if (!FStore)
        throw EWriteError(u"Cannot write file '" + FileName + u"': the data set holds no table");
    ReplaceFileContent(FileName, DataAsText());
}

// --- the engine

namespace {

// The function a call of the virtual member Member on Object reaches. g++ and clang lay out
// classes by the Itanium C++ ABI on Linux: a pointer to a virtual member holds one plus the
// byte offset of its entry in the object's table of virtual functions.
template <class TMember>
const void* VirtualTarget(const TClientDataSet& Object, TMember Member)
{
    struct TMemberPointer {
        std::uintptr_t Ptr;
        std::ptrdiff_t Adj;
    };
    static_assert(sizeof(TMember) == sizeof(TMemberPointer));
    TMemberPointer rep;
    std::memcpy(&rep, &Member, sizeof rep);
    assert((rep.Ptr & 1) == 1 && "a virtual member");
    const char* object = reinterpret_cast<const char*>(&Object) + rep.Adj;
    const char* table = *reinterpret_cast<const char* const*>(object);
    const void* target;
    std::memcpy(&target, table + rep.Ptr - 1, sizeof target);
    return target;
}

} // namespace

bool TClientDataSet::KeepsEngineReads() const
{
    // One plain instance shows where this class's own reads are; it lives as long as the
    // process, so that no data set is destroyed at exit.
    static const TClientDataSet* const plain = new TClientDataSet(nullptr);
    auto same = [this](auto Member) { return VirtualTarget(*this, Member) == VirtualTarget(*plain, Member); };
    return same(&TClientDataSet::EngineRecordCount) && same(&TClientDataSet::EngineValue) &&
           same(&TClientDataSet::EngineNumber) && same(&TClientDataSet::EngineBookmark) &&
           same(&TClientDataSet::EnginePositionOf);
}

void TClientDataSet::InternalOpen()
{
    if (!FStore)
        DatabaseError(u"No table to open: load stored data or call CreateDataSet");
    UseIndex(MakeIndex(FIndexFieldNames));
}

void TClientDataSet::InternalClose()
{
    FIndex.reset();
    SetOpenStore(nullptr);
}

void TClientDataSet::InternalRefresh()
{
    Inherited::InternalRefresh();
    UseIndex(MakeIndex(FIndexFieldNames));
}

long long TClientDataSet::EngineRecordCount() const
{
    return FStore ? FStore->Count() : 0;
}

TFieldValue TClientDataSet::EngineValue(long long Pos, int FieldIndex) const
{
    return FStore->Value(StorePos(Pos), FieldIndex);
}

bool TClientDataSet::EngineNumber(long long Pos, int FieldIndex, double& Value) const
{
    return FStore->Number(StorePos(Pos), FieldIndex, Value);
}

TBookmark TClientDataSet::EngineBookmark(long long Pos) const
{
    return FIndex ? FIndex->At(Pos) : FStore->BookmarkAt(Pos);
}

long long TClientDataSet::EnginePositionOf(const TBookmark& Bookmark) const
{
    if (FIndex)
        return FIndex->PositionOf(Bookmark);
    return FStore ? FStore->PositionOf(Bookmark) : -1;
}

long long TClientDataSet::EngineOrderOf(const TBookmark& Bookmark) const
{
    if (FIndex)
        return FIndex->PositionOf(Bookmark);
    return FStore ? FStore->OrderOf(Bookmark) : -1;
}

std::string TClientDataSet::EngineBookmarkIdentity() const
{
    return StrCat("store ", std::to_string(FStoreNumber));
}

std::uint64_t TClientDataSet::EngineOrderGeneration() const
{
    if (FIndex)
        return FIndex->Generation();
    return FStore ? FStore->OrderGeneration() : 0;
}

long long TClientDataSet::EnginePost(long long Pos, long long InsertAt, const std::vector<TFieldValue>& Values)
{
    long long stored = 0;
    try {
        // A new record takes its place in the index, wherever it was inserted.
        stored = FStore->Post(Pos < 0 ? -1 : StorePos(Pos), FIndex ? FStore->Count() : InsertAt, Values);
    } catch (const EDatabaseError& e) {
        DatabaseError(e.Message());   // the same error, naming this data set
    }
    return FIndex ? FIndex->Placed(stored) : stored;
}

void TClientDataSet::EngineDelete(long long Pos)
{
    if (!FIndex) {
        FStore->Delete(Pos);
        return;
    }
    const TBookmark record = FIndex->At(Pos);
    FStore->Delete(StorePos(Pos));
    FIndex->Removed(record);
}

long long TClientDataSet::EngineFind(const std::vector<int>& FieldIndexes, const std::vector<TFieldValue>& Values,
                                     TLocateOptions Options) const
{
    // A search on the index field alone is a search of the tree.
    // Under an index, only a unique key names the first record of the index's order.
    if (FStore && FStore->KeyField() >= 0 && FieldIndexes.size() == 1 && FieldIndexes[0] == FStore->KeyField() &&
        Options.Empty() && (!FIndex || FStore->UniqueKey())) {
        const long long pos = FStore->FindKey(Values[0]);
        return FIndex && pos >= 0 ? FIndex->PositionOf(FStore->BookmarkAt(pos)) : pos;
    }
    return Inherited::EngineFind(FieldIndexes, Values, Options);
}
