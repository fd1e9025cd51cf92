/*
 * Keeps a tree of components in which each owner frees what it owns, and a second web of links
 * between components that want to hear of each other's end. Insertions, removals and frees go out
 * through Notification, which passes them down the receiver's own subtree. Links are stored at
 * both ends, so whichever side goes first can undo them. Destruction marks the subtree, cuts the
 * links, frees the owned components and only then leaves the owner.
 */
#include "TComponent.h"

#include "Exceptions.h"

#include <algorithm>

namespace {

bool IsIdentifier(const String& s)
{
    if (s.empty())
        return false;
    auto alpha = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; };
    if (!alpha(s[0]))
        return false;
    return std::all_of(s.begin() + 1, s.end(), [&](char16_t c) { return alpha(c) || (c >= u'0' && c <= u'9'); });
}

// Does nothing when c is absent, so a link that one side has already dropped can be removed again.
void Erase(std::vector<TComponent*>& v, TComponent* c)
{
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

} // namespace

TComponent::TComponent(TComponent* AOwner)
{
    // The owner's opInsert notice goes out from here, before derived constructors have run and
    // while the name is still empty.
    if (AOwner)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // Derived destructors have already finished, so whoever is notified from here on may use
    // AComponent only as a TComponent or compare its address.
    Destroying();
    RemoveNotificationLinks();
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(this);
}

void TComponent::Destroying()
{
    // Owned components learn it before their own destructors run.
    if (FComponentState.Contains(csDestroying))
        return;
    FComponentState << csDestroying;
    for (TComponent* c : FComponents)
        c->Destroying();
}

void TComponent::RemoveNotificationLinks()
{
    // Tell everyone who holds a reference to this component; each may drop its link back.
    while (!FFreeNotifies.empty()) {
        // Both ends are unlinked before the call, and the list is read afresh each round because
        // the handler may change it.
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        Erase(other->FFreeNotifies, this);
        other->Notification(this, opRemove);
    }
}

TComponent* TComponent::Components(int Index) const
{
    CheckListIndex(Index, ComponentCount());
    return FComponents[static_cast<std::size_t>(Index)];
}

int TComponent::ComponentIndex() const
{
    if (!FOwner)
        return -1;
    const auto& v = FOwner->FComponents;
    auto it = std::find(v.begin(), v.end(), this);
    return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

TComponent* TComponent::FindComponent(const String& AName) const
{
    if (AName.empty())
        return nullptr;
    // Case is ignored: "edit1" finds "Edit1". The length test spares most names the two
    // conversions.
    for (TComponent* c : FComponents)
        if (c->FName.size() == AName.size() && LowerCase(c->FName) == LowerCase(AName))
            return c;
    return nullptr;
}

void TComponent::SetName(const String& NewName)
{
    if (NewName == FName)
        return;
    if (!NewName.empty() && !IsIdentifier(NewName))
        throw EInvalidOperation(u"'" + NewName + u"' is not a valid component name");
    if (FOwner && !NewName.empty()) {
        TComponent* other = FOwner->FindComponent(NewName);
        // Finding itself is allowed, so "Edit1" can become "EDIT1".
        if (other && other != this)
            throw EInvalidOperation(u"A component named " + NewName + u" already exists");
    }
    FName = NewName;
}

void TComponent::FreeNotification(TComponent* AComponent)
{
    if (!AComponent || AComponent == this)
        return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
        FFreeNotifies.push_back(AComponent);
        AComponent->FFreeNotifies.push_back(this);
    }
}

void TComponent::RemoveFreeNotification(TComponent* AComponent)
{
    if (!AComponent)
        return;
    Erase(FFreeNotifies, AComponent);
    Erase(AComponent->FFreeNotifies, this);
}

void TComponent::InsertComponent(TComponent* AComponent)
{
    if (!AComponent || AComponent->FOwner == this)
        return;
    // Checked before the component leaves its old owner, so a refusal changes nothing.
    if (AComponent == this)
        throw EInvalidOperation(u"A component cannot own itself");
    for (TComponent* o = this; o; o = o->FOwner)
        if (o == AComponent)
            throw EInvalidOperation(u"A component cannot be owned by one of its own components");
    if (!AComponent->FName.empty() && FindComponent(AComponent->FName))
        throw EInvalidOperation(u"A component named " + AComponent->FName + u" already exists");
    if (AComponent->FOwner)
        AComponent->FOwner->RemoveComponent(AComponent);
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent)
{
    if (!AComponent || AComponent->FOwner != this)
        return;
    // Sent while the component is still listed and still has its owner, so handlers can look at
    // both.
    Notification(AComponent, opRemove);
    Erase(FComponents, AComponent);
    AComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents()
{
    // Last created goes first; each destructor takes itself out of the list.
    while (!FComponents.empty()) {
        TComponent* c = FComponents.back();
        // The loop ends only because the destructor calls RemoveComponent on this owner, which
        // shortens the list.
        delete c;
    }
}

TComponent* TComponent::GetParentComponent() const
{
    return nullptr;
}

void TComponent::SetParentComponent(TComponent*)
{
}

void TComponent::Loaded()
{
    // An override has to call this one, or csLoading stays set.
    FComponentState >> csLoading;
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent)
        RemoveFreeNotification(AComponent);
    // Owned components hear every notice too, so a reference between siblings is cleared.
    for (std::size_t i = FComponents.size(); i-- > 0;) {
        // A handler may free siblings, so the bound is tested again: if the call at i = 4 shrinks
        // five components to three, i = 3 is skipped and i = 2 is next.
        if (i < FComponents.size() && FComponents[i] != AComponent)
            FComponents[i]->Notification(AComponent, Operation);
    }
}

void TComponent::SetComponentState(TComponentStateItem Item, bool On)
{
    if (On)
        FComponentState << Item;
    else
        FComponentState >> Item;
}

void CallLoaded(TComponent& Component)
{
    Component.Loaded();
}
