/*
 * Stores strings with their objects in one vector and brackets each edit with Changing and
 * Changed, which raise the events unless an update is open. In a sorted list AddObject takes the
 * position from Find, and edits that name a position for a string are refused. CompareStrings is
 * the single ordering behind Sort, Find and IndexOf, so a change to it calls for a new sort.
 */
#include "TStrings.h"

#include "Exceptions.h"
#include "ScopeGuard.h"
#include "SysUtils.h"

#include <algorithm>

TStringList::~TStringList()
{
    // Handlers go first, so an object's destructor that touches the list raises no event on a list
    // being destroyed.
    OnChange = nullptr;
    OnChanging = nullptr;
    if (FOwnsObjects)
        for (auto& item : FList)
            delete item.Object;
}

String TStringList::Strings(int Index) const
{
    CheckListIndex(Index, Count());
    return FList[static_cast<std::size_t>(Index)].S;
}

void TStringList::SetStrings(int Index, const String& S)
{
    if (FSorted)
        throw EListError(u"Operation not allowed on sorted list: setting string " + IntToStr(Index));
    CheckListIndex(Index, Count());
    Changing();
    FList[static_cast<std::size_t>(Index)].S = S;
    Changed();
}

TObject* TStringList::Objects(int Index) const
{
    CheckListIndex(Index, Count());
    return FList[static_cast<std::size_t>(Index)].Object;
}

void TStringList::SetObjects(int Index, TObject* AObject)
{
    CheckListIndex(Index, Count());
    auto& item = FList[static_cast<std::size_t>(Index)];
    // Without this exit an owning list would delete the very object it is about to store.
    if (item.Object == AObject)
        return;
    Changing();
    FreeObject(item.Object);
    item.Object = AObject;
    Changed();
}

int TStringList::Add(const String& S)
{
    return AddObject(S, nullptr);
}

int TStringList::AddObject(const String& S, TObject* AObject)
{
    // An unsorted list appends and never looks at Duplicates; in a sorted one Find replaces this
    // index with the insertion point.
    int index = Count();
    if (FSorted) {
        if (Find(S, index)) {
            switch (FDuplicates) {
            // The existing entry keeps its own object; AObject is neither stored nor freed.
            case dupIgnore: return index;
            case dupError: throw EListError(u"String list does not allow duplicates: '" + S + u"'");
            case dupAccept: break;
            }
        }
    }
    InsertItem(index, S, AObject);
    return index;
}

void TStringList::Insert(int Index, const String& S)
{
    InsertObject(Index, S, nullptr);
}

void TStringList::InsertObject(int Index, const String& S, TObject* AObject)
{
    if (FSorted)
        throw EListError(u"Operation not allowed on sorted list: inserting '" + S + u"'");
    // Count() itself is allowed and appends.
    if (Index < 0 || Index > Count())
        throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
    InsertItem(Index, S, AObject);
}

void TStringList::InsertItem(int Index, const String& S, TObject* AObject)
{
    Changing();
    FList.insert(FList.begin() + Index, TItem{S, AObject});
    Changed();
}

void TStringList::Delete(int Index)
{
    CheckListIndex(Index, Count());
    Changing();
    TObject* object = FList[static_cast<std::size_t>(Index)].Object;
    FList.erase(FList.begin() + Index);
    // Freed after the erase, so the object's destructor no longer finds it in the list.
    FreeObject(object);
    Changed();
}

void TStringList::Clear()
{
    if (FList.empty())
        return;
    Changing();
    std::vector<TItem> old;
    // The swap empties the list before any object is freed, so destructors see an empty list, not
    // dangling pointers.
    old.swap(FList);
    for (auto& item : old)
        FreeObject(item.Object);
    Changed();
}

void TStringList::Exchange(int Index1, int Index2)
{
    if (FSorted)
        throw EListError(u"Operation not allowed on sorted list: exchanging " + IntToStr(Index1) + u" and " + IntToStr(Index2));
    CheckListIndex(Index1, Count());
    CheckListIndex(Index2, Count());
    Changing();
    std::swap(FList[static_cast<std::size_t>(Index1)], FList[static_cast<std::size_t>(Index2)]);
    Changed();
}

void TStringList::Move(int CurIndex, int NewIndex)
{
    if (FSorted)
        throw EListError(u"Operation not allowed on sorted list: moving " + IntToStr(CurIndex) + u" to " + IntToStr(NewIndex));
    CheckListIndex(CurIndex, Count());
    CheckListIndex(NewIndex, Count());
    if (CurIndex == NewIndex)
        return;
    Changing();
    TItem item = std::move(FList[static_cast<std::size_t>(CurIndex)]);
    FList.erase(FList.begin() + CurIndex);
    // NewIndex counts in the shortened list and so is the final position: moving 1 to 3 in [a, b,
    // c, d] gives [a, c, d], then [a, c, d, b].
    FList.insert(FList.begin() + NewIndex, std::move(item));
    Changed();
}

int TStringList::IndexOf(const String& S) const
{
    if (FSorted) {
        int index = 0;
        return Find(S, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(FList[static_cast<std::size_t>(i)].S, S) == 0)
            return i;
    return -1;
}

bool TStringList::Find(const String& S, int& Index) const
{
    // Lower bound; with duplicates accepted, the first equal one.
    int lo = 0, hi = Count() - 1;
    // A match does not end the search; it goes on to the left. For b in [a, b, b, c], mid 1
    // matches and hi becomes 0, then mid 0 is smaller and lo becomes 1, the first b. The result
    // means something only if the list is in CompareStrings order.
    bool found = false;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const int c = CompareStrings(FList[static_cast<std::size_t>(mid)].S, S);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0)
                found = true;
        }
    }
    Index = lo;
    return found;
}

void TStringList::Sort()
{
    Changing();
    // The stable sort keeps strings that compare equal in their present order.
    std::stable_sort(FList.begin(), FList.end(), [this](const TItem& a, const TItem& b) { return CompareStrings(a.S, b.S) < 0; });
    Changed();
}

void TStringList::SetSorted(bool Value)
{
    if (FSorted == Value)
        return;
    // Sorting comes before the flag, so OnChange fires while Sorted() is still false. Duplicates
    // already in the list stay, whatever Duplicates says.
    if (Value)
        Sort();
    FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value)
{
    if (FCaseSensitive == Value)
        return;
    FCaseSensitive = Value;
    // The old order may not fit the new comparison, and Find would then miss entries.
    if (FSorted)
        Sort();
}

int TStringList::CompareStrings(const String& A, const String& B) const
{
    return FCaseSensitive ? AnsiCompareStr(A, B) : AnsiCompareText(A, B);
}

void TStringList::SetUpdateState(bool Updating)
{
    // BeginUpdate calls this before raising the count and EndUpdate after lowering it, so both
    // calls pass the zero test and a whole update raises one OnChanging and one OnChange.
    if (Updating)
        Changing();
    else
        Changed();
}

void TStringList::Changing()
{
    if (UpdateCount() == 0 && OnChanging)
        OnChanging(this);
}

void TStringList::Changed()
{
    if (UpdateCount() == 0 && OnChange)
        OnChange(this);
}

void TStringList::FreeObject(TObject* AObject)
{
    if (FOwnsObjects)
        delete AObject;
}
