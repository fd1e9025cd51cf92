#pragma once
// A grid's selected-record list (SelectedRows): the bookmarks of the selected records, without
// duplicates, in the data set's record order. Lookups are binary searches that remember the
// last answer, because painting asks the same question once per visible row and again at once.

#include "TBookmarkListStore.h"
#include "TObject.h"

class TCustomDBGrid;
class TDataSet;

class TBookmarkList : public TObject {
public:
    explicit TBookmarkList(TCustomDBGrid* AGrid);

    int Count() const { return FList.Count(); }
    // EListError outside 0 .. Count - 1.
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

    // The grid's notice that its link went active or inactive, or changed its data source.
    void LinkActive(bool Value);
    // The grid's notice that the data set changed. A deleted record's bookmark sorts before the
    // live ones, no longer where it stood: after records went, such bookmarks move to their
    // sorted place (they stay listed until Refresh).
    void DataChanged();

private:
    TDataSet* DataSet() const;
    TBookmarkListStore::TCompare Comparer(TDataSet* Set) const;
    void Forget() const { FCacheValid = false; }

    TCustomDBGrid* FGrid;
    TBookmarkListStore FList;
    // The last lookup, valid until the list changes.
    mutable TBookmark FCacheBookmark;
    mutable int FCacheIndex = 0;
    mutable bool FCacheFound = false;
    mutable bool FCacheValid = false;
    // Records the data set had at the last notice; -1 before the first.
    long long FRecordCount = -1;
};
