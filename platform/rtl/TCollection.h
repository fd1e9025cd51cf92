#pragma once
// A list of items owned by a collection that chooses their class. Item changes reach the
// collection's Update (nullptr: every item), which a collection's owner overrides to react;
// BeginUpdate/EndUpdate gather changes into one Update at the end.

#include "TPersistent.h"
#include "TickrowExport.h"

#include <functional>
#include <vector>

class TCollection;

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

// An item of a collection: it knows its collection and its index there.
class TICKROW_API TCollectionItem : public TPersistent {
public:
    // Joins Collection (when given) at its end.
    explicit TCollectionItem(TCollection* Collection);
    // Leaves its collection.
    ~TCollectionItem() override;

    TCollection* Collection() const { return FCollection; }
    // Moves the item to another collection (nullptr: none; the caller then owns it).
    void SetCollection(TCollection* Value);
    int Index() const;
    // Raises EListError for an index outside the collection.
    virtual void SetIndex(int Value);
    int ID() const { return FID; }
    // The class name unless a derived class says better.
    virtual String DisplayName() const;

protected:
    virtual void Changed(bool AllItems);
    virtual TPersistent* GetOwner() const;

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
    int FID = 0;
};

class TICKROW_API TCollection : public TPersistent {
public:
    using TItemFactory = std::function<TCollectionItem*(TCollection*)>;

    // Factory builds one item of the collection's class, passing the collection on to the
    // item's constructor. An empty factory makes plain TCollectionItems.
    explicit TCollection(TItemFactory Factory);
    ~TCollection() override;

    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EListError for Index outside 0..Count-1.
    TCollectionItem* Items(int Index) const;
    template <typename T>
    T* ItemsAs(int Index) const { return static_cast<T*>(Items(Index)); }

    TCollectionItem* Add();
    // Index 0..Count; EListError otherwise (nothing is added then).
    TCollectionItem* Insert(int Index);
    void Delete(int Index);
    void Clear();
    TCollectionItem* FindItemID(int ID) const;

    virtual void BeginUpdate();
    virtual void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    TPersistent* Owner() const { return GetOwner(); }
    // Copies the items of another collection through each item's Assign.
    void Assign(const TPersistent& Source) override;

protected:
    // Something about Item (nullptr: the list or every item) changed.
    virtual void Update(TCollectionItem* Item);
    virtual void Notify(TCollectionItem* Item, TCollectionNotification Action);
    virtual TPersistent* GetOwner() const { return nullptr; }
    // Update(nullptr) unless an update is open.
    void Changed();

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* Item);
    void RemoveItem(TCollectionItem* Item, TCollectionNotification Action);

    TItemFactory FFactory;
    std::vector<TCollectionItem*> FItems;
    int FUpdateCount = 0;
    int FNextID = 0;
    // Set while Add builds an item, so its constructor does not announce it half-built.
    bool FAdding = false;
    TCollectionItem* FPending = nullptr;
    bool FDestroying = false;
    // The item Delete frees: its destructor announces nothing more.
    TCollectionItem* FDeleting = nullptr;
};

// A collection that names its owner (a component, another persistent object).
class TICKROW_API TOwnedCollection : public TCollection {
public:
    using Inherited = TCollection;
    TOwnedCollection(TPersistent* AOwner, TItemFactory Factory);

protected:
    TPersistent* GetOwner() const override { return FOwner; }

private:
    TPersistent* FOwner;
};
