#pragma once
// A grid's selected-record list (SelectedRows): the bookmarks of the selected records, without
// duplicates, in the data set's record order. Lookups are binary searches that remember the
// last answer, because painting asks the same question once per visible row and again at once.
// A record that leaves the data set leaves the list too, however it was deleted: the list
// looks again whenever the data set's DeletionCount has moved since it last looked.

#include "TBookmarkListStore.h"
#include "TNotice.h"
#include "TObject.h"
#include "TickrowExport.h"

#include <functional>
#include <vector>

class TCustomDBGrid;
class TDataSet;

// What OnChange and the change notice report: one bookmark added or removed, or a change of many at once.
enum class TBookmarkListChange { Added, Removed, Reset };

class TICKROW_API TBookmarkList : public TObject {
public:
    explicit TBookmarkList(TCustomDBGrid* AGrid);

    int Count() const;
    // Whether nothing is listed, without looking for deleted records first: a list that
    // answers False may still hold only bookmarks of deleted records, which Count drops.
    bool NothingListed() const { return FList.Empty(); }
    // EListError outside 0 .. Count - 1. Indexes stay as the last Count found them, so a
    // record deleted during a walk over the items shows as a bookmark that leads nowhere.
    TBookmark Items(int Index) const { return FList.At(Index); }

    // Empties the list; the grid repaints when it was not empty.
    void Clear();
    // Whether Item is listed; Index is its place, or the place it would take.
    bool Find(const TBookmark& Item, int& Index) const;
    // Place of Item, or -1.
    int IndexOf(const TBookmark& Item) const;

    // Whether the data set's current record is listed; False while the grid has no active link.
    bool CurrentRowSelected() const;
    // Adds or removes the current record at its sorted place and repaints the current row.
    void SetCurrentRowSelected(bool Value);
    // The user's tick or untick of the current record; EDatabaseError saying why when the
    // data set can give the record no bookmark.
    void ToggleCurrentRow();

    // Deletes every listed record from the data set, from the last entry to the first, and
    // drops the bookmarks of records already gone. When one cannot be deleted, those deleted so
    // far stay deleted, the rest stay listed, and the error goes on to the caller.
    void Delete();
    // Drops the bookmarks that lead to no record; True when any was dropped.
    bool Refresh();

    // Checks what every other call relies on: no empty bookmark, Count agreeing with the
    // entries that Items reaches and, while the grid's link is active, the entries in strictly
    // increasing record order (so none twice). A breach throws std::logic_error
    // (TICKROW_ASSERT); changes nothing, repaints nothing. For tests, after each scripted action.
    void CheckInvariants() const;

    // Bytes held for the bookmarks (for measurements).
    std::size_t Footprint() const { return FList.Footprint(); }

    // Told after each change of the listed records: Added or Removed with the one bookmark
    // (the current record, from SetCurrentRowSelected; so selecting every record tells each
    // one), or Reset with an empty bookmark when many went at once (Clear, Delete, a prune
    // of deleted records, the link going inactive). A listener that keeps figures over the
    // list reads the whole list again on Reset. It may read the list, not change it.
    std::function<void(TBookmarkList& Sender, TBookmarkListChange Change, const TBookmark& Item)> OnChange;

    // The same changes for any number of listeners (a running total, readers' views, checks),
    // told after OnChange. The subscription ends the listening when it goes, so a listener
    // freed with its subscription is never called; it may outlive the list.
    using TChangeNotice = TNotice<TBookmarkListChange, const TBookmark&>;
    [[nodiscard]] TChangeNotice::TSubscription Subscribe(std::function<void(TBookmarkListChange Change, const TBookmark& Item)> Listener)
    {
        return FChanges.Subscribe(std::move(Listener));
    }

    // The grid's notice that its link went active or inactive, or changed its data source.
    // Going inactive keeps the list. Active again on the same data set with the same
    // BookmarkScope (the same table opened again), the list keeps the bookmarks that still
    // lead to a record, with a Reset when any went; on other data it empties (a Reset).
    void LinkActive(bool Value);
    // The grid's notice that the data set changed: the bookmarks of deleted records go.
    void DataChanged();

private:
    TDataSet* DataSet() const;
    void Forget() const { FCacheValid = false; }
    // Find past the entry after the last answer: a search of the store.
    bool Search(TDataSet* Set, const TBookmark& Item, int& Index) const;
    // Keeps a lookup's answer for the same question.
    void Remember(const TBookmark& Item, int Index, bool Found) const;
    // Drops the bookmarks of records that left the data set since the last look, and reads
    // the entries' orders again when records moved; True when any was dropped. The list is a
    // view of the data set's records, hence const.
    bool DropDeleted(TDataSet* Set) const;
    // DropDeleted once the data set has moved on.
    bool Recheck(TDataSet* Set) const;
    // Keeps only the bookmarks that lead to a record; True when any was dropped.
    bool DropInvalid(TDataSet* Set) const;
    void Changed(TBookmarkListChange Change, const TBookmark& Item = {}) const;
    // SetCurrentRowSelected past the walk in record order: Current (record RecNo) at its
    // place unless listed, or out of the list.
    void Select(TDataSet* Set, const TBookmark& Current, long long RecNo);
    void Deselect(TDataSet* Set, const TBookmark& Current);
    // After SetCurrentRowSelected added or removed Current: repaints its row, tells OnChange.
    void Selected(TDataSet* Set, bool Value, const TBookmark& Current);
    // Puts the entries in Set's record order again (an Open may read another order).
    void SortAgain(TDataSet* Set);
    // Grid rows that show listed records; {-1} when the whole grid must be painted again.
    std::vector<int> ListedRows() const;

    TCustomDBGrid* FGrid;
    mutable TBookmarkListStore FList;
    TChangeNotice FChanges;
    // The order of an entry in the linked data set, for the store.
    const TBookmarkListStore::TOrderOf FOrderOf;
    // The last lookup, valid until the list changes.
    mutable TBookmark FCacheBookmark;
    mutable int FCacheIndex = 0;
    mutable bool FCacheFound = false;
    mutable bool FCacheValid = false;
    // The record the last append added, by its number and the data set's RecordChanges then:
    // while those hold, a record with a greater number sorts after every entry.
    TDataSet* FTailSet = nullptr;
    long long FTailRecNo = 0;
    std::uint64_t FTailChanges = 0;
    // The data set and its BookmarkScope that the entries belong to; only compared, never
    // used, as the data set may be gone by the time the link is active again.
    const TDataSet* FListedSet = nullptr;
    std::uint64_t FListedScope = 0;
    // The data set's DeletionCount when the list last looked for deleted records.
    mutable std::uint64_t FDeletionsSeen = 0;
    // The data set's OrderGeneration when the entries' orders were last read.
    mutable std::uint64_t FOrderSeen = 0;
};
