// Notices: Add and Insert announce cnAdded once the item is fully built, then Update(nullptr);
// Delete announces cnDeleting while the item is whole, frees it, then Update(nullptr).
// An item built or freed directly (new Item(Collection), delete Item) is announced from its
// own constructor or destructor.

#include "TCollection.h"

#include "Exceptions.h"
#include "ScopeGuard.h"

#include <algorithm>

TCollection::TCollection(TItemFactory Factory) : FFactory(std::move(Factory))
{
    if (!FFactory)
        FFactory = [](TCollection* C) { return new TCollectionItem(C); };
}

TCollection::~TCollection()
{
    // Derived collections are gone by now: no notices, only the freeing.
    FDestroying = true;
    while (!FItems.empty())
        delete FItems.back();
}

TCollectionItem* TCollection::Items(int Index) const
{
    CheckListIndex(Index, Count());
    return FItems[static_cast<std::size_t>(Index)];
}

TCollectionItem* TCollection::Add()
{
    TCollectionItem* item = nullptr;
    {
        FAdding = true;
        TScopeGuard done([this] { FAdding = false; FPending = nullptr; });
        item = FFactory(this);
    }
    TICKROW_ASSERT(item != nullptr);
    if (item->FCollection != this)
        item->SetCollection(this); // a factory that built the item without its collection
    else {
        Notify(item, cnAdded);
        Changed();
    }
    return item;
}

TCollectionItem* TCollection::Insert(int Index)
{
    if (Index < 0 || Index > Count())
        throw EListError(u"Collection insert index out of bounds (" + IntToStr(Index) + u")");
    BeginUpdate();
    TScopeGuard end([this] { EndUpdate(); });
    TCollectionItem* item = Add();
    item->SetIndex(Index);
    return item;
}

void TCollection::Delete(int Index)
{
    TCollectionItem* item = Items(Index);
    Notify(item, cnDeleting);
    // The item's destructor takes it out of the list (and sends Update); derived item
    // destructors still see their collection.
    FDeleting = item;
    delete item;
    FDeleting = nullptr;
}

void TCollection::Clear()
{
    if (FItems.empty())
        return;
    BeginUpdate();
    TScopeGuard end([this] { EndUpdate(); });
    while (!FItems.empty())
        Delete(Count() - 1);
}

TCollectionItem* TCollection::FindItemID(int ID) const
{
    for (TCollectionItem* item : FItems)
        if (item->FID == ID)
            return item;
    return nullptr;
}

void TCollection::BeginUpdate()
{
    ++FUpdateCount;
}

void TCollection::EndUpdate()
{
    TICKROW_ASSERT(FUpdateCount > 0);
    if (--FUpdateCount == 0)
        Changed();
}

void TCollection::Changed()
{
    if (FUpdateCount == 0 && !FDestroying)
        Update(nullptr);
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::Assign(const TPersistent& Source)
{
    const auto* other = dynamic_cast<const TCollection*>(&Source);
    if (!other) {
        TPersistent::Assign(Source);
        return;
    }
    if (other == this)
        return;
    BeginUpdate();
    TScopeGuard end([this] { EndUpdate(); });
    Clear();
    for (TCollectionItem* item : other->FItems)
        Add()->Assign(*item);
}

void TCollection::InsertItem(TCollectionItem* Item)
{
    FItems.push_back(Item);
    Item->FCollection = this;
    Item->FID = FNextID++;
    if (FAdding) {
        FPending = Item;
    } else {
        Notify(Item, cnAdded);
        Changed();
    }
}

void TCollection::RemoveItem(TCollectionItem* Item, TCollectionNotification Action)
{
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    TICKROW_ASSERT(it != FItems.end());
    // An item whose constructor failed inside Add was never announced: it leaves quietly.
    const bool announced = Item != FPending;
    if (!announced)
        FPending = nullptr;
    if (!FDestroying && Item != FDeleting && announced)
        Notify(Item, Action);
    FItems.erase(it);
    Item->FCollection = nullptr;
    if (announced)
        Changed();
}

TOwnedCollection::TOwnedCollection(TPersistent* AOwner, TItemFactory Factory)
    : TCollection(std::move(Factory)), FOwner(AOwner)
{
}
