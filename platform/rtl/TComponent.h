#pragma once
// Components own the components created with them as owner and free them, last created
// first, when they go. A component that holds a reference to another asks for a free
// notice (FreeNotification) and clears the reference in Notification.

#include "TPersistent.h"
#include "TickrowExport.h"
#include "Types.h"

#include <vector>

enum TComponentStateItem { csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor, csUpdating, csFixups, csFreeNotification, csInline, csDesignInstance };
using TComponentState = TSet<TComponentStateItem>;

enum TOperation { opInsert, opRemove };

class TICKROW_API TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int Index) const;
    int ComponentIndex() const;
    TComponent* FindComponent(const String& AName) const;

    const String& Name() const { return FName; }
    // Raises EInvalidOperation for a name that is not an identifier or is taken among the
    // owner's components.
    virtual void SetName(const String& NewName);

    TComponentState ComponentState() const { return FComponentState; }
    long long Tag() const { return FTag; }
    void SetTag(long long Value) { FTag = Value; }

    // Asks to be told (Notification opRemove) when AComponent is freed.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);
    void DestroyComponents();

    // Marks this component and everything it owns csDestroying; the destructor starts with it,
    // and a derived destructor may call it first so its owned components see it early.
    void Destroying();

    // Frees the component now; the same as delete, for code that reads like the platform.
    void Free() { delete this; }

    // Called by the form reader: loading starts, then Loaded once every component is read.
    void BeginLoading() { FComponentState << csLoading << csReading; }
    void EndReading() { FComponentState >> csReading; }

    // The component that holds this one besides its owner (a control's parent), which a form
    // description writes it inside; nullptr when only the owner holds it.
    virtual TComponent* GetParentComponent() const;
    // Read inside Parent's block of a form description: a control takes Parent as its parent
    // when Parent can hold controls; other components only belong to their owner.
    virtual void SetParentComponent(TComponent* Parent);

protected:
    virtual void Loaded();
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    void SetComponentState(TComponentStateItem Item, bool On);

    friend TICKROW_API void CallLoaded(TComponent& Component);

private:
    void RemoveNotificationLinks();

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    String FName;
    TComponentState FComponentState;
    long long FTag = 0;
};

// Ends loading: clears csLoading and runs the component's Loaded.
TICKROW_API void CallLoaded(TComponent& Component);
