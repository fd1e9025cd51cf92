#include "TBookmarkList.h"

#include "Exceptions.h"
#include "ScopeGuard.h"
#include "TCustomDBGrid.h"
#include "TDataSet.h"
#include "TGridDataLink.h"

#include <vector>

TBookmarkList::TBookmarkList(TCustomDBGrid* AGrid) : FGrid(AGrid) {}

TDataSet* TBookmarkList::DataSet() const
{
    TGridDataLink* link = FGrid->DataLink();
    return link && link->Active() ? link->DataSet() : nullptr;
}

TBookmarkListStore::TCompare TBookmarkList::Comparer(TDataSet* Set) const
{
    return [Set](const TBookmark& A, const TBookmark& B) { return Set->CompareBookmarks(A, B); };
}

void TBookmarkList::Clear()
{
    if (FList.Empty())
        return;
    FList.Clear();
    Forget();
    FGrid->Invalidate();
}

bool TBookmarkList::Find(const TBookmark& Item, int& Index) const
{
    if (FCacheValid && FCacheBookmark == Item) {
        Index = FCacheIndex;
        return FCacheFound;
    }
    TDataSet* set = DataSet();
    if (!set || FList.Empty()) {
        Index = 0;
        return false;
    }
    const bool found = FList.Find(Item, Index, Comparer(set));
    FCacheBookmark = Item;
    FCacheIndex = Index;
    FCacheFound = found;
    FCacheValid = true;
    return found;
}

int TBookmarkList::IndexOf(const TBookmark& Item) const
{
    int index = -1;
    return Find(Item, index) ? index : -1;
}

bool TBookmarkList::CurrentRowSelected() const
{
    TDataSet* set = DataSet();
    if (!set || FList.Empty() || set->IsEmpty())
        return false;
    int index = 0;
    return Find(set->GetBookmark(), index);
}

void TBookmarkList::SetCurrentRowSelected(bool Value)
{
    TDataSet* set = DataSet();
    // A record being inserted has no bookmark yet; an empty data set has no current record.
    if (!set || set->IsEmpty() || set->State() == dsInsert)
        return;
    const TBookmark current = set->GetBookmark();
    int index = 0;
    if (Find(current, index) == Value)
        return;
    if (Value)
        FList.Insert(index, current);
    else
        FList.Erase(index);
    Forget();
    FGrid->InvalidateCurrentRow();
}

void TBookmarkList::Delete()
{
    TDataSet* set = DataSet();
    if (!set || FList.Empty())
        return;
    set->DisableControls();
    TScopeGuard restore([&] {
        Forget();
        set->EnableControls();
        FGrid->Invalidate();
    });
    for (int i = FList.Count() - 1; i >= 0; --i) {
        // A record deleted elsewhere is gone already: its bookmark only leaves the list.
        if (set->BookmarkValid(FList.At(i))) {
            set->GotoBookmark(FList.At(i));
            set->Delete();
        }
        FList.Erase(i);
        Forget();
    }
}

bool TBookmarkList::Refresh()
{
    TDataSet* set = DataSet();
    if (!set || FList.Empty())
        return false;
    bool dropped = false;
    for (int i = FList.Count() - 1; i >= 0; --i) {
        if (!set->BookmarkValid(FList.At(i))) {
            FList.Erase(i);
            dropped = true;
        }
    }
    if (dropped) {
        Forget();
        FGrid->Invalidate();
    }
    return dropped;
}

void TBookmarkList::LinkActive(bool Value)
{
    Clear();
    TDataSet* set = Value ? DataSet() : nullptr;
    FRecordCount = set ? set->RecordCount() : -1;
}

void TBookmarkList::DataChanged()
{
    TDataSet* set = DataSet();
    if (!set)
        return;
    const long long count = set->RecordCount();
    const bool recordsWent = count < FRecordCount;
    FRecordCount = count;
    if (!recordsWent || FList.Empty())
        return;
    std::vector<TBookmark> gone;
    for (int i = FList.Count() - 1; i >= 0; --i) {
        if (!set->BookmarkValid(FList.At(i))) {
            gone.push_back(FList.At(i));
            FList.Erase(i);
        }
    }
    if (gone.empty())
        return;
    Forget();
    const auto compare = Comparer(set);
    for (const TBookmark& item : gone) {
        int index = 0;
        FList.Find(item, index, compare);
        FList.Insert(index, item);
    }
}

void TBookmarkList::CheckInvariants() const
{
    // Every place below Count holds a bookmark.
    TICKROW_ASSERT(FList.Empty() == (FList.Count() == 0));
    for (int i = 0; i < FList.Count(); ++i)
        TICKROW_ASSERT(!FList.At(i).IsEmpty());
    // Without an active link there is no record order to hold the entries to.
    TDataSet* set = DataSet();
    if (!set)
        return;
    for (int i = 1; i < FList.Count(); ++i)
        TICKROW_ASSERT(set->CompareBookmarks(FList.At(i - 1), FList.At(i)) < 0);
}
