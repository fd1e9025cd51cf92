#include "TBookmarkList.h"

#include "Exceptions.h"
#include "ScopeGuard.h"
#include "TCustomDBGrid.h"
#include "TDataSet.h"
#include "TGridDataLink.h"

#include <algorithm>
#include <vector>

TBookmarkList::TBookmarkList(TCustomDBGrid* AGrid)
    : FGrid(AGrid), FOrderOf([this](const TBookmark& B) { return DataSet()->BookmarkOrder(B).Key; })
{
}

TDataSet* TBookmarkList::DataSet() const
{
    TGridDataLink* link = FGrid->DataLink();
    return link && link->Active() ? link->DataSet() : nullptr;
}

int TBookmarkList::Count() const
{
    DropDeleted(DataSet());
    return FList.Count();
}

inline bool TBookmarkList::DropDeleted(TDataSet* Set) const
{
    // Asked on every lookup and toggle: the usual answer, nothing moved, costs two reads.
    if (!Set || (Set->DeletionCount() == FDeletionsSeen && Set->OrderGeneration() == FOrderSeen))
        return false;
    return Recheck(Set);
}

bool TBookmarkList::Recheck(TDataSet* Set) const
{
    bool dropped = false;
    if (Set->DeletionCount() != FDeletionsSeen) {
        FDeletionsSeen = Set->DeletionCount();
        dropped = DropInvalid(Set);
    }
    // The entries are in record order; when records moved, they are sorted again.
    if (Set->OrderGeneration() != FOrderSeen) {
        FOrderSeen = Set->OrderGeneration();
        if (Set->HasOrderLabels()) {
            FList.Reorder(FOrderOf);
            Forget();
        }
    }
    return dropped;
}

bool TBookmarkList::DropInvalid(TDataSet* Set) const
{
    if (FList.Empty() || FList.RemoveIf([Set](const TBookmark& B) { return !Set->BookmarkValid(B); }) == 0)
        return false;
    Forget();
    Changed(TBookmarkListChange::Reset);
    return true;
}

void TBookmarkList::Changed(TBookmarkListChange Change, const TBookmark& Item) const
{
    // The list is a view of the data set's records (hence the const prunes); its listeners
    // hear of every change to it.
    if (OnChange)
        OnChange(const_cast<TBookmarkList&>(*this), Change, Item);
    FChanges.Notify(Change, Item);
}

void TBookmarkList::Clear()
{
    if (FList.Empty())
        return;
    // Only the visible rows of listed records look different afterwards.
    const std::vector<int> rows = ListedRows();
    FList.Clear();
    Forget();
    if (rows.size() == 1 && rows[0] < 0) {
        FGrid->Invalidate();
    } else {
        for (int row : rows)
            FGrid->InvalidateRow(row);
    }
    Changed(TBookmarkListChange::Reset);
}

std::vector<int> TBookmarkList::ListedRows() const
{
    TDataSet* set = DataSet();
    if (!set || set->ControlsDisabled() || !FGrid->HandleAllocated())
        return {-1};
    TGridDataLink* link = FGrid->DataLink();
    const int active = link->ActiveRecord();
    TScopeGuard restore([&] { link->SetActiveRecord(active); });
    const int first = FGrid->Options().Contains(dgTitles) ? 1 : 0;
    std::vector<int> rows;
    try {
        for (int i = 0; i < link->RecordCount(); ++i) {
            link->SetActiveRecord(i);
            int index = 0;
            if (Find(set->GetBookmark(), index))
                rows.push_back(first + i);
        }
    } catch (const std::exception&) {
        // An engine that refuses a bookmark here must not stop the list from emptying.
        return {-1};
    }
    return rows;
}

bool TBookmarkList::Find(const TBookmark& Item, int& Index) const
{
    TDataSet* set = DataSet();
    DropDeleted(set);
    if (FCacheValid && FCacheBookmark == Item) {
        Index = FCacheIndex;
        return FCacheFound;
    }
    // Painting asks for one row after another: most answers are the entry after the last one.
    if (set && FList.FindNear(Item, Index)) {
        Remember(Item, Index, true);
        return true;
    }
    return Search(set, Item, Index);
}

bool TBookmarkList::Search(TDataSet* Set, const TBookmark& Item, int& Index) const
{
    if (!Set || FList.Empty()) {
        Index = 0;
        return false;
    }
    bool found = false;
    if (Set->HasOrderLabels()) {
        // Entries are all live records whose order labels the data set reads without a search:
        // a search compares numbers, with the order of Item read once.
        if (const TDataSet::TBookmarkOrder item = Set->BookmarkOrder(Item); item.Rank == 2)
            found = FList.FindOrder(item.Key, Index, FOrderOf);
        else
            Index = 0;   // no record: it would sort before every live one
    } else {
        found = FList.Find(Item, Index, [Set](const TBookmark& A, const TBookmark& B) { return Set->CompareBookmarks(A, B); });
    }
    Remember(Item, Index, found);
    return found;
}

void TBookmarkList::Remember(const TBookmark& Item, int Index, bool Found) const
{
    FCacheBookmark = Item;
    FCacheIndex = Index;
    FCacheFound = Found;
    FCacheValid = true;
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

void TBookmarkList::ToggleCurrentRow()
{
    TDataSet* set = DataSet();
    if (set && set->State() != dsInsert && !set->IsEmpty() && set->GetBookmark().IsEmpty())
        if (const String why = set->NoBookmarkReason(); !why.empty())
            throw EDatabaseError(why);
    SetCurrentRowSelected(!CurrentRowSelected());
}

void TBookmarkList::SetCurrentRowSelected(bool Value)
{
    TDataSet* set = DataSet();
    // A record being inserted has no bookmark yet; an empty data set has no current record.
    if (!set || set->State() == dsInsert)
        return;
    const TBookmark current = set->GetBookmark();
    if (current.IsEmpty())
        return;
    if (Value) {
        // A walk over the records in order: while no record came, went or moved since the
        // last append, every entry sorts at or before the record then appended (later entries
        // went in before the last one), so a record with a greater number is not listed yet
        // and goes at the end.
        const long long recNo = set->RecNo();
        if (FTailSet == set && FTailChanges == set->RecordChanges() && recNo > FTailRecNo) {
            FList.Append(current);
            FTailRecNo = recNo;
            Selected(set, true, current);
            return;
        }
        Select(set, current, recNo);
    } else {
        Deselect(set, current);
    }
}

void TBookmarkList::Select(TDataSet* Set, const TBookmark& Current, long long RecNo)
{
    DropDeleted(Set);
    int index = FList.Count();
    // Any other record that sorts after the last entry goes at the end without a search.
    if (!Set->HasOrderLabels()) {
        if (Find(Current, index))
            return;
        FList.Insert(index, Current);
    } else if (const long long order = Set->BookmarkOrder(Current).Key; FList.Empty() || order > FList.LastOrder(FOrderOf)) {
        FList.Append(Current, order);
    } else {
        if (Find(Current, index))
            return;
        FList.Insert(index, Current, order);
    }
    if (index == FList.Count() - 1) {
        FTailSet = Set;
        FTailRecNo = RecNo;
        FTailChanges = Set->RecordChanges();
    }
    Selected(Set, true, Current);
}

void TBookmarkList::Deselect(TDataSet* Set, const TBookmark& Current)
{
    DropDeleted(Set);
    int index = 0;
    if (!Find(Current, index))
        return;
    FList.Erase(index);
    Selected(Set, false, Current);
}

inline void TBookmarkList::Selected(TDataSet* Set, bool Value, const TBookmark& Current)
{
    Forget();
    // With the controls disabled the grid repaints once when they are enabled again.
    if (!Set->ControlsDisabled())
        FGrid->InvalidateCurrentRow();
    Changed(Value ? TBookmarkListChange::Added : TBookmarkListChange::Removed, Current);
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
    // Those deleted before a failure have left the list too, so the listener hears either way.
    try {
        while (!FList.Empty()) {
            const TBookmark item = FList.Last();
            // A record deleted elsewhere is gone already: its bookmark only leaves the list.
            if (set->BookmarkValid(item)) {
                set->GotoBookmark(item);
                set->Delete();
            }
            // An event handler that asked for the count has let the list drop it already.
            if (!FList.Empty() && FList.Last() == item)
                FList.Erase(FList.Count() - 1);
            Forget();
        }
    } catch (...) {
        Forget();
        Changed(TBookmarkListChange::Reset);
        throw;
    }
    Forget();
    Changed(TBookmarkListChange::Reset);
}

bool TBookmarkList::Refresh()
{
    TDataSet* set = DataSet();
    if (!set || FList.Empty())
        return false;
    FDeletionsSeen = set->DeletionCount();
    const bool dropped = DropInvalid(set);
    if (dropped)
        FGrid->Invalidate();
    return dropped;
}

void TBookmarkList::LinkActive(bool Value)
{
    // Another data set, or the same one read afresh: its record numbers start over.
    FTailSet = nullptr;
    Forget();
    // Closing keeps the ticks: the same data opened again takes them back.
    if (!Value)
        return;
    TDataSet* set = DataSet();
    FDeletionsSeen = set ? set->DeletionCount() : 0;
    FOrderSeen = set ? set->OrderGeneration() : 0;
    if (!set || set != FListedSet || set->BookmarkScope() != FListedScope) {
        Clear();
    } else if (!FList.Empty()) {
        // The same records, perhaps fewer of them and in another order.
        SortAgain(set);
        if (DropInvalid(set))
            FGrid->Invalidate();
    }
    FListedSet = set;
    FListedScope = set ? set->BookmarkScope() : 0;
}

void TBookmarkList::SortAgain(TDataSet* Set)
{
    if (Set->HasOrderLabels()) {
        FList.Reorder(FOrderOf);
        return;
    }
    std::vector<TBookmark> items;
    items.reserve(static_cast<std::size_t>(FList.Count()));
    for (int i = 0; i < FList.Count(); ++i)
        items.push_back(FList.At(i));
    const auto before = [Set](const TBookmark& A, const TBookmark& B) { return Set->CompareBookmarks(A, B) < 0; };
    if (std::is_sorted(items.begin(), items.end(), before))
        return;
    std::sort(items.begin(), items.end(), before);
    FList.Clear();
    for (const TBookmark& item : items)
        FList.Append(item);
}

void TBookmarkList::DataChanged()
{
    if (DropDeleted(DataSet()))
        FGrid->Invalidate();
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
