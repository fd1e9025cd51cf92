// The in-memory engine's second order: IndexFieldNames. The engine's positions are the
// index's while it is in use; the store keeps its key order underneath, and every post or
// delete tells the index where the record went.

#include "TClientDataSet.h"

#include "IndexFieldNames.h"
#include "SysUtils.h"
#include "TRecordIndex.h"
#include "TRecordStore.h"

std::vector<TRecordIndexField> TClientDataSet::IndexFields(const String& Names) const
{
    std::vector<TRecordIndexField> fields;
    for (const TIndexFieldName& named : SplitIndexFieldNames(Names)) {
        const int field = FFieldDefs.IndexOf(named.Name);
        if (field < 0)
            DatabaseError(u"IndexFieldNames names no field: '" + named.Name + u"'");
        fields.push_back({field, named.Descending});
    }
    return fields;
}

std::unique_ptr<TRecordIndex> TClientDataSet::MakeIndex(const String& Names) const
{
    std::vector<TRecordIndexField> fields = IndexFields(Names);
    if (fields.empty() || !FStore)
        return nullptr;
    return std::make_unique<TRecordIndex>(*FStore, std::move(fields));
}

void TClientDataSet::UseIndex(std::unique_ptr<TRecordIndex> Index)
{
    FIndex = std::move(Index);
    // Loops read the store in place only while its order is the one shown, and only when
    // no derived class answers one of the engine's reads its own way.
    SetOpenStore(!FIndex && KeepsEngineReads() ? FStore.get() : nullptr);
}

void TClientDataSet::SetIndexFieldNames(const String& Value)
{
    if (!Active()) {
        // Checked against the field definitions when there are some, used at the next open.
        if (FFieldDefs.Count() > 0)
            (void)IndexFields(Value);
        FIndexFieldNames = Value;
        return;
    }
    CheckBrowseMode();
    (void)IndexFields(Value);   // a name of no field is refused before anything changes
    const TBookmark current = GetBookmark();
    FIndexFieldNames = Value;
    Refresh();   // sorts (InternalRefresh)
    if (current)
        GotoBookmark(current);
}

long long TClientDataSet::StorePos(long long Pos) const
{
    return FIndex ? FStore->PositionOf(FIndex->At(Pos)) : Pos;
}
