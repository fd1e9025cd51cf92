/*
 * Ties an item to its collection: construction, SetCollection and destruction go through the
 * collection's InsertItem and RemoveItem. The position is not stored but searched for in FItems,
 * and a reorder ends in Changed, which calls the collection's Update.
 */
#include "TCollection.h"

#include "Exceptions.h"

#include <algorithm>

TCollectionItem::TCollectionItem(TCollection* Collection)
{
    if (Collection)
        Collection->InsertItem(this);
}

TCollectionItem::~TCollectionItem()
{
    if (FCollection)
        FCollection->RemoveItem(this, cnExtracting);
}

void TCollectionItem::SetCollection(TCollection* Value)
{
    if (Value == FCollection)
        return;
    if (FCollection)
        FCollection->RemoveItem(this, cnExtracting);
    if (Value)
        Value->InsertItem(this);
}

int TCollectionItem::Index() const
{
    if (!FCollection)
        return -1;
    const auto& items = FCollection->FItems;
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int Value)
{
    const int current = Index();
    if (current < 0 || current == Value)
        return;
    auto& items = FCollection->FItems;
    CheckListIndex(Value, static_cast<long long>(items.size()));
    // Erasing first makes Value the final position: moving A in [A, B, C] to 2 gives [B, C], then
    // [B, C, A].
    items.erase(items.begin() + current);
    items.insert(items.begin() + Value, this);
    Changed(true);
}

String TCollectionItem::DisplayName() const
{
    return ClassName();
}

void TCollectionItem::Changed(bool AllItems)
{
    // Null stands for all items; nothing is sent during an update or while the collection is being
    // destroyed.
    if (FCollection && FCollection->FUpdateCount == 0 && !FCollection->FDestroying)
        FCollection->Update(AllItems ? nullptr : this);
}

TPersistent* TCollectionItem::GetOwner() const
{
    return FCollection;
}
